#pragma once
// The leaf of a bascule bridge, on the leaf's own body: it swings on its hinge only while the
// player works the bridge. Every frame its body is dynamic while the current vehicle is the
// "Bascule Bridge" and kinematic otherwise, so the leaf freezes at whatever angle it had the
// moment the player switches to another vehicle.
#include "engine/core/behaviour.h"

namespace hh {

class bascule : public Behaviour {
    HH_COMPONENT(bascule)
public:
    void on_frame() override;
};

}  // namespace hh
