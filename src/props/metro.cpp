/*
 * Moves the train and the camera together from the frame hook, as long as the game script on the
 * main camera allows it.
 */
#include "props/metro.h"

#include "controller/game_script.h"
#include "controller/mission_box.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

namespace {

constexpr float kStep = 0.04f;  // world units per frame

}  // namespace

HH_DEFINE_COMPONENT(metro)

void metro::on_frame() {
    Object* camera = scene().find("Main Camera");
    auto* gs = camera ? camera->get<game_script>() : nullptr;
    if (!gs || !gs->objectsplaced || gs->pausestate || mission_box_showing(scene())) return;
    gs->followvehiclescript = false;
    Vec3 train = transform().position();
    Vec3 view = camera->transform().position();
    // The camera takes the train's x from before this step: from 10, the camera goes to 10 and the
    // train to 9.96.
    view.x = train.x;
    camera->transform().set_position(view);
    train.x -= kStep;
    transform().set_position(train);
}

}  // namespace hh
