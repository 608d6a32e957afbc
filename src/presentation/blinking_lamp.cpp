/*
 * Starts a one-second on-and-off sequence every second through startblink, switching the child
 * through set_lit.
 */
#include "presentation/blinking_lamp.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "presentation/lamp_switching.h"

namespace hh {

void blinking_lamp::on_start() { invoke_repeating(&blinking_lamp::startblink, 0, 1); }

void blinking_lamp::startblink() {
    if (blink) start_sequence(blink_anim());
}

Sequence blinking_lamp::blink_anim() {
    if (!blink) co_return;
    set_lit(true);
    co_await wait_seconds(0.5f);
    // Runs even if `blink` was cleared during the wait, so a stopped lamp ends dark.
    set_lit(false);
    co_await wait_seconds(0.5f);
}

void blinking_lamp::set_lit(bool lit) { set_child_active(object(), "orange_light", lit); }

void blinking_lamp::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["blink"] = blink;
}

}  // namespace hh
