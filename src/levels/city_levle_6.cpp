/*
 * Derives the load's name and body kind from the same firedoused flag every frame, so the two
 * change together.
 */
#include "levels/city_levle_6.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/physics/rigid_body.h"
#include "levels/burning_load.h"

namespace hh {

HH_DEFINE_COMPONENT(city_levle_6)

void city_levle_6::on_frame() {
    const game_script* gs = level_.controller();
    // Without a controller the name and body kind stay as they were.
    if (!gs) return;
    object().set_name(burning_load_name(gs->firedoused));
    if (auto* body = level_.of<RigidBody>(object()))
        body->set_kind(gs->firedoused ? BodyKind::dynamic_body : BodyKind::kinematic_body);
}

// The frame step skips a missing body, so this check is what reports it.
std::optional<Component::ContentProblem> city_levle_6::check_content() const {
    if (!object().get<RigidBody>()) return ContentProblem{"components", "city_levle_6 needs a RigidBody on its object"};
    return std::nullopt;
}

}  // namespace hh
