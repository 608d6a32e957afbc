#pragma once
// The alpha of a timed fade, shared by the boot scene's splash and the cover that fades out
// at the start of a scene.

namespace hh {

// The alpha of a fade phase at `t` of `length` seconds. A phase of no length is over at
// once (fully in, or fully out) rather than dividing by zero.
float phase_alpha(float t, float length, bool fading_out);

}  // namespace hh
