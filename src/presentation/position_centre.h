#pragma once
// Pins an object to a point of the screen: every rendered frame it goes where the main camera
// shows the pixel (`xoffset` + W / 2, `yoffset` + H / 2), W and H the screen size halved on
// whole pixels, just in front of the camera. It follows the camera and any change of screen
// size.
#include "engine/core/behaviour.h"

namespace hh {

class position_centre : public Behaviour {
    HH_COMPONENT(position_centre)
public:
    HH_FIELD(float, xoffset, 0);  // pixels right of the centre
    HH_FIELD(float, yoffset, 0);  // pixels above the centre

    // How far in front of the camera the object is put: the view's near plane.
    static constexpr float near_clip = 0.3f;

    void on_frame() override;
};

}  // namespace hh
