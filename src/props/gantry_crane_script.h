#pragma once
// A travelling crane that runs along its rails by itself: every physics step it moves
// `movement` world units along x, to the right while `move` is -1 and to the left while it is
// 1; any other value holds it where it stands. The scene sets both; nothing changes them.
#include "engine/core/behaviour.h"

namespace hh {

class gantry_crane_script : public Behaviour {
    HH_COMPONENT(gantry_crane_script)
public:
    HH_FIELD(int, move, 0);
    HH_FIELD(float, movement, 0);  // world units per physics step

    void on_physics_step() override;
};

}  // namespace hh
