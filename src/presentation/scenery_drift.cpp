#include "presentation/scenery_drift.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace hh {

HH_DEFINE_COMPONENT(scenery_drift)

void scenery_drift::on_frame() {
    const float width = right - left;
    if (speed == 0 || !(width > 0)) return;  // no round to come back along
    Vec3 p = transform().local_position();
    p.x += speed * engine().time().delta_time;
    // A frame long enough to cross several rounds still lands inside them.
    if (p.x > right || p.x < left) p.x = left + std::fmod(std::fmod(p.x - left, width) + width, width);
    transform().set_local_position(p);
}

}  // namespace hh
