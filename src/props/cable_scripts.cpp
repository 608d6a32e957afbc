/*
 * Adds the rope and cable component types to the registry it is given.
 */
#include "game/script_groups.h"

#include "engine/core/registry.h"
#include "props/rope.h"

namespace hh {

void register_cable_scripts(ComponentRegistry& r) {
    r.add<rope>();
    r.add<linerendererclass>();
    r.add<tower_rope>();
    r.add<selfloading>();
}

}  // namespace hh
