/*
 * Sets `stop` when the detector's own object enters; nothing here clears it again.
 */
#include "props/concrete_pit_stopper.h"

#include "engine/core/object.h"
#include "engine/physics/colliders.h"

namespace hh {

HH_DEFINE_COMPONENT(concrete_pit_stopper)

void concrete_pit_stopper::on_trigger_enter(Collider& other) {
    if (detector && &other.object() == detector) stop = true;
}

}  // namespace hh
