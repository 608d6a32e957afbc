/*
 * Plays the frame's pointer events in order. A down finds the topmost graphic and records a Press
 * with the handlers, button and scroll view it belongs to; later drags and the up find that Press
 * by pointer id, wherever the pointer has gone. Hooks called on the way can remove components or
 * change the list of presses, so the stored raw pointers are nulled by forget() and presses are
 * looked up again by id between calls.
 */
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
    // `this` is the PointerHandler part of the object, the same address the handlers list stores.
    // In a class with several bases the component's own address may differ and would not match in
    // forget().
    if (Engine::exists()) engine().events().forget(this);
}

namespace {

bool filters_pass(const Object& o, Vec2 p) {
    // Only filters on the object itself are asked, not those of its ancestors, and one refusal is
    // enough.
    for (const auto& c : o.components())
        if (c->enabled())
            if (auto* f = component_cast<const HitTestFilter>(c.get()); f && !f->hit_test(p)) return false;
    return true;
}

bool catches(const Component& c, Vec2 p) {
    const auto* g = component_cast<const Graphic>(&c);
    // The colour plays no part here: an image faded to alpha 0 still catches hits while
    // raycast_target is set.
    if (!g || !g->live_state() || !g->raycast_target) return false;
    const RectTransform* rt = g->rect_transform();
    return rt && rt->contains(p);
}

// The last graphic in drawing order that takes the hit: images before texts on an object,
// children after their parent. Scroll views clip hits to their rect as they clip drawing.
void hit_tree(const Object& o, Vec2 p, Graphic*& best) {
    // An inactive object takes its whole subtree out of the hit test.
    if (!o.active()) return;
    Graphic* here = nullptr;
    // Images go first and texts second, and the later find replaces the earlier one, so a text
    // wins over an image whatever the order of the components.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : o.components()) {
            const bool right_kind = pass == 0 ? component_cast<const Image>(c.get()) != nullptr
                                              : component_cast<const Text>(c.get()) != nullptr;
            if (right_kind && catches(*c, p)) here = static_cast<Graphic*>(c.get());
        }
    // When a filter refuses, `best` keeps what was found below this object, and the children are
    // still tried.
    if (here && filters_pass(o, p)) best = here;
    // The clip comes after the object's own test, so it cuts off only the children.
    if (const auto* sv = o.get<ScrollView>(); sv && sv->live_state() && sv->clip)
        if (const auto* rt = o.get<RectTransform>(); rt && !rt->contains(p)) return;
    for (const auto& ch : o.children()) hit_tree(*ch, p, best);
}

bool handles(const Object& o) {
    for (const auto& c : o.components()) {
        if (!c->live_state()) continue;
        if (component_cast<const Button>(c.get()) || component_cast<const PointerHandler>(c.get())) return true;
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
    // `best` is carried from canvas to canvas, so a hit in a later canvas replaces one in an
    // earlier canvas.
    for (Canvas* c : canvases) hit_tree(c->object(), p, best);
    return best;
}

Object* EventSystem::handler_object(Graphic& g) {
    // A live button counts even when it is not interactable: it then takes the press without
    // reacting, and no ancestor gets it instead.
    for (Object* o = &g.object(); o; o = o->parent())
        if (handles(*o)) return o;
    return nullptr;
}

void EventSystem::forget(const void* thing) {
    auto scrub = [thing](Press& press) {
        // Entries are nulled, not erased, because the loops that call the handlers walk this list
        // by index and would skip one if it shrank.
        for (auto& h : press.handlers)
            if (h == thing) h = nullptr;
        if (press.button == thing) press.button = nullptr;
        if (press.scroll == thing) {
            press.scroll = nullptr;
            press.scrolling = false;
        }
    };
    for (Press& press : presses_) scrub(press);
    // The press being released is a local copy in up(), no longer in presses_, so it needs its own
    // pass.
    if (releasing_) scrub(*releasing_);
}

EventSystem::Press* EventSystem::find_press(int id) {
    for (Press& press : presses_)
        if (press.id == id) return &press;
    return nullptr;
}

void EventSystem::process(Scene& scene, const Input& input) {
    const auto& events = input.pointer_events();
    // Hit tests read the elements' transforms and rects, so the layout has to be up to date before
    // the first event.
    layout_ui(scene);
    for (size_t i = 0; i < events.size(); ++i) {
        // The event is copied and the size read anew each round, so the loop does not lean on the
        // list staying put while hooks run.
        const PointerEvent e = events[i];
        switch (e.kind) {
            case PointerEvent::Kind::down:
                // A down without the up of this pointer's last press ends that press first.
                if (Press* old = find_press(e.id)) up(scene, *old, old->data.position);
                down(scene, e.id, e.position);
                break;
            case PointerEvent::Kind::drag:
                if (Press* press = find_press(e.id)) drag(*press, e.position);
                break;
            case PointerEvent::Kind::up:
                if (Press* press = find_press(e.id)) up(scene, *press, e.position);
                break;
        }
    }
}

void EventSystem::down(Scene& scene, int id, Vec2 p) {
    // The press is recorded even when it hits nothing, so pressing() is true for any held pointer.
    presses_.push_back(Press{});
    Press& press = presses_.back();
    press.id = id;
    press.data = PointerData{p, {0, 0}, p};
    press.click_ok = true;
    Graphic* g = hit(scene, p);
    if (!g) return;
    // The scroll view is sought from the graphic upwards, apart from the handler, so a list can be
    // dragged by a button inside it.
    for (Object* o = &g->object(); o && !press.scroll; o = o->parent())
        if (auto* sv = o->get<ScrollView>(); sv && sv->live_state()) press.scroll = sv;
    Object* target = handler_object(*g);
    if (!target) return;
    for (const auto& c : target->components())
        if (c->live_state())
            if (auto* h = component_cast<PointerHandler>(c.get())) press.handlers.push_back(h);
    if (auto* b = target->get<Button>(); b && b->live_state() && b->interactable) press.button = b;
    // A handler may end presses or make the list grow: find this press again after each call.
    for (size_t i = 0;; ++i) {
        Press* now = find_press(id);
        if (!now || i >= now->handlers.size()) break;
        if (PointerHandler* h = now->handlers[i]) h->on_pointer_down(now->data);
    }
    // The button comes after the handlers, which may have ended the press or removed the button.
    if (Press* now = find_press(id); now && now->button) now->button->press();
}

void EventSystem::drag(Press& press, Vec2 p) {
    press.data.delta = p - press.data.position;
    press.data.position = p;
    // With the default threshold of 10, a press at (100, 100) dragged to (106, 108) has gone
    // exactly 10 and does not scroll yet; (107, 108) does.
    if (press.scroll && !press.scrolling && (p - press.data.press_position).length() > drag_threshold) {
        // The drag belongs to the scroll view from here on: no click at the release.
        press.scrolling = true;
        press.click_ok = false;
        press.scroll->begin_drag(p);
    }
    if (press.scrolling && press.scroll) press.scroll->drag(p);
    // The id is copied because a handler may remove the press or make the list grow, which would
    // leave `press` dangling.
    const int id = press.id;
    for (size_t i = 0;; ++i) {
        Press* now = find_press(id);
        if (!now || i >= now->handlers.size()) break;
        if (PointerHandler* h = now->handlers[i]) h->on_drag(now->data);
    }
}

void EventSystem::up(Scene& scene, Press& ended, Vec2 p) {
    // The press leaves the list first, so that hooks running below see it released; while
    // they run, forget() still scrubs it.
    Press press = ended;
    std::erase_if(presses_, [&](const Press& x) { return x.id == press.id; });
    Press* const outer = releasing_;
    releasing_ = &press;
    press.data.delta = p - press.data.position;
    press.data.position = p;
    for (size_t i = 0; i < press.handlers.size(); ++i)
        if (PointerHandler* h = press.handlers[i]) h->on_pointer_up(press.data);
    if (press.scrolling && press.scroll) press.scroll->end_drag();
    if (Button* b = press.button) {
        b->release();
        // release() may run code that removes the button. forget() then clears press.button, and
        // this comparison fails before `b` is used again.
        if (press.button == b && press.click_ok && b->interactable && b->live_state()) {
            Graphic* g = hit(scene, p);
            // A click needs the release to land on something the same button handles, such as its
            // label. Sliding off and back on still clicks.
            if (g && handler_object(*g) == &b->object()) b->click();
        }
    }
    releasing_ = outer;
}

}  // namespace hh
