#pragma once
// The base of the screen-space decorations that shuttle along x (forklift, crane_hoist):
// every frame it turns left in the first frame that finds its x above the left-turn bound
// and right in the first that finds it below the right-turn bound, then moves its step in
// its direction; y and z stay. Bounds and step are screen pixels, from the screen width.
#include "engine/core/behaviour.h"

namespace hh {

class shuttle : public Behaviour {
public:
    void on_frame() override;
    void dump_state(Json& out) const override;

protected:
    struct Bounds {
        float turn_left_above, turn_right_below, step;
    };
    virtual Bounds bounds(int screen_width) const = 0;

private:
    bool direction = true;  // moving right
};

}  // namespace hh
