#pragma once
// The pop-in of a window, on the title's "Canvas"/"Exit" and "Canvas"/"Language Menu" and on
// the credits' "Canvas"/"Credits"/"holder_anim": grows to `actualscale`, dips to `minscale`,
// grows back and rests. It acts on its own object only; scales are its local scale, and
// steps counted per frame assume 60 frames a second.
#include "engine/core/behaviour.h"

namespace hh {

class menu_animation : public Behaviour {
    HH_COMPONENT(menu_animation)
public:
    HH_FIELD(float, actualscale, 1);       // resting scale
    HH_FIELD(float, minscale, 0.9f);       // scale of the dip after the first overshoot
    HH_FIELD(float, firstfactor, 0.05f);   // scale added per frame while growing
    HH_FIELD(float, secondfactor, 0.02f);  // scale taken per frame while shrinking
    HH_FIELD(bool, firstgrow, true);       // the current phase
    HH_FIELD(bool, firstskrink, false);
    HH_FIELD(bool, secondgrow, false);

    // One step of the pop-in; the script runs it every frame.
    void startanimation();
    // Plays the pop-in again from its first growth.
    void resetstate();

    void on_frame() override;

    static void describe(TypeBuilder<menu_animation>& t);
};

}  // namespace hh
