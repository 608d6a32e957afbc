/*
 * Keeps a tree of objects in which each parent owns its children and each object owns its
 * components. World poses are computed on demand from the parent chain and cached; moving an
 * object first drops the cached poses beneath it and then tells the components. Active state flows
 * down the tree in the same way, and components hear of it when their own live state flips. Edits
 * to the tree or to component lists raise global counters, which callers can compare with an
 * earlier reading to notice a change.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace hh {

namespace {
std::uint64_t tree_change_count = 0;
// Shared by all transforms, so a version number handed out here is not given to a second pose.
std::uint64_t pose_versions = 0;
std::uint64_t component_change_count = 0;
}

std::uint64_t tree_changes() { return tree_change_count; }
void tree_changed() { ++tree_change_count; }
std::uint64_t component_changes() { return component_change_count; }

// --- Transform ----------------------------------------------------------------------------

namespace {
// Goes from parent to children. The loops hold iterators, so on_transform_set must not add or
// remove components or children of the objects being walked.
void notify_moved(Object& o) {
    for (const auto& c : o.components()) c->on_transform_set();
    for (const auto& ch : o.children()) notify_moved(*ch);
}
}  // namespace

// A setter given the value the transform holds changes nothing, so it tells nobody: scripts
// that place an object every frame (pinned to the view, following a share of the camera) cost
// nothing while it stands still, and neither do the bodies below them.
void Transform::set_local_position(Vec3 p) {
    if (p == local_position_) return;
    local_position_ = p;
    moved();
}

void Transform::set_local_rotation(float degrees) {
    if (degrees == local_rotation_) return;
    local_rotation_ = degrees;
    moved();
}

void Transform::set_local_scale(Vec3 s) {
    if (s == local_scale_) return;
    local_scale_ = s;
    moved();
}

// Computed on first use after a change. Asking the parent first caches the poses above, the order
// forget_world relies on. With a parent at (10, 0), turned 90 degrees and scaled by 2, a local (1,
// 0) scales to (2, 0), turns to (0, 2) and lands at (10, 2). Local z is added without scaling or
// turning.
const Transform::World& Transform::world() const {
    if (world_known_) return world_;
    const Object* p = owner_.parent();
    if (!p) {
        world_ = {local_position_, local_rotation_, local_scale_};
    } else {
        const World& w = p->transform().world();
        world_ = {Vec3(w.point(local_position_.xy()), w.position.z + local_position_.z), w.turn(local_rotation_),
                  {w.scale.x * local_scale_.x, w.scale.y * local_scale_.y, w.scale.z * local_scale_.z}};
    }
    world_known_ = true;
    return world_;
}

void Transform::forget_world() const {
    // A kept pose below a forgotten one is forgotten already: a pose is only kept after the
    // poses above it.
    if (!world_known_) return;
    world_known_ = false;
    // The version advances just when a kept pose is dropped, so several moves between two reads of
    // the world pose change it once.
    version_ = ++pose_versions;
    for (const auto& ch : owner_.children()) ch->transform().forget_world();
}

// A scale that flips one axis is a mirror, and a turn seen through a mirror goes the other
// way: mirror * turn(a) = turn(-a) * mirror. So under a mirroring frame a child's own turn
// is taken away from the frame's rotation, which keeps the child's world rotation and scale
// (what its sprite and its body are built from) true to where its points go.
bool Transform::World::mirrors() const { return scale.x * scale.y < 0; }

float Transform::World::turn(float local_degrees) const {
    return mirrors() ? rotation - local_degrees : rotation + local_degrees;
}

// Inverse of turn. In a frame rotated 30 with scale (-1, 1), turn(20) gives 30 - 20 = 10, and
// local_turn(10) gives 30 - 10 = 20 again.
float Transform::World::local_turn(float world_degrees) const {
    return mirrors() ? rotation - world_degrees : world_degrees - rotation;
}

Vec2 Transform::World::point(Vec2 local) const {
    return position.xy() + rotate({local.x * scale.x, local.y * scale.y}, rotation);
}

// Undoes point in reverse order: offset, rotation, then scale. An axis scaled to zero has no
// inverse, so its local coordinate becomes 0 instead of a division by zero.
Vec2 Transform::World::inverse_point(Vec2 world) const {
    const Vec2 v = rotate(world - position.xy(), -rotation);
    return {scale.x != 0 ? v.x / scale.x : 0.0f, scale.y != 0 ? v.y / scale.y : 0.0f};
}

Vec3 Transform::position() const { return world().position; }

float Transform::rotation() const { return world().rotation; }

Vec3 Transform::lossy_scale() const { return world().scale; }

void Transform::set_position(Vec3 p) {
    const Object* parent = owner_.parent();
    if (!parent) return set_local_position(p);
    const World& w = parent->transform().world();
    set_local_position(Vec3(w.inverse_point(p.xy()), p.z - w.position.z));
}

void Transform::set_rotation(float degrees) {
    const Object* parent = owner_.parent();
    set_local_rotation(parent ? parent->transform().world().local_turn(degrees) : degrees);
}

Vec2 Transform::transform_point(Vec2 local) const { return world().point(local); }

Vec2 Transform::inverse_transform_point(Vec2 world_point) const { return world().inverse_point(world_point); }

// Stores the pose without calling on_transform_set, unlike the other setters, so a pose coming
// from the simulation is not announced back to the components. Local z and scale stay as they are.
// Cached poses of the children are still dropped, so they follow on their next read.
void Transform::set_world_pose_from_physics(Vec2 p, float degrees) {
    forget_world();
    const Object* parent = owner_.parent();
    if (!parent) {
        local_position_.x = p.x;
        local_position_.y = p.y;
        local_rotation_ = degrees;
        return;
    }
    const World& w = parent->transform().world();
    const Vec2 l = w.inverse_point(p);
    local_position_.x = l.x;
    local_position_.y = l.y;
    local_rotation_ = w.local_turn(degrees);
}

void Transform::moved() {
    // Every pose below is new before any component hears of it.
    forget_world();
    notify_moved(owner_);
}

// --- Object -------------------------------------------------------------------------------

Object::Object(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

Object::~Object() {
    if (!components_.empty()) ++component_change_count;
}

void Object::set_name(std::string n) {
    name_ = std::move(n);
    tree_changed();
}

void Object::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    tree_changed();
    refresh_active();
}

// An object is active when its own flag is on and its parent, if it has one, is active. Switching
// a parent off therefore leaves the children's own flags alone, and switching it on again brings
// back just those whose flag is on.
void Object::refresh_active() {
    const bool now = active_self_ && (!parent_ || parent_->active_);
    const bool changed = now != active_;
    active_ = now;
    if (changed) {
        tree_changed();
        // Indexed, with the size read again each round, so a callback that adds a component does
        // not invalidate the loop.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            const bool live = c.awoken() && c.active_and_enabled();
            if (live != c.live_state()) {
                // Recorded before the callback, so a nested refresh started from it does not
                // report the same change twice.
                c.set_live_state(live);
                c.on_live_changed(live);
            }
        }
    }
    // Children follow even when this object's flag did not change but was just computed
    // for a new parent.
    for (size_t i = 0; i < children_.size(); ++i) {
        Object& ch = *children_[i];
        const bool child_now = ch.active_self_ && active_;
        if (child_now != ch.active_ || changed) ch.refresh_active();
    }
}

// Moves the object with its subtree; a null parent makes it top-level. A parent inside its own
// subtree is refused, since that would form a cycle. With keep_world, position and rotation are
// preserved but scale is not: the local scale stays, so the world scale follows the new parent.
void Object::set_parent(Object* parent, bool keep_world) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->is_descendant_of(*this))) return;
    // Must be read before the release, which cuts the link to the old parent and drops the cached
    // pose.
    const Vec3 world_pos = transform_.position();
    const float world_rot = transform_.rotation();
    std::unique_ptr<Object> self = parent_ ? parent_->release_child(*this) : scene_->release_root(*this);
    if (!self) return;
    if (parent) {
        parent->adopt_child(std::move(self), keep_world);
    } else {
        scene_->adopt_root(std::move(self));
        parent_ = nullptr;
    }
    if (keep_world) {
        // Converted through the new parent, already in place here: world (5, 0) under an
        // unrotated, unscaled parent at (2, 0) becomes local (3, 0).
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
    } else {
        transform_.moved();
    }
    refresh_active();
}

// Links the child and drops its cached pose, but neither refreshes its active state nor notifies
// its components; set_parent does both afterwards. The returned reference survives growth of the
// vector, because the object itself lives on the heap.
Object& Object::adopt_child(std::unique_ptr<Object> child, bool /*keep_world*/) {
    child->parent_ = this;
    child->transform_.forget_world();
    if (child->scene_ != scene_) child->set_scene_recursive(*scene_);
    children_.push_back(std::move(child));
    tree_changed();
    return *children_.back();
}

// Hands ownership to the caller, who destroys the subtree by dropping the result. Returns null if
// the object is not a direct child; the remaining children keep their order.
std::unique_ptr<Object> Object::release_child(Object& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Object> out = std::move(*it);
    children_.erase(it);
    tree_changed();
    out->parent_ = nullptr;
    out->transform_.forget_world();
    return out;
}

void Object::set_scene_recursive(Scene& s) {
    scene_ = &s;
    for (auto& ch : children_) ch->set_scene_recursive(s);
}

std::string Object::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

// The path starts below this object, whereas path() starts with the top-level name, so the two are
// not inverses on the same object. An empty path returns this object, and among siblings with the
// same name the first one wins.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& ch : at->children_)
            if (ch->name_ == part) { next = ch.get(); break; }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

bool Object::is_descendant_of(const Object& other) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

// Applies to this object alone; children keep their layers.
void Object::set_layer(std::string layer) {
    layer_ = std::move(layer);
    for (const auto& c : components_) {
        c->on_layer_changed();
        c->on_transform_set();
    }
}

Component* Object::get(std::string_view type_name) const {
    for (const auto& c : components_)
        if (c->type_name() == type_name) return c.get();
    return nullptr;
}

// Attached before it is stored, so it knows its owner by the time it can be found through get. It
// is not woken here.
Component& Object::add_unwoken(std::unique_ptr<Component> c) {
    c->attach_to(*this);
    components_.push_back(std::move(c));
    tree_changed();
    ++component_change_count;
    return *components_.back();
}

// Destroys the component, so c and other references to it are dangling afterwards.
void Object::remove_component(Component& c) {
    std::erase_if(components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    tree_changed();
    ++component_change_count;
}

// Does nothing until the scene is awake, so components can be added to a scene under construction
// without waking one by one.
void Object::wake_self() {
    if (scene_->awake()) scene_->wake(*this);
}

Component& Object::add(std::unique_ptr<Component> c) {
    Component& added = add_unwoken(std::move(c));
    wake_self();
    return added;
}

}  // namespace hh
