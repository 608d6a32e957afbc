#pragma once
// Pins an object to the screen's right edge: every rendered frame it puts the x of `left` (the
// scene's object, despite its name) at the world x of the screen's right edge as the camera of
// "Main Camera" shows it, following the camera and any change of screen size.
#include "engine/core/behaviour.h"

namespace hh {

class Camera;

class boundary : public Behaviour {
    HH_COMPONENT(boundary)
public:
    HH_FIELD(Camera*, MainCamera, nullptr);  // taken from "Main Camera" before the first frame
    HH_FIELD(Object*, left, nullptr);
    HH_FIELD(Vec2, screenBounds, {});  // world position of the screen's top-right corner

    void on_start() override;
    void on_frame() override;

private:
    void measure();
};

}  // namespace hh
