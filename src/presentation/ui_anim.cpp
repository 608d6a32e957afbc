/*
 * Slides an object from the position it had at creation to `finalPosition`, after a wait, along an
 * easing curve. The sequence keeps its progress in the member `i`, from 0 to 1, which reset()
 * rewinds before starting the sequence again.
 */
#include "presentation/ui_anim.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace hh {

namespace {

// UI objects are moved by their anchored position, others by local x and y; reading and writing
// must choose alike, or the slide would mix two coordinate frames.
Vec2 anchored_position_of(Object& o) {
    if (auto* rt = o.get<RectTransform>()) return rt->anchored_position();
    return o.transform().local_position().xy();
}

void set_anchored_position_of(Object& o, Vec2 p) {
    if (auto* rt = o.get<RectTransform>()) rt->set_anchored_position(p);
    else o.transform().set_local_position(Vec3(p, o.transform().local_position().z));
}

}  // namespace

// Taken at creation, before the slide can move the object, so a later reset() still begins from
// the original place.
void UI_Anim::on_create() { initialPosition = anchored_position_of(object()); }

void UI_Anim::on_start() { start_sequence(MoveObject()); }

// The object is not moved here: it stays where it is through the wait and jumps to its start with
// the first step.
void UI_Anim::reset() {
    i = 0;
    start_sequence(MoveObject());
}

Sequence UI_Anim::MoveObject() {
    co_await wait_seconds(waittime);
    while (i < 1) {
        // A slide of no duration ends at once (the division would give infinity or NaN).
        if (time > 0) i += engine().time().delta_time / time;
        else i = std::max(i, 1.0f);
        // The curve's result is held to 0..1, so a curve that overshoots cannot carry the object
        // past either end. From x 100 to 300, a result of 0.25 gives 150.
        const float f = std::clamp(slideCurve.evaluate(i), 0.0f, 1.0f);
        const Vec2 to = finalPosition.xy();
        set_anchored_position_of(object(), initialPosition + (to - initialPosition) * f);
        // Leaves as soon as the last position is set, without waiting for another frame.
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

}  // namespace hh
