/*
 * Moves the balloon and reverses it past either margin, reading the screen width every frame so
 * that a resize takes effect at once.
 */
#include "presentation/balloon.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"
#include "engine/ui/image.h"

namespace hh {

HH_DEFINE_COMPONENT(balloon)

void balloon::on_start() {
    if (auto* image = object().get<Image>()) image->raycast_target = false;
}

void balloon::on_frame() {
    const int w = engine().device().screen_width();
    const int margin = w / 6;
    Vec3 p = transform().position();
    if (p.x > static_cast<float>(w + margin)) direction = false;
    else if (p.x < static_cast<float>(-margin)) direction = true;
    // At width 1200 this is 1 pixel, with turns beyond 1400 and below -200.
    const float step = static_cast<float>(w) / 1200.0f;
    p.x += direction ? step : -step;
    transform().set_position(p);
}

}  // namespace hh
