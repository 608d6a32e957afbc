#include "audio/sound_switch.h"

#include <cmath>
#include <cstdlib>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/prefs.h"

namespace hh {

bool sound_switch_on() { return engine().prefs().get_int("soundstatus") == 0; }

bool heard_as_current(const game_script* gs, const Object& vehicle) {
    return gs && !gs->pausestate && sound_switch_on() && gs->current_vehicle() == &vehicle;
}

long tenths_half_even(float x) {
    // std::lrint rounds halves to even in the default rounding mode. The tenths stay whole
    // numbers so that a gap of exactly 5 units compares as exactly 50 tenths: 7.2f - 2.2f
    // in floats is a hair below 5.
    return std::lrint(x * 10.0f);
}

bool camera_near_current_body(const game_script& gs) {
    Object* vehicle = gs.current_vehicle();
    Object* body = vehicle ? vehicle->find("body") : nullptr;
    if (!body) return false;
    const long c = tenths_half_even(gs.object().transform().position().x);
    const long b = tenths_half_even(body->transform().position().x);
    return std::labs(c - b) < 50;
}

}  // namespace hh
