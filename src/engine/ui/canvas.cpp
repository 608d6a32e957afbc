/*
 * Fits canvases to the screen and lists a scene's live ones in drawing order. A canvas enters one
 * list shared by all scenes in awake() and leaves it in its destructor; live_canvases() picks from
 * that list by scene. sync() centres the transform and sets its scale, and rect_size() is the
 * screen divided by that same scale.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace hh {

namespace {

std::vector<Canvas*>& all_canvases() {
    static std::vector<Canvas*> all;
    return all;
}

// An inactive object cuts off its whole subtree. Parents come before their children, so a nested
// canvas is drawn over the outer one.
void collect_live(const Object& o, std::vector<Canvas*>& out) {
    if (!o.active()) return;
    if (auto* c = o.get<Canvas>(); c && c->live_state()) out.push_back(c);
    for (const auto& ch : o.children()) collect_live(*ch, out);
}

}  // namespace

Canvas::Canvas() = default;

Canvas::~Canvas() {
    std::erase(all_canvases(), this);
    layout_changed();
}

// Which canvases are live, their order and the rects below them are layout's to know.
void Canvas::on_live_changed(bool) { layout_changed(); }
void Canvas::on_transform_set() { layout_changed(); }

void Canvas::awake() {
    layout_changed();
    // A second entry would make live_canvases() count this canvas twice.
    if (std::find(all_canvases().begin(), all_canvases().end(), this) == all_canvases().end())
        all_canvases().push_back(this);
    sync();
}

Vec2 Canvas::screen_size() {
    if (!Engine::exists()) return {1280, 720};
    const Renderer& r = engine().renderer();
    return {static_cast<float>(r.width()), static_cast<float>(r.height())};
}

float Canvas::scale_factor(Vec2 screen) {
    // A screen without area gives 1, as rect_size() divides by the scale.
    if (screen.x <= 0 || screen.y <= 0) return 1;
    // The lesser ratio keeps the whole reference area on the screen: twice its width and 1.5 times
    // its height gives 1.5.
    return std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y);
}

float Canvas::scale() const { return scale_with_screen ? scale_factor(screen_size()) : 1.0f; }

Vec2 Canvas::rect_size() const { return screen_size() * (1.0f / scale()); }

void Canvas::sync() {
    const Vec2 c = screen_size() * 0.5f;
    const float s = scale();
    Transform& t = transform();
    const Vec3 now = t.position();
    if (now.x != c.x || now.y != c.y) t.set_position({c.x, c.y, now.z});
    const Vec3 sc = t.local_scale();
    if (sc.x != s || sc.y != s) t.set_local_scale({s, s, sc.z});
}

void Canvas::live_canvases(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : all_canvases())
        if (&c->scene() == &scene && c->live_state()) out.push_back(c);
    // None or one needs no ordering, which spares the walk through the tree.
    if (out.size() <= 1) return;
    // Several: in tree order, which is the order they are drawn in.
    out.clear();
    for (const auto& root : scene.roots()) collect_live(*root, out);
}

HH_DEFINE_COMPONENT(Canvas)

}  // namespace hh
