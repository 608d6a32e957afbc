// The checks every vehicle template must pass, driven by its catalogue row. Each group of
// kinds instantiates the suite over its own table (vehicles_*_test.cpp).
#include "content/vehicle_template_test.h"

#include <cmath>
#include <map>

#include "audio/engine_sound.h"
#include "audio/joint_sound.h"
#include "audio/locomotive.h"
#include "audio/police_sound.h"
#include "controller/vehicle_catalogue.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "level/hook_script.h"
#include "props/linerendererclass.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace hh::test {

namespace {
constexpr float kDt = 1.0f / 60.0f;
// Counted in frames, not seconds: run(kSecond) steps 60 frames of kDt, and run(kSecond / 3) steps
// 20, a third of a second.
constexpr int kSecond = 60;

// The whole clip path must match, so "Sounds/siren" is not found by a part of it or by a path with
// an extension.
bool has_clip(const Object& o, std::string_view clip) {
    std::vector<AudioSource*> sources;
    o.get_all_in_children(sources, true);
    for (auto* s : sources)
        if (s->clip().path == clip) return true;
    return false;
}
}  // namespace

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TemplateCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.kind; }

// gtest accepts only letters, digits and underscores in these names and wants them unique, so the
// kind goes through param_name, and listing one kind twice in a table would clash.
std::string template_case_name(const testing::TestParamInfo<TemplateCase>& info) {
    return param_name(info.param.kind);
}

// Order matters: the scripts are registered and the error handler is set before the scene loads. A
// fatal failure here makes gtest skip the test body, so the tests use root_ and kind_ without
// checking them again.
void VehicleTemplate::SetUp() {
    engine_ = std::make_unique<Engine>(shipped_assets_config("vehicle_template"));
    register_game_scripts(engine_->registry());
    engine_->scenes().on_error = [this](const ContentError& e) { errors_.push_back(e.what()); };
    ASSERT_TRUE(engine_->scenes().load_now(GetParam().yard)) << engine_->scenes().last_error();
    // One frame runs before the errors are looked at, so that what the first step reports counts
    // as well as what loading reports.
    engine_->frame(kDt);
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    root_ = engine_->scene().find(GetParam().kind);
    ASSERT_NE(root_, nullptr) << GetParam().kind << " is not in " << GetParam().yard;
    // A name without a row still yields an object here, so known() is the test for a missing row,
    // not the pointer.
    kind_ = &vehicle_kind(GetParam().kind);
    ASSERT_TRUE(kind_->known()) << GetParam().kind << " has no catalogue row";
}

// The engine goes while errors_ still exists, because its error handler writes there. Left to the
// member destructors, errors_ would go first, as it is declared after engine_. From here on root_
// dangles.
void VehicleTemplate::TearDown() { engine_.reset(); }

void VehicleTemplate::run(int frames, const std::function<void()>& each) {
    for (int i = 0; i < frames; ++i) {
        // Wheeled kinds are skipped because their wheel motors keep the speed a test gave them.
        // For the others drive.part must name a part with a body. temp1_ and temp2_ are kept
        // between calls, so a command stays in force until the test resets it.
        if (kind_->drive.motion != MotionClass::wheeled)
            body_of(kind_->drive.part)->set_velocity(kind_->drive.velocity(temp1_, temp2_));
        if (each) each();
        engine_->frame(kDt);
    }
}

Object* VehicleTemplate::part(std::string_view path) const { return root_->find(path); }

// Null means either that the part is missing or that it has no body; callers that need to tell
// these apart use part() first.
RigidBody* VehicleTemplate::body_of(std::string_view path) const {
    Object* o = part(path);
    return o ? o->get<RigidBody>() : nullptr;
}

// Null when the row names no cable, when the part is missing or when it carries no distance joint.
DistanceJoint* VehicleTemplate::cable_joint() const {
    Object* cable = kind_->cable.empty() ? nullptr : part(kind_->cable);
    return cable ? cable->get<DistanceJoint>() : nullptr;
}

Vec2 VehicleTemplate::position_of(const Object& o) {
    auto p = o.transform().position();
    return {p.x, p.y};
}

std::vector<Object*> VehicleTemplate::moving_parts() const {
    std::vector<Object*> out;
    for (const auto& c : root_->children())
        if (c->get<RigidBody>()) out.push_back(c.get());
    return out;
}

// Compares the row and the template in both directions: what the row names must exist, and what
// the template carries beyond it (wheels on a flyer, an extra sound, a body on another layer)
// fails too.
TEST_P(VehicleTemplate, CarriesEveryCataloguePartJointAndSound) {
    EXPECT_EQ(root_->get<RigidBody>(), nullptr) << "the root carries no body";

    // The camera follows the current vehicle's "body", so every kind has one that moves with it.
    std::vector<std::string_view> named{"body"};
    if (!kind_->drive.part.empty()) named.push_back(kind_->drive.part);
    for (const auto& j : kind_->joints)
        if (!j.part.empty()) named.push_back(j.part);
    if (!kind_->cable.empty()) named.push_back(kind_->cable);
    // A part may be listed twice, for instance when the drive part is the body itself; it is then
    // simply checked again.
    for (auto p : named) {
        Object* o = part(p);
        ASSERT_NE(o, nullptr) << p << " is missing";
        EXPECT_EQ(o->parent(), root_) << p << " is a direct child of the root";
        EXPECT_NE(o->get<RigidBody>(), nullptr) << p << " has no body";
    }
    for (const auto& j : kind_->joints) {
        Object* o = j.part.empty() ? nullptr : part(j.part);
        // Named parts were asserted to exist above, so this skips just the rows that name no part.
        if (!o) continue;
        if (j.type == JointType::hinge) {
            auto* h = o->get<HingeJoint>();
            ASSERT_NE(h, nullptr) << j.part << " has no hinge";
            // The controls set nothing but a motor speed, which has no effect on a joint whose
            // motor is off.
            EXPECT_TRUE(h->use_motor()) << j.part;
            // The control test takes the connected body as the joint's mount and dereferences it.
            EXPECT_NE(h->connected_body(), nullptr) << j.part;
        }
        if (j.type == JointType::slider) {
            auto* s = o->get<SliderJoint>();
            ASSERT_NE(s, nullptr) << j.part << " has no slider";
            EXPECT_TRUE(s->use_motor()) << j.part;
            EXPECT_NE(s->connected_body(), nullptr) << j.part;
        }
    }
    if (!kind_->cable.empty()) {
        auto* rope = cable_joint();
        ASSERT_NE(rope, nullptr) << kind_->cable << " carries no rope";
        // The joint must act as a rope, which limits the distance but lets its end come closer and
        // the cable go slack.
        EXPECT_TRUE(rope->max_distance_only());
        EXPECT_NE(rope->connected_body(), nullptr);
        EXPECT_NE(part(kind_->cable)->get<linerendererclass>(), nullptr) << "nothing reels the cable";
    }
    for (auto p : kind_->hook.parts) {
        Object* h = part(p);
        ASSERT_NE(h, nullptr) << p;
        if (kind_->hook.action == HookAction::hook) {
            EXPECT_NE(h->get<hook_script>(), nullptr) << p;
            EXPECT_NE(h->get<RigidBody>(), nullptr) << p;
            // A hinge on a hook part is how a held load shows, so it must start without one.
            EXPECT_EQ(h->get<HingeJoint>(), nullptr) << p;
        }
    }

    // Every body is a vehicle part or a hook.
    std::vector<RigidBody*> bodies;
    root_->get_all_in_children(bodies, true);
    for (auto* b : bodies) {
        auto layer = b->object().layer();
        EXPECT_TRUE(layer == "Vehicle" || layer == "Hook") << b->object().name() << " on " << layer;
    }
    std::vector<WheelJoint*> wheels;
    root_->get_all_in_children(wheels, true);
    if (kind_->drive.motion != MotionClass::wheeled) { EXPECT_TRUE(wheels.empty()); }
    for (auto* w : wheels) {
        EXPECT_TRUE(w->use_motor()) << w->object().name();
        // A motor that is on with a target speed of 0 resists rolling, so the vehicle starts
        // braked.
        EXPECT_EQ(w->motor_speed(), 0.0f);
        EXPECT_NE(w->connected_body(), nullptr);
    }

    // Sounds: exactly the ramps the row drives, so none drones unraised while it is current.
    auto* engine_sound = root_->get<EngineSound>();
    // Comparing the two flags for equality catches both a sound the row wants and the root lacks,
    // and one it has but the row does not drive.
    EXPECT_EQ(engine_sound != nullptr, kind_->engine_sound) << "EngineSound";
    if (engine_sound) {
        ASSERT_NE(engine_sound->vehiclesound, nullptr);
        EXPECT_EQ(engine_sound->vehiclesound->clip().path, "Sounds/engine");
        EXPECT_TRUE(engine_sound->vehiclesound->loop());
    }
    const bool joint_sounds[3] = {root_->get<joint_sound1>() != nullptr, root_->get<joint_sound2>() != nullptr,
                                  root_->get<joint_sound3>() != nullptr};
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(joint_sounds[n - 1], kind_->joint_sound(n)) << "joint_sound" << n;
    EXPECT_EQ(root_->get<police_sound>() != nullptr, kind_->siren) << "police_sound";
    EXPECT_EQ(has_clip(*root_, "Sounds/siren"), kind_->siren);
    std::vector<locomotive*> locos;
    // Unlike the other sound scripts, which must sit on the root itself, a locomotive may sit on a
    // part below it.
    root_->get_all_in_children(locos, true);
    EXPECT_EQ(!locos.empty(), kind_->locomotive_sound) << "locomotive";
}

TEST_P(VehicleTemplate, RestsWithoutDrifting) {
    run(kSecond / 3);  // settle onto springs, water and cables
    auto parts = moving_parts();
    ASSERT_FALSE(parts.empty());
    std::map<const Object*, Vec2> start;
    for (auto* p : parts) start[p] = position_of(*p);
    run(2 * kSecond);
    for (auto* p : parts) {
        Vec2 d = position_of(*p) - start[p];
        // This is the net distance between the two samples, in whichever direction, over 120
        // frames.
        EXPECT_LT(std::hypot(d.x, d.y), 0.15f) << p->name() << " drifted while resting";
    }
}

// The three controls run one after another in the same world, so each case takes its own starting
// values: joint 2 starts from wherever joint 1 left the vehicle.
TEST_P(VehicleTemplate, EachControlMovesItsJointAndHoldsAtZero) {
    run(kSecond / 2);
    for (int n = 1; n <= 3; ++n) {
        const JointRow& row = kind_->joint(n);
        const Seen seen = GetParam().seen[n - 1];
        SCOPED_TRACE("joint " + std::to_string(n) + " " + std::string(row.part));
        const float speed = row.speed_for(1, false);
        switch (row.type) {
            case JointType::hinge: {
                Object* o = part(row.part);
                auto* j = o->get<HingeJoint>();
                ASSERT_NE(j, nullptr);
                Object& mount = j->connected_body()->object();
                const float a0 = j->angle();
                // A hinged part turns about its own origin, so its centre of mass shows the lift.
                auto centre = [](const Object& x) { return x.get<RigidBody>()->world_center_of_mass(); };
                const Vec2 p0 = centre(*o), m0 = centre(mount);
                j->set_motor_speed(speed);
                run(kSecond);
                const float turned = j->angle() - a0;
                // The product is positive only when both have the same sign. At speed -20 a turn
                // of -15 gives 300 and passes, and the next check asks for more than 0.3 * 20 = 6
                // degrees, so a turn of -4 would fail there.
                EXPECT_GT(turned * speed, 0) << "turned " << turned << " at speed " << speed;
                EXPECT_GT(std::abs(turned), 0.3f * std::abs(speed)) << "the motor is too weak or a limit too close";
                if (seen == Seen::rises) { EXPECT_GT(centre(*o).y - p0.y, 0.05f) << "rises"; }
                if (seen == Seen::lowers) { EXPECT_LT(centre(*o).y - p0.y, -0.05f) << "lowers"; }
                if (seen == Seen::mount_rises) {
                    EXPECT_GT(centre(mount).y - m0.y, 0.02f) << mount.name() << " rises";
                }
                j->set_motor_speed(row.speed_for(0, false));
                // Ten frames let the part come to a stop before its angle is sampled; sampled at
                // once, the last of the motion would count against the hold.
                run(kSecond / 6);
                const float held = j->angle();
                run(kSecond);
                EXPECT_NEAR(j->angle(), held, 1.0f) << "holds at 0";
                break;
            }
            case JointType::slider: {
                Object* o = part(row.part);
                auto* j = o->get<SliderJoint>();
                ASSERT_NE(j, nullptr);
                Object& mount = j->connected_body()->object();
                const float t0 = j->translation();
                const Vec2 p0 = position_of(*o);
                // Measured from the mount, so that a vehicle shifting as a whole does not pass for
                // a part extending.
                const Vec2 d0 = p0 - position_of(mount);
                j->set_motor_speed(speed);
                run(kSecond);
                // The speed is on both sides, so unlike the hinge's limit this one comes to 0.3
                // units of travel at whatever speed. At -2, going from 0.5 to 0.1 gives 0.8
                // against 0.6 and passes; stopping at 0.25 gives 0.5 and fails.
                EXPECT_GT((j->translation() - t0) * speed, 0.3f * std::abs(speed)) << "translation follows the speed";
                const Vec2 p1 = position_of(*o);
                const Vec2 d1 = p1 - position_of(mount);
                if (seen == Seen::runs_to_plus_x) { EXPECT_GT(p1.x - p0.x, 0.3f) << "runs to +x"; }
                if (seen == Seen::rises) { EXPECT_GT(p1.y - p0.y, 0.3f) << "rises"; }
                if (seen == Seen::extends) {
                    EXPECT_GT(std::hypot(d1.x, d1.y) - std::hypot(d0.x, d0.y), 0.3f) << "extends";
                }
                j->set_motor_speed(row.speed_for(0, false));
                run(kSecond / 6);
                const float held = j->translation();
                run(kSecond);
                EXPECT_NEAR(j->translation(), held, 0.05f) << "holds at 0";
                break;
            }
            case JointType::cable: {
                // +1 reels in: the rope shortens by 0.03 a frame, down to 1.
                auto* rope = cable_joint();
                ASSERT_NE(rope, nullptr);
                Object& end = rope->connected_body()->object();
                const float len0 = rope->distance();
                const Vec2 e0 = position_of(end);
                // The test shortens the rope itself, before each frame. The length is checked
                // before the step, so it can end just under 1: from 2 it reaches 0.98 after 34
                // frames and stays there. From 4 it gets to 2.2 in the 60 frames.
                run(kSecond, [&] {
                    if (rope->distance() > 1) rope->set_distance(rope->distance() - 0.03f);
                });
                // A rope that starts at 1 or shorter is not reeled at all and fails here, so the
                // template's cable has to start longer.
                EXPECT_LT(rope->distance(), len0 - 0.2f) << "reeling in shortens the rope";
                // One-sided on purpose: a slack rope, shorter than its limit, is allowed, and a
                // stretched one is not.
                EXPECT_LE(rope->current_length(), rope->distance() + 0.05f) << "the rope holds its end";
                if (seen == Seen::hook_rises) { EXPECT_GT(position_of(end).y - e0.y, 0.2f) << "the end comes up"; }
                const float len1 = rope->distance();
                run(kSecond);
                // With no command given, nothing in the scene may change the rope's length, its
                // reel script included.
                EXPECT_FLOAT_EQ(rope->distance(), len1);
                EXPECT_LE(rope->current_length(), len1 + 0.05f) << "the rope holds its end at 0";
                break;
            }
            case JointType::climb: {
                // Climbing has no joint to read: run() turns temp2_ into the velocity of the drive
                // part, so that part's height is what is measured.
                Object* o = part(kind_->drive.part);
                const Vec2 p0 = position_of(*o);
                temp2_ = row.speed_for(1, false);
                run(kSecond);
                EXPECT_GT(position_of(*o).y - p0.y, 1.0f) << "joystick up climbs";
                // temp2_ outlives the call to run(), so without this the vehicle would go on
                // climbing through the hover check.
                temp2_ = row.speed_for(0, false);
                run(kSecond / 2);  // what hangs below settles a little
                const Vec2 p1 = position_of(*o);
                run(kSecond);
                // Set before each step, the velocity still takes one step of gravity, so a
                // hovering helicopter sinks at about 0.2 units a second.
                EXPECT_NEAR(position_of(*o).y, p1.y, 0.3f) << "hovers at 0";
                break;
            }
            case JointType::none: break;
        }
    }
}

TEST_P(VehicleTemplate, DrivePlusOneMovesItLeftUpright) {
    run(kSecond / 2);
    std::vector<WheelJoint*> wheels;
    root_->get_all_in_children(wheels, true);
    auto parts = moving_parts();
    std::map<const Object*, Vec2> start;
    for (auto* p : parts) start[p] = position_of(*p);

    // For wheels the factor itself is the motor speed of a +1 command. The other kinds take the 1
    // through temp1_, which run() turns into a velocity.
    if (kind_->drive.motion == MotionClass::wheeled)
        for (auto* w : wheels) w->set_motor_speed(kind_->drive.wheel_factor);
    else
        temp1_ = 1;
    run(kSecond);
    // A wheeled kind may have no wheels at all; its drive command then has nothing to turn, and
    // the parts are expected to stay where they are.
    const bool stays = kind_->drive.motion == MotionClass::wheeled && wheels.empty();
    for (auto* p : parts) {
        const float dx = position_of(*p).x - start[p].x;
        if (stays) {
            EXPECT_NEAR(dx, 0, 0.15f) << p->name() << ": without wheels it stays put";
        } else {
            // Holds for each moving part, so hooks and cables that hang from the vehicle have to
            // follow it, not just the chassis.
            EXPECT_LT(dx, -0.5f) << p->name() << " goes left";
        }
    }
    // The chassis (what carries the wheels) or the flying or floating part stays upright.
    std::vector<const Object*> carriers;
    // A chassis appears once per wheel joint it carries, which merely repeats its check. With
    // neither wheels nor a drive part the list stays empty and nothing is checked for tilt.
    for (auto* w : wheels) carriers.push_back(&w->object());
    if (!kind_->drive.part.empty()) carriers.push_back(part(kind_->drive.part));
    for (const Object* c : carriers)
        EXPECT_LT(std::abs(c->get<RigidBody>()->rotation()), 20.0f) << c->name() << " stays upright";
}

}  // namespace hh::test
