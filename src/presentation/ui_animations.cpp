/*
 * Moves the scale, rotation, anchored position or image alpha of an element a small step at a
 * time. The scale and rotation effects step in their frame callbacks, the slide runs as a sequence
 * that resumes each frame, and the fade runs on repeating calls. Progress lives in member fields,
 * so an effect picks up where its fields stand. The pulse and the slide share the helpers of the
 * unnamed namespace.
 */
#include "presentation/ui_animations.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace hh {

namespace {

float frame_time() { return engine().time().delta_time; }

// A negative `d` shrinks. Callers judge progress by the x scale alone, so y follows by the same
// amount and is not tested itself.
void add_scale(Transform& t, float d, bool with_z) {
    Vec3 s = t.local_scale();
    s.x += d;
    s.y += d;
    if (with_z) s.z += d;
    t.set_local_scale(s);
}

// One pass of the pulse shared by growingbutton and growingmoon. Both bounds are checked
// in the same pass, so the pulse turns in the pass that crosses a bound.
void pulse(Transform& t, float min, float max, float factor, bool& shrink, bool& grow) {
    // The bound is tested before the step, so the scale can end one step past it: with min 0.9 and
    // factor 0.01, a scale of 0.9 still goes down to 0.89.
    if (shrink) {
        if (t.local_scale().x >= min) add_scale(t, -factor, false);
        else { grow = true; shrink = false; }
    }
    // Not an else: a pass that has just turned from shrinking already grows here, while a turn at
    // `max` starts shrinking only in the next pass.
    if (grow) {
        if (t.local_scale().x <= max) add_scale(t, factor, false);
        else { grow = false; shrink = true; }
    }
}

// An object without a RectTransform uses its local x and y instead.
Vec2 anchored_position_of(Object& o) {
    if (auto* rt = o.get<RectTransform>()) return rt->anchored_position();
    return o.transform().local_position().xy();
}

// Must choose the same source as anchored_position_of, or a slide would mix two coordinate
// systems. The fallback keeps the local z.
void set_anchored_position_of(Object& o, Vec2 p) {
    if (auto* rt = o.get<RectTransform>()) rt->set_anchored_position(p);
    else o.transform().set_local_position(Vec3(p, o.transform().local_position().z));
}

}  // namespace

// --- menu_animation -----------------------------------------------------------------------

void menu_animation::startanimation() {
    Transform& t = transform();
    if (firstgrow) {
        // The frame that finds the target reached only switches phase. With the defaults, growing
        // from 0 to 1 takes about 20 steps of 0.05.
        if (t.local_scale().x < actualscale) add_scale(t, firstfactor, true);
        else { firstgrow = false; firstskrink = true; }
    } else if (firstskrink) {
        if (t.local_scale().x > minscale) add_scale(t, -secondfactor, true);
        else { firstskrink = false; secondgrow = true; }
    }
    // Tested apart from the chain above, so the first step back up falls in the frame that ends
    // the dip. `secondgrow` stays set at rest; only the scale test stops the growth.
    if (secondgrow && t.local_scale().x < actualscale) add_scale(t, firstfactor, true);
}

// Resets the phase only. The scale stays as it is, so a window already at `actualscale` goes
// straight on to the dip.
void menu_animation::resetstate() {
    firstgrow = true;
    firstskrink = false;
    secondgrow = false;
}

void menu_animation::on_frame() { startanimation(); }

HH_DEFINE_COMPONENT(menu_animation)
void menu_animation::describe(TypeBuilder<menu_animation>& t) {
    t.method("startanimation", &menu_animation::startanimation)
        .method("resetstate", &menu_animation::resetstate);
}

// --- growingbutton / growingmoon ----------------------------------------------------------

void growingbutton::on_frame() { pulse(transform(), min, max, factor, shrink, grow); }

void growingbutton::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    // The direction flags are plain members rather than HH_FIELDs, so they are added to the dump
    // by hand.
    out["shrink"] = shrink;
    out["grow"] = grow;
}

HH_DEFINE_COMPONENT(growingbutton)

void growingmoon::on_frame() { pulse(transform(), min, max, factor, shrink, grow); }

void growingmoon::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["shrink"] = shrink;
    out["grow"] = grow;
}

HH_DEFINE_COMPONENT(growingmoon)

// --- rotating_button ----------------------------------------------------------------------

void rotating_button::on_frame() {
    Transform& t = transform();
    // Subtracting makes a positive `factor` turn clockwise. Scaling by the frame time keeps the
    // speed independent of the frame rate: 50 degrees per second over a 0.02 s frame is 1 degree.
    t.set_local_rotation(t.local_rotation() - factor * frame_time());
}

HH_DEFINE_COMPONENT(rotating_button)

// --- UI_Anim ------------------------------------------------------------------------------

void UI_Anim::on_create() { initialPosition = anchored_position_of(object()); }

void UI_Anim::on_start() { start_sequence(MoveObject()); }

void UI_Anim::reset() {
    // Must come before the new sequence, whose loop does nothing once `i` has reached 1.
    i = 0;
    start_sequence(MoveObject());
}

Sequence UI_Anim::MoveObject() {
    co_await wait_seconds(waittime);
    while (i < 1) {
        // A slide of no duration ends at once (the division would give infinity or NaN).
        if (time > 0) i += frame_time() / time;
        else i = std::max(i, 1.0f);
        // The last step can take `i` past 1, and a curve may leave the range 0 to 1; the clamp
        // keeps the element between its two end points.
        const float f = std::clamp(slideCurve.evaluate(i), 0.0f, 1.0f);
        const Vec2 to = finalPosition.xy();
        // Computed from the stored start, not the current position, so errors don't add up: from x
        // 100 to 300, a fraction of 0.25 gives 150.
        set_anchored_position_of(object(), initialPosition + (to - initialPosition) * f);
        if (i >= 1) break;
        co_await next_frame();
    }
}

void UI_Anim::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["initialPosition"] = Json::array({initialPosition.x, initialPosition.y});
}

HH_DEFINE_COMPONENT(UI_Anim)
void UI_Anim::describe(TypeBuilder<UI_Anim>& t) {
    t.method("reset", &UI_Anim::reset);
}

// --- blackout -----------------------------------------------------------------------------

void blackout::on_start() {
    black_cover = logo ? logo->get<Image>() : nullptr;
    // Both calls keep running for good; `fadein` decides which of them acts. They share
    // `transparency`, so flipping the flag midway reverses the fade from the current alpha. A full
    // fade takes about 100 calls, or one second.
    invoke_repeating(&blackout::fadeinfunc, 0, 0.01f);
    invoke_repeating(&blackout::fadeoutfunc, 0, 0.01f);
}

void blackout::fadeinfunc() {
    if (!fadein || transparency > 1) return;
    transparency += 0.01f;
    if (black_cover) black_cover->color = Color{1, 1, 1, transparency};
}

void blackout::fadeoutfunc() {
    if (fadein || transparency < 0) return;
    transparency -= 0.01f;
    if (black_cover) black_cover->color = Color{1, 1, 1, transparency};
}

void blackout::dump_state(Json& out) const {
    Behaviour::dump_state(out);
    out["transparency"] = transparency;
}

HH_DEFINE_COMPONENT(blackout)
void blackout::describe(TypeBuilder<blackout>& t) {
    t.method("fadeinfunc", &blackout::fadeinfunc)
        .method("fadeoutfunc", &blackout::fadeoutfunc);
}

}  // namespace hh
