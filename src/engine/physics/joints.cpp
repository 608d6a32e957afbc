/*
 * Turns joint components into Box2D joints and keeps the two in step. Waking creates the state and
 * registers with the physics world; make() then picks the two bodies, resolves the anchors to
 * world points and calls the subclass's build(), which fills a Box2D definition and hands it to
 * Build::make. Motor and limit setters store the field and forward it to a live joint, while a new
 * anchor, connected body or collision flag destroys the joint and makes it again. The Box2D
 * pointer is null whenever no joint is made, so setters then only store and measured values read
 * as 0.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/internal/physics_impl.h"

namespace hh {

// --- optional fields ------------------------------------------------------------------------

void FieldCodec<std::optional<float>>::read(std::optional<float>& v, const Json& j, LoadContext& c) {
    // An explicit null clears the value, matching what write() puts out for an unset field.
    if (j.is_null()) {
        v.reset();
        return;
    }
    float f = 0;
    FieldCodec<float>::read(f, j, c);
    v = f;
}

void FieldCodec<std::optional<float>>::write(const std::optional<float>& v, Json& out) { out = v ? Json(*v) : Json(nullptr); }

void FieldCodec<std::optional<Vec2>>::read(std::optional<Vec2>& v, const Json& j, LoadContext& c) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    // Parsed into a fresh value, so the codec starts from the default and not from what the field
    // held before.
    Vec2 p;
    FieldCodec<Vec2>::read(p, j, c);
    v = p;
}

void FieldCodec<std::optional<Vec2>>::write(const std::optional<Vec2>& v, Json& out) {
    if (v)
        FieldCodec<Vec2>::write(*v, out);
    else
        out = nullptr;
}

// --- Joint ----------------------------------------------------------------------------------

void Joint::Build::make(b2JointDef& def) {
    // Overwrites the common part of any definition. A is always the joint's own body and B the
    // other end; the axes that build() computes are in A's frame and depend on this order.
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = collide_connected;
    // The way back from a b2Joint to its component. The stored address is that of the Joint base,
    // so it must be cast back to Joint* and not to a subclass.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
    // Box2D copies the definition, so build() can keep it on the stack. While the world is locked
    // in a step no joint is made and `made` stays null.
    made = world.CreateJoint(&def);
}

void Joint::describe(TypeBuilder<Joint>& t) {
    t.field("connected_body", &Joint::connected_body_)
        .field("anchor", &Joint::anchor_)
        .field("connected_anchor", &Joint::connected_anchor_)
        .field("enable_collision", &Joint::enable_collision_);
}

Joint::Joint() = default;

Joint::~Joint() {
    // Only reached with a joint still made when the object went without a teardown.
    if (state_ && state_->world) {
        if (state_->joint) state_->world->world.DestroyJoint(state_->joint);
        state_->world->remove_joint(this);
    }
}

RigidBody* Joint::body() const { return object().get<RigidBody>(); }

bool Joint::exists() const { return state_ && state_->joint; }

void Joint::make() {
    // Calling this on a made joint does nothing, so callers need not check first. An orphaned
    // joint is held back even when enabled, until set_connected_body clears the mark. The failures
    // below leave the state in place, and a later call can try again.
    if (!state_ || state_->joint || state_->orphaned || !enabled()) return;
    RigidBody* own = body();
    if (!own || !own->state()) {
        std::fprintf(stderr, "%s: a %s needs a RigidBody on its own object\n", object().path().c_str(),
                     type_name().c_str());
        return;
    }
    b2Body* a = own->state()->body;
    // With no connected body the other end is the static ground at the origin, where a body-local
    // point and a world point are the same.
    b2Body* b = state_->world->ground;
    if (connected_body_) {
        if (!connected_body_->state()) {
            std::fprintf(stderr, "%s: the connected body of its %s has no body yet\n", object().path().c_str(),
                         type_name().c_str());
            return;
        }
        b = connected_body_->state()->body;
    }
    // Box2D requires two different bodies. This happens when the connected body is the one on the
    // joint's own object.
    if (a == b) {
        std::fprintf(stderr, "%s: a %s cannot join a body to itself\n", object().path().c_str(), type_name().c_str());
        return;
    }
    const Vec2 world_a = transform().transform_point(anchor_);
    Vec2 world_b = world_a;
    // The connected anchor is in the connected body's local frame, or in world coordinates without
    // one. Example for anchors that meet: an unscaled, unrotated object at (3, 0) with anchor (1,
    // 0) and no connected body gives world_a = (4, 0), and (4, 0) is stored. If the object is at
    // (5, 0) when the joint is remade, the other end is still (4, 0).
    if (connected_anchor_) {
        world_b = connected_body_ ? connected_body_->transform().transform_point(*connected_anchor_) : *connected_anchor_;
    } else if (anchors_meet()) {
        // Worked out once and kept, so that a joint made again holds the same points.
        connected_anchor_ = connected_body_ ? connected_body_->transform().inverse_transform_point(world_a) : world_a;
    } else {
        // Where the anchors may lie apart, the default is the origin of the connected object, or
        // of the world.
        connected_anchor_ = Vec2{};
        world_b = connected_body_ ? connected_body_->transform().position().xy() : Vec2{};
    }
    Build build_info{state_->world->world, a, b, to_b2(world_a), to_b2(world_b), transform(), enable_collision_, *this};
    build(build_info);
    state_->joint = build_info.made;
}

void Joint::unmake() {
    if (!state_ || !state_->joint) return;
    // Destroying a joint directly does not trigger SayGoodbye, so the pointer must be cleared
    // here.
    state_->world->world.DestroyJoint(state_->joint);  // wakes both bodies
    state_->joint = nullptr;
}

void Joint::awake() {
    state_ = std::make_unique<State>();
    // The world and registration come before make(), which reaches the ground body and the Box2D
    // world through the state.
    state_->world = &scene().physics().impl();
    state_->world->add_joint(this);
    make();
}

void Joint::on_live_changed(bool) {
    // A joint holds while it is enabled; on an inactive object its body is disabled, which
    // makes the joint inert without undoing it.
    if (enabled()) make();
    else unmake();
}

void Joint::on_remove() {
    if (!state_) return;
    // Needs the state's world pointer, so it runs before the reset. With the state gone, the
    // destructor has nothing left to undo.
    unmake();
    state_->world->remove_joint(this);
    state_.reset();
}

void Joint::remove() {
    // The hold ends at once, without waiting for the component's destruction. Disabling it keeps
    // make() from restoring the joint in the meantime.
    unmake();
    set_enabled(false);
    if (awoken() && is_live_scene(scene())) scene().destroy(*this);
}

void Joint::forget_joint() {
    if (!state_) return;
    // Box2D is destroying the joint itself, so the pointer is dropped without DestroyJoint. The
    // orphaned mark then keeps a disable and enable from bringing the joint back.
    state_->joint = nullptr;
    state_->orphaned = true;
}

void Joint::forget_connected(const RigidBody& b) {
    // Only clears the reference, so that no later make() follows a pointer to a removed body; the
    // Box2D joint is not touched.
    if (connected_body_ == &b) connected_body_ = nullptr;
}

// Neither destroys the b2Joint nor unregisters: the world that owns both is going away. Afterwards
// exists() is false and the destructor skips its cleanup.
void Joint::detach_from_world() { state_.reset(); }

void Joint::wake_bodies() const {
    if (!exists()) return;
    state_->joint->GetBodyA()->SetAwake(true);
    state_->joint->GetBodyB()->SetAwake(true);
}

void Joint::set_connected_body(RigidBody* b) {
    connected_body_ = b;
    if (!state_) return;
    // Must come before make(), which refuses an orphaned joint. Before the component wakes, only
    // the field is stored.
    state_->orphaned = false;
    unmake();
    make();
}

void Joint::set_anchor(Vec2 a) {
    anchor_ = a;
    // Box2D takes the anchors at creation, so a live joint is remade. A connected anchor worked
    // out earlier stays where it was.
    if (exists()) {
        unmake();
        make();
    }
}

void Joint::set_connected_anchor(std::optional<Vec2> a) {
    // Passing no value makes the next make() work the anchor out again from the current poses.
    connected_anchor_ = a;
    if (exists()) {
        unmake();
        make();
    }
}

void Joint::set_enable_collision(bool on) {
    enable_collision_ = on;
    if (exists()) {
        unmake();
        make();
    }
}

// --- HingeJoint -------------------------------------------------------------------------------

namespace {
// These casts rely on the caller: each component's build() makes the Box2D type that its own
// methods ask for here. Null means no joint is made.
b2RevoluteJoint* revolute(const Joint& j) {
    return j.exists() ? static_cast<b2RevoluteJoint*>(j.state()->joint) : nullptr;
}
b2PrismaticJoint* prismatic(const Joint& j) {
    return j.exists() ? static_cast<b2PrismaticJoint*>(j.state()->joint) : nullptr;
}
b2WheelJoint* wheel(const Joint& j) { return j.exists() ? static_cast<b2WheelJoint*>(j.state()->joint) : nullptr; }
b2DistanceJoint* distance_joint(const Joint& j) {
    return j.exists() ? static_cast<b2DistanceJoint*>(j.state()->joint) : nullptr;
}
}  // namespace

HH_DEFINE_COMPONENT(HingeJoint)
void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    t.inherit<Joint>()
        .field("use_motor", &HingeJoint::use_motor_)
        .field("motor_speed", &HingeJoint::motor_speed_)
        .field("max_motor_torque", &HingeJoint::max_motor_torque_)
        .field("use_limits", &HingeJoint::use_limits_)
        .field("lower_angle", &HingeJoint::lower_angle_)
        .field("upper_angle", &HingeJoint::upper_angle_);
}

void HingeJoint::build(Build& b) {
    b2RevoluteJointDef d;
    d.localAnchorA = b.a->GetLocalPoint(b.anchor_a);
    d.localAnchorB = b.b->GetLocalPoint(b.anchor_b);
    // Makes the present pose angle zero: with A at 0.2 rad and B at 0.5 the reference is 0.3.
    // Limits and angle() count from there, and a remake starts a new zero.
    d.referenceAngle = b.b->GetAngle() - b.a->GetAngle();
    d.enableMotor = use_motor_;
    d.motorSpeed = motor_speed_ * kDegToRad;
    d.maxMotorTorque = max_motor_torque_;
    d.enableLimit = use_limits_;
    const Vec3 s = b.own_frame.lossy_scale();
    // Must be set before limit_range() reads it. Scale (-1, 1) gives -1, a mirror; (-1, -1) gives
    // 1, which is just a half turn.
    mirrored_ = s.x * s.y < 0;
    const auto [lower, upper] = limit_range(lower_angle_, upper_angle_);
    d.lowerAngle = lower * kDegToRad;
    d.upperAngle = upper * kDegToRad;
    b.make(d);
}

std::pair<float, float> HingeJoint::limit_range(float a, float b) const {
    // The bounds may come in either order, but Box2D needs lower <= upper. For 30 and -10 the
    // range is -10 to 30, or -30 to 10 when mirrored; negating also swaps the ends, which keeps
    // the order.
    const float lower = std::min(a, b), upper = std::max(a, b);
    // A mirror turns every rotation the other way: the range does too.
    if (mirrored_) return {-upper, -lower};
    return {lower, upper};
}

void HingeJoint::set_use_motor(bool on) {
    use_motor_ = on;
    // The field is already stored, so a joint made later picks it up. For motor and limit changes
    // Box2D wakes the bodies itself.
    if (auto* j = revolute(*this)) j->EnableMotor(on);
}

void HingeJoint::set_motor_speed(float degrees_per_second) {
    motor_speed_ = degrees_per_second;
    if (auto* j = revolute(*this)) j->SetMotorSpeed(degrees_per_second * kDegToRad);
}

void HingeJoint::set_max_motor_torque(float t) {
    max_motor_torque_ = t;
    if (auto* j = revolute(*this)) j->SetMaxMotorTorque(t);
}

void HingeJoint::set_use_limits(bool on) {
    use_limits_ = on;
    if (auto* j = revolute(*this)) j->EnableLimit(on);
}

void HingeJoint::set_limits(float lower_degrees, float upper_degrees) {
    lower_angle_ = lower_degrees;
    upper_angle_ = upper_degrees;
    if (auto* j = revolute(*this)) {
        // Uses the mirroring found at the last build; a scale changed since then counts only after
        // a remake.
        const auto [lower, upper] = limit_range(lower_degrees, upper_degrees);
        j->SetLimits(lower * kDegToRad, upper * kDegToRad);
    }
}

float HingeJoint::angle() const {
    const auto* j = revolute(*this);
    return j ? j->GetJointAngle() * kRadToDeg : 0.0f;
}

float HingeJoint::speed() const {
    const auto* j = revolute(*this);
    return j ? j->GetJointSpeed() * kRadToDeg : 0.0f;
}

void HingeJoint::dump_state(Json& out) const {
    Component::dump_state(out);
    out["angle"] = angle();
    out["speed"] = speed();
}

bool carries_hinge_joint(const Object& o) {
    // Looks at enabled components on this object alone: a hinge elsewhere that connects to it does
    // not count, and one that is enabled but not made does.
    for (const HingeJoint* j : o.get_all<HingeJoint>())
        if (j->enabled()) return true;
    return false;
}

// --- SliderJoint ------------------------------------------------------------------------------

HH_DEFINE_COMPONENT(SliderJoint)
void SliderJoint::describe(TypeBuilder<SliderJoint>& t) {
    t.inherit<Joint>()
        .field("axis", &SliderJoint::axis_)
        .field("use_motor", &SliderJoint::use_motor_)
        .field("motor_speed", &SliderJoint::motor_speed_)
        .field("max_motor_force", &SliderJoint::max_motor_force_)
        .field("use_limits", &SliderJoint::use_limits_)
        .field("lower_translation", &SliderJoint::lower_translation_)
        .field("upper_translation", &SliderJoint::upper_translation_);
}

namespace {
// The direction at `degrees` in the own object's frame, in the own body's frame. It goes
// through the object's scale, so a mirrored object mirrors its axis.
b2Vec2 local_axis(const Joint::Build& b, float degrees) {
    const Vec2 dir = rotate({1, 0}, degrees);
    // Subtracting the position leaves rotation and scale. At 90 degrees with scale (1, -1) and no
    // rotation, (0, 1) becomes (0, -1).
    Vec2 world = b.own_frame.transform_point(dir) - b.own_frame.position().xy();
    // A zero scale can flatten the direction to nothing; using rotation alone avoids dividing by
    // zero below.
    if (world.length() < 1e-6f) world = rotate(dir, b.own_frame.rotation());
    // Scale may tilt the axis but must not lengthen it, since translation and speed are measured
    // along it. Box2D wants the axis in body A's frame.
    return b.a->GetLocalVector(to_b2(world / world.length()));
}
}  // namespace

void SliderJoint::build(Build& b) {
    b2PrismaticJointDef d;
    d.localAnchorA = b.a->GetLocalPoint(b.anchor_a);
    d.localAnchorB = b.b->GetLocalPoint(b.anchor_b);
    d.localAxisA = local_axis(b, axis_);
    // A slider allows no relative rotation, so this is the angle the bodies are held at.
    d.referenceAngle = b.b->GetAngle() - b.a->GetAngle();
    d.enableMotor = use_motor_;
    d.motorSpeed = motor_speed_;
    d.maxMotorForce = max_motor_force_;
    d.enableLimit = use_limits_;
    // Translation is the offset from anchor A to anchor B along the axis, so it need not start at
    // 0: anchors at (0, 0) and (2, 0) with axis 0 start at 2.
    d.lowerTranslation = std::min(lower_translation_, upper_translation_);
    d.upperTranslation = std::max(lower_translation_, upper_translation_);
    b.make(d);
}

void SliderJoint::set_use_motor(bool on) {
    use_motor_ = on;
    if (auto* j = prismatic(*this)) j->EnableMotor(on);
}

void SliderJoint::set_motor_speed(float units_per_second) {
    motor_speed_ = units_per_second;
    if (auto* j = prismatic(*this)) j->SetMotorSpeed(units_per_second);
}

void SliderJoint::set_max_motor_force(float f) {
    max_motor_force_ = f;
    if (auto* j = prismatic(*this)) j->SetMaxMotorForce(f);
}

void SliderJoint::set_use_limits(bool on) {
    use_limits_ = on;
    if (auto* j = prismatic(*this)) j->EnableLimit(on);
}

void SliderJoint::set_limits(float lower, float upper) {
    lower_translation_ = lower;
    upper_translation_ = upper;
    // Sorted as in build(), because Box2D requires lower <= upper.
    if (auto* j = prismatic(*this)) j->SetLimits(std::min(lower, upper), std::max(lower, upper));
}

float SliderJoint::translation() const {
    const auto* j = prismatic(*this);
    return j ? j->GetJointTranslation() : 0.0f;
}

float SliderJoint::speed() const {
    const auto* j = prismatic(*this);
    return j ? j->GetJointSpeed() : 0.0f;
}

void SliderJoint::dump_state(Json& out) const {
    Component::dump_state(out);
    out["translation"] = translation();
    out["speed"] = speed();
}

// --- WheelJoint -------------------------------------------------------------------------------

HH_DEFINE_COMPONENT(WheelJoint)
void WheelJoint::describe(TypeBuilder<WheelJoint>& t) {
    t.inherit<Joint>()
        .field("axis", &WheelJoint::axis_)
        .field("frequency", &WheelJoint::frequency_)
        .field("damping_ratio", &WheelJoint::damping_ratio_)
        .field("use_motor", &WheelJoint::use_motor_)
        .field("motor_speed", &WheelJoint::motor_speed_)
        .field("max_motor_torque", &WheelJoint::max_motor_torque_);
}

void WheelJoint::build(Build& b) {
    b2WheelJointDef d;
    d.localAnchorA = b.a->GetLocalPoint(b.anchor_a);
    d.localAnchorB = b.b->GetLocalPoint(b.anchor_b);
    d.localAxisA = local_axis(b, axis_);
    d.enableMotor = use_motor_;
    d.motorSpeed = motor_speed_ * kDegToRad;
    d.maxMotorTorque = max_motor_torque_;
    // Turns frequency and damping into spring constants for the two bodies' masses as they are
    // now; a later change of mass counts only after a remake. Masses 4 and 1 give an effective
    // 0.8, so 2 Hz yields a stiffness of about 126. Negative settings count as 0, and frequency 0
    // means no spring.
    b2LinearStiffness(d.stiffness, d.damping, std::max(0.0f, frequency_), std::max(0.0f, damping_ratio_), b.a, b.b);
    b.make(d);
}

void WheelJoint::set_use_motor(bool on) {
    use_motor_ = on;
    if (auto* j = wheel(*this)) j->EnableMotor(on);
}

void WheelJoint::set_motor_speed(float degrees_per_second) {
    motor_speed_ = degrees_per_second;
    if (auto* j = wheel(*this)) j->SetMotorSpeed(degrees_per_second * kDegToRad);
}

void WheelJoint::set_max_motor_torque(float t) {
    max_motor_torque_ = t;
    if (auto* j = wheel(*this)) j->SetMaxMotorTorque(t);
}

float WheelJoint::joint_speed() const {
    const auto* j = wheel(*this);
    // The spin of the connected body relative to the joint's own body, not its speed in the world.
    return j ? j->GetJointAngularSpeed() * kRadToDeg : 0.0f;
}

float WheelJoint::translation() const {
    const auto* j = wheel(*this);
    return j ? j->GetJointTranslation() : 0.0f;
}

void WheelJoint::dump_state(Json& out) const {
    Component::dump_state(out);
    out["speed"] = joint_speed();
    out["translation"] = translation();
}

// --- DistanceJoint ----------------------------------------------------------------------------

HH_DEFINE_COMPONENT(DistanceJoint)
void DistanceJoint::describe(TypeBuilder<DistanceJoint>& t) {
    t.inherit<Joint>()
        .field("distance", &DistanceJoint::distance_)
        .field("max_distance_only", &DistanceJoint::max_distance_only_);
}

void DistanceJoint::build(Build& b) {
    // An unset distance is measured once and kept, so a remade joint holds the same length:
    // anchors at (0, 0) and (3, 4) give 5.
    if (!distance_) distance_ = (b.anchor_b - b.anchor_a).Length();
    // A length of zero would leave the joint without a direction to act in.
    distance_ = std::max(*distance_, b2_linearSlop);
    b2DistanceJointDef d;
    d.localAnchorA = b.a->GetLocalPoint(b.anchor_a);
    d.localAnchorB = b.b->GetLocalPoint(b.anchor_b);
    d.length = *distance_;
    d.maxLength = *distance_;
    // A minimum of 0 acts like a rope, which may go slack; equal minimum and maximum act like a
    // rigid rod.
    d.minLength = max_distance_only_ ? 0.0f : *distance_;
    b.make(d);
}

void DistanceJoint::apply_length() {
    auto* j = distance_joint(*this);
    // Without a live joint there is nothing to update: build() takes the stored fields later.
    if (!j || !distance_) return;
    const float d = *distance_;
    // Box2D clamps each limit against the other: open the range first, then close it.
    j->SetMinLength(0);
    // Going from 5 to 3 with the minimum still at 5, the maximum would stay at 5. Going from 5 to
    // 8 with the minimum set first, it would be cut to 5.
    j->SetMaxLength(d);
    j->SetMinLength(max_distance_only_ ? 0.0f : d);
    j->SetLength(d);
    // Box2D does not wake the bodies for a new length; a sleeping load would hang still.
    wake_bodies();
}

float DistanceJoint::distance() const {
    // The length set for the joint, not the measured one. Without a joint it is the stored value,
    // or 0 if none was given or worked out.
    if (const auto* j = distance_joint(*this)) return j->GetLength();
    return distance_.value_or(0.0f);
}

void DistanceJoint::set_distance(float d) {
    distance_ = std::max(d, b2_linearSlop);
    apply_length();
}

void DistanceJoint::set_max_distance_only(bool on) {
    max_distance_only_ = on;
    apply_length();
}

float DistanceJoint::current_length() const {
    const auto* j = distance_joint(*this);
    // The actual gap between the anchors, which can be below distance() when only the maximum is
    // held.
    return j ? j->GetCurrentLength() : 0.0f;
}

void DistanceJoint::dump_state(Json& out) const {
    Component::dump_state(out);
    out["distance"] = distance();
    out["current_length"] = current_length();
}

}  // namespace hh
