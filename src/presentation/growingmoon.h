#pragma once
// The same pulse as growingbutton's (growingbutton.h); scenes pick one or the other. The x
// and y of its own object's local scale swing between `min` and `max`, while enabled; steps
// counted per frame assume 60 frames a second.
#include "engine/core/behaviour.h"

namespace hh {

class growingmoon : public Behaviour {
    HH_COMPONENT(growingmoon)
public:
    HH_FIELD(float, min, 0.9f);
    HH_FIELD(float, max, 1);
    HH_FIELD(float, factor, 0.01f);

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    bool shrink = true, grow = false;
};

}  // namespace hh
