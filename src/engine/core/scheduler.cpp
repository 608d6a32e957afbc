#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"

namespace hh {

void Scheduler::add_call(Behaviour* owner, std::function<void()> fn, float delay, float period) {
    calls_.push_back(Call{owner, std::make_unique<const std::function<void()>>(std::move(fn)),
                          time_.time + std::max(0.0f, delay), period});
}

void Scheduler::cancel_calls(const Behaviour* owner) {
    for (auto& c : calls_)
        if (c.owner == owner) c.cancelled = true;
}

bool Scheduler::has_calls(const Behaviour* owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == owner && !c.cancelled; });
}

void Scheduler::start(Behaviour* owner, Sequence s) {
    Sequence::Handle h = s.release();
    if (!h) return;
    // Runs at once up to the first wait, as a script expects of a freshly started sequence.
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    sequences_.push_back(Running{owner, h});
}

void Scheduler::stop_sequences(const Behaviour* owner) {
    for (auto& r : sequences_)
        if (r.owner == owner && r.handle) {
            // A sequence that stops itself is destroyed once it has suspended.
            if (r.handle == current_)
                stop_current_ = true;
            else
                r.handle.destroy();
            r.handle = {};
        }
}

int Scheduler::sequence_count(const Behaviour* owner) const {
    return static_cast<int>(
        std::count_if(sequences_.begin(), sequences_.end(), [&](const Running& r) { return r.owner == owner && r.handle; }));
}

void Scheduler::forget(const Behaviour* owner) {
    cancel_calls(owner);
    stop_sequences(owner);
}

bool Scheduler::due(const Sequence::Handle& h) const {
    const WaitState& w = h.promise().wait;
    switch (w.kind) {
        case WaitState::Kind::none: return true;
        case WaitState::Kind::scaled: return time_.time >= w.until - 1e-9;
        case WaitState::Kind::real: return time_.real_time >= w.until - 1e-9;
        case WaitState::Kind::frame: return time_.frame_count > w.frame;
        case WaitState::Kind::condition: return !w.condition || w.condition();
    }
    return true;
}

void Scheduler::resume(Running& r) {
    Sequence::Handle h = r.handle;
    h.promise().wait = WaitState{};
    current_ = h;
    stop_current_ = false;
    h.resume();
    current_ = {};
    if (stop_current_ || h.done()) {
        h.destroy();
        r.handle = {};
    }
    stop_current_ = false;
}

void Scheduler::run() {
    // Calls first. Calls added while running wait for the next frame; the loop reads by
    // index because a call may add more.
    const size_t call_count = calls_.size();
    for (size_t i = 0; i < call_count; ++i) {
        // A call whose period is shorter than the frame catches up: it runs as many times as
        // it fell due, so its rate per second of scaled time does not depend on the frame rate.
        while (!calls_[i].cancelled && time_.time >= calls_[i].next - 1e-9) {
            const std::function<void()>* fn = calls_[i].fn.get();  // the call may add calls
            if (calls_[i].period > 0)
                calls_[i].next += calls_[i].period;
            else
                calls_[i].cancelled = true;
            (*fn)();
        }
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });

    const size_t seq_count = sequences_.size();
    for (size_t i = 0; i < seq_count; ++i) {
        if (!sequences_[i].handle || !due(sequences_[i].handle)) continue;
        Running r = sequences_[i];
        resume(r);
        // The vector may have grown (a sequence started another), and the sequence may have
        // been stopped meanwhile: write back by index.
        if (!sequences_[i].handle) continue;
        sequences_[i].handle = r.handle;
    }
    std::erase_if(sequences_, [](const Running& r) { return !r.handle; });
}

}  // namespace hh
