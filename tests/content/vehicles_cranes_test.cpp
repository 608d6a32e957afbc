// The crane, helicopter and ship-crane templates, loaded from the real assets in their
// viewing yard: they rest without falling apart, carry every part and joint their catalogue
// row names, and each control moves its joint the way a player expects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/param_name.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "level/vehicle_catalogue.h"
#include "support/test_engine.h"

namespace {

// How a control's motion shows in the world, beyond the joint's own coordinate.
enum class Seen {
    rises,            // the part's centre goes up
    runs_to_plus_x,   // the part moves towards +x
    extends,          // the part moves away from its mount
    hook_rises,       // a reel: the hanging hook comes up
};

struct CraneCase {
    const char* kind;
    // Per joint 1..3, what +1 does in the world (ignored where the row has no joint).
    Seen seen[3];
};

const CraneCase kCases[] = {
    {"Tower Crane", {Seen::rises, Seen::runs_to_plus_x, Seen::hook_rises}},
    {"Telescopic Crane", {Seen::rises, Seen::extends, Seen::hook_rises}},
    {"Gantry Crane", {Seen::rises, Seen::runs_to_plus_x, Seen::hook_rises}},
    // The helicopter climbs first (joint 1), so its hook hangs by the time it is reeled.
    {"Cargo Helicopter", {Seen::rises, Seen::rises, Seen::hook_rises}},
    {"Container Ship Hook", {Seen::rises, Seen::rises, Seen::hook_rises}},
};

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSecond = 60;

class CraneYard : public testing::TestWithParam<CraneCase> {
protected:
    void SetUp() override {
        engine_ = std::make_unique<hh::Engine>(hh::test::shipped_assets_config("cranes"));
        hh::register_game_scripts(engine_->registry());
        engine_->scenes().on_error = [&](const hh::ContentError& e) { errors_.push_back(e.what()); };
        ASSERT_TRUE(engine_->scenes().load_now("Yard_cranes")) << engine_->scenes().last_error();
        engine_->frame(kDt);
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        root_ = engine_->scene().find(GetParam().kind);
        ASSERT_NE(root_, nullptr) << GetParam().kind;
        kind_ = &hh::vehicle_kind(GetParam().kind);
        ASSERT_TRUE(kind_->known());
    }

    hh::Object* part(std::string_view path) const { return root_->find(path); }
    hh::RigidBody* body_of(std::string_view path) const {
        hh::Object* o = part(path);
        return o ? o->get<hh::RigidBody>() : nullptr;
    }
    static hh::Vec2 pos(const hh::Object& o) {
        auto p = o.transform().position();
        return {p.x, p.y};
    }

    // Runs frames as the level controller would for the stored drive commands: a flying or
    // floating kind gets its velocity set before every frame.
    void run(int frames, const std::function<void()>& each = {}) {
        for (int i = 0; i < frames; ++i) {
            if (kind_->drive.motion != hh::MotionClass::wheeled)
                body_of(kind_->drive.part)->set_velocity(kind_->drive.velocity(temp1_, temp2_));
            if (each) each();
            engine_->frame(kDt);
        }
    }

    // The rope that the reel shortens: the distance joint carried by the catalogue's cable
    // part, holding the hook (or load end) as its connected body.
    hh::DistanceJoint* cable_joint() const {
        hh::Object* cable = part(kind_->cable);
        return cable ? cable->get<hh::DistanceJoint>() : nullptr;
    }

    std::unique_ptr<hh::Engine> engine_;
    std::vector<std::string> errors_;
    hh::Object* root_ = nullptr;
    const hh::VehicleKind* kind_ = nullptr;
    float temp1_ = 0, temp2_ = 0;  // the level controller's tempdirection1 and 2
};

std::vector<hh::Object*> parts_with_bodies(const hh::Object& root) {
    std::vector<hh::Object*> out;
    for (const auto& c : root.children())
        if (c->get<hh::RigidBody>()) out.push_back(c.get());
    return out;
}

TEST_P(CraneYard, StandsStillWithEveryCataloguePartAndJoint) {
    EXPECT_EQ(root_->get<hh::RigidBody>(), nullptr) << "the root carries no body";

    std::vector<std::string_view> named;
    for (const auto& j : kind_->joints)
        if (!j.part.empty()) named.push_back(j.part);
    for (auto p : kind_->hook.parts) named.push_back(p);
    if (!kind_->cable.empty()) named.push_back(kind_->cable);
    if (!kind_->drive.part.empty()) named.push_back(kind_->drive.part);
    for (auto p : named) EXPECT_NE(body_of(p), nullptr) << p << " is missing or has no RigidBody";

    for (const auto& j : kind_->joints) {
        hh::Object* o = j.part.empty() ? nullptr : part(j.part);
        if (!o) continue;
        switch (j.type) {
            case hh::JointType::hinge: EXPECT_NE(o->get<hh::HingeJoint>(), nullptr) << j.part; break;
            case hh::JointType::slider: EXPECT_NE(o->get<hh::SliderJoint>(), nullptr) << j.part; break;
            default: break;
        }
    }
    if (!kind_->cable.empty()) {
        auto* rope = cable_joint();
        ASSERT_NE(rope, nullptr) << kind_->cable << " carries no rope";
        EXPECT_TRUE(rope->max_distance_only());
    }
    // A hook part must be free of hinges: a hinge on it is how a held load shows.
    for (auto p : kind_->hook.parts) {
        if (hh::Object* h = part(p)) {
            EXPECT_EQ(h->get<hh::HingeJoint>(), nullptr) << p;
        }
    }

    auto parts = parts_with_bodies(*root_);
    std::map<const hh::Object*, hh::Vec2> start;
    for (auto* p : parts) start[p] = pos(*p);
    run(2 * kSecond);
    for (auto* p : parts) {
        hh::Vec2 d = pos(*p) - start[p];
        EXPECT_LT(std::hypot(d.x, d.y), 0.15f) << p->name() << " drifted while resting";
    }
}

TEST_P(CraneYard, EachControlMovesItsJointAndHoldsAtZero) {
    run(kSecond / 2);  // settle
    for (int n = 1; n <= 3; ++n) {
        const hh::JointRow& row = kind_->joint(n);
        const Seen seen = GetParam().seen[n - 1];
        SCOPED_TRACE("joint " + std::to_string(n));
        switch (row.type) {
            case hh::JointType::hinge: {
                auto* o = part(row.part);
                auto* j = o->get<hh::HingeJoint>();
                float a0 = j->angle();
                hh::Vec2 p0 = pos(*o);
                j->set_motor_speed(row.speed_for(1, false));
                run(kSecond);
                EXPECT_GT((j->angle() - a0) * row.speed_for(1, false), 2.0f) << "angle follows the speed";
                if (seen == Seen::rises) {
                    EXPECT_GT(pos(*o).y - p0.y, 0.1f) << row.part << " rises";
                }
                j->set_motor_speed(row.speed_for(0, false));
                float a1 = j->angle();
                run(kSecond);
                EXPECT_NEAR(j->angle(), a1, 1.0f) << "holds at 0";
                break;
            }
            case hh::JointType::slider: {
                auto* o = part(row.part);
                auto* j = o->get<hh::SliderJoint>();
                hh::Object& mount = j->connected_body()->object();
                float t0 = j->translation();
                hh::Vec2 p0 = pos(*o);
                hh::Vec2 d0 = p0 - pos(mount);
                j->set_motor_speed(row.speed_for(1, false));
                run(kSecond);
                EXPECT_GT((j->translation() - t0) * row.speed_for(1, false), 0.5f) << "translation follows";
                hh::Vec2 p1 = pos(*o);
                hh::Vec2 d1 = p1 - pos(mount);
                if (seen == Seen::runs_to_plus_x) {
                    EXPECT_GT(p1.x - p0.x, 0.5f) << row.part << " runs to +x";
                }
                if (seen == Seen::extends) {
                    EXPECT_GT(std::hypot(d1.x, d1.y) - std::hypot(d0.x, d0.y), 0.5f) << row.part << " extends";
                }
                j->set_motor_speed(row.speed_for(0, false));
                float t1 = j->translation();
                run(kSecond);
                EXPECT_NEAR(j->translation(), t1, 0.03f) << "holds at 0";
                break;
            }
            case hh::JointType::cable: {
                // The reel: command +1 shortens the rope by 0.03 a frame, down to 1.
                auto* rope = cable_joint();
                ASSERT_NE(rope, nullptr);
                hh::Object& hook = rope->connected_body()->object();
                float len0 = rope->distance();
                hh::Vec2 h0 = pos(hook);
                run(kSecond, [&] {
                    if (rope->distance() > 1) rope->set_distance(rope->distance() - 0.03f);
                });
                EXPECT_LT(rope->distance(), len0 - 0.2f) << "reeling in shortens the rope";
                EXPECT_LE(rope->current_length(), rope->distance() + 0.05f) << "the rope holds the hook";
                if (seen == Seen::hook_rises) {
                    EXPECT_GT(pos(hook).y - h0.y, 0.2f) << "the hook comes up";
                }
                // At 0 the rope keeps its length; the hook may still swing on it.
                float len1 = rope->distance();
                run(kSecond);
                EXPECT_FLOAT_EQ(rope->distance(), len1);
                EXPECT_LE(rope->current_length(), len1 + 0.05f) << "the rope holds the hook at 0";
                break;
            }
            case hh::JointType::climb: {
                auto* o = part(kind_->drive.part);
                hh::Vec2 p0 = pos(*o);
                temp2_ = row.speed_for(1, false);
                run(kSecond);
                EXPECT_GT(pos(*o).y - p0.y, 1.0f) << "joystick up climbs";
                temp2_ = row.speed_for(0, false);
                run(kSecond / 2);  // the hook's swing settles a little
                hh::Vec2 p1 = pos(*o);
                run(kSecond);
                // Set to 0 before each step, the velocity still takes one step of gravity,
                // so a hovering helicopter sinks at about 0.2 units a second.
                EXPECT_NEAR(pos(*o).y, p1.y, 0.3f) << "hovers at 0";
                break;
            }
            case hh::JointType::none: break;
        }
    }
}

TEST_P(CraneYard, DrivingPlusOneMovesLeftOrNothingWithoutWheels) {
    run(kSecond / 2);
    std::vector<hh::WheelJoint*> wheels;
    root_->get_all_in_children(wheels, true);
    auto parts = parts_with_bodies(*root_);
    std::map<const hh::Object*, hh::Vec2> start;
    for (auto* p : parts) start[p] = pos(*p);

    if (kind_->drive.motion == hh::MotionClass::wheeled) {
        for (auto* w : wheels) w->set_motor_speed(1 * kind_->drive.wheel_factor);
    } else {
        temp1_ = 1;
    }
    run(kSecond);
    for (auto* p : parts) {
        float dx = pos(*p).x - start[p].x;
        if (wheels.empty() && kind_->drive.motion == hh::MotionClass::wheeled) {
            EXPECT_NEAR(dx, 0, 0.15f) << p->name() << ": a vehicle without wheels stays put";
        } else {
            EXPECT_LT(dx, -0.5f) << p->name() << " goes left";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Content, CraneYard, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CraneCase>& info) { return hh::test::param_name(info.param.kind); });

}  // namespace
