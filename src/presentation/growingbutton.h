#pragma once
// The pulse that draws the eye to a button, on the title's "Canvas"/"Buttons"/"Play", the
// region buttons of the map and the level buttons of a region: the x and y of its local
// scale swing between `min` and `max`, while enabled. It acts on its own object only; steps
// counted per frame assume 60 frames a second.
#include "engine/core/behaviour.h"

namespace hh {

class growingbutton : public Behaviour {
    HH_COMPONENT(growingbutton)
public:
    HH_FIELD(float, min, 0.9f);
    HH_FIELD(float, max, 1);
    HH_FIELD(float, factor, 0.01f);  // scale change per step

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    bool shrink = true, grow = false;
};

}  // namespace hh
