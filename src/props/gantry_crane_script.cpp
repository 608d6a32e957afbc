/*
 * Shifts the object along x by writing its position directly.
 */
#include "props/gantry_crane_script.h"

#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(gantry_crane_script)

void gantry_crane_script::on_physics_step() {
    if (move != -1 && move != 1) return;
    Vec3 p = transform().position();
    // With movement 0.1, a move of -1 adds 0.1 to x.
    p.x += move == -1 ? movement : -movement;
    transform().set_position(p);
}

}  // namespace hh
