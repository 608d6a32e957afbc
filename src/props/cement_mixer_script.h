#pragma once
// The concrete chute of the "Cement Truck": 500 particles a second while `pour`.
#include "engine/core/behaviour.h"

namespace hh {

class cement_mixer_script : public Behaviour {
    HH_COMPONENT(cement_mixer_script)
public:
    HH_FIELD(bool, pour, false);
    HH_FIELD(bool, defaultstate, true);  // draw the concrete behind the truck

    static constexpr float pour_rate = 500;
    static constexpr int sorting = -6;

    void on_frame() override;
};

}  // namespace hh
