#pragma once
// A ship crossing the screen as a UI image (screen_crossing.h): course 0 sails left and down,
// course 1 left and up; it starts again from its first place once it sinks below the canvas's
// anchor line (y 0).
#include "presentation/screen_crossing.h"

namespace hh {

class ship_motion : public screen_crossing {
    HH_COMPONENT(ship_motion)
    static void describe(TypeBuilder<ship_motion>& t) { t.inherit<screen_crossing>(); }

protected:
    Courses courses() const override { return {{-1, -1}, {-1, 1}}; }
    bool resets(float y) const override { return y < 0; }
};

}  // namespace hh
