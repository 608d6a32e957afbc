/*
 * Runs the logo and fade effects around startup. Splash and LoadStartMenu each run a sequence that
 * waits and then loads "Title"; LoadStartMenu also sets off the entry effects of its logo
 * elements. Splash's sequence and its on_frame share currentTime and fade: the sequence resets
 * them to change phase, and on_frame turns them into the logo's alpha. follow_alpha copies a
 * sprite's alpha to UI graphics, and scene_Entry fades out a cover image independently.
 */
#include "frontend/boot.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace hh {

namespace {

float frame_time() { return engine().time().delta_time; }

// The alpha of a fade phase at `t` of `length` seconds. A phase of no length is over at
// once (fully in, or fully out) rather than dividing by zero.
float phase_alpha(float t, float length, bool fading_out) {
    // A quarter of the way through, the share is 0.25: that is the alpha when fading in, and 0.75
    // when fading out.
    const float share = length > 0 ? std::clamp(t / length, 0.0f, 1.0f) : 1.0f;
    return fading_out ? 1 - share : share;
}

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

// --- Splash -----------------------------------------------------------------------------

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
    currentTime += frame_time();
    const float length = fade ? timeItTakesToFade : timeItTakesToGrow;
    if (length > 0 && currentTime > length) return;  // past the phase the last colour stays
    const float alpha = phase_alpha(currentTime, length, fade);
    if (logosprite) logosprite->color = {1, 1, 1, alpha};
    fadeValue = alpha;
}

Sequence Splash::Splashscene() {
    // The extra second holds the logo after its fade in: with the default length of 1, fading out
    // begins at 2 seconds.
    co_await wait_seconds(timeItTakesToGrow + 1);
    // Reset together with fade, since on_frame measures currentTime against the length that fade
    // selects.
    currentTime = 0;
    fade = true;
    // "Title" is requested 0.08 seconds before the fade would end, when the default length of 1
    // leaves an alpha of about 0.08.
    co_await wait_seconds(timeItTakesToFade - 0.08f);
    engine().scenes().load("Title");
}

// --- LogoScalingEffect ------------------------------------------------------------------

void LogoScalingEffect::on_create() {
    initialScale = {0, 0, 0};
    finalScale = {scaleMultiplier, scaleMultiplier, scaleMultiplier};
    // Applied at creation, so the element has no size until EntryEffect grows it.
    transform().set_local_scale(initialScale);
    // The sequences read these copies, so changing startDelay or endDelay after creation has no
    // effect on them.
    startingDelay = startDelay;
    endingDelay = endDelay;
}

// With the default time of 0.25, a frame of 0.05 adds 0.2, so an effect takes about five frames.
// The result may pass 1; both effects clamp the fraction they scale by.
float LogoScalingEffect::advance(float i) const { return time > 0 ? i + frame_time() / time : 1.0f; }

// The delay runs on real time but the growth on scaled time, so a time scale of 0 holds a growing
// element at its current size.
Sequence LogoScalingEffect::EntryEffect() {
    float i = 0;
    co_await wait_real_seconds(startingDelay);
    if (LogoAppearSound) LogoAppearSound->play();
    while (i < 1) {
        i = advance(i);
        const float grown = std::clamp(scalingCurve.evaluate(i), 0.0f, 1.0f);
        transform().set_local_scale(lerp3(initialScale, finalScale, grown));
        co_await next_frame();
    }
}

Sequence LogoScalingEffect::ExitEffect() {
    float i = 0;
    co_await wait_real_seconds(endingDelay);
    while (i < 1) {
        i = advance(i);
        // Shrinks from finalScale whatever the scale is at that moment, so an element still
        // growing would jump to full size first.
        transform().set_local_scale(lerp3(finalScale, initialScale, std::clamp(i, 0.0f, 1.0f)));
        co_await next_frame();
    }
}

// --- LoadStartMenu ----------------------------------------------------------------------

void LoadStartMenu::on_create() {
    startDelay = 0.25f;
    totalElements = static_cast<int>(logoScaleEffect.size());
    start_sequence(PlayStartingEffects());
    // Any "soundstatus" other than 0 mutes the logo sound.
    if (Object* sound = scene().find("Logo_Sound"))
        if (auto* source = sound->get<AudioSource>()) source->set_mute(engine().prefs().get_int("soundstatus") != 0);
}

Sequence LoadStartMenu::PlayStartingEffects() {
    co_await wait_seconds(startDelay);
    // Each effect runs as a sequence of its own element and is not awaited, so they overlap and
    // the loop goes straight on to LoadMenu.
    for (LogoScalingEffect* element : logoScaleEffect)
        if (element) element->start_sequence(element->EntryEffect());
    start_sequence(LoadMenu());
}

Sequence LoadStartMenu::LoadMenu() {
    co_await wait_seconds(1.7f);
    engine().scenes().load("Title");
}

// --- scene_Entry ------------------------------------------------------------------------

void scene_Entry::on_start() { black_cover = logo ? logo->get<Image>() : nullptr; }

void scene_Entry::on_frame() {
    currentTime += frame_time();
    if (timeItTakesToFade > 0 && currentTime > timeItTakesToFade) return;
    // With a length of 0 the check above lets every frame through and the alpha is 0, so the cover
    // is clear from the first frame.
    const float alpha = phase_alpha(currentTime, timeItTakesToFade, true);
    if (black_cover) black_cover->color = {1, 1, 1, alpha};
    fadeValue = alpha;
}

// --- follow_alpha -----------------------------------------------------------------------

void follow_alpha::on_frame() {
    // Looked up afresh each frame, so no pointer to the renderer is kept between frames.
    const SpriteRenderer* sprite = source ? source->get<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    // Writes the alpha alone, leaving each graphic its own tint.
    for (Graphic* g : object().get_all<Graphic>()) g->color.a = sprite->color.a;
}

HH_DEFINE_COMPONENT(Splash)
HH_DEFINE_COMPONENT(LogoScalingEffect)
HH_DEFINE_COMPONENT(LoadStartMenu)
HH_DEFINE_COMPONENT(scene_Entry)
HH_DEFINE_COMPONENT(follow_alpha)

}  // namespace hh
