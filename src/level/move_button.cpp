/*
 * Moves the element right by a fiftieth of the screen width per frame while start is set, and
 * clears move in the first frame that finds x beyond a sixth.
 */
#include "level/move_button.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"

namespace hh {

void move_button::on_frame() {
    if (!start) return;
    const float width = static_cast<float>(engine().device().screen_width());
    Vec3 p = transform().position();
    if (p.x > width / 6) {
        move = false;
    } else if (move) {
        p.x += width / 50;
        transform().set_position(p);
    }
}

HH_DEFINE_COMPONENT(move_button)

}  // namespace hh
