#pragma once
// The slide of a UI element along a curve, on the title's "Canvas"/"music" and
// "Canvas"/"sound": the anchored position of its own object's UI element goes from where the
// element starts to `finalPosition`.
#include "engine/core/behaviour.h"
#include "engine/core/types.h"

namespace hh {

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

}  // namespace hh
