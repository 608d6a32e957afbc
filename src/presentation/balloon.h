#pragma once
// A hot-air balloon drifting across the screen as a UI image: W / 1200 pixels a rendered frame
// (W the screen width; not scaled by time, so it drifts on in a paused level), turning back
// once it is a sixth of the screen past either edge. Like the other scenery images it never
// takes a touch (its image's `raycast_target` is cleared before the first frame).
#include "engine/core/behaviour.h"

namespace hh {

class balloon : public Behaviour {
    HH_COMPONENT(balloon)
public:
    HH_FIELD(bool, direction, true);  // true drifts right

    void on_start() override;
    void on_frame() override;
};

}  // namespace hh
