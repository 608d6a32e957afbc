/*
 * Moves a content element under a viewport by dragging, flinging and springing back. bounds
 * measures both rects in the viewport's own space, and each shift goes through move_content, which
 * writes the content's transform and lays its tree out again. While a drag lasts, drag places the
 * content and engine_frame only gathers velocity; afterwards engine_frame spends that velocity or
 * pulls the content back to its end. Each frame closes by storing the content's place and the
 * view's mark, which the next frame compares with.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/event_system.h"

namespace hh {

HH_DEFINE_COMPONENT(ScrollView)

namespace {

// How far an elastic edge gives for a pull `over` past it, in a view `size` long.
float rubber(float over, float size) {
    if (size <= 0) return 0;
    // Gives about 0.55 of a small pull and never reaches size: with size 100, a pull of 100 gives
    // 1 - 1/1.55 of it, about 35.5. The sign follows the pull.
    return (1 - 1 / (std::fabs(over) * 0.55f / size + 1)) * size * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` taking about `smooth_time` seconds.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    smooth_time = std::max(0.0001f, smooth_time);
    const float omega = 2 / smooth_time, x = omega * dt;
    // An approximation of exp(-x) that stays between 0 and 1 for a step of any length, so a long
    // frame cannot make the spring blow up.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would carry past the target ends on it with no velocity left, so the spring does
    // not swing.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

float axis(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
void set_axis(Vec2& v, int a, float f) { (a == 0 ? v.x : v.y) = f; }

}  // namespace

void ScrollView::awake() { scene().register_ticker(this); }

void ScrollView::on_remove() {
    if (Engine::exists()) engine().events().forget(this);
}

// On false neither output has been written, so a caller must know it succeeded before reading
// them.
bool ScrollView::bounds(Rect& view, Rect& content_rect) const {
    const RectTransform* vp = object().get<RectTransform>();
    if (!vp || !content) return false;
    view = vp->rect();
    const Rect cr = content->rect();
    const Transform& ct = content->transform();
    const Transform& vt = transform();
    const Vec2 corners[4] = {cr.min, {cr.max.x, cr.min.y}, cr.max, {cr.min.x, cr.max.y}};
    Rect b{};
    for (int i = 0; i < 4; ++i) {
        // All four corners are taken across, because a turned content's box is not spanned by two
        // of them.
        const Vec2 p = vt.inverse_transform_point(ct.transform_point(corners[i]));
        if (i == 0) b = {p, p};
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, grown about its pivot.
    const Vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = axis(view.size(), a) - axis(b.size(), a);
        if (excess > 0) {
            // The pivot shares out the excess. For a view 100 long and content from 40 to 100, the
            // excess is 40: pivot 1 puts it all below (0 to 100), pivot 0 all above (40 to 140).
            const float lo = axis(b.min, a) - excess * axis(pivot, a);
            set_axis(b.min, a, lo);
            set_axis(b.max, a, lo + axis(view.size(), a));
        }
    }
    content_rect = b;
    return true;
}

Vec2 ScrollView::offset_outside() const {
    Rect view, c;
    if (!bounds(view, c)) return {0, 0};
    Vec2 off{0, 0};
    const bool on[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!on[a]) continue;
        // The result is the shift that brings the content back to the edge. With a view from 0 to
        // 100, content from 10 to 210 gives -10, and content from -130 to 70 gives 30. bounds
        // makes the content at least as long as the view, so both ends cannot be inside it at
        // once.
        const float min_off = axis(view.min, a) - axis(c.min, a);
        const float max_off = axis(view.max, a) - axis(c.max, a);
        if (min_off < -0.001f)
            set_axis(off, a, min_off);
        else if (max_off > 0.001f)
            set_axis(off, a, max_off);
    }
    return off;
}

void ScrollView::move_content(Vec2 delta_view) {
    if (!content || (delta_view.x == 0 && delta_view.y == 0)) return;
    // From the viewport's space to the screen, then the content's transform takes it.
    const Transform& vt = transform();
    // Subtracting the transformed origin drops the view's position and leaves its scale and
    // rotation.
    const Vec2 screen_delta = vt.transform_point(delta_view) - vt.transform_point({0, 0});
    Transform& ct = content->transform();
    const Vec3 p = ct.position();
    ct.set_position({p.x + screen_delta.x, p.y + screen_delta.y, p.z});
    // Takes the new place into anchored_position now instead of at the next layout.
    content->sync_tree();
}

Vec2 ScrollView::normalized_position() const {
    Rect view, c;
    if (!bounds(view, c)) return {0, 0};
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = axis(c.size(), a) - axis(view.size(), a);
        // The share of the hidden length that lies before the view: content 300 long in a view of
        // 100 hides 200, and starting 50 before the view gives 0.25. With nothing hidden there is
        // no length to divide by, so the answer is one end or the other.
        set_axis(out, a, hidden <= 0 ? (axis(view.min, a) > axis(c.min, a) ? 1.0f : 0.0f)
                                     : (axis(view.min, a) - axis(c.min, a)) / hidden);
    }
    return out;
}

void ScrollView::set_normalized_position(Vec2 n) {
    Rect view, c;
    if (!bounds(view, c)) return;
    Vec2 delta{0, 0};
    for (int a = 0; a < 2; ++a) {
        const float hidden = axis(c.size(), a) - axis(view.size(), a);
        // The inverse of normalized_position: 0.25 of a hidden 200 puts the content's start 50
        // before the view's.
        const float want_min = axis(view.min, a) - axis(n, a) * hidden;
        set_axis(delta, a, want_min - axis(c.min, a));
    }
    // A fling still under way would carry the content off the place just set.
    velocity_ = {0, 0};
    move_content(delta);
}

namespace {
Vec2 content_point(const ScrollView& sv, const RectTransform* content) {
    return content ? sv.transform().inverse_transform_point(content->transform().position().xy()) : Vec2{0, 0};
}
}  // namespace

void ScrollView::begin_drag(Vec2 p) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {0, 0};
    // drag works from these two starting points rather than from its last step, so the content
    // keeps its place relative to the pointer.
    drag_offset_ = transform().inverse_transform_point(p);
    content_start_ = content_point(*this, content);
}

void ScrollView::drag(Vec2 p) {
    if (!dragging_ || !content) return;
    const Vec2 cursor = transform().inverse_transform_point(p);
    Vec2 pointer_delta = cursor - drag_offset_;
    if (!horizontal) pointer_delta.x = 0;
    if (!vertical) pointer_delta.y = 0;
    const Vec2 now = content_point(*this, content);
    Vec2 target = content_start_ + pointer_delta;
    // Past an end the content follows the pointer less and less.
    move_content(target - now);
    // Measured after the full move above, since the overshoot is only known with the content
    // there.
    const Vec2 off = offset_outside();
    Rect view, c;
    // The result needs no test: the sizes are read only when off is not zero, which means bounds
    // has just succeeded.
    bounds(view, c);
    // Adding off returns the content to its end, and taking rubber away lets it overhang by the
    // softened amount. In a view 100 long with off at -100, the target moves by -64.5 and 35.5
    // stays past the end.
    if (off.x != 0) target.x += off.x - rubber(off.x, view.size().x);
    if (off.y != 0) target.y += off.y - rubber(off.y, view.size().y);
    move_content(target - content_point(*this, content));
}

void ScrollView::end_drag() { dragging_ = false; }

void ScrollView::follow_view_size() {
    Rect view, c;
    if (!bounds(view, c)) return;
    // seen_view_ is zero until the first frame has run, when there is no earlier centre to keep.
    if (seen_view_.x > 0 && !(view.size() == seen_view_) && c.size().x > 0 && c.size().y > 0) {
        // The viewport took a new size (the screen was resized): the part of the content that
        // was at its centre stays there.
        const Vec2 was{c.min.x + view_mark_.x * c.size().x, c.min.y + view_mark_.y * c.size().y};
        Vec2 move = view.center() - was;
        if (!horizontal) move.x = 0;
        if (!vertical) move.y = 0;
        move_content(move);
    }
    seen_view_ = view.size();
}

void ScrollView::mark_view() {
    Rect view, c;
    if (!bounds(view, c) || c.size().x <= 0 || c.size().y <= 0) return;
    // A share of the content, not a distance, so it can be applied to the content's size at the
    // next frame: content from -100 to 300 under a view from 0 to 100 gives 150 / 400 = 0.375.
    view_mark_ = {(view.center().x - c.min.x) / c.size().x, (view.center().y - c.min.y) / c.size().y};
}

void ScrollView::engine_frame() {
    if (!content || !Engine::exists()) return;
    const float dt = engine().time().unscaled_delta_time;
    // dt divides the motion below, so a frame without time is skipped.
    if (dt <= 0) return;
    follow_view_size();
    const Vec2 before = content_point(*this, content);
    if (!dragging_) {
        const Vec2 off = offset_outside();
        Vec2 move{0, 0};
        for (int a = 0; a < 2; ++a) {
            float v = axis(velocity_, a);
            const float o = axis(off, a);
            if (o != 0) {
                // Spring back inside the ends.
                const float pos = axis(before, a);
                set_axis(move, a, smooth_damp(pos, pos + o, v, elasticity, dt) - pos);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, a velocity of 1000 is 135 after one second however many frames it took.
                v *= std::pow(deceleration_rate, dt);
                if (std::fabs(v) < 1) v = 0;
                set_axis(move, a, v * dt);
            } else {
                v = 0;
            }
            set_axis(velocity_, a, v);
        }
        if (!horizontal) move.x = velocity_.x = 0;
        if (!vertical) move.y = velocity_.y = 0;
        move_content(move);
    } else if (inertia) {
        // While dragging, the velocity follows the content's motion, ready for a fling.
        const Vec2 moved = (before - last_position_) / dt;
        // Closes a part of the gap each frame, a sixth at 1/60 s and all of it from 0.1 s up, so
        // one jerky frame does not decide the fling.
        velocity_ = velocity_ + (moved - velocity_) * std::min(1.0f, dt * 10);
    }
    // Read after this frame's move, so the next difference holds only what happened between the
    // frames.
    last_position_ = content_point(*this, content);
    mark_view();
}

void ScrollView::dump_state(Json& out) const {
    Component::dump_state(out);
    FieldCodec<Vec2>::write(normalized_position(), out["normalized_position"]);
    FieldCodec<Vec2>::write(velocity_, out["velocity"]);
}

}  // namespace hh
