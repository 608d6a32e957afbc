#pragma once
// Joints between the rigid body on the joint's own object (body A) and a connected body
// (body B), or a fixed point in the world when there is none.
//
// Anchors are points in the local frame of their object (its scale applies); a connected
// anchor left unset is the own anchor's world point seen from the connected body (for a
// distance joint: the connected body's origin), and is filled in when the joint is made. Angles are degrees, angular speeds degrees per second.
// Motors and angles follow the connected side: a positive motor speed turns (or moves along
// the axis) the connected body relative to the own body, and angle()/translation() measure
// the connected body relative to the own one, from where it was when the joint was made.
//
// The setters work before the joint exists (they set what it is made with) and after (they
// change it at once and wake the bodies).
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/component.h"

namespace hh {

class RigidBody;

// An optional number or point in a scene: null or absent means "work it out".
template <>
struct FieldCodec<std::optional<float>> {
    static void read(std::optional<float>& v, const Json& j, LoadContext& c);
    static void write(const std::optional<float>& v, Json& out);
};
template <>
struct FieldCodec<std::optional<Vec2>> {
    static void read(std::optional<Vec2>& v, const Json& j, LoadContext& c);
    static void write(const std::optional<Vec2>& v, Json& out);
};

class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    RigidBody* connected_body() const { return connected_body_; }
    void set_connected_body(RigidBody* b);
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 a);
    std::optional<Vec2> connected_anchor() const { return connected_anchor_; }
    void set_connected_anchor(std::optional<Vec2> a);
    bool enable_collision() const { return enable_collision_; }
    void set_enable_collision(bool on);

    // The body on the joint's own object.
    RigidBody* body() const;
    // The joint holds in the world (made, and not undone by a body going away).
    bool exists() const;
    // Lets go at once and removes the component at the end of the frame.
    void remove();

    // --- engine lifecycle
    int awake_order() const override { return 20; }
    void awake() override;
    void on_live_changed(bool live) override;
    void on_remove() override;

    static void describe(TypeBuilder<Joint>& t);

    // The Box2D side, for the physics module (internal/physics_impl.h).
    struct State;
    struct Build;
    State* state() const { return state_.get(); }
    // Box2D undid the joint because one of its bodies went away.
    void forget_joint();
    // The connected body is going away.
    void forget_connected(const RigidBody& b);
    // The scene's world is going away first: drop every Box2D pointer without using it.
    void detach_from_world();

protected:
    // Where an unset connected anchor lies: at the own anchor (true), or at the connected
    // body's origin (the world origin without one).
    virtual bool anchors_meet() const { return true; }
    // Fills in the Box2D definition for the bodies and world anchors in `b` and makes it.
    virtual void build(Build& b) = 0;
    // Wakes both bodies (after a change that Box2D does not wake them for).
    void wake_bodies() const;

private:
    void make();
    void unmake();
    RigidBody* connected_body_ = nullptr;
    Vec2 anchor_;
    std::optional<Vec2> connected_anchor_;
    bool enable_collision_ = false;
    std::unique_ptr<State> state_;
};

// A revolute joint: the bodies turn about the anchor. On a mirrored object (a scale that
// flips one axis) its limits hold the mirrored range, -upper..-lower.
class HingeJoint : public Joint {
public:
    bool use_motor() const { return use_motor_; }
    void set_use_motor(bool on);
    float motor_speed() const { return motor_speed_; }
    void set_motor_speed(float degrees_per_second);
    float max_motor_torque() const { return max_motor_torque_; }
    void set_max_motor_torque(float t);
    bool use_limits() const { return use_limits_; }
    void set_use_limits(bool on);
    void set_limits(float lower_degrees, float upper_degrees);

    float angle() const;  // degrees
    float speed() const;  // degrees per second

    void dump_state(Json& out) const override;
    HH_COMPONENT(HingeJoint)
    static void describe(TypeBuilder<HingeJoint>& t);

protected:
    void build(Build& b) override;

private:
    bool use_motor_ = false;
    float motor_speed_ = 0;
    float max_motor_torque_ = 10000;
    bool use_limits_ = false;
    float lower_angle_ = 0, upper_angle_ = 0;
    bool mirrored_ = false;  // the own object is mirrored (its scale flips one axis)
    // The range Box2D holds for the limits a..b: reversed on a mirrored object.
    std::pair<float, float> limit_range(float a, float b) const;
};

// Whether the object carries a hinge joint that still holds: one let go by remove() counts
// as gone at once, though the component stays until the frame's end.
bool carries_hinge_joint(const Object& o);

// A prismatic joint: the bodies slide along an axis fixed in the own body.
class SliderJoint : public Joint {
public:
    bool use_motor() const { return use_motor_; }
    void set_use_motor(bool on);
    float motor_speed() const { return motor_speed_; }
    void set_motor_speed(float units_per_second);
    float max_motor_force() const { return max_motor_force_; }
    void set_max_motor_force(float f);
    void set_use_limits(bool on);
    float lower_translation() const { return lower_translation_; }
    float upper_translation() const { return upper_translation_; }
    void set_limits(float lower, float upper);

    float translation() const;
    float speed() const;  // units per second

    void dump_state(Json& out) const override;
    HH_COMPONENT(SliderJoint)
    static void describe(TypeBuilder<SliderJoint>& t);

protected:
    void build(Build& b) override;

private:
    float axis_ = 0;  // degrees from the own body's x axis
    bool use_motor_ = false;
    float motor_speed_ = 0;
    float max_motor_force_ = 10000;
    bool use_limits_ = false;
    float lower_translation_ = 0, upper_translation_ = 0;
};

// A wheel on a spring: the connected body (the wheel) turns freely about the anchor and
// rides on a suspension along the axis, fixed in the own body.
class WheelJoint : public Joint {
public:
    bool use_motor() const { return use_motor_; }
    void set_use_motor(bool on);
    float motor_speed() const { return motor_speed_; }
    void set_motor_speed(float degrees_per_second);
    float max_motor_torque() const { return max_motor_torque_; }
    void set_max_motor_torque(float t);

    float joint_speed() const;  // degrees per second of the wheel relative to the own body
    float translation() const;  // along the suspension axis

    void dump_state(Json& out) const override;
    HH_COMPONENT(WheelJoint)
    static void describe(TypeBuilder<WheelJoint>& t);

protected:
    void build(Build& b) override;

private:
    float axis_ = 90;  // degrees from the own body's x axis; 90 is upright
    float frequency_ = 2;  // of the suspension spring, in hertz
    float damping_ratio_ = 0.7f;
    bool use_motor_ = false;
    float motor_speed_ = 0;
    float max_motor_torque_ = 10000;
};

// Holds the anchors at a distance: exactly, or at most (a rope) with max_distance_only. An
// unset connected anchor is the connected body's origin.
class DistanceJoint : public Joint {
public:
    // The distance the joint keeps; before the joint is made, unset means the anchors'
    // distance at that moment.
    float distance() const;
    void set_distance(float d);
    bool max_distance_only() const { return max_distance_only_; }
    void set_max_distance_only(bool on);
    // How far apart the anchors are now.
    float current_length() const;

    void dump_state(Json& out) const override;
    HH_COMPONENT(DistanceJoint)
    static void describe(TypeBuilder<DistanceJoint>& t);

protected:
    bool anchors_meet() const override { return false; }
    void build(Build& b) override;

private:
    void apply_length();
    std::optional<float> distance_;
    bool max_distance_only_ = false;
};

}  // namespace hh
