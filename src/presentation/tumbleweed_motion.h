#pragma once
// A tumbleweed rolling in the wind: it starts with a small hop of random height, is pushed by
// the wind every rendered frame, and is removed once it has blown past x = 30, wherever it is
// vertically. It moves on the 2D physics the vehicles use, as a rolling body: its mass, drag
// and gravity are its template's rigid body's, and it meets the ground, vehicles and loads.
#include "engine/core/behaviour.h"

namespace hh {

class RigidBody;

class TumbleweedMotion : public Behaviour {
    HH_COMPONENT(TumbleweedMotion)
public:
    HH_FIELD(float, wind, 40);                 // horizontal wind force, newtons
    HH_FIELD(RigidBody*, body, nullptr);       // its own body, taken before the first frame

    static constexpr float lift = 2;           // upward part of the wind's force, newtons
    static constexpr float max_hop_speed = 2;  // the start's upward speed is up to this
    static constexpr float removal_x = 30;     // removed once its x is beyond this

    void on_start() override;
    void on_frame() override;
};

}  // namespace hh
