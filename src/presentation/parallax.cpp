/*
 * Shifts a scenery layer by a share of the camera's movement. The camera's position is recorded
 * before the first frame, so the layer keeps its placed position until the camera moves; with a
 * multiplier of 0.5, a camera move of 4 shifts it by 2.
 */
#include "presentation/parallax.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"

namespace hh {

HH_DEFINE_COMPONENT(parallax)

void parallax::on_start() {
    if (Camera* c = Camera::main(scene())) cameratransform = &c->object();
    if (cameratransform) lastcameraposition = cameratransform->transform().position();
}

void parallax::on_frame() {
    if (!cameratransform) return;
    const Vec3 camera = cameratransform->transform().position();
    const Vec3 moved = camera - lastcameraposition;
    if (moved.x != 0 || moved.y != 0 || moved.z != 0)
        transform().set_position(transform().position() + moved * parallaxeffectmultiplier);
    // Stored after use, so each camera movement is applied to the layer once.
    lastcameraposition = camera;
}

}  // namespace hh
