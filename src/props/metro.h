#pragma once
// A metro train that takes the camera along once the mission's objects are in place. Every
// frame after `game_script.objectsplaced` is set, unless the game is paused or the mission
// box shows: the camera stops following the player's vehicle, moves to the train's x (its y
// and z kept), and the train moves 0.04 world units to the left. Nothing gives the camera
// back to the vehicle.
#include "engine/core/behaviour.h"

namespace hh {

class metro : public Behaviour {
    HH_COMPONENT(metro)
public:
    void on_frame() override;
};

}  // namespace hh
