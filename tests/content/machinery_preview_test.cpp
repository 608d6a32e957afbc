// The machinery playground replayed in-process from its recorded input script, frame by
// frame, while the test watches every machine: the log drifts to its stop, the car is halted
// by the buffer stop, the bascule leaf moves only while the bridge is the current vehicle,
// the travelling gantry, the ship and the barge move by themselves, the wave bodies rock
// the lifeboat, the UI's hoist and forklift shuttle, and once the crate is on its marker the
// metro takes the camera along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/automation.h"
#include "engine/ui/script_player.h"
#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "props/special_log.h"
#include "support/test_engine.h"

namespace hh {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class MachineryPreview : public ::testing::Test {
protected:
    void SetUp() override {
        auto config = test::shipped_assets_config("machinery_preview");
        config.screen_width = 1280;
        config.screen_height = 720;
        engine_ = std::make_unique<Engine>(config);
        register_game_scripts(engine_->registry());
        engine_->scenes().on_error = [this](const ContentError& e) { errors_.push_back(e.what()); };
        ASSERT_TRUE(engine_->scenes().load_now("Machinery_Preview")) << engine_->scenes().last_error();
    }

    Object& at(const std::string& path) {
        Object* o = engine_->scene().find_path(path);
        if (!o) {
            ADD_FAILURE() << "no " << path;
            return engine_->scene().create("missing");
        }
        return *o;
    }
    static Vec3 pos(const Object& o) { return o.transform().position(); }

    std::unique_ptr<Engine> engine_;
    std::vector<std::string> errors_;
};

TEST_F(MachineryPreview, TheRecordedScriptSetsEveryMachineToWork) {
    const auto script = load_input_script(std::string(HH_ASSETS_DIR "/solutions/Machinery_Preview.txt"));
    ASSERT_FALSE(script.commands.empty());
    ScriptPlayer player(script);

    game_script& gs = *find_game_script();
    Object& leaf = at("Bascule Bridge/body");
    HingeJoint& hinge = *leaf.get<HingeJoint>();
    Object& log = at("River/log");
    Object& car = at("Car/body");
    Object& gantry = at("Travelling Gantry");
    Object& ship = at("Automatic Ship");
    Object& barge = at("Sinking Barge");
    Object& boat = at("Lifeboat/hull");
    Object& train = at("Metro Train");
    Object& camera = at("Main Camera");
    Object& hoist = at("Decorations/Crane Hoist/hoist");
    Object& forklift = at("Decorations/Forklift");

    const Vec3 log0 = pos(log), gantry0 = pos(gantry), ship0 = pos(ship), barge0 = pos(barge),
               train0 = pos(train);
    float hoist_lo = 1e9f, hoist_hi = -1e9f, fork_lo = 1e9f, fork_hi = -1e9f;
    float leaf_moved_current = 0, leaf_moved_other = 0, boat_tilt = 0, boat_spin = 0;
    bool leaf_loose_while_other = false, train_moved_early = false, bricks_seen = false;
    double placed_at = -1;
    bool commands_ok = true;
    const double end = script.commands.back().at + 0.5;
    for (long long f = 0; f * kFrame < end; ++f) {
        commands_ok = player.play_due(*engine_, static_cast<double>(f) * kFrame) && commands_ok;
        const float angle = hinge.angle();
        const bool bridge_current = gs.current_vehicle() && gs.current_vehicle()->name() == "Bascule Bridge";
        const float train_x = pos(train).x;
        engine_->frame(static_cast<float>(kFrame));
        ASSERT_EQ(find_game_script(), &gs) << "the scene stays loaded";

        const float turned = std::abs(hinge.angle() - angle);
        (bridge_current ? leaf_moved_current : leaf_moved_other) += turned;
        const bool now_current = gs.current_vehicle() && gs.current_vehicle()->name() == "Bascule Bridge";
        if (!now_current && leaf.get<RigidBody>()->kind() != BodyKind::kinematic_body) leaf_loose_while_other = true;
        if (!gs.objectsplaced && pos(train).x != train_x) train_moved_early = true;
        if (gs.objectsplaced && placed_at < 0) placed_at = static_cast<double>(f) * kFrame;
        boat_tilt = std::max(boat_tilt, std::abs(std::remainder(boat.transform().rotation(), 360.0f)));
        boat_spin = std::max(boat_spin, std::abs(boat.get<RigidBody>()->angular_velocity()));
        bricks_seen = bricks_seen || engine_->scene().find("brick");
        hoist_lo = std::min(hoist_lo, pos(hoist).x);
        hoist_hi = std::max(hoist_hi, pos(hoist).x);
        fork_lo = std::min(fork_lo, pos(forklift).x);
        fork_hi = std::max(fork_hi, pos(forklift).x);
    }
    EXPECT_TRUE(commands_ok) << "a command of the script failed (a hidden or missing control)";
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    // The log drifted right to its stop and lies there.
    const auto* drift = log.get<special_log>();
    EXPECT_TRUE(drift->stopped());
    EXPECT_FALSE(drift->drifting());
    EXPECT_GT(pos(log).x - log0.x, 4);

    // The car reached the buffer stop, which holds it and every wheel.
    EXPECT_EQ(car.get<RigidBody>()->kind(), BodyKind::kinematic_body);
    EXPECT_GT(pos(car).x, -5);
    std::vector<WheelJoint*> wheels;
    at("Car").get_all_in_children(wheels, true);
    ASSERT_FALSE(wheels.empty());
    for (WheelJoint* w : wheels) EXPECT_FLOAT_EQ(w->motor_speed(), 0);

    // The leaf was raised while the bridge was current, and held still otherwise.
    EXPECT_GT(leaf_moved_current, 15);
    EXPECT_LT(leaf_moved_other, 0.05f);
    EXPECT_FALSE(leaf_loose_while_other);
    EXPECT_LT(hinge.angle(), -15) << "left part-way up";

    // Machines that move by themselves.
    EXPECT_GT(pos(gantry).x - gantry0.x, 10) << "the gantry travels right";
    EXPECT_LT(pos(ship).x - ship0.x, -10) << "the ship sails left";
    EXPECT_LT(pos(barge).y - barge0.y, -1) << "the barge sinks";
    EXPECT_TRUE(bricks_seen);
    EXPECT_GT(boat_spin, 5) << "the wave bodies rock the lifeboat";
    EXPECT_GT(boat_tilt, 0.1f);
    EXPECT_LT(boat_tilt, 30) << "without capsizing it";

    // The UI's decorations shuttle within their bounds (1280 wide).
    EXPECT_GT(hoist_hi - hoist_lo, 20);
    EXPECT_GE(hoist_lo, 1280 - 1280 / 1.5f - 0.2f);
    EXPECT_LE(hoist_hi, 1280 - 1280 / 3.0f + 0.2f);
    EXPECT_GT(fork_hi - fork_lo, 100);
    EXPECT_LE(fork_hi, 1280 + 128 + 0.7f);

    // The crate was placed, and only then did the metro take the camera.
    ASSERT_GT(placed_at, 0) << "the crate reached its marker";
    EXPECT_FALSE(train_moved_early);
    EXPECT_FALSE(gs.followvehiclescript);
    EXPECT_NEAR(pos(train).x, train0.x - 0.04f * static_cast<float>((end - placed_at) / kFrame), 0.5f);
    EXPECT_NEAR(pos(camera).x, pos(train).x + 0.04f, 1e-3);
}

}  // namespace
}  // namespace hh
