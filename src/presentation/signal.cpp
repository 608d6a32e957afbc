/*
 * Runs a traffic light as a repeating timer that starts one sequence per cycle. The sequence
 * lights one lamp, waits, and goes on to the next; every change goes through one helper that sets
 * all three lamps together, so exactly one is asked to be lit.
 */
#include "presentation/signal.h"

#include "engine/core/object.h"
#include "presentation/lamp_switching.h"

namespace hh {

namespace {
constexpr float kRedSeconds = 8, kYellowSeconds = 2, kGreenSeconds = 8;
// The repeat period is the sum of the waits, 8 + 2 + 8 = 18, so that a new cycle starts as the
// last one ends. A phase added to the sequence must be added here too.
constexpr float kCycleSeconds = kRedSeconds + kYellowSeconds + kGreenSeconds;
}  // namespace

HH_DEFINE_COMPONENT(signal)

void signal::on_start() { invoke_repeating(&signal::startsignal, 0, kCycleSeconds); }

std::optional<Component::ContentProblem> signal::check_content() const {
    for (const char* lamp : {"red", "yellow", "green"})
        if (!object().find(lamp)) return ContentProblem{"", std::string("a traffic light needs its lamp \"") + lamp + "\" as a child"};
    return std::nullopt;
}

void signal::startsignal() { start_sequence(signal_anim()); }

Sequence signal::signal_anim() {
    show(true, false, false);
    co_await wait_seconds(kRedSeconds);
    show(false, true, false);
    co_await wait_seconds(kYellowSeconds);
    show(false, false, true);
    // Nothing is switched off after this wait: green stays lit until the next cycle shows red.
    co_await wait_seconds(kGreenSeconds);
}

void signal::show(bool red, bool yellow, bool green) {
    set_child_active(object(), "red", red);
    set_child_active(object(), "yellow", yellow);
    set_child_active(object(), "green", green);
}

}  // namespace hh
