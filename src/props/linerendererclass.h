#pragma once
// Reels the current vehicle's cable (the distance joint on its catalogue cable part) by
// 0.03 world units per rendered frame, between 1 and `maxlength`, while the level runs
// (time scale above 0).
#include "engine/core/behaviour.h"

namespace hh {

class linerendererclass : public Behaviour {
    HH_COMPONENT(linerendererclass)
public:
    HH_FIELD(int, localdirection, 0);  // 1 reel in, -1 pay out, 0 hold; written by the joint-3 action
    HH_FIELD(int, maxlength, 8);       // longest cable, world units

    static constexpr float step = 0.03f;
    static constexpr float shortest = 1.0f;

    // One frame of reeling of the current vehicle's cable with the given command.
    void movedirection(int direction);

    void on_frame() override;

    static void describe(TypeBuilder<linerendererclass>& t);
};

}  // namespace hh
