#include "audio/sound_switch.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/prefs.h"

namespace hh {

bool sound_switch_on() {
    // Every sound script asks every frame; the store is read again only once it changed.
    thread_local const Prefs* read_from = nullptr;
    thread_local std::uint64_t read_at = 0;
    thread_local bool on = true;
    const Prefs& prefs = engine().prefs();
    if (&prefs != read_from || Prefs::changes() != read_at) {
        read_from = &prefs;
        read_at = Prefs::changes();
        on = prefs.get_int("soundstatus") == 0;
    }
    return on;
}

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
