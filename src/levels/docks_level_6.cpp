/*
 * Picks the body kind of a machine every frame by comparing the controller's current vehicle with
 * this object, so a change of vehicle takes effect without any notification.
 */
#include "levels/docks_level_6.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"

namespace hh {

HH_DEFINE_COMPONENT(Docks_Level_6)

namespace {

RigidBody* machine_body(const Object& machine) {
    const Object* body = machine.find("body");
    return body ? body->get<RigidBody>() : nullptr;
}

}  // namespace

void Docks_Level_6::on_frame() {
    const game_script* gs = level_.controller();
    RigidBody* body = machine_body(object());
    // Without a controller or a body the frame is skipped and the body keeps the kind it last had.
    if (!gs || !body) return;
    body->set_kind(gs->current_vehicle() == &object() ? BodyKind::dynamic_body : BodyKind::kinematic_body);
}

std::optional<Component::ContentProblem> Docks_Level_6::check_content() const {
    if (!machine_body(object()))
        return ContentProblem{"children", "Docks_Level_6 needs a child \"body\" with a RigidBody to freeze"};
    return std::nullopt;
}

}  // namespace hh
