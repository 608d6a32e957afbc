#pragma once
// The steps of an object's local scale shared by the pop-in (menu_animation) and the pulses
// (growingbutton, growingmoon).

namespace hh {

class Transform;

// Adds `d` to the x and y of the local scale, and to z when `with_z`.
void add_scale(Transform& t, float d, bool with_z);

// One pass of the pulse shared by growingbutton and growingmoon. Both bounds are checked
// in the same pass, so the pulse turns in the pass that crosses a bound.
void pulse(Transform& t, float min, float max, float factor, bool& shrink, bool& grow);

}  // namespace hh
