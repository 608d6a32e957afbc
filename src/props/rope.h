#pragma once
// Draws its object's two-point line between `initialpoint` and `finalpoint` every frame.
#include "engine/core/behaviour.h"

namespace hh {

class LineRenderer;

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

}  // namespace hh
