/*
 * Switches the leaf's body between dynamic and kinematic by comparing the current vehicle's name
 * each frame.
 */
#include "props/bascule.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"

namespace hh {

HH_DEFINE_COMPONENT(bascule)

void bascule::on_frame() {
    Object* camera = scene().find("Main Camera");
    auto* gs = camera ? camera->get<game_script>() : nullptr;
    RigidBody* leaf = object().get<RigidBody>();
    if (!gs || !leaf) return;
    const Object* current = gs->current_vehicle();
    // Having no current vehicle counts as not working the bridge, so the leaf is held.
    leaf->set_kinematic(!(current && current->name() == "Bascule Bridge"));
}

}  // namespace hh
