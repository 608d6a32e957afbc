#pragma once
// Carried by a camera: the zoom speeds a two-finger pinch would use, for a perspective and
// for an orthographic view. It has no behaviour of its own.
#include "engine/core/behaviour.h"

namespace hh {

class PinchZoom : public Behaviour {
    HH_COMPONENT(PinchZoom)
public:
    HH_FIELD(float, perspectiveZoomSpeed, 0.5f);
    HH_FIELD(float, orthoZoomSpeed, 0.05f);
};

}  // namespace hh
