/*
 * Overwrites the body's whole velocity on every step that isn't held, so changes made by contacts
 * don't build up.
 */
#include "props/automatic_ship.h"

#include "controller/mission_box.h"
#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"

namespace hh {

HH_DEFINE_COMPONENT(Automatic_Ship)

void Automatic_Ship::on_physics_step() {
    if (mission_box_showing(scene())) return;
    if (RigidBody* b = object().get<RigidBody>()) b->set_velocity({speed, -5});
}

}  // namespace hh
