#pragma once
// Timed sequences: C++20 coroutines that a script starts and the scheduler resumes.
//
//     hh::Sequence door::open_slowly() {
//         co_await hh::wait_seconds(1.5f);      // scaled time: stands still at time scale 0
//         co_await hh::wait_real_seconds(0.5f); // real time
//         co_await hh::next_frame();
//         co_await hh::wait_until([this] { return ready; });
//     }
//     start_sequence(open_slowly());
#include <coroutine>
#include <functional>
#include <utility>

namespace hh {

struct WaitState {
    enum class Kind { none, scaled, real, frame, condition } kind = Kind::none;
    double until = 0;            // scaled or real time at which the wait ends
    long long frame = 0;         // frame number after which a next-frame wait ends
    std::function<bool()> condition;
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_{};
};

// Awaitables. Each records in the running sequence's promise what it waits for.
struct SequenceWait {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().wait = std::move(state); }
    void await_resume() const noexcept {}
};

SequenceWait wait_seconds(float seconds);       // scaled time
SequenceWait wait_real_seconds(float seconds);  // real time, goes on at time scale 0
SequenceWait next_frame();
SequenceWait wait_until(std::function<bool()> condition);

}  // namespace hh
