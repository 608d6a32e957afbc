#pragma once
// A second ship's crossing as a UI image (screen_crossing.h): course 0 sails right and down,
// course 1 left and up; it starts again from its first place once it is below four times its start
// height. With a positive start height that holds at once, so such a ship stays where it is.
#include "presentation/screen_crossing.h"

namespace hh {

class ship_motion2 : public screen_crossing {
    HH_COMPONENT(ship_motion2)
    static void describe(TypeBuilder<ship_motion2>& t) { t.inherit<screen_crossing>(); }

protected:
    Courses courses() const override { return {{1, -1}, {-1, 1}}; }
    bool resets(float y) const override { return y < 4 * initpos.y; }
};

}  // namespace hh
