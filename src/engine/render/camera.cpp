/*
 * Keeps a list of the cameras that have awoken, picks the one that draws a scene, and converts
 * points between world and screen. Cameras enter the list in awake() and leave it in the
 * destructor, so main() meets no dangling pointer. Conversions build a fresh view from the
 * camera's transform and the renderer's size on each call.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/internal/render_impl.h"
#include "engine/render/renderer.h"

namespace hh {

namespace {

std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}

// Depth first, parent before children; an inactive object hides its whole subtree.
Camera* first_live(const Object& o) {
    if (!o.active()) return nullptr;
    if (auto* c = o.get<Camera>(); c && c->live_state()) return c;
    for (const auto& ch : o.children())
        if (Camera* c = first_live(*ch)) return c;
    return nullptr;
}

WorldView view_of(const Camera& c) {
    WorldView v;
    const Renderer& r = engine().renderer();
    v.width = r.width();
    v.height = r.height();
    v.centre = c.transform().position().xy();
    v.rotation = c.transform().rotation();
    v.pixels_per_unit = c.pixels_per_unit();
    return v;
}

}  // namespace

Camera::~Camera() { std::erase(cameras(), this); }

void Camera::awake() {
    // A repeated awake() must not list the camera twice, or main() would count it as two.
    if (std::find(cameras().begin(), cameras().end(), this) == cameras().end()) cameras().push_back(this);
}

float Camera::pixels_per_unit() const {
    const float h = Engine::exists() ? static_cast<float>(engine().renderer().height()) : 720.0f;
    // A height of 720 and a size of 5 give 72 pixels per unit; a size of 0 or less gives 1 instead
    // of dividing by zero.
    return size > 0 ? h / (2 * size) : 1.0f;
}

Vec2 Camera::world_to_screen(Vec2 world) const { return view_of(*this).to_screen(world); }

Vec2 Camera::screen_to_world(Vec2 screen) const { return view_of(*this).to_world(screen); }

Camera* Camera::main(const Scene& scene) {
    Camera* found = nullptr;
    int live = 0;
    for (Camera* c : cameras())
        if (&c->scene() == &scene && c->live_state()) {
            found = c;
            ++live;
        }
    // With none or one there is no order to settle, so the tree walk is skipped.
    if (live <= 1) return found;
    // Several: the first in tree order.
    for (const auto& root : scene.roots())
        if (Camera* c = first_live(*root)) return c;
    return nullptr;
}

HH_DEFINE_COMPONENT(Camera)

}  // namespace hh
