/*
 * Repositions its object near the top-right screen corner on every frame, with a margin that
 * follows the screen height, and passes backaction on to the game script if one is found.
 */
#include "frontend/back.h"

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"

namespace hh {

void back::on_create() {
    // Integer division drops the remainder before the cast: a height of 1090 gives 54, and so a
    // margin of 81.
    screenheight = static_cast<float>(engine().device().screen_height() / 20);
    screen_.changed(engine().device());
}

void back::on_frame() {
    const Device& d = engine().device();
    if (screen_.changed(d)) screenheight = static_cast<float>(d.screen_height() / 20);
    Vec3 p = transform().position();
    // Margins from the top-right corner: 1.5 height units.
    p.x = static_cast<float>(d.screen_width()) - 1.5f * screenheight;
    p.y = static_cast<float>(d.screen_height()) - 1.5f * screenheight;
    transform().set_position(p);
}

void back::backaction() {
    if (game_script* gs = find_game_script()) gs->back();
}

HH_DEFINE_COMPONENT(back)

}  // namespace hh
