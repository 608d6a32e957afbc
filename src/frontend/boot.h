#pragma once
// The boot scene's logo and splash, and the cover that fades out at the start of a scene.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/math.h"
#include "engine/core/types.h"

namespace hh {

class Graphic;
class Image;
class SpriteRenderer;

// Fades the logo in and out, counts application starts, then changes to "Title".
class Splash : public Behaviour {
    HH_COMPONENT(Splash)
public:
    HH_FIELD(Object*, logo, nullptr);  // drawn by a sprite renderer
    SpriteRenderer* logosprite = nullptr;
    float fadeValue = 0;     // the alpha last applied to the logo
    float currentTime = 0;   // scaled seconds since the current phase began
    HH_FIELD(float, timeItTakesToGrow, 1);
    HH_FIELD(float, timeItTakesToFade, 1);
    int gamecount = 0;       // this start's number, as written to "MasterGameCount"
    bool fade = false;       // false while fading in, true while fading out

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    Sequence Splashscene();
};

// One logo element: scales up from nothing along a curve, and back down linearly.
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

// Starts the logo elements one frame-batch after a short wait, then changes to "Title"
// 1.95 seconds after creation whatever the elements are doing.
class LoadStartMenu : public Behaviour {
    HH_COMPONENT(LoadStartMenu)
public:
    HH_FIELD(std::vector<LogoScalingEffect*>, logoScaleEffect, {});  // started in list order
    int totalElements = 0;
    float startDelay = 0.25f;  // scaled seconds before the elements start

    void on_create() override;
    Sequence PlayStartingEffects();
    Sequence LoadMenu();
};

// Fades a scene's cover image from opaque to clear at the start of the scene.
class scene_Entry : public Behaviour {
    HH_COMPONENT(scene_Entry)
public:
    HH_FIELD(Object*, logo, nullptr);  // the cover, a UI image
    Image* black_cover = nullptr;
    float fadeValue = 1;
    float currentTime = 0;
    HH_FIELD(float, timeItTakesToFade, 2);

    void on_start() override;
    void on_frame() override;
};

// Keeps a UI text or image at the alpha of a world sprite, so the splash's name fades with
// its logo.
class follow_alpha : public Behaviour {
    HH_COMPONENT(follow_alpha)
public:
    HH_FIELD(Object*, source, nullptr);  // holds the sprite renderer whose alpha is followed

    void on_frame() override;
};

}  // namespace hh
