#pragma once
// A ship that sails by itself: every physics step its body gets the velocity (`speed`, -5),
// the downward part pressing it onto its water as the player's ships are. While the mission
// box shows it is left alone and keeps whatever velocity it had.
#include "engine/core/behaviour.h"

namespace hh {

class Automatic_Ship : public Behaviour {
    HH_COMPONENT(Automatic_Ship)
public:
    HH_FIELD(float, speed, 2);  // world units per second along x

    void on_physics_step() override;
};

}  // namespace hh
