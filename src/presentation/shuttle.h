#pragma once
// One frame of a screen-space decoration that shuttles along x (forklift, crane_hoist): it
// turns left in the first frame that finds its x above `turn_left_above` and right in the
// first that finds it below `turn_right_below`, then moves `step` pixels in its direction;
// y and z stay. Bounds and step are screen pixels.
namespace hh {

class Transform;

void shuttle(Transform& t, float turn_left_above, float turn_right_below, float step, bool& moving_right);

}  // namespace hh
