#pragma once
// A forklift that drives to and fro along the bottom of the screen, a screen-space image of
// the UI. With W the screen width in pixels it turns left beyond W + W div 10 (partly off the
// right edge), right below W - W / 4.8, and moves W / 2000 pixels a frame.
#include "presentation/shuttle.h"

namespace hh {

class forklift : public shuttle {
    HH_COMPONENT(forklift)

protected:
    Bounds bounds(int w) const override;
};

}  // namespace hh
