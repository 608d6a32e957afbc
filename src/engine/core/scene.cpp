/*
 * Owns a scene's object tree and runs the life cycle of its objects and components. Objects enter
 * through create, adopt_root or a template, and wake brings their components up in awake order.
 * Destruction has two steps: destroy only marks and queues, then flush_destroyed nulls references,
 * tears down and frees. Unregistering leaves null slots in the behaviour and ticker lists until
 * compact runs at the end of that flush. Searches by name and path are answered from caches that
 * hold as long as tree_changes() stands still.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/scheduler.h"

namespace hh {

namespace {

// Shared by all scenes and null until set_physics_world_factory is called, which has to happen
// before the first Scene is constructed.
PhysicsWorldPtr (*g_make_physics_world)() = nullptr;

PhysicsWorldPtr make_physics_world() {
    if (!g_make_physics_world) {
        std::fprintf(stderr, "a scene needs an engine: it makes the scene's physics world\n");
        std::abort();
    }
    return g_make_physics_world();
}

// Depth first, parent before children and siblings in order. This is the tree order that waking,
// teardown and for_each rely on.
void collect(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (const auto& ch : o.children()) collect(*ch, out);
}

// Scripts hear of their end first, then engine components go, joints before bodies.
void tear_down(Object& root, Scene& scene) {
    // Pointers are gathered up front and nothing is freed here; the caller releases the objects
    // afterwards.
    std::vector<Object*> objects;
    collect(root, objects);
    for (Object* o : objects)
        for (const auto& c : o->components())
            if (c->is_behaviour()) {
                auto* b = static_cast<Behaviour*>(c.get());
                // A script that was never created gets no on_destroy. Forgetting it in the
                // scheduler comes after the call, so that whatever it schedules while ending is
                // dropped too.
                if (b->created()) b->on_destroy();
                if (Engine::exists()) engine().scheduler().forget(b);
                scene.unregister_behaviour(b);
            }
    std::vector<Component*> comps;
    for (Object* o : objects)
        for (const auto& c : o->components()) comps.push_back(c.get());
    // Descending awake order, the reverse of wake: with orders 0, 1 and 2, the component of order
    // 2 is removed first. Equal orders stay in tree order.
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->awake_order() > b->awake_order(); });
    for (Component* c : comps) {
        scene.unregister_ticker(c);
        // Pairs with awake(): a component that never woke has nothing to undo.
        if (c->awoken()) c->on_remove();
    }
}

}  // namespace

void Scene::set_physics_world_factory(PhysicsWorldPtr (*make)()) { g_make_physics_world = make; }

Scene::Scene(std::string name) : name_(std::move(name)), physics_(make_physics_world()) {}

Scene::~Scene() {
    for (auto& r : roots_) tear_down(*r, *this);
    // Objects must go before the physics world. Left to member destruction, physics_ would go
    // first, since it is declared after roots_.
    roots_.clear();
    tree_changed();
    physics_.reset();
}

Object& Scene::create(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name), *this);
    // The local pose is kept, so the new object sits at its parent's origin; keeping the world
    // pose would leave it at the world's.
    if (parent) return parent->adopt_child(std::move(o), false);
    return adopt_root(std::move(o));
}

Object& Scene::adopt_root(std::unique_ptr<Object> o) {
    if (&o->scene() != this) o->set_scene_recursive(*this);
    roots_.push_back(std::move(o));
    tree_changed();
    return *roots_.back();
}

std::unique_ptr<Object> Scene::release_root(Object& o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    tree_changed();
    return out;
}

namespace {
Object* find_active(const Object& o, std::string_view name) {
    // active() already covers the ancestors, so an inactive object rules out its whole subtree.
    if (!o.active()) return nullptr;
    if (o.name() == name) return const_cast<Object*>(&o);
    for (const auto& ch : o.children())
        if (Object* f = find_active(*ch, name)) return f;
    return nullptr;
}
}  // namespace

Object* Scene::find(std::string_view name) const {
    return remembered(by_name_, name, [this](std::string_view n) -> Object* {
        for (const auto& r : roots_)
            if (Object* f = find_active(*r, n)) return f;
        return nullptr;
    });
}

Object* Scene::find_path(std::string_view path) const {
    return remembered(by_path_, path, [this](std::string_view p) { return search_path(p); });
}

// Answers from the cache while the tree count is unchanged. An entry stored at count 7 is returned
// as is at 7, and searched again and restamped at 8. Misses are kept as well, so a name that is
// absent costs one search per change.
template <class F>
Object* Scene::remembered(Searches& searches, std::string_view key, F&& search) {
    const std::uint64_t now = tree_changes();
    if (auto it = searches.find(key); it != searches.end()) {
        if (it->second.at != now) it->second = {search(key), now};
        return it->second.object;
    }
    // A new key arriving when 256 are held empties the whole map; keys still in use come back with
    // their next search.
    if (searches.size() >= kSearchesKept) searches.clear();
    Object* found = search(key);
    searches.emplace(std::string(key), Found{found, now});
    return found;
}

Object* Scene::search_path(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (const auto& r : roots_) {
        if (r->name() != top) continue;
        if (slash == std::string_view::npos) return r.get();
        // For "A/B/C" the root must be named "A" and "B/C" is looked up below it. Roots may share
        // a name, so a miss under one goes on to the next.
        if (Object* f = r->find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

void Scene::for_each(const std::function<void(Object&)>& fn) const {
    // The list is taken before the first call, so fn may add objects without upsetting the walk;
    // those are not visited. It must not free any object still to come.
    std::vector<Object*> all;
    for (const auto& r : roots_) collect(*r, all);
    for (Object* o : all) fn(*o);
}

Object* Scene::instantiate(std::string_view template_path, Object* parent) {
    try {
        Object& o = build_template(*this, std::string(template_path), parent);
        o.set_name(o.name() + "(Clone)");
        return &o;
    } catch (const ContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return nullptr;
    }
}

Object* Scene::instantiate(std::string_view template_path, Vec3 position, float rotation) {
    Object* o = instantiate(template_path, nullptr);
    if (o) {
        o->transform().set_position(position);
        o->transform().set_rotation(rotation);
    }
    return o;
}

Object* Scene::instantiate(const TemplateRef& t, Object* parent) { return instantiate(t.path, parent); }

Object* Scene::instantiate(const TemplateRef& t, Vec3 position, float rotation_degrees, Object* parent) {
    Object* o = instantiate(t, parent);
    if (o) {
        // Sets the world pose, so the given position holds whatever the parent's own pose is.
        o->transform().set_position(position);
        o->transform().set_rotation(rotation_degrees);
    }
    return o;
}

void Scene::destroy_after(Object& o, float seconds) {
    const double now = Engine::exists() ? engine().time().time : 0.0;
    // At time 12, a delay of 3 falls due at 15; a negative delay counts as 0 and is due at once.
    timed_destroys_.push_back({&o, now + std::max(0.0f, seconds)});
}

void Scene::destroy_due(double scaled_time) {
    // Entries stay in the list here; flush_destroyed erases them once their object is pending.
    for (const TimedDestroy& t : timed_destroys_)
        if (t.due <= scaled_time) destroy(*t.object);
}

void Scene::destroy(Object& o) {
    // Marking the whole subtree makes a later destroy of a descendant do nothing. The other way
    // round, child first and then parent, both get queued, and flush_destroyed sorts that out.
    if (o.destroy_pending()) return;
    std::vector<Object*> sub;
    collect(o, sub);
    for (Object* s : sub) s->mark_destroy_pending();
    destroy_queue_.push_back(&o);
}

void Scene::destroy(Component& c) {
    // A component queued twice would be used again after its deletion.
    if (std::find(component_queue_.begin(), component_queue_.end(), &c) == component_queue_.end())
        component_queue_.push_back(&c);
}

void Scene::forget_references(const std::vector<Component*>& components, const std::vector<Object*>& objects) {
    DestroyedSet gone;
    for (Component* c : components) gone.components.insert(c);
    for (Object* top : objects) {
        std::vector<Object*> subtree;
        collect(*top, subtree);
        for (Object* o : subtree) {
            gone.objects.insert(o);
            for (const auto& c : o->components()) gone.components.insert(c.get());
        }
    }
    // Scans the fields of every component in this scene, so callers pass whole batches instead of
    // calling once per object.
    for_each([&](Object& o) {
        for (const auto& c : o.components())
            for (const FieldInfo& f : c->type().fields)
                if (f.forget) f.forget(*c, gone);
    });
}

void Scene::flush_destroyed() {
    // What is about to go reads as none from now on, wherever a script's field points at it.
    if (!component_queue_.empty()) forget_references(component_queue_, {});
    // Single components first: their objects may be going too, and then they go with them.
    std::vector<Component*> comps;
    comps.swap(component_queue_);
    for (Component* c : comps) {
        Object& o = c->object();
        // Its object is going as well, so tear_down handles the component below; doing it here too
        // would end it twice.
        if (o.destroy_pending()) continue;
        if (c->is_behaviour()) {
            auto* b = static_cast<Behaviour*>(c);
            if (b->created()) b->on_destroy();
            if (Engine::exists()) engine().scheduler().forget(b);
            unregister_behaviour(b);
        }
        unregister_ticker(c);
        if (c->awoken()) c->on_remove();
        o.remove_component(*c);
    }
    // An on_destroy may queue further objects, so rounds go on until the queue stays empty.
    while (!destroy_queue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroy_queue_);
        // An object whose ancestor is also queued goes with the ancestor.
        std::vector<Object*> tops;
        for (Object* o : queue) {
            bool under_queued = false;
            // If B and its parent A are both queued, B's walk upwards meets A and only A is kept.
            // Freeing A frees B, so a separate entry for B would dangle.
            for (Object* p = o->parent(); p && !under_queued; p = p->parent())
                under_queued = std::find(queue.begin(), queue.end(), p) != queue.end();
            if (!under_queued) tops.push_back(o);
        }
        forget_references({}, tops);
        // A timed destruction of an object that goes now, for whatever reason, is done with.
        std::erase_if(timed_destroys_, [](const TimedDestroy& t) { return t.object->destroy_pending(); });
        // Every subtree of the round is torn down before any is freed, so callbacks run while all
        // of these objects still exist.
        for (Object* o : tops) tear_down(*o, *this);
        for (Object* o : tops) {
            std::unique_ptr<Object> gone = o->parent() ? o->parent()->release_child(*o) : release_root(*o);
            gone.reset();
        }
    }
    compact();
}

void Scene::wake(Object& subtree_root) {
    std::vector<Object*> objects;
    collect(subtree_root, objects);
    std::vector<Component*> fresh;
    for (Object* o : objects)
        for (const auto& c : o->components())
            if (!c->awoken()) fresh.push_back(c.get());
    if (fresh.empty()) return;
    // Lower orders wake first, across the whole subtree and not object by object; ties keep tree
    // order.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](Component* a, Component* b) { return a->awake_order() < b->awake_order(); });
    for (Component* c : fresh) {
        // Marked before awake() runs, so that a nested wake of the same subtree does not pick it
        // up again.
        c->mark_awoken();
        if (c->is_behaviour()) register_behaviour(static_cast<Behaviour*>(c));
        c->awake();
    }
    // Then, in tree order, the live ones come to life (scripts get on_create).
    for (Object* o : objects)
        for (size_t i = 0; i < o->components().size(); ++i) {
            // Indexed, with the size read each time, because a callback may add components and
            // reallocate the vector.
            Component* c = o->components()[i].get();
            if (std::find(fresh.begin(), fresh.end(), c) == fresh.end()) continue;
            const bool live = c->active_and_enabled();
            // The state is set before the callback, and one that is already live is passed over,
            // so on_live_changed(true) is not repeated.
            if (live && !c->live_state()) {
                c->set_live_state(true);
                c->on_live_changed(true);
            }
        }
}

void Scene::register_behaviour(Behaviour* b) {
    behaviours.push_back(b);
    if (b->type().hooks & Behaviour::kFrameHook) frame_behaviours.push_back(b);
    if (b->type().hooks & Behaviour::kPhysicsStepHook) step_behaviours.push_back(b);
    starts_pending = true;
}

void Scene::unregister_behaviour(Behaviour* b) {
    // Slots are nulled, not erased, so a loop running over these lists keeps its position; such
    // loops have to skip nulls.
    for (auto* list : {&behaviours, &frame_behaviours, &step_behaviours})
        for (auto& slot : *list)
            if (slot == b) slot = nullptr;
    slots_freed_ = true;
}

void Scene::unregister_ticker(Component* c) {
    for (auto& slot : tickers)
        if (slot == c) slot = nullptr;
    slots_freed_ = true;
}

void Scene::compact() {
    // Erasing shifts positions, so this must not run while one of the lists is being walked.
    if (!slots_freed_) return;
    slots_freed_ = false;
    std::erase(behaviours, nullptr);
    std::erase(frame_behaviours, nullptr);
    std::erase(step_behaviours, nullptr);
    std::erase(tickers, nullptr);
}

}  // namespace hh
