#pragma once
// Small animations of menu and overlay elements, each acting on its own object only: a
// pop-in for windows, a pulse that draws the eye, a steady rotation, a slide along a curve
// and the fade of an overlay image. Scales are the object's local scale, positions the
// anchored position of its UI element. Steps counted per frame assume 60 frames a second.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

class Image;

// Pop-in of a window: grows to `actualscale`, dips to `minscale`, grows back and rests.
class menu_animation : public Behaviour {
public:
    float actualscale = 1;   // resting scale
    float minscale = 0.9f;   // scale of the dip after the first overshoot
    float firstfactor = 0.05f;   // scale added per frame while growing
    float secondfactor = 0.02f;  // scale taken per frame while shrinking
    bool firstgrow = true, firstskrink = false, secondgrow = false;  // the current phase

    // One step of the pop-in; the script runs it every frame.
    void startanimation();
    // Plays the pop-in again from its first growth.
    void resetstate();

    void on_frame() override;

    HH_COMPONENT(menu_animation)
    static void describe(TypeBuilder<menu_animation>& t);
};

// Pulse of the x and y scale between `min` and `max`, while enabled.
class growingbutton : public Behaviour {
public:
    float min = 0.9f, max = 1;
    float factor = 0.01f;  // scale change per step

    void on_frame() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(growingbutton)
    static void describe(TypeBuilder<growingbutton>& t);

private:
    bool shrink = true, grow = false;
};

// The same pulse; scenes pick one or the other.
class growingmoon : public Behaviour {
public:
    float min = 0.9f, max = 1;
    float factor = 0.01f;

    void on_frame() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(growingmoon)
    static void describe(TypeBuilder<growingmoon>& t);

private:
    bool shrink = true, grow = false;
};

// Steady clockwise rotation in scaled time.
class rotating_button : public Behaviour {
public:
    float factor = 50;  // degrees per second

    void on_frame() override;

    HH_COMPONENT(rotating_button)
    static void describe(TypeBuilder<rotating_button>& t);
};

// Slide of the anchored position from where the element starts to `finalPosition`.
class UI_Anim : public Behaviour {
public:
    Curve slideCurve;     // progress 0..1 -> fraction of the way
    Vec3 finalPosition{};  // x and y are used
    float i = 0;          // progress
    float time = 1;       // seconds from start to end
    float waittime = 0;   // seconds before the slide starts

    // Starts the slide again from progress 0 without moving the element back.
    void reset();
    Sequence MoveObject();

    void on_create() override;
    void on_start() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(UI_Anim)
    static void describe(TypeBuilder<UI_Anim>& t);

private:
    Vec2 initialPosition{};
};

// Fade of `logo`'s UI image in (or out while `fadein` is clear), 0.01 alpha per call.
class blackout : public Behaviour {
public:
    Object* logo = nullptr;
    bool fadein = true;

    void fadeinfunc();
    void fadeoutfunc();

    void on_start() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(blackout)
    static void describe(TypeBuilder<blackout>& t);

private:
    Image* black_cover = nullptr;
    float transparency = 0;
};

}  // namespace hh
