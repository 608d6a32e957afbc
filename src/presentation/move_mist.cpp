#include "presentation/move_mist.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"

namespace hh {

HH_DEFINE_COMPONENT(move_mist)

void move_mist::on_frame() {
    if (speed == 0) return;  // a mist told to take no time would leap to infinity
    const float w = static_cast<float>(engine().device().screen_width());
    const float step = engine().time().delta_time * w / speed;
    Vec3 p = transform().position();
    if (direction && p.x < 10 * w) p.x += step;
    else if (!direction && p.x > -10 * w) p.x -= step;
    else return;
    transform().set_position(p);
}

}  // namespace hh
