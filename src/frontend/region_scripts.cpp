/*
 * Adds the level loader and the four region scene scripts to the registry it is given.
 */
#include "engine/core/registry.h"
#include "frontend/level_loader.h"
#include "frontend/region_scene.h"
#include "game/script_groups.h"

namespace hh {

void register_region_scripts(ComponentRegistry& r) {
    r.add<Load_Level>();
    r.add<Level_Selector>();
    r.add<Level_Selector_Ad>();
    r.add<Level_back>();
    r.add<Preferences_Script>();
}

}  // namespace hh
