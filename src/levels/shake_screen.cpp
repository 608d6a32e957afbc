/*
 * Moves the camera's x around the car while the flag is set, leaving y and z alone.
 */
#include "levels/shake_screen.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/device.h"

namespace hh {

HH_DEFINE_COMPONENT(shake_screen)

void shake_screen::on_frame() {
    if (!shake || !policecar) return;
    Vec3 p = transform().local_position();
    // The offset is added to the car's position, not to the camera's last one, so it cannot build
    // up: a car at 12 gives 11.9 to 12.1.
    p.x = policecar->transform().position().x + engine().device().random_range(-shakeAmount, shakeAmount);
    transform().set_local_position(p);
}

std::optional<Component::ContentProblem> shake_screen::check_content() const {
    if (!policecar) return ContentProblem{"policecar", "no object set for the shaking camera to stay on"};
    return std::nullopt;
}

}  // namespace hh
