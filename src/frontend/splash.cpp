/*
 * Two parts run side by side: Splashscene times the phases and loads the next scene, while
 * on_frame turns currentTime and fade into the logo's alpha. A skip ends the timed part early.
 */
#include "frontend/splash.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/fade_phase.h"

namespace hh {

void Splash::on_create() { engine().device().set_target_frame_rate(60); }

void Splash::on_start() {
    Prefs& prefs = engine().prefs();
    prefs.set_int("onceshown", 0);
    gamecount = prefs.get_int("MasterGameCount") + 1;
    prefs.set_int("MasterGameCount", gamecount);
    logosprite = logo ? logo->get<SpriteRenderer>() : nullptr;
    start_sequence(Splashscene());
}

void Splash::on_frame() {
    // A first start shows the whole splash: the player has not seen it yet.
    const Input& in = engine().input();
    const bool touched = std::any_of(in.pointer_events().begin(), in.pointer_events().end(),
                                     [](const PointerEvent& p) { return p.kind == PointerEvent::Kind::down; });
    // Needs a count of 2 or more; skipped keeps a second press from loading again.
    if (gamecount > 1 && !skipped && (touched || in.any_key_pressed() || in.back_pressed())) {
        skipped = true;
        // Otherwise the timed sequence could still ask for "Title" itself.
        stop_all_sequences();
        engine().scenes().load("Title");
        return;
    }
    currentTime += engine().time().delta_time;
    const float length = fade ? timeItTakesToFade : timeItTakesToGrow;
    if (length > 0 && currentTime > length) return;  // past the phase the last colour stays
    const float alpha = phase_alpha(currentTime, length, fade);
    if (logosprite) logosprite->color = {1, 1, 1, alpha};
    fadeValue = alpha;
}

Sequence Splash::Splashscene() {
    // The extra second holds the logo at its last colour. With the defaults, fading out starts
    // after 2 seconds and "Title" is loaded after 2.92.
    co_await wait_seconds(timeItTakesToGrow + 1);
    // Without the reset, currentTime would already exceed the fade length and on_frame would draw
    // nothing of it.
    currentTime = 0;
    fade = true;
    co_await wait_seconds(timeItTakesToFade - 0.08f);
    engine().scenes().load("Title");
}

HH_DEFINE_COMPONENT(Splash)

}  // namespace hh
