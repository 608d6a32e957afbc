/*
 * Adds the boot scene's component types and the background music script to the registry it is
 * handed.
 */
#include "engine/core/registry.h"
#include "frontend/boot.h"
#include "frontend/music.h"
#include "game/script_groups.h"

namespace hh {

void register_boot_scripts(ComponentRegistry& r) {
    r.add<Splash>();
    r.add<LoadStartMenu>();
    r.add<LogoScalingEffect>();
    r.add<scene_Entry>();
    r.add<follow_alpha>();
    r.add<background_music>();
}

}  // namespace hh
