#pragma once
// The boot scene's splash: fades the logo in and out, counts application starts, then
// changes to "Title". From the second start on, a touch, a key or the back key skips
// straight to the title.
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace hh {

class SpriteRenderer;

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
    bool skipped = false;    // the player skipped to the title

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    Sequence Splashscene();
};

}  // namespace hh
