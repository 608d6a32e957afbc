#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace hh {

PointerHandler::~PointerHandler() {
    if (Engine::exists()) engine().events().forget(this);
}

namespace {

bool filters_pass(const Object& o, Vec2 p) {
    for (const auto& c : o.components())
        if (c->enabled())
            if (auto* f = dynamic_cast<const HitTestFilter*>(c.get()); f && !f->hit_test(p)) return false;
    return true;
}

bool catches(const Component& c, Vec2 p) {
    const auto* g = dynamic_cast<const Graphic*>(&c);
    if (!g || !g->live_state() || !g->raycast_target) return false;
    const RectTransform* rt = g->rect_transform();
    return rt && rt->contains(p);
}

// The last graphic in drawing order that takes the hit: images before texts on an object,
// children after their parent. Scroll views clip hits to their rect as they clip drawing.
void hit_tree(const Object& o, Vec2 p, Graphic*& best) {
    if (!o.active()) return;
    Graphic* here = nullptr;
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : o.components()) {
            const bool right_kind = pass == 0 ? dynamic_cast<const Image*>(c.get()) != nullptr
                                              : dynamic_cast<const Text*>(c.get()) != nullptr;
            if (right_kind && catches(*c, p)) here = static_cast<Graphic*>(c.get());
        }
    if (here && filters_pass(o, p)) best = here;
    if (const auto* sv = o.get<ScrollView>(); sv && sv->live_state() && sv->clip)
        if (const auto* rt = o.get<RectTransform>(); rt && !rt->contains(p)) return;
    for (const auto& ch : o.children()) hit_tree(*ch, p, best);
}

bool handles(const Object& o) {
    for (const auto& c : o.components()) {
        if (!c->live_state()) continue;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const PointerHandler*>(c.get())) return true;
    }
    return false;
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

Graphic* EventSystem::hit(Scene& scene, Vec2 p) {
    static std::vector<Canvas*> canvases;
    Canvas::live_canvases(scene, canvases);
    Graphic* best = nullptr;
    for (Canvas* c : canvases) hit_tree(c->object(), p, best);
    return best;
}

Object* EventSystem::handler_object(Graphic& g) {
    for (Object* o = &g.object(); o; o = o->parent())
        if (handles(*o)) return o;
    return nullptr;
}

void EventSystem::forget(const void* thing) {
    for (auto& h : handlers_)
        if (h == thing) h = nullptr;
    if (button_ == thing) button_ = nullptr;
    if (scroll_ == thing) {
        scroll_ = nullptr;
        scrolling_ = false;
    }
}

void EventSystem::process(Scene& scene, const Input& input) {
    const auto& events = input.pointer_events();
    layout_ui(scene);
    for (size_t i = 0; i < events.size(); ++i) {
        const PointerEvent e = events[i];
        switch (e.kind) {
            case PointerEvent::Kind::down:
                // A down without the up of the last press ends that press first.
                if (pressing_) up(scene, data_.position);
                down(scene, e.position);
                break;
            case PointerEvent::Kind::drag: drag(e.position); break;
            case PointerEvent::Kind::up: up(scene, e.position); break;
        }
    }
}

void EventSystem::down(Scene& scene, Vec2 p) {
    pressing_ = true;
    data_ = PointerData{p, {0, 0}, p};
    handlers_.clear();
    button_ = nullptr;
    scroll_ = nullptr;
    scrolling_ = false;
    click_ok_ = true;
    Graphic* g = hit(scene, p);
    if (!g) return;
    for (Object* o = &g->object(); o && !scroll_; o = o->parent())
        if (auto* sv = o->get<ScrollView>(); sv && sv->live_state()) scroll_ = sv;
    Object* target = handler_object(*g);
    if (!target) return;
    for (const auto& c : target->components())
        if (c->live_state())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers_.push_back(h);
    if (auto* b = target->get<Button>(); b && b->live_state() && b->interactable) button_ = b;
    for (size_t i = 0; i < handlers_.size(); ++i)
        if (handlers_[i]) handlers_[i]->on_pointer_down(data_);
    if (button_) button_->press();
}

void EventSystem::drag(Vec2 p) {
    if (!pressing_) return;
    data_.delta = p - data_.position;
    data_.position = p;
    if (scroll_ && !scrolling_ && (p - data_.press_position).length() > drag_threshold) {
        // The drag belongs to the scroll view from here on: no click at the release.
        scrolling_ = true;
        click_ok_ = false;
        scroll_->begin_drag(p);
    }
    if (scrolling_ && scroll_) scroll_->drag(p);
    for (size_t i = 0; i < handlers_.size(); ++i)
        if (handlers_[i]) handlers_[i]->on_drag(data_);
}

void EventSystem::up(Scene& scene, Vec2 p) {
    if (!pressing_) return;
    pressing_ = false;
    data_.delta = p - data_.position;
    data_.position = p;
    for (size_t i = 0; i < handlers_.size(); ++i)
        if (handlers_[i]) handlers_[i]->on_pointer_up(data_);
    if (scrolling_ && scroll_) scroll_->end_drag();
    scrolling_ = false;
    scroll_ = nullptr;
    if (Button* b = button_) {
        b->release();
        if (button_ == b && click_ok_ && b->interactable && b->live_state()) {
            Graphic* g = hit(scene, p);
            if (g && handler_object(*g) == &b->object()) b->click();
        }
    }
    button_ = nullptr;
    handlers_.clear();
}

}  // namespace hh
