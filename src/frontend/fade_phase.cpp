/*
 * Clamps elapsed time to a 0..1 share and flips it for a fade-out: 0.5 of 2 seconds gives 0.25, or
 * 0.75 fading out.
 */
#include "frontend/fade_phase.h"

#include <algorithm>

namespace hh {

float phase_alpha(float t, float length, bool fading_out) {
    const float share = length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    return fading_out ? 1 - share : share;
}

}  // namespace hh
