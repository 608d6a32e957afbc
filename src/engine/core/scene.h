#pragma once
// A scene: the tree of objects that is live at one time, with its physics world.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"

namespace hh {

class Behaviour;
class PhysicsWorld;

// A scene's physics world comes from the physics module, above core; the engine's wiring
// tells Scene how to make one before the first scene is built.
using PhysicsWorldPtr = std::unique_ptr<PhysicsWorld, void (*)(PhysicsWorld*)>;

class Scene {
public:
    static void set_physics_world_factory(PhysicsWorldPtr (*make)());

    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // A new empty object, at the top level or under `parent`.
    Object& create(std::string name, Object* parent = nullptr);
    // An active object with this name anywhere in the scene (first in tree order).
    Object* find(std::string_view name) const;
    // An object by a path of names from a top-level object, active or not.
    Object* find_path(std::string_view path) const;
    // Every object, in tree order (for the dump and for tools).
    void for_each(const std::function<void(Object&)>& fn) const;

    // An instance of the template at a resource path, named "<template>(Clone)". Content
    // errors are reported and give nullptr.
    Object* instantiate(std::string_view template_path, Object* parent = nullptr);
    Object* instantiate(std::string_view template_path, Vec3 position, float rotation);
    // The same for a template field, whose template the load has checked and parsed: with the
    // template's own pose, or placed.
    Object* instantiate(const TemplateRef& t, Object* parent = nullptr);
    Object* instantiate(const TemplateRef& t, Vec3 position, float rotation_degrees, Object* parent = nullptr);

    // Marks the object and its subtree for destruction at the end of the frame.
    void destroy(Object& o);
    // Destroys the object once `seconds` of scaled time have passed (a paused game holds it).
    void destroy_after(Object& o, float seconds);
    // Destroys the objects whose time is up; engine only, before flush_destroyed.
    void destroy_due(double scaled_time);
    // Removes one component at the end of the frame (a joint let go, a script taken off).
    void destroy(Component& c);
    // Destroys what is marked; engine only.
    void flush_destroyed();
    // Nulls every registered reference field that points at these components or objects
    // (objects with their whole subtrees).
    void forget_references(const std::vector<Component*>& components, const std::vector<Object*>& objects);

    PhysicsWorld& physics() { return *physics_; }

    // --- engine bookkeeping
    bool awake() const { return awake_; }  // the scene is live: new components wake at once
    void set_awake(bool a) { awake_ = a; }
    Object& adopt_root(std::unique_ptr<Object> o);
    std::unique_ptr<Object> release_root(Object& o);
    // Wakes every component of a subtree that has not woken yet, in awake order, then
    // creates the live scripts.
    void wake(Object& subtree_root);
    // Scripts in creation order; slots of removed ones are null until compact(). The frame
    // and physics step lists hold, in the same order, only the scripts with that hook.
    std::vector<Behaviour*> behaviours, frame_behaviours, step_behaviours;
    void register_behaviour(Behaviour* b);
    void unregister_behaviour(Behaviour* b);
    // Some script may be due its start: one was added or came live since the engine last
    // looked. The engine clears it before it looks.
    bool starts_pending = true;
    // Engine components that want `engine_frame` every frame after the scripts' frame hooks.
    std::vector<Component*> tickers;
    void register_ticker(Component* c) { tickers.push_back(c); }
    void unregister_ticker(Component* c);
    void compact();  // drops null slots, if any were freed

private:
    // What find and find_path last answered for each name and path, and the count of tree
    // changes it was true for: scripts search the same few every frame.
    struct Found {
        Object* object;
        std::uint64_t at;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Searches = std::unordered_map<std::string, Found, KeyHash, std::equal_to<>>;
    // Names made up as the game goes (a counter in them) would only grow it, so it is bounded.
    static constexpr size_t kSearchesKept = 256;
    mutable Searches by_name_, by_path_;
    template <class F>
    static Object* remembered(Searches& searches, std::string_view key, F&& search);
    Object* search_path(std::string_view path) const;

    bool slots_freed_ = false;  // a script or ticker was unregistered since the last compact
    std::string name_;
    std::vector<std::unique_ptr<Object>> roots_;
    std::vector<Object*> destroy_queue_;
    struct TimedDestroy {
        Object* object;
        double due;  // scaled time
    };
    std::vector<TimedDestroy> timed_destroys_;
    std::vector<Component*> component_queue_;
    PhysicsWorldPtr physics_;
    bool awake_ = false;
};

}  // namespace hh
