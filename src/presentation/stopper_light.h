#pragma once
// The blinking lamp of a "Stopper Lamp" in the scenery (blinking_lamp.h): it shows its child
// "orange_light" for the first half of every second of scaled time.
#include "presentation/blinking_lamp.h"

namespace hh {

class stopper_light : public blinking_lamp {
public:
    HH_COMPONENT(stopper_light)
    static void describe(TypeBuilder<stopper_light>& t);
};

}  // namespace hh
