/*
 * A repeating call lifts the object through raise until a touch sets collided, which ends the
 * climb.
 */
#include "props/water_rising.h"

#include "controller/mission_box.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "props/raise.h"

namespace hh {

HH_DEFINE_COMPONENT(water_rising)
void water_rising::describe(TypeBuilder<water_rising>& t) {
    t.method("risewater", &water_rising::risewater);
}

void water_rising::on_start() { invoke_repeating(&water_rising::risewater, 0, 1); }

void water_rising::on_trigger_enter(Collider& other) {
    if (other.object().name() == "stopper") collided = true;
}

// The stopper may be met as a trigger or as a solid contact, so both hooks look for it.
void water_rising::on_collision_enter(const Collision& c) {
    if (c.other_object && c.other_object->name() == "stopper") collided = true;
}

void water_rising::risewater() {
    // The timer keeps firing after the stop; this test turns those calls into no-ops.
    if (collided) return;
    // Rises skipped here are not made up later.
    if (mission_box_showing(scene())) return;
    raise(object(), incrementy);
}

}  // namespace hh
