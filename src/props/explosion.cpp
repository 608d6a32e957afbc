/*
 * Reports the end of the blast to the game script on the main camera, then destroys the hazard.
 */
#include "props/explosion.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

HH_DEFINE_COMPONENT(explosion)

void explosion::finish() {
    if (Object* camera = scene().find("Main Camera"))
        if (auto* gs = camera->get<game_script>()) gs->explosionoccured = true;
    Object* hazard = object().parent();
    // A blast without a parent removes just itself.
    scene().destroy(hazard ? *hazard : object());
}

}  // namespace hh
