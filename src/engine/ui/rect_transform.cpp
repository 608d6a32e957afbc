#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace hh {

namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

using Frame = RectTransform::Frame;

// The same value to the bit (a setter given it back changes nothing, -0 and NaN included).
bool same(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::uint64_t change_count = 1;
Vec2 counted_screen{-1, -1};

Frame canvas_frame(const Canvas& c) { return {c.rect_size(), {0.5f, 0.5f}, &c.object()}; }

Frame frame_of(const Object* o) {
    for (; o; o = o->parent()) {
        if (const auto* c = o->get<Canvas>()) return canvas_frame(*c);
        if (const auto* rt = o->get<RectTransform>()) return {rt->rect_size(), rt->pivot(), o};
    }
    // Outside any canvas the screen is the parent, with its origin bottom-left.
    return {Canvas::screen_size(), {0, 0}};
}

// The object whose rect an element under `o` lays out in (see frame_of).
const Object* frame_owner(const Object* o) {
    for (; o; o = o->parent())
        if (o->get<Canvas>() || o->get<RectTransform>()) return o;
    return nullptr;
}

// Lays out what is below `o`, whose children lay out in `f`.
void sync_below(Object& o, const Frame& f) {
    for (const auto& ch : o.children()) {
        if (auto* rt = ch->get<RectTransform>())
            rt->sync_tree_in(f);
        else if (const auto* c = ch->get<Canvas>())
            sync_below(*ch, canvas_frame(*c));
        else
            sync_below(*ch, f);
    }
}

// Brings an element and the elements above it up to date, top first. (Drawing asks for
// each element's screen rect every frame: the list keeps its storage.)
void sync_chain(const RectTransform& rt) {
    static std::vector<RectTransform*> chain;
    chain.clear();
    for (Object* o = &rt.object(); o; o = o->parent())
        if (auto* r = o->get<RectTransform>()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->sync();
}

}  // namespace

std::uint64_t layout_count() {
    const Vec2 screen = Canvas::screen_size();
    if (!(screen == counted_screen)) {
        counted_screen = screen;
        ++change_count;
    }
    return change_count;
}

void layout_changed() { ++change_count; }

Vec2 RectTransform::anchored_position() const {
    if (!has_written_) return anchored_position_;
    return anchored_position_ + (transform().local_position().xy() - written_);
}

Vec2 RectTransform::rect_size_in(const Frame& parent) const {
    return mul(parent.size, anchor_max_ - anchor_min_) + size_delta_;
}

Vec2 RectTransform::rect_size() const {
    if (const auto* c = object().get<Canvas>()) return c->rect_size();
    return rect_size_in(frame_of(object().parent()));
}

Rect RectTransform::rect() const {
    const Vec2 size = rect_size();
    const Vec2 min = -mul(pivot_, size);
    return {min, min + size};
}

Vec2 RectTransform::laid_out_position(const Frame& f) const {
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

void RectTransform::sync_in(const Frame& parent) {
    adopt_script_move();
    const Vec2 p = laid_out_position(parent);
    const Vec3 now = transform().local_position();
    written_ = p;
    has_written_ = true;
    laid_out_in_ = parent.owner;
    if (now.x != p.x || now.y != p.y) transform().set_local_position({p.x, p.y, now.z});
}

void RectTransform::sync() {
    if (object().get<Canvas>()) return;  // the canvas places itself
    sync_in(frame_of(object().parent()));
}

void RectTransform::sync_tree_in(const Frame& parent) {
    if (const auto* c = object().get<Canvas>()) {
        sync_below(object(), canvas_frame(*c));
    } else {
        sync_in(parent);
        sync_below(object(), {rect_size_in(parent), pivot_, &object()});
    }
    settled_at_ = change_count;
}

void RectTransform::sync_tree() { sync_tree_in(frame_of(object().parent())); }

bool RectTransform::settled() const { return settled_at_ == layout_count(); }

void RectTransform::set_anchored_position(Vec2 p) {
    if (same(p, anchored_position_) && settled()) return;
    layout_changed();
    adopt_script_move();
    anchored_position_ = p;
    sync();
}

void RectTransform::set_size_delta(Vec2 s) {
    if (same(s, size_delta_) && settled()) return;
    layout_changed();
    adopt_script_move();
    size_delta_ = s;
    sync_tree();
}

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
    if (same(min, anchor_min_) && same(max, anchor_max_) && settled()) return;
    layout_changed();
    adopt_script_move();
    anchor_min_ = min;
    anchor_max_ = max;
    sync_tree();
}

void RectTransform::set_pivot(Vec2 p) {
    if (same(p, pivot_) && settled()) return;
    layout_changed();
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

RectTransform::~RectTransform() { layout_changed(); }

void RectTransform::awake() {
    layout_changed();
    sync();
}

// Layout reads only the place in the parent and which rect the element is in: a pose set
// to what the layout wrote, a turn or a scale, changes nothing for it.
void RectTransform::on_transform_set() {
    if (!has_written_ || !same(transform().local_position().xy(), written_)) {
        layout_changed();
        return;
    }
    // Still under the rect it was laid out in: nothing above it was moved to another parent.
    // (Had that parent lost its rect, the removal counted already.)
    const Object* parent = object().parent();
    if (parent != laid_out_in_ && frame_owner(parent) != laid_out_in_) layout_changed();
}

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
    // The live canvases are listed again only after a change, and their trees laid out
    // only when a change came after the last layout of this scene.
    static std::vector<Canvas*> canvases;
    static const Scene* listed_scene = nullptr;
    static std::uint64_t listed_at = 0;
    static const Scene* laid_out_scene = nullptr;
    static std::uint64_t laid_out_at = 0;
    if (&scene != listed_scene || layout_count() != listed_at) {
        Canvas::live_canvases(scene, canvases);
        listed_scene = &scene;
        listed_at = change_count;
    }
    for (Canvas* c : canvases) c->sync();
    if (&scene == laid_out_scene && layout_count() == laid_out_at) return;
    for (Canvas* c : canvases) sync_below(c->object(), canvas_frame(*c));
    laid_out_scene = &scene;
    laid_out_at = change_count;
}

HH_DEFINE_COMPONENT(RectTransform)

}  // namespace hh
