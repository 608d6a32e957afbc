/*
 * Turns one hard enough collision into a blast; the subclass supplies the collider, and the
 * helpers in props/hazard.h judge the hit and set off the blast.
 */
#include "props/breakable_load.h"

#include <string>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "props/hazard.h"

namespace hh {

HH_DEFINE_FIELDS(breakable_load)

void breakable_load::on_collision_enter(const Collision& c) {
    // The velocity is relative, so a resting load struck by a moving object counts as much as a
    // moving load that strikes something.
    if (!hit_above(c.relative_velocity, impactvelocity)) return;
    // Contacts reach scripts after the physics step, so the body and collider may change here.
    Object& load = object();
    if (auto* body = load.get<RigidBody>()) body->set_kinematic(true);
    if (Collider* collider = load_collider()) collider->set_trigger(true);
    set_off(load);
}

std::optional<Component::ContentProblem> breakable_load::check_content() const {
    if (auto problem = lacks_blast(object(), type_name())) return problem;
    // Asks the subclass, so the message names the collider kind it expects.
    if (!load_collider()) return ContentProblem{"components", type_name() + " needs a " + collider_kind() + " on its object"};
    return std::nullopt;
}

}  // namespace hh
