#pragma once
// The blinking of the lamps on vehicles and scenery (orange_blink, orange_blink_always,
// stopper_light): a lamp shows its child "orange_light" for the first half of every second of
// scaled time.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

// The blinking shared by the three lamp scripts: `startblink` runs at once and then every
// second; each run lights the lamp for half a second while `blink` holds.
class blinking_lamp : public Behaviour {
public:
    bool blink = true;  // the lamp may blink

    void startblink();
    Sequence blink_anim();

    void on_start() override;
    void dump_state(Json& out) const override;

protected:
    void set_lit(bool lit);
};

}  // namespace hh
