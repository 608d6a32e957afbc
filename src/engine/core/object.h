#pragma once
// Named objects in a tree, each with a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace hh {

class Object;
class Scene;

// A count of the changes that can change what a search by name, path or component type finds,
// in any scene: an object named, made a child or a top-level object, taken out of the tree,
// made active or inactive, or given or rid of a component. Whatever keeps the result of a
// search keeps it only as long as the count stays. (Objects are made and changed on the main
// thread only.)
std::uint64_t tree_changes();
void tree_changed();

// A count of components added to or removed from objects, in any scene (objects going away
// with theirs included): whatever keeps what the components of an object are keeps it only
// as long as the count stays.
std::uint64_t component_changes();

// Position, rotation about z in degrees and scale, local to the parent and in the world.
// Under a parent whose world scale mirrors (flips one axis), a local rotation turns the
// other way in the world, as the mirror image of the same tree unmirrored does.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    Vec3 local_position() const { return local_position_; }
    float local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 p);
    void set_local_rotation(float degrees);
    void set_local_scale(Vec3 s);

    Vec3 position() const;
    float rotation() const;
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(float degrees);

    // Local point of this transform to the world and back.
    Vec2 transform_point(Vec2 local) const;
    Vec2 inverse_transform_point(Vec2 world) const;

    // For physics: sets the world pose without telling the bodies below (they are the source).
    void set_world_pose_from_physics(Vec2 position, float degrees);

    // Tells the components of this object and those below that the pose was set.
    void moved();

    // A number that changes whenever the world pose may have changed since it was last read:
    // this pose or one above it set, or a new parent. Reading it reads the world pose, which
    // is what lets every later change above reach it.
    std::uint64_t version() const {
        if (!world_known_) world();
        return version_;
    }

private:
    friend class Object;
    // The world pose, composed from the top-level object down and kept until this pose or
    // one above it changes.
    struct World {
        Vec3 position;
        float rotation;
        Vec3 scale;
        Vec2 point(Vec2 local) const;
        Vec2 inverse_point(Vec2 world) const;
        bool mirrors() const;  // the scale flips one axis
        // A child's world rotation from its local one, and back.
        float turn(float local_degrees) const;
        float local_turn(float world_degrees) const;
    };
    const World& world() const;
    // Forgets the kept world poses of this object and those below.
    void forget_world() const;
    Object& owner_;
    Vec3 local_position_{};
    float local_rotation_ = 0;
    Vec3 local_scale_{1, 1, 1};
    mutable World world_{};
    mutable bool world_known_ = false;
    mutable std::uint64_t version_ = 0;
};

class Object {
public:
    Object(std::string name, Scene& scene);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n);

    bool active_self() const { return active_self_; }
    // Active in the hierarchy: it and all its ancestors are active.
    bool active() const { return active_; }
    void set_active(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    Object* child(size_t i) const { return children_[i].get(); }
    // Moves this object under `parent` (nullptr: a top-level object). With keep_world the
    // world pose stays, otherwise the local one.
    void set_parent(Object* parent, bool keep_world = true);

    Scene& scene() const { return *scene_; }
    // Names from the top-level object down, joined with "/".
    std::string path() const;
    // A descendant by a path of child names, active or not; nullptr when absent.
    Object* find(std::string_view path) const;
    bool is_descendant_of(const Object& other) const;

    const std::string& layer() const { return layer_; }
    void set_layer(std::string layer);

    bool persistent() const { return persistent_; }
    bool destroy_pending() const { return destroy_pending_; }

    // --- components
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* get(std::string_view type_name) const;
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> get_all() const;
    template <class T>
    void get_all_in_children(std::vector<T*>& out, bool include_inactive = false) const;
    // Nearest T on this object or an ancestor.
    template <class T>
    T* get_in_parents() const;

    // Adds a component at run time; it wakes at once when the object is in a live scene.
    template <class T>
    T& add();
    // Adds, lets `configure` set its fields, then wakes it (for joints that need their
    // bodies and anchors before they exist).
    template <class T, class F>
    T& add(F&& configure);
    Component& add(std::unique_ptr<Component> c);
    // Adds without waking (the loader wakes the whole tree once it is complete).
    Component& add_unwoken(std::unique_ptr<Component> c);
    void wake_self();  // wakes this subtree when the scene is live
    // Deletes a component at once; the scene calls it at the end of a frame.
    void remove_component(Component& c);

    // --- used by the engine
    Object& adopt_child(std::unique_ptr<Object> child, bool keep_world);
    std::unique_ptr<Object> release_child(Object& child);
    void set_scene_recursive(Scene& s);
    void mark_destroy_pending() { destroy_pending_ = true; }
    void mark_persistent() { persistent_ = true; }
    void refresh_active();  // recomputes active flags below and tells components
    void set_active_self_silently(bool on) {
        active_self_ = on;
        tree_changed();
    }

private:
    friend class Transform;
    std::string name_;
    Scene* scene_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::string layer_ = "Default";
    bool active_self_ = true;
    bool active_ = true;
    bool persistent_ = false;
    bool destroy_pending_ = false;
};

// --- templates ------------------------------------------------------------------------

template <class T>
T* Object::get() const {
    for (const auto& c : components_)
        if (auto* t = component_cast<T>(c.get())) return t;
    return nullptr;
}
template <class T>
std::vector<T*> Object::get_all() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = component_cast<T>(c.get())) out.push_back(t);
    return out;
}
template <class T>
void Object::get_all_in_children(std::vector<T*>& out, bool include_inactive) const {
    if (!include_inactive && !active_) return;
    for (const auto& c : components_)
        if (auto* t = component_cast<T>(c.get())) out.push_back(t);
    for (const auto& ch : children_) ch->get_all_in_children<T>(out, include_inactive);
}
template <class T>
T* Object::get_in_parents() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}
template <class T>
T& Object::add() {
    return static_cast<T&>(add(std::make_unique<T>()));
}
template <class T, class F>
T& Object::add(F&& configure) {
    T& c = static_cast<T&>(add_unwoken(std::make_unique<T>()));
    configure(c);
    wake_self();
    return c;
}

}  // namespace hh
