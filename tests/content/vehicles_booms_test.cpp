// The boom vehicles (dredging crane, wharf crane, wrecking ball, bascule bridge): the shared
// template suite over their table, then what it cannot see, in their viewing yard: the wharf
// crane's hook takes a crate, the bridge leaf opens and closes the road over its gap, the
// wrecking ball swings into a stack, and no boom tips its vehicle over at its limits.
#include "content/vehicle_template_test.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controller/vehicle_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "level/hook_script.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace {

using hh::test::Seen;

const hh::test::TemplateCase kBooms[] = {
    {"Dredging Crane", "Yard_booms", {Seen::rises, Seen::none, Seen::rises}},
    {"Wharf Crane", "Yard_booms", {Seen::rises, Seen::rises, Seen::none}},
    {"Wrekking Ball", "Yard_booms", {Seen::rises, Seen::extends, Seen::hook_rises}},
    {"Bascule Bridge", "Yard_booms", {Seen::rises, Seen::none, Seen::none}},
};

INSTANTIATE_TEST_SUITE_P(Booms, VehicleTemplate, testing::ValuesIn(kBooms), hh::test::template_case_name);

using hh::Object;
using hh::Vec2;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSecond = 60;

class BoomYard : public testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<hh::Engine>(hh::test::shipped_assets_config("booms_yard"));
        hh::register_game_scripts(engine_->registry());
        ASSERT_TRUE(engine_->scenes().load_now("Yard_booms")) << engine_->scenes().last_error();
        run(kSecond / 3);  // settle onto springs and ropes
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->frame(kDt);
    }
    // Runs until `done` holds or `frames` have passed; whether it held.
    template <class F>
    bool run_until(int frames, F done) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine_->frame(kDt);
        }
        return done();
    }

    Object& vehicle(const char* kind) {
        Object* o = engine_->scene().find(kind);
        EXPECT_NE(o, nullptr) << kind;
        return *o;
    }
    // Sets a control of a yard vehicle as its catalogue row turns a command into a speed.
    void command(const char* kind, int joint, float direction) {
        const hh::JointRow& row = hh::vehicle_kind(kind).joint(joint);
        Object* part = vehicle(kind).find(row.part);
        ASSERT_NE(part, nullptr) << row.part;
        if (row.type == hh::JointType::hinge) part->get<hh::HingeJoint>()->set_motor_speed(row.speed_for(direction, false));
        if (row.type == hh::JointType::slider) part->get<hh::SliderJoint>()->set_motor_speed(row.speed_for(direction, false));
    }
    void drive(Object& root, float direction) {
        std::vector<hh::WheelJoint*> wheels;
        root.get_all_in_children(wheels, true);
        ASSERT_FALSE(wheels.empty()) << root.name();
        for (auto* w : wheels) w->set_motor_speed(direction * hh::vehicle_kind(root.name()).drive.wheel_factor);
    }
    static Vec2 pos(const Object& o) {
        auto p = o.transform().position();
        return {p.x, p.y};
    }

    std::unique_ptr<hh::Engine> engine_;
};

TEST_F(BoomYard, WharfCraneHookLowersOntoTheCrateTakesItLiftsItAndLetsItGo) {
    Object& crane = vehicle("Wharf Crane");
    Object& hook = *crane.find("body");
    auto& script = *hook.get<hh::hook_script>();
    Object* crate = engine_->scene().find("Crate");
    ASSERT_NE(crate, nullptr);

    script.jointaction();  // hanging clear of the crate: nothing to take
    EXPECT_FALSE(script.connection);
    EXPECT_EQ(hook.get<hh::HingeJoint>(), nullptr);

    command("Wharf Crane", 1, -1);  // lower the boom until the hook sits on the crate
    ASSERT_TRUE(run_until(8 * kSecond, [&] { return script.colliding; })) << "the hook never reaches the crate";
    run(kSecond / 2);
    command("Wharf Crane", 1, 0);
    run(kSecond / 6);
    ASSERT_TRUE(script.colliding);

    script.jointaction();
    EXPECT_TRUE(script.connection);
    EXPECT_NE(hook.get<hh::HingeJoint>(), nullptr);

    command("Wharf Crane", 1, 1);
    run(3 * kSecond);
    command("Wharf Crane", 1, 0);
    run(kSecond / 2);
    EXPECT_GT(pos(*crate).y, 2.0f) << "the crate hangs on the hook, well off the ground";

    script.jointaction();
    EXPECT_FALSE(script.connection);
    run(3 * kSecond);
    EXPECT_LT(pos(*crate).y, 0.7f) << "let go, the crate drops back to the ground";
}

struct BridgeCase {
    const char* name;
    bool raise_leaf;
    bool crosses;  // the car reaches the pier's side; otherwise it drops into the gap
};

void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.name; }

class BasculeBridgeCar : public BoomYard, public testing::WithParamInterface<BridgeCase> {};

TEST_P(BasculeBridgeCar, CarCrossesOnlyWhileTheLeafIsDown) {
    Object& bridge = vehicle("Bascule Bridge");
    Object& leaf = *bridge.find("body");
    const float gap_left = pos(bridge).x, gap_right = gap_left + 8.0f;
    if (GetParam().raise_leaf) {
        command("Bascule Bridge", 1, 1);
        run(9 * kSecond);
        command("Bascule Bridge", 1, 0);
        run(kSecond / 2);
        // Raised to its stop, the leaf stands clear of the road: the gap is open.
        EXPECT_NEAR(leaf.get<hh::HingeJoint>()->angle(), -75.0f, 2.0f);
        const Vec2 tip = leaf.transform().transform_point({7.9f, 0});
        EXPECT_GT(tip.y, 6.0f);
        EXPECT_LT(tip.x, gap_left + 2.5f);
    }
    Object* car = engine_->scene().instantiate("Vehicles/Car", {gap_right + 4.0f, 0.02f, 0}, 0);
    ASSERT_NE(car, nullptr);
    Object& body = *car->find("body");
    run(kSecond / 3);
    drive(*car, 1);
    const bool crossed = run_until(6 * kSecond, [&] { return pos(body).x < gap_left - 2.0f; });
    drive(*car, 0);
    run(kSecond / 2);
    if (GetParam().crosses) {
        EXPECT_TRUE(crossed) << "the car stopped at x " << pos(body).x;
        EXPECT_GT(pos(body).y, 0.5f) << "on the road, not in the gap";
        EXPECT_NEAR(leaf.get<hh::HingeJoint>()->angle(), 0.0f, 1.0f) << "the leaf stays on its rest under the car";
    } else {
        EXPECT_FALSE(crossed);
        EXPECT_LT(pos(body).y, -1.0f) << "the car drops into the open gap";
        EXPECT_GT(pos(body).x, gap_left);
        EXPECT_LT(pos(body).x, gap_right);
    }
}

const BridgeCase kBridgeCases[] = {
    {"LeafDown", false, true},
    {"LeafRaised", true, false},
};

INSTANTIATE_TEST_SUITE_P(Booms, BasculeBridgeCar, testing::ValuesIn(kBridgeCases),
                         [](const testing::TestParamInfo<BridgeCase>& i) { return std::string(i.param.name); });

TEST_F(BoomYard, WreckingBallSwingsOutWhenTheTruckStopsAndKnocksTheTopCrateOffAStack) {
    Object& truck = vehicle("Wrekking Ball");
    Object& ball = *truck.find("ball");
    Object& sheave = *truck.find("arm");
    Object& chassis = *truck.find("body");
    auto offset = [&] { return pos(ball).x - pos(sheave).x; };  // + behind the sheave, - out in front

    drive(truck, 1);
    float lag = 0;
    for (int i = 0; i < kSecond / 2; ++i) {
        run(1);
        lag = std::max(lag, offset());
    }
    drive(truck, 0);
    EXPECT_GT(lag, 0.5f) << "the ball trails while the truck pulls away";

    // A stack of three crates ahead of the stopped truck, its top crate at the ball's height.
    const float stack_x = pos(sheave).x - 1.4f;
    std::vector<Object*> stack;
    for (int k = 0; k < 3; ++k) {
        stack.push_back(engine_->scene().instantiate("Props/Crate", {stack_x, 0.5f + k, 0}, 0));
        ASSERT_NE(stack.back(), nullptr);
    }
    const Vec2 top0 = pos(*stack[2]);
    float ahead = 0;
    for (int i = 0; i < 3 * kSecond; ++i) {
        run(1);
        ahead = std::min(ahead, offset());
    }
    EXPECT_LT(ahead, -0.5f) << "the ball swings out past the vertical";
    const Vec2 top1 = pos(*stack[2]);
    EXPECT_TRUE(top1.x < top0.x - 0.5f || top1.y < top0.y - 0.8f)
        << "the top crate is knocked off: moved from (" << top0.x << ", " << top0.y << ") to (" << top1.x << ", " << top1.y << ")";
    EXPECT_GT(pos(chassis).x - 2.8f, stack_x + 0.5f) << "the truck itself never reached the stack";
}


struct ReachCase {
    const char* kind;
    const char* base;  // the part the booms stand on
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.kind; }

class BoomReach : public BoomYard, public testing::WithParamInterface<ReachCase> {};

// Every joint run to one end and then to the other, in turn: the base stays upright and in
// place, and each joint holds where it stopped.
TEST_P(BoomReach, BaseStaysUprightWithEveryJointAtEitherEnd) {
    const char* kind = GetParam().kind;
    Object& base = *vehicle(kind).find(GetParam().base);
    const Vec2 start = pos(base);
    for (float direction : {-1.0f, 1.0f}) {
        for (int n = 1; n <= 3; ++n) {
            command(kind, n, direction);
            run(4 * kSecond);
            command(kind, n, 0);
        }
        run(kSecond);
        SCOPED_TRACE(direction);
        EXPECT_LT(std::abs(base.get<hh::RigidBody>()->rotation()), 3.0f) << "the base tips";
        EXPECT_LT(std::abs(pos(base).x - start.x), 0.2f) << "the base slides";
    }
}

const ReachCase kReachCases[] = {
    {"Dredging Crane", "body"},
    {"Wharf Crane", "portal"},
    {"Wrekking Ball", "body"},
};

INSTANTIATE_TEST_SUITE_P(Booms, BoomReach, testing::ValuesIn(kReachCases),
                         [](const testing::TestParamInfo<ReachCase>& i) { return hh::test::param_name(i.param.kind); });

}  // namespace
