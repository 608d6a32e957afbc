/*
 * Turns a load's collision into an explosion by changing three components on its own object and
 * activating a child. The content check asks for the same four parts that the collision handler
 * uses.
 */
#include "levels/city_level_7.h"

#include "engine/core/object.h"
#include "engine/physics/collision.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"

namespace hh {

HH_DEFINE_COMPONENT(City_Level_7)

void City_Level_7::on_collision_enter(const Collision& c) {
    // A collision without an other object passes this test and also sets off the load.
    if (c.other_object && c.other_object->name() == "stem") return;
    Object& self = object();
    if (auto* sprite = self.get<SpriteRenderer>()) sprite->set_enabled(false);
    // A kinematic body no longer responds to gravity or forces, so the hidden load does not fall
    // on after the blast.
    if (auto* body = self.get<RigidBody>()) body->set_kind(BodyKind::kinematic_body);
    if (auto* collider = self.get<PolygonCollider>()) collider->set_trigger(true);
    if (Object* blast = self.find("explosion")) blast->set_active(true);
}

// Reports just the first missing part, in the order the handler uses them.
std::optional<Component::ContentProblem> City_Level_7::check_content() const {
    const Object& self = object();
    if (!self.get<SpriteRenderer>()) return ContentProblem{"components", "City_Level_7 needs a SpriteRenderer on its object"};
    if (!self.get<RigidBody>()) return ContentProblem{"components", "City_Level_7 needs a RigidBody on its object"};
    if (!self.get<PolygonCollider>())
        return ContentProblem{"components", "City_Level_7 needs a PolygonCollider on its object"};
    if (!self.find("explosion")) return ContentProblem{"children", "City_Level_7 needs a child object named \"explosion\""};
    return std::nullopt;
}

}  // namespace hh
