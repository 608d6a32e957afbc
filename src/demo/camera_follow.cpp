/*
 * Eases an object's x towards a target's clamped x each frame and leaves y and z alone.
 */
#include "demo/camera_follow.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace hh::demo {

void camera_follow::on_frame() {
    if (!target) return;
    Vec3 p = transform().position();
    const float goal = std::clamp(target->transform().position().x, xmin, xmax);
    const float dt = engine().time().unscaled_delta_time;
    // Capping the factor at 1 stops a long frame overshooting: smoothing 6 with dt 0.5 gives 3,
    // used as 1.
    p.x = smoothing <= 0 ? goal : p.x + (goal - p.x) * std::min(1.0f, smoothing * dt);
    transform().set_position(p);
}

HH_DEFINE_COMPONENT(camera_follow)

}  // namespace hh::demo
