#pragma once
// The blinking lamps (blinking_lamp.h) that show their child "orange_light" for the first
// half of every second of scaled time: orange_blink, on a vehicle's "Beacon", does so only
// while its vehicle is the one being driven (the lamp is a child of a part, so its parent's
// parent is the vehicle root); orange_blink_always, on a "Warning Lamp", always.
#include "presentation/blinking_lamp.h"

namespace hh {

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

}  // namespace hh
