/*
 * Moves an object back and forth along x between bounds that the subclass works out from the
 * current screen width, asked for anew every frame so that a resize takes effect at once.
 */
#include "presentation/shuttle.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"

namespace hh {

void shuttle::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["direction"] = direction;
}

void shuttle::on_frame() {
    const Bounds b = bounds(engine().device().screen_width());
    Vec3 p = transform().position();
    // Between the bounds neither test holds and the stored direction carries on. Turning comes
    // before the step, so the frame that finds a bound passed already moves back.
    if (p.x > b.turn_left_above)
        direction = false;
    else if (p.x < b.turn_right_below)
        direction = true;
    p.x += direction ? b.step : -b.step;
    transform().set_position(p);
}

}  // namespace hh
