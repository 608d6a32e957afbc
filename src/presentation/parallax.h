#pragma once
// A parallax layer of the scenery: every rendered frame the object follows a share of the
// main camera's movement since the frame before (0 keeps it still in the world, 1 moves it
// with the camera, so it looks infinitely far). A distant layer so needs art only for the
// part of its width the camera can still uncover.
#include "engine/core/behaviour.h"

namespace hh {

class parallax : public Behaviour {
    HH_COMPONENT(parallax)
public:
    HH_FIELD(float, parallaxeffectmultiplier, 0);
    HH_FIELD(Object*, cameratransform, nullptr);  // the main camera's object, taken before the first frame
    HH_FIELD(Vec3, lastcameraposition, {});      // the camera's position one frame ago

    void on_start() override;
    void on_frame() override;
};

}  // namespace hh
