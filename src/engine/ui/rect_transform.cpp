#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace hh {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// The rect children of `o` lay out in: its size and its pivot.
struct Frame {
    Vec2 size, pivot;
};

Frame frame_of(const Object* o) {
    for (; o; o = o->parent()) {
        if (const auto* c = o->get<Canvas>()) return {c->rect_size(), {0.5f, 0.5f}};
        if (const auto* rt = o->get<RectTransform>()) return {rt->rect_size(), rt->pivot()};
    }
    // Outside any canvas the screen is the parent, with its origin bottom-left.
    return {Canvas::screen_size(), {0, 0}};
}

void sync_below(Object& o) {
    for (const auto& ch : o.children()) {
        if (auto* rt = ch->get<RectTransform>())
            rt->sync_tree();
        else
            sync_below(*ch);
    }
}

// Brings an element and the elements above it up to date, top first.
void sync_chain(const RectTransform& rt) {
    std::vector<RectTransform*> chain;
    for (Object* o = &rt.object(); o; o = o->parent())
        if (auto* r = o->get<RectTransform>()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->sync();
}

}  // namespace

Vec2 RectTransform::anchored_position() const {
    if (!has_written_) return anchored_position_;
    return anchored_position_ + (transform().local_position().xy() - written_);
}

Vec2 RectTransform::rect_size() const {
    if (const auto* c = object().get<Canvas>()) return c->rect_size();
    const Frame parent = frame_of(object().parent());
    return mul(parent.size, anchor_max_ - anchor_min_) + size_delta_;
}

Rect RectTransform::rect() const {
    const Vec2 size = rect_size();
    const Vec2 min = -mul(pivot_, size);
    return {min, min + size};
}

Vec2 RectTransform::laid_out_position() const {
    const Object* parent = object().parent();
    const Frame f = frame_of(parent);
    const Vec2 parent_min = -mul(f.pivot, f.size);
    const Vec2 a0 = parent_min + mul(anchor_min_, f.size);
    const Vec2 a1 = parent_min + mul(anchor_max_, f.size);
    return a0 + mul(a1 - a0, pivot_) + anchored_position_;
}

void RectTransform::adopt_script_move() {
    if (!has_written_) return;
    const Vec2 moved = transform().local_position().xy() - written_;
    if (moved.x != 0 || moved.y != 0) anchored_position_ += moved;
    written_ = transform().local_position().xy();
}

void RectTransform::sync() {
    if (object().get<Canvas>()) return;  // the canvas places itself
    adopt_script_move();
    const Vec2 p = laid_out_position();
    const Vec3 now = transform().local_position();
    written_ = p;
    has_written_ = true;
    if (now.x != p.x || now.y != p.y) transform().set_local_position({p.x, p.y, now.z});
}

void RectTransform::sync_tree() {
    sync();
    sync_below(object());
}

void RectTransform::set_anchored_position(Vec2 p) {
    adopt_script_move();
    anchored_position_ = p;
    sync();
}

void RectTransform::set_size_delta(Vec2 s) {
    adopt_script_move();
    size_delta_ = s;
    sync_tree();
}

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
    adopt_script_move();
    anchor_min_ = min;
    anchor_max_ = max;
    sync_tree();
}

void RectTransform::set_pivot(Vec2 p) {
    adopt_script_move();
    pivot_ = p;
    sync_tree();
}

Rect RectTransform::screen_rect() const {
    sync_chain(*this);
    const Rect r = rect();
    const Transform& t = transform();
    const Vec2 c[4] = {t.transform_point(r.min), t.transform_point({r.max.x, r.min.y}), t.transform_point(r.max),
                       t.transform_point({r.min.x, r.max.y})};
    Rect out{c[0], c[0]};
    for (const Vec2& p : c) {
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return out;
}

Vec2 RectTransform::screen_to_local(Vec2 screen_point) const { return transform().inverse_transform_point(screen_point); }

bool RectTransform::contains(Vec2 screen_point) const {
    // A flattened element (scale 0) covers nothing.
    const Vec3 s = transform().lossy_scale();
    if (s.x == 0 || s.y == 0) return false;
    return rect().contains(screen_to_local(screen_point));
}

void RectTransform::awake() { sync(); }

void RectTransform::dump_state(Json& out) const {
    Component::dump_state(out);
    FieldCodec<Vec2>::write(anchored_position(), out["anchored_position"]);
    const Rect r = screen_rect();
    out["screen_rect"] = Json::array({r.min.x, r.min.y, r.max.x, r.max.y});
}

Vec2 screen_center(Object& ui_object) {
    if (auto* rt = ui_object.get<RectTransform>(); rt && !ui_object.get<Canvas>()) {
        sync_chain(*rt);
        return ui_object.transform().transform_point(rt->rect().center());
    }
    if (ui_object.get<Canvas>()) return Canvas::screen_size() * 0.5f;
    if (const Camera* cam = Camera::main(ui_object.scene())) return cam->world_to_screen(ui_object.transform().position().xy());
    return ui_object.transform().position().xy();
}

void layout_ui(Scene& scene) {
    static std::vector<Canvas*> canvases;
    Canvas::live_canvases(scene, canvases);
    for (Canvas* c : canvases) {
        c->sync();
        sync_below(c->object());
    }
}

HH_DEFINE_COMPONENT(RectTransform)

}  // namespace hh
