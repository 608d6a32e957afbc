/*
 * Copies to the game script whether this object carries a hinge joint; without a main camera or
 * script the frame does nothing.
 */
#include "props/ship_hooked.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/joints.h"

namespace hh {

HH_DEFINE_COMPONENT(Ship_hooked)

void Ship_hooked::on_frame() {
    Object* camera = scene().find("Main Camera");
    if (auto* gs = camera ? camera->get<game_script>() : nullptr) gs->shiphooked = carries_hinge_joint(object());
}

}  // namespace hh
