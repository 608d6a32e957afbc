/*
 * Scales an element between zero and its final size, one step per frame. Creation fixes the end
 * scales and copies the delays, so later changes to the scene's fields have no effect on them;
 * both effects then share `advance` for their progress.
 */
#include "frontend/logo_scaling_effect.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace hh {

namespace {

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

}  // namespace

void LogoScalingEffect::on_create() {
    initialScale = {0, 0, 0};
    finalScale = {scaleMultiplier, scaleMultiplier, scaleMultiplier};
    transform().set_local_scale(initialScale);
    startingDelay = startDelay;
    endingDelay = endDelay;
}

// With a length of 0.25 and frames of 0.05 seconds, progress grows by 0.2 a frame and ends after
// about five.
float LogoScalingEffect::advance(float i) const { return time > 0 ? i + engine().time().delta_time / time : 1.0f; }

Sequence LogoScalingEffect::EntryEffect() {
    float i = 0;
    co_await wait_real_seconds(startingDelay);
    if (LogoAppearSound) LogoAppearSound->play();
    while (i < 1) {
        i = advance(i);
        // A curve that overshoots 1 is cut off here, so the element never grows past its final
        // scale.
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
        // The last step can carry progress past 1; the clamp makes it land exactly on the initial
        // scale.
        transform().set_local_scale(lerp3(finalScale, initialScale, std::clamp(i, 0.0f, 1.0f)));
        co_await next_frame();
    }
}

HH_DEFINE_COMPONENT(LogoScalingEffect)

}  // namespace hh
