/*
 * Builds the wait states that a coroutine hands to the scheduler, and reports exceptions that
 * escape a sequence.
 */
#include "engine/core/sequence.h"

#include <cstdio>
#include <exception>

#include "engine/core/engine.h"

namespace hh {

// The bare throw rethrows the exception in flight to learn its type. Returning normally takes the
// coroutine to its final suspend point, where it counts as done.
void Sequence::promise_type::unhandled_exception() {
    // A failing sequence ends; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sequence ended by an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "sequence ended by an exception\n");
    }
}

// The deadline is fixed at the call: 1.5 seconds requested at time 10 ends at 11.5.
SequenceWait wait_seconds(float seconds) {
    WaitState w;
    w.kind = WaitState::Kind::scaled;
    w.until = engine().time().time + seconds;
    return {std::move(w)};
}

SequenceWait wait_real_seconds(float seconds) {
    WaitState w;
    w.kind = WaitState::Kind::real;
    w.until = engine().time().real_time + seconds;
    return {std::move(w)};
}

SequenceWait next_frame() {
    WaitState w;
    w.kind = WaitState::Kind::frame;
    w.frame = engine().time().frame_count;
    return {std::move(w)};
}

SequenceWait wait_until(std::function<bool()> condition) {
    WaitState w;
    w.kind = WaitState::Kind::condition;
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace hh
