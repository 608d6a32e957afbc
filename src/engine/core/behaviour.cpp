/*
 * Hands a script's calls and sequences to the engine's scheduler, keyed by the script itself, and
 * turns liveness changes into creation and start work.
 */
#include "engine/core/behaviour.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace hh {

Behaviour::~Behaviour() {
    // A script may be destroyed when no engine is left, and then there is no scheduler to tell.
    if (Engine::exists()) engine().scheduler().forget(this);
}

void Behaviour::schedule_call(std::function<void()> fn, float delay, float period) {
    engine().scheduler().add_call(this, std::move(fn), delay, period);
}

void Behaviour::cancel_invokes() { engine().scheduler().cancel_calls(this); }

bool Behaviour::invoking() const { return engine().scheduler().has_calls(this); }

void Behaviour::start_sequence(Sequence s) {
    // A sequence needs a live object, as its waits are counted against the live scene.
    if (!object().active()) return;
    engine().scheduler().start(this, std::move(s));
}

void Behaviour::stop_all_sequences() { engine().scheduler().stop_sequences(this); }

int Behaviour::running_sequences() const { return engine().scheduler().sequence_count(this); }

void Behaviour::on_live_changed(bool live) {
    if (live && !started_) object().scene().starts_pending = true;
    if (live && !created_) {
        // Set before the hook, so a liveness change inside on_create cannot run it twice.
        created_ = true;
        on_create();
    }
    // Disabling only the script leaves its sequences running.
    if (!object().active()) stop_all_sequences();
}

}  // namespace hh
