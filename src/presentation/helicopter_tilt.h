#pragma once
// Carried by helicopter scenery: how far (degrees) and how fast (degrees per second) a
// helicopter would lean. It has no behaviour of its own.
#include "engine/core/behaviour.h"

namespace hh {

class helicopter_tilt : public Behaviour {
    HH_COMPONENT(helicopter_tilt)
public:
    HH_FIELD(float, maxtilt, 5);    // degrees
    HH_FIELD(float, tiltrate, 10);  // degrees per second
};

}  // namespace hh
