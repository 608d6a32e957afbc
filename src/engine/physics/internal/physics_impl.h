#pragma once
// The Box2D side of the physics module. Only the module's own sources (and benchmarks that
// compare against raw Box2D) include this.
#include <box2d/box2d.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace hh {

inline b2Vec2 to_b2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 to_vec(const b2Vec2& v) { return {v.x, v.y}; }

// Box2D's iteration counts for every step (benchmarks step raw worlds with the same).
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;

struct RigidBody::State {
    PhysicsWorld::Impl* world = nullptr;
    b2Body* body = nullptr;
    int depth = 0;       // ancestors of the object: poses are written parents first
    bool dying = false;  // being removed: colliders look further up for a body
    std::vector<Collider*> colliders;
    // What write_poses last wrote to a body below another object, and from what: while the
    // body and the parent's world pose stand as they were, writing again would write the
    // same. A pose set on the object (which sets the body too) forgets it (`parent` null).
    struct Written {
        b2Vec2 position;
        float angle = 0;
        const Object* parent = nullptr;
        std::uint64_t parent_version = 0;  // Transform::version of the parent
        bool asleep = false;               // the body slept then, and has not moved since
    };
    Written written;
};

struct Collider::State {
    PhysicsWorld::Impl* world = nullptr;
    RigidBody* rigid_body = nullptr;  // the body the shapes are on, or null for an own static body
    b2Body* body = nullptr;           // where the fixtures are
    bool own_body = false;
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    // Where the shapes were made: the object's pose in the body's frame and its scale.
    Vec2 placed_position;
    float placed_rotation = 0;
    Vec2 placed_scale;
};

struct Joint::State {
    PhysicsWorld::Impl* world = nullptr;
    b2Joint* joint = nullptr;
    bool orphaned = false;  // Box2D undid it with a body; not remade until reconfigured
};

// What a joint's build() works from: the two bodies and the anchors as world points.
struct Joint::Build {
    b2World& world;
    b2Body* a;
    b2Body* b;
    b2Vec2 anchor_a;
    b2Vec2 anchor_b;
    const Transform& own_frame;  // the own object's transform, for axes
    bool collide_connected;
    Joint& owner;
    b2Joint* made = nullptr;
    // Sets the bodies, collision flag and user data of `def` and makes the joint.
    void make(b2JointDef& def);
};

// The contact state of two colliders: one record per pair and kind (collision or trigger),
// however many Box2D contacts (edge segments, triangles) it spans.
struct ContactPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    int touching = 0;      // Box2D contacts touching now
    bool entered = false;  // the enter hooks have run
    bool exited = false;   // the exit hooks have run: the pair is dropped
    long long sampled_step = -1;
    Vec2 relative_velocity;  // b's linear velocity minus a's
    std::vector<Vec2> points;
    // `touching` as it stood when dispatch `kept_at` began, kept when a hook of that
    // dispatch ended one of the pair's contacts (the pair is heard of as it stood).
    long long kept_at = -1;
    int kept_touching = 0;
    // The contact hooks the scripts of each side override (on the collider's object and its
    // body's object), as found at PhysicsWorld::Impl::hooks_epoch() `hooks_seen`: most
    // contacts, a vehicle's wheels resting on the road, are heard by nobody, and they cost a
    // comparison each.
    std::uint64_t hooks_seen = ~std::uint64_t(0);
    unsigned hooks[2] = {0, 0};
};

struct PhysicsWorld::Impl : public b2ContactListener, public b2DestructionListener {
    Impl();
    ~Impl() override;

    b2World world;
    b2Body* ground = nullptr;  // static, at the origin: the world end of joints
    PhysicsLayers layers;
    std::set<std::string, std::less<>> warned_layers;
    std::vector<RigidBody*> bodies;  // parents before children once sorted
    bool bodies_sorted = true;
    std::vector<Joint*> joints;
    std::vector<Collider*> colliders;
    long long steps = 0;
    // Counts colliders put on a body or taken off one.
    std::uint64_t attachments = 0;
    // Changes whenever the scripts that hear a collider's contacts may have: components added
    // or removed, or a collider moved to another body.
    std::uint64_t hooks_epoch() const { return component_changes() + attachments; }

    struct PairKey {
        const Collider* lo;
        const Collider* hi;
        bool trigger;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            const auto h = std::hash<const void*>();
            return h(k.lo) * 31 + h(k.hi) * 7 + (k.trigger ? 1 : 0);
        }
    };
    std::unordered_map<PairKey, std::unique_ptr<ContactPair>, PairHash> pair_index;
    std::vector<ContactPair*> pairs;  // in the order they began
    enum class Hook { enter, stay, exit };
    long long dispatches = 0;  // dispatch_contacts calls so far
    bool dispatching = false;
    // Scratch of dispatch, kept to spare allocations.
    Collision scratch;

    // --- bookkeeping of the components
    void add_body(RigidBody* b);
    void remove_body(RigidBody* b);
    void add_joint(Joint* j);
    void remove_joint(Joint* j);
    void add_collider(Collider* c);
    void remove_collider(Collider* c);
    // The collider's shapes are gone for good: its pairs end here. With `notify`, the other
    // side's scripts hear the exit now (the collider is about to be freed).
    void collider_released(Collider& c, bool notify);
    b2Filter filter_for(const Collider& c);
    void write_poses();

    void deliver(ContactPair& p, Hook h, const Collider* only_for_other_of = nullptr);
    static unsigned hook_bit(bool trigger, Hook h);
    // The hooks each side of the pair listens to: [0] for a, [1] for b.
    const unsigned* hooks_of(ContactPair& p) const;
    void find_hooks(ContactPair& p) const;

    // --- Box2D callbacks (during Step, or while bodies and fixtures are destroyed)
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* old_manifold) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

private:
    ContactPair* find_pair(b2Contact* contact, bool create);
};

inline const unsigned* PhysicsWorld::Impl::hooks_of(ContactPair& p) const {
    if (p.hooks_seen != hooks_epoch()) find_hooks(p);
    return p.hooks;
}

inline Collider* collider_of(const b2Fixture* f) {
    // Box2D 2.4 has no const accessor for user data.
    return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The scene is the engine's live one (not one being torn down or still being built).
bool is_live_scene(const Scene& s);

// The Box2D world of a scene (for benchmarks and tools).
b2World& raw_world(PhysicsWorld& w);

}  // namespace hh
