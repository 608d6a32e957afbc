/*
 * Converts a screen pixel to a world point through the main camera each frame and puts the object
 * there; without a main camera the object stays where it is.
 */
#include "presentation/position_centre.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"

namespace hh {

HH_DEFINE_COMPONENT(position_centre)

void position_centre::on_frame() {
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    const Device& d = engine().device();
    // The halving is done on integers before the cast: a height of 1081 gives 540, not 540.5.
    const Vec2 pixel{xoffset + static_cast<float>(d.screen_width() / 2), yoffset + static_cast<float>(d.screen_height() / 2)};
    const Vec2 world = camera->screen_to_world(pixel);
    // Depth is set apart from x and y: a camera at z -10 puts the object at -9.7.
    const float z = camera->transform().position().z + near_clip;
    transform().set_position({world.x, world.y, z});
}

}  // namespace hh
