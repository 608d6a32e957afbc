#pragma once
// A piece of world scenery that drifts sideways at a steady speed and comes round again: a
// ship passing out at sea, the waves of a harbour. It moves in its parent's frame, so it keeps
// to a parallax layer it belongs to, by `speed` world units a second of scaled time (it holds
// still in a paused level); once past one end of [`left`, `right`] (its local x) it goes back
// by the width between them. Art that repeats every (`right` - `left`) so drifts without a seam.
#include "engine/core/behaviour.h"

namespace hh {

class scenery_drift : public Behaviour {
    HH_COMPONENT(scenery_drift)
public:
    HH_FIELD(float, speed, 0);  // world units per second; negative drifts left
    HH_FIELD(float, left, 0);   // local x bounds of the round
    HH_FIELD(float, right, 0);

    void on_frame() override;
};

}  // namespace hh
