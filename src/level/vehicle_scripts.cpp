/*
 * Adds the hook and orientation components to the registry that the caller passes in.
 */
#include "game/script_groups.h"

#include "engine/core/registry.h"
#include "level/hook_script.h"
#include "level/orientation_script.h"

namespace hh {

void register_vehicle_scripts(ComponentRegistry& r) {
    r.add<hook_script>();
    r.add<Orientation_script>();
}

}  // namespace hh
