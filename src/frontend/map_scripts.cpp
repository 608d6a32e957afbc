/*
 * Adds the region map's three components, its controller, close button and credits, to the given
 * registry.
 */
#include "engine/core/registry.h"
#include "frontend/region_map.h"
#include "game/script_groups.h"

namespace hh {

void register_map_scripts(ComponentRegistry& r) {
    r.add<Main_Menu>();
    r.add<close_button>();
    r.add<credits>();
}

}  // namespace hh
