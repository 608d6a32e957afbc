#pragma once
// A forklift that drives to and fro along the bottom of the screen, a screen-space image of
// the UI. With W the screen width in pixels it turns left beyond W + W div 10 (partly off the
// right edge), right below W - W / 4.8, and moves W / 2000 pixels a frame.
#include "engine/core/behaviour.h"

namespace hh {

class forklift : public Behaviour {
    HH_COMPONENT(forklift)
public:
    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    bool direction = true;  // moving right
};

}  // namespace hh
