#pragma once
// The Sandbox demo's camera, on "Main Camera": keeps the camera on a target horizontally,
// within limits.
#include "engine/core/behaviour.h"

namespace hh::demo {

class camera_follow : public Behaviour {
    HH_COMPONENT(camera_follow)
public:
    HH_FIELD(Object*, target, nullptr);
    HH_FIELD(float, xmin, -1000);
    HH_FIELD(float, xmax, 1000);
    HH_FIELD(float, smoothing, 6);  // per second; 0 snaps
    void on_frame() override;
};

}  // namespace hh::demo
