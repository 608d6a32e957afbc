#include "presentation/shuttle.h"

#include "engine/core/object.h"

namespace hh {

void shuttle(Transform& t, float turn_left_above, float turn_right_below, float step, bool& moving_right) {
    Vec3 p = t.position();
    if (p.x > turn_left_above)
        moving_right = false;
    else if (p.x < turn_right_below)
        moving_right = true;
    p.x += moving_right ? step : -step;
    t.set_position(p);
}

}  // namespace hh
