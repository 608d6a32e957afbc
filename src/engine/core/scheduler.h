#pragma once
// Repeating calls and timed sequences, run in phase 3 of the frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/sequence.h"

namespace hh {

class Behaviour;
struct Time;

class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}

    void add_call(Behaviour* owner, std::function<void()> fn, float delay, float period);
    void cancel_calls(const Behaviour* owner);
    bool has_calls(const Behaviour* owner) const;

    // Runs the sequence at once up to its first wait, then keeps it.
    void start(Behaviour* owner, Sequence s);
    void stop_sequences(const Behaviour* owner);
    int sequence_count(const Behaviour* owner) const;

    // Everything of an owner that is going away.
    void forget(const Behaviour* owner);

    // Phase 3: runs due calls, then resumes sequences whose wait is over.
    void run();

private:
    struct Call {
        Behaviour* owner;
        // On the heap, so a running call reads it through a pointer that outlives any growth
        // of the list (entries are erased only after the calls of a frame have run).
        std::unique_ptr<const std::function<void()>> fn;
        double next;
        float period;
        bool cancelled = false;
    };
    struct Running {
        Behaviour* owner;
        Sequence::Handle handle;
    };
    bool due(const Sequence::Handle& h) const;
    void resume(Running& r);
    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Running> sequences_;
    Sequence::Handle current_{};
    bool stop_current_ = false;
};

}  // namespace hh
