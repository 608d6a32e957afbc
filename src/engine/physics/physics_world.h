#pragma once
// The 2D physics of one scene: bodies, colliders and joints live here; contacts found during
// a step reach the scripts after it.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/layers.h"

namespace hh {

class Collider;
class ComponentRegistry;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float fraction = 0;  // along the ray, 0 at its start and 1 at its end
};

class PhysicsWorld {
public:
    // Reads the layer table from layers.json of the engine's assets (only "Default" when
    // there is no engine or no file).
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step. Bodies then write their objects' poses; contacts that began, went on or
    // ended are recorded for dispatch_contacts.
    void step(float dt);
    // Calls the scripts' contact hooks for the last step (enter, stay or exit per pair of
    // colliders, in the order the pairs began).
    void dispatch_contacts();

    void set_gravity(Vec2 g);

    const PhysicsLayers& layers() const;
    // Changes which layers collide; colliders in the world follow at once.
    void set_layers_collide(std::string_view a, std::string_view b, bool on);

    // --- queries; `layer_mask` from layers().mask_of(...), all layers by default
    std::optional<RaycastHit> raycast(Vec2 from, Vec2 to, std::uint16_t layer_mask = 0xFFFF,
                                      bool hit_triggers = false) const;
    std::vector<Collider*> overlap_point(Vec2 point, std::uint16_t layer_mask = 0xFFFF, bool hit_triggers = true) const;
    // The same into `out` (cleared first), which a caller asking every frame keeps.
    void overlap_point(Vec2 point, std::vector<Collider*>& out, std::uint16_t layer_mask = 0xFFFF,
                       bool hit_triggers = true) const;
    std::vector<Collider*> overlap_circle(Vec2 center, float radius, std::uint16_t layer_mask = 0xFFFF,
                                          bool hit_triggers = true) const;

    long long step_count() const;

    // The Box2D side (internal/physics_impl.h); nothing a script can use.
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// RigidBody, the colliders and the joints.
void register_physics_components(ComponentRegistry& r);

}  // namespace hh
