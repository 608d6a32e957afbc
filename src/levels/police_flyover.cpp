/*
 * Turns the motor of a neighbouring hinge when the police car drives into the trigger. The event
 * and the content check share one lookup of the hinge, so the check tests exactly what the event
 * will use.
 */
#include "levels/police_flyover.h"

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "levels/level_objects.h"

namespace hh {

HH_DEFINE_COMPONENT(police_flyover)

namespace {

// The hinge of the "body" beside the trigger, under the trigger's parent.
HingeJoint* flyover_hinge(const Object& trigger) {
    const Object* parent = trigger.parent();
    const Object* body = parent ? parent->find("body") : nullptr;
    // Null stands for a missing parent, body or hinge alike, and the trigger then does nothing.
    return body ? body->get<HingeJoint>() : nullptr;
}

}  // namespace

void police_flyover::on_trigger_enter(Collider& other) {
    const Object* parent = other.object().parent();
    // The name is compared with the collider's direct parent, so a collider nested deeper in the
    // car does not count.
    if (!parent || parent->name() != "Police Car") return;
    if (HingeJoint* hinge = flyover_hinge(object())) hinge->set_motor_speed(collapse_speed);
}

std::optional<Component::ContentProblem> police_flyover::check_content() const {
    if (!flyover_hinge(object()))
        return ContentProblem{"children", "the trigger's parent needs a child \"body\" with a HingeJoint to let go"};
    if (!has_trigger(object()))
        return ContentProblem{"components",
                              "police_flyover needs a trigger collider on its object for the police car to enter"};
    return std::nullopt;
}

}  // namespace hh
