#pragma once
// Cables: the drawn line between two ends, the reel of the current vehicle's cable, and the
// two slider rigs that move their own limits.
#include "engine/core/behaviour.h"

namespace hh {

class LineRenderer;

// Draws its object's two-point line between `initialpoint` and `finalpoint` every frame.
class rope : public Behaviour {
    HH_COMPONENT(rope)
public:
    HH_FIELD(Object*, initialpoint, nullptr);
    HH_FIELD(Object*, finalpoint, nullptr);
    HH_FIELD(bool, defaultorder, true);  // draw at the standard cable order
    HH_FIELD(int, order, -4);            // sorting order when defaultorder is false

    static constexpr int cable_order = -4;

    void on_start() override;
    void on_frame() override;

private:
    LineRenderer* linerenderer = nullptr;
};

// Reels the current vehicle's cable (the distance joint on its catalogue cable part) by
// 0.03 world units per rendered frame, between 1 and `maxlength`.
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

// Moves the lower limit of the slider joint on its child "hinge": 1 shortens the travel
// span down to 4, -1 lengthens it up to `fixeddiff`.
class tower_rope : public Behaviour {
    HH_COMPONENT(tower_rope)
public:
    HH_FIELD(int, direction, 0);
    HH_FIELD(float, fixeddiff, 12);

    static constexpr float step = 0.025f;
    static constexpr float shortest_span = 4.0f;

    // One frame of travel change.
    void moverrope();

    void on_frame() override;

    static void describe(TypeBuilder<tower_rope>& t);
};

// While `move`: raises the lower limit of its own slider joint towards (upper - 1) with
// direction 1, lowers it without bound with direction -1.
class selfloading : public Behaviour {
    HH_COMPONENT(selfloading)
public:
    HH_FIELD(bool, move, false);
    HH_FIELD(float, direction, 0);

    static constexpr float step = 0.01f;

    void on_frame() override;
};

}  // namespace hh
