#pragma once
// An aircraft crossing the sky as a UI image (screen_crossing.h): course 0 flies right and down,
// course 1 left and down; it starts again from its first place once it has sunk below the mirror
// of its start height.
#include "presentation/screen_crossing.h"

namespace hh {

class plane_motion : public screen_crossing {
    HH_COMPONENT(plane_motion)
    static void describe(TypeBuilder<plane_motion>& t) { t.inherit<screen_crossing>(); }

protected:
    Courses courses() const override { return {{1, -1}, {-1, -1}}; }
    bool resets(float y) const override { return y < -initpos.y; }
};

}  // namespace hh
