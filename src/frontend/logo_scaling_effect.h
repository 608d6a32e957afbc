#pragma once
// One element of the boot scene's logo: scales up from nothing along a curve, and back down
// linearly.
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace hh {

class LogoScalingEffect : public Behaviour {
    HH_COMPONENT(LogoScalingEffect)
public:
    HH_FIELD(Curve, scalingCurve, {});    // progress 0..1 to the growth fraction (clamped to 0..1)
    HH_FIELD(float, scaleMultiplier, 1);  // the final scale on all three axes
    HH_FIELD(float, startDelay, 0);       // real seconds before the entry effect
    HH_FIELD(float, endDelay, 0);         // real seconds before the exit effect
    HH_FIELD(AudioSource*, LogoAppearSound, nullptr);
    Vec3 initialScale{0, 0, 0};
    Vec3 finalScale{1, 1, 1};
    float time = 0.25f;          // the length of each effect in scaled seconds
    float startingDelay = 0, endingDelay = 0;

    void on_create() override;
    Sequence EntryEffect();
    Sequence ExitEffect();

private:
    // Moves the progress on by one frame; a zero length completes at once.
    float advance(float i) const;
};

}  // namespace hh
