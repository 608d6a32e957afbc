#pragma once
// The base of every game script: the hooks the engine calls, repeating calls and sequences.
#include <functional>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace hh {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() { is_behaviour_ = true; }
    ~Behaviour() override;

    // --- hooks (all optional)
    virtual void on_create() {}        // once, when first live
    virtual void on_start() {}         // once, before its first frame or physics step
    virtual void on_frame() {}         // every rendered frame while live
    virtual void on_physics_step() {}  // every fixed physics step while live
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_trigger_stay(Collider& /*other*/) {}
    virtual void on_trigger_exit(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*c*/) {}
    virtual void on_collision_stay(const Collision& /*c*/) {}
    virtual void on_collision_exit(const Collision& /*c*/) {}
    virtual void on_particle_collision(Object& /*other*/) {}

    // The hooks a script type C overrides, found from the types of its members: a hook C does
    // not override names Behaviour's own, empty one.
    enum : unsigned {
        kTriggerEnter = 1u << 0, kTriggerStay = 1u << 1, kTriggerExit = 1u << 2,
        kCollisionEnter = 1u << 3, kCollisionStay = 1u << 4, kCollisionExit = 1u << 5,
        kFrameHook = 1u << 6, kPhysicsStepHook = 1u << 7,
    };
    template <class C>
    static constexpr unsigned hh_hooks_of() {
        using Trigger = void (Behaviour::*)(Collider&);
        using Contact = void (Behaviour::*)(const Collision&);
        using Tick = void (Behaviour::*)();
        unsigned m = 0;
        if (!std::is_same_v<decltype(&C::on_frame), Tick>) m |= kFrameHook;
        if (!std::is_same_v<decltype(&C::on_physics_step), Tick>) m |= kPhysicsStepHook;
        if (!std::is_same_v<decltype(&C::on_trigger_enter), Trigger>) m |= kTriggerEnter;
        if (!std::is_same_v<decltype(&C::on_trigger_stay), Trigger>) m |= kTriggerStay;
        if (!std::is_same_v<decltype(&C::on_trigger_exit), Trigger>) m |= kTriggerExit;
        if (!std::is_same_v<decltype(&C::on_collision_enter), Contact>) m |= kCollisionEnter;
        if (!std::is_same_v<decltype(&C::on_collision_stay), Contact>) m |= kCollisionStay;
        if (!std::is_same_v<decltype(&C::on_collision_exit), Contact>) m |= kCollisionExit;
        return m;
    }
    virtual void on_application_pause(bool /*paused*/) {}
    virtual void on_destroy() {}

    // --- repeating calls, in scaled time. They go on while the script is disabled and stop
    // when it is destroyed or cancelled. A period of 0 calls once.
    template <class T>
    void invoke_repeating(void (T::*fn)(), float delay, float period) {
        schedule_call([this, fn] { (static_cast<T*>(this)->*fn)(); }, delay, period);
    }
    template <class T>
    void invoke(void (T::*fn)(), float delay) {
        schedule_call([this, fn] { (static_cast<T*>(this)->*fn)(); }, delay, 0);
    }
    void cancel_invokes();
    bool invoking() const;

    // --- timed sequences. Run at once up to their first wait. They stop when the script's
    // object is deactivated or destroyed, or with stop_all_sequences.
    void start_sequence(Sequence s);
    void stop_all_sequences();
    int running_sequences() const;

    // Used by the engine.
    bool created() const { return created_; }
    bool started() const { return started_; }
    void mark_started() { started_ = true; }
    void on_live_changed(bool live) override;

private:
    void schedule_call(std::function<void()> fn, float delay, float period);
    bool created_ = false;
    bool started_ = false;
};

}  // namespace hh
