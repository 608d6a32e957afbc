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

// Pulse of the x and y scale between `min` and `max`, while enabled.
class growingbutton : public Behaviour {
    HH_COMPONENT(growingbutton)
public:
    HH_FIELD(float, min, 0.9f);
    HH_FIELD(float, max, 1);
    HH_FIELD(float, factor, 0.01f);  // scale change per step

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    bool shrink = true, grow = false;
};

// The same pulse; scenes pick one or the other.
class growingmoon : public Behaviour {
    HH_COMPONENT(growingmoon)
public:
    HH_FIELD(float, min, 0.9f);
    HH_FIELD(float, max, 1);
    HH_FIELD(float, factor, 0.01f);

    void on_frame() override;
    void dump_state(Json& out) const override;

private:
    bool shrink = true, grow = false;
};

// Steady clockwise rotation in scaled time.
class rotating_button : public Behaviour {
    HH_COMPONENT(rotating_button)
public:
    HH_FIELD(float, factor, 50);  // degrees per second

    void on_frame() override;
};

// Slide of the anchored position from where the element starts to `finalPosition`.
class UI_Anim : public Behaviour {
    HH_COMPONENT(UI_Anim)
public:
    HH_FIELD(Curve, slideCurve, {});    // progress 0..1 -> fraction of the way
    HH_FIELD(Vec3, finalPosition, {});  // x and y are used
    HH_FIELD(float, i, 0);              // progress
    HH_FIELD(float, time, 1);           // seconds from start to end
    HH_FIELD(float, waittime, 0);       // seconds before the slide starts

    // Starts the slide again from progress 0 without moving the element back.
    void reset();
    Sequence MoveObject();

    void on_create() override;
    void on_start() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<UI_Anim>& t);

private:
    Vec2 initialPosition{};
};

// Fade of `logo`'s UI image in (or out while `fadein` is clear), 0.01 alpha per call.
class blackout : public Behaviour {
    HH_COMPONENT(blackout)
public:
    HH_FIELD(Object*, logo, nullptr);
    HH_FIELD(bool, fadein, true);

    void fadeinfunc();
    void fadeoutfunc();

    void on_start() override;
    void dump_state(Json& out) const override;

    static void describe(TypeBuilder<blackout>& t);

private:
    Image* black_cover = nullptr;
    float transparency = 0;
};

}  // namespace hh
