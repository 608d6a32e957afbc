#pragma once
// A rigid body: moves its object (and the colliders on it and below it) by physics.
#include <memory>
#include <vector>

#include "engine/core/component.h"

namespace hh {

class Collider;

enum class BodyKind { dynamic_body, kinematic_body, static_body };

// Written in scenes as "dynamic", "kinematic" or "static".
template <>
struct FieldCodec<BodyKind> {
    static void read(BodyKind& v, const Json& j, LoadContext&);
    static void write(const BodyKind& v, Json& out);
};

// The setters work before the body exists (they set what it is created with) and after (they
// change it at once). Angles are degrees, angular speeds degrees per second.
class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    BodyKind kind() const { return kind_; }
    void set_kind(BodyKind k);
    // Kinematic stops the body where it is (velocities cleared); off makes it dynamic.
    void set_kinematic(bool on);

    // The mass: the one set, or the one its colliders' densities give.
    float mass() const;
    // Above 0 replaces the density-derived mass (keeping the centre of mass); 0 goes back to it.
    void set_mass(float m);
    void set_gravity_scale(float s);
    void set_fixed_rotation(bool on);

    Vec2 velocity() const;
    void set_velocity(Vec2 v);
    // Sets the velocity so that the body moves at `v` through the next physics step of `dt`
    // seconds: that step first adds the body's share of gravity and then its linear damping,
    // so a plain set_velocity would leave it a step of gravity short. Forces and contacts
    // still act on top. Bodies that gravity does not move (kinematic, static) get `v` itself.
    void set_velocity_through_step(Vec2 v, float dt);
    float angular_velocity() const;
    // A force (newtons, world axes) at the body's origin, for the next physics step: forces
    // added between two steps add up, and each step starts again from none. Nothing before
    // the body exists.
    void add_force(Vec2 force);

    // The body's pose in the world (its object's origin).
    Vec2 position() const;
    float rotation() const;
    Vec2 world_center_of_mass() const;

    bool is_awake() const;

    // --- engine lifecycle
    int awake_order() const override { return 0; }
    void awake() override;
    void on_live_changed(bool live) override;
    void on_transform_set() override;
    void on_remove() override;
    void dump_state(Json& out) const override;

    HH_COMPONENT(RigidBody)
    static void describe(TypeBuilder<RigidBody>& t);

    // The Box2D side, for the physics module (internal/physics_impl.h).
    struct State;
    State* state() const { return state_.get(); }
    // Recomputes the mass after the colliders on the body changed.
    void refresh_mass();
    // The scene's world is going away first: drop every Box2D pointer without using it.
    void detach_from_world();

private:
    void release();

    BodyKind kind_ = BodyKind::dynamic_body;
    float mass_ = 0;
    float gravity_scale_ = 1;
    float linear_damping_ = 0;
    float angular_damping_ = 0.05f;
    bool fixed_rotation_ = false;
    bool bullet_ = false;
    Vec2 velocity_;
    float angular_velocity_ = 0;
    std::unique_ptr<State> state_;
};

}  // namespace hh
