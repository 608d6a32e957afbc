#pragma once
// The hint arrow on "Canvas"/"arrow": slides from the screen centre towards its side, snaps
// back and slides again for `displaytime` seconds of unobstructed display, then hides. It
// waits while the mission box is open and hides while the level is paused.
#include "engine/core/behaviour.h"

namespace hh {

class arrow : public Behaviour {
    HH_COMPONENT(arrow)
public:
    HH_FIELD(bool, active, false);    // the arrow is running
    HH_FIELD(bool, direction, true);  // true points right, false left
    int count = 0;          // whole seconds on show
    int displaytime = 4;    // seconds after which it stops

    // Adds a second of display while running and the mission box is closed (repeating, 1 s).
    void counttime();
    void startarrow(bool actualdirection);

    void on_start() override;
    void on_frame() override;
    void on_physics_step() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<arrow>& t);
};

}  // namespace hh
