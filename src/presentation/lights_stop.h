#pragma once
// The stop lights, on a vehicle's "Gantry Lights" or "Police Lights": they light their child
// "Light" on the current vehicle. Which object counts as its vehicle follows the lamp's place
// in the hierarchy (lamp_switching.h): gantry lights are a child of a part, a police light
// bar a child of the vehicle root unless it is `special`.
#include "engine/core/behaviour.h"

namespace hh {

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
