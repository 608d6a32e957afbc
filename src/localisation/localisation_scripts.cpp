/*
 * Adds the level's two localised image components to the registry it is given.
 */
#include "game/script_groups.h"

#include "engine/core/registry.h"
#include "localisation/level_titles.h"

namespace hh {

void register_localisation_scripts(ComponentRegistry& r) {
    r.add<switchbutton>();
    r.add<window_title>();
}

}  // namespace hh
