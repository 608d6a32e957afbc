/*
 * Evaluates an authored curve by finding the segment around a time and blending its two keys.
 */
#include "engine/core/types.h"

namespace hh {

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t > b.time) continue;
        const float span = b.time - a.time;
        if (span <= 0.0f) return b.value;
        // Tangents are slopes per unit of time, hence the factor span below. With flat tangents,
        // keys (0, 0) and (2, 4) give 2 at t = 1.
        const float s = (t - a.time) / span, s2 = s * s, s3 = s2 * s;
        const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
        return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
    }
    return keys.back().value;
}

}  // namespace hh
