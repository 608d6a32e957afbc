/*
 * Stops the vehicle on contact: the named body is made kinematic, then wheel joints across the
 * whole scene lose their motor speed.
 */
#include "props/level_1_moving.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"

namespace hh {

HH_DEFINE_COMPONENT(level_1_moving)

std::optional<Component::ContentProblem> level_1_moving::check_content() const {
    if (!body) return ContentProblem{"body", "names no vehicle body for the stopper"};
    return std::nullopt;
}

void level_1_moving::on_collision_enter(const Collision& c) {
    // The null test on body matters: without it, a contact with no other object would match an
    // unset body.
    if (!body || c.other_object != body) return;
    if (RigidBody* b = body->get<RigidBody>()) b->set_kinematic(true);
    scene().for_each([](Object& o) {
        if (!o.active()) return;
        for (WheelJoint* w : o.get_all<WheelJoint>())
            if (w->enabled()) w->set_motor_speed(0);
    });
}

}  // namespace hh
