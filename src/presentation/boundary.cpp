/*
 * Re-measures the screen corner in world space each frame, then moves `left` to it, so the
 * position follows the camera of that same frame.
 */
#include "presentation/boundary.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"

namespace hh {

HH_DEFINE_COMPONENT(boundary)

void boundary::on_start() {
    if (Object* o = scene().find("Main Camera")) MainCamera = o->get<Camera>();
    measure();
}

void boundary::on_frame() {
    measure();
    if (!left || !MainCamera) return;
    Vec3 p = left->transform().position();
    // Skips the write when x already matches; y and z are never changed.
    if (p.x == screenBounds.x) return;
    p.x = screenBounds.x;
    left->transform().set_position(p);
}

void boundary::measure() {
    // Without a camera screenBounds keeps its previous value.
    if (!MainCamera) return;
    const Device& d = engine().device();
    screenBounds = MainCamera->screen_to_world(
        {static_cast<float>(d.screen_width()), static_cast<float>(d.screen_height())});
}

}  // namespace hh
