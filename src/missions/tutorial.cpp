/*
 * Turns on the hint arrow and destroys the overlay's own object; without a game_script the overlay
 * is still removed.
 */
#include "missions/tutorial.h"

#include "controller/game_script.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace hh {

HH_DEFINE_COMPONENT(tutorial)
void tutorial::describe(TypeBuilder<tutorial>& t) { t.method("destroyself", &tutorial::destroyself); }

void tutorial::destroyself() {
    if (game_script* gs = find_game_script()) gs->useintermediatepersonalarrow = true;
    scene().destroy(object());
}

}  // namespace hh
