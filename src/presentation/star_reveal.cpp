/*
 * Reveals a result's stars from one running clock. reveal() sets the target and rewinds the clock;
 * each frame then lands the stars whose time has come and sets the scale of every landed one from
 * its own age, so no timer per star is needed.
 */
#include "presentation/star_reveal.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/prefs.h"

namespace hh {

namespace {

// Slot 2 is looked up as "2/fill"; callers skip a slot whose fill is not found.
Object* fill_of(Object& self, int slot) { return self.find(std::to_string(slot) + "/fill"); }

// A pop: from nothing to 1.25 at 60% of the way, settling at 1.
float pop_scale(float progress) {
    // The clamp holds a finished star at size 1. Progress 0.3 gives 1.25 * 0.3 / 0.6 = 0.625, and
    // 0.8 gives 1.25 - 0.25 * 0.2 / 0.4 = 1.125.
    progress = std::clamp(progress, 0.0f, 1.0f);
    constexpr float peak_at = 0.6f, peak = 1.25f;
    if (progress < peak_at) return peak * progress / peak_at;
    return peak + (1 - peak) * (progress - peak_at) / (1 - peak_at);
}

}  // namespace

HH_DEFINE_COMPONENT(star_reveal)
void star_reveal::describe(TypeBuilder<star_reveal>& t) { t.method("reveal", &star_reveal::reveal); }

void star_reveal::reveal(int stars) {
    stars_ = std::clamp(stars, 0, slots);
    landed_ = 0;
    elapsed_ = 0;
    for (int k = 1; k <= slots; ++k)
        if (Object* fill = fill_of(object(), k)) fill->set_active(false);
}

void star_reveal::on_frame() {
    // Tests the clock before this frame's time is added, so even a very long frame still gets its
    // scales set to the final size before the work stops.
    if (landed_ == stars_ && elapsed_ > (landed_ + 1) * interval + popseconds) return;
    elapsed_ += engine().time().unscaled_delta_time;
    // A loop, since one long frame can land several stars: at the default interval, a jump to 0.8
    // s lands those due at 0.35 and 0.7.
    while (landed_ < stars_ && elapsed_ >= (landed_ + 1) * interval) {
        ++landed_;
        if (Object* fill = fill_of(object(), landed_)) fill->set_active(true);
        if (auto* sound = object().get<AudioSource>()) {
            sound->set_mute(engine().prefs().get_int("soundstatus") != 0);
            sound->play();
        }
    }
    for (int k = 1; k <= landed_; ++k) {
        Object* fill = fill_of(object(), k);
        if (!fill) continue;
        // The lower limit keeps a `popseconds` of 0 from dividing by zero; the star then pops
        // almost at once.
        const float s = pop_scale((elapsed_ - k * interval) / std::max(popseconds, 1e-3f));
        fill->transform().set_local_scale({s, s, 1});
    }
}

void star_reveal::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["stars"] = stars_;
    out["landed"] = landed_;
}

}  // namespace hh
