/*
 * Gives components access to their object's surroundings and derives their liveness from the
 * enabled flag.
 */
#include "engine/core/component.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace hh {

Transform& Component::transform() const { return object_->transform(); }

Scene& Component::scene() const { return object_->scene(); }

bool Component::active_and_enabled() const { return enabled_ && object_ && object_->active(); }

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before waking, a change only records the flag: the component counts as not live and hears
    // nothing.
    const bool live = active_and_enabled() && awoken_;
    if (live != live_) {
        live_ = live;
        on_live_changed(live);
    }
}

void Component::dump_state(Json& out) const {
    for (const auto& f : type().fields) f.write(*this, out[f.name]);
}

}  // namespace hh
