/*
 * Changes a local scale by fixed steps per call, with no regard to frame time. The pulse keeps its
 * phase in the caller's two flags, so one of them must start true for anything to move.
 */
#include "presentation/scale_steps.h"

#include "engine/core/object.h"

namespace hh {

void add_scale(Transform& t, float d, bool with_z) {
    Vec3 s = t.local_scale();
    s.x += d;
    s.y += d;
    if (with_z) s.z += d;
    t.set_local_scale(s);
}

void pulse(Transform& t, float min, float max, float factor, bool& shrink, bool& grow) {
    if (shrink) {
        if (t.local_scale().x >= min) add_scale(t, -factor, false);
        else { grow = true; shrink = false; }
    }
    // Not an `else`: a pass that finds x below `min` also takes the first step up, while a turn at
    // `max` takes its first step down in the next pass.
    if (grow) {
        if (t.local_scale().x <= max) add_scale(t, factor, false);
        else { grow = false; shrink = true; }
    }
}

}  // namespace hh
