#pragma once
// A crane hoist that travels to and fro across the middle third of the screen, a
// screen-space image of the UI. With W the screen width in pixels it turns left beyond
// W - W / 3, right below W - W / 1.5, and moves W / 8000 pixels a frame.
#include "presentation/shuttle.h"

namespace hh {

class crane_hoist : public shuttle {
    HH_COMPONENT(crane_hoist)

protected:
    Bounds bounds(int w) const override;
};

}  // namespace hh
