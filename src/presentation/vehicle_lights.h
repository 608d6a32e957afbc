#pragma once
// Lamps on vehicles and scenery. The blinking lamps show their child "orange_light" for the
// first half of every second of scaled time; `orange_blink` does so only while its vehicle is
// the one being driven. The stop lights light their child "Light" on the current vehicle.
// Which object counts as "its vehicle" follows the lamp's place in the hierarchy: a lamp is
// a child of a part (its parent's parent is the vehicle root), a police light bar that is not
// `special` a child of the root itself.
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

class orange_blink : public blinking_lamp {
public:
    orange_blink() { blink = false; }

    void on_frame() override;

    HH_COMPONENT(orange_blink)
    static void describe(TypeBuilder<orange_blink>& t);
};

class orange_blink_always : public blinking_lamp {
public:
    HH_COMPONENT(orange_blink_always)
    static void describe(TypeBuilder<orange_blink_always>& t);
};

class stopper_light : public blinking_lamp {
public:
    HH_COMPONENT(stopper_light)
    static void describe(TypeBuilder<stopper_light>& t);
};

class lights_stop_gantry : public Behaviour {
public:
    void on_frame() override;

    HH_COMPONENT(lights_stop_gantry)
    static void describe(TypeBuilder<lights_stop_gantry>& t);
};

class lights_stop_police : public Behaviour {
    HH_COMPONENT(lights_stop_police)
public:
    HH_FIELD(bool, special, false);  // true: mounted on a part rather than on the vehicle root

    void on_frame() override;
};

}  // namespace hh
