#pragma once
// Tells the level controller whether the ship is on the hook. It sits on the hook that takes
// the ship: the hook joins itself to what it holds with a hinge joint on its own object, so
// every frame `game_script.shiphooked` becomes whether this object carries one.
#include "engine/core/behaviour.h"

namespace hh {

class Ship_hooked : public Behaviour {
    HH_COMPONENT(Ship_hooked)
public:
    void on_frame() override;
};

}  // namespace hh
