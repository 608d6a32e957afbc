// The ship objective end to end, in a level built from the shipped level template: the
// deck crane of a "Container Ship Hook" reels its hook down onto a lifeboat's bollard block
// and takes it; Ship_hooked on the hook tells the level controller, the hint arrow points on,
// and a checkpoint that waits for the hooked ship lets the tug through and completes the
// mission. Without the ship on the hook the same checkpoint turns the tug away.
#include <gtest/gtest.h>

#include <string>

#include "level/hook_script.h"
#include "missions/checkpoint_script.h"
#include "props/ship_hooked.h"
#include "support/level_fixture.h"

namespace hh::test {
namespace {

class ShipObjective : public ::testing::Test, public Level {
public:
    ShipObjective()
        : Level(LevelOptions{.controller = {{"xmin", -1000},
                                            {"xmax", 1000},
                                            {"useintermediateshiparrow", true},
                                            {"shipdirection", true}}}) {
        Object* water = scene().instantiate("Props/Machinery/Water", {10, 0, 0}, 0);
        if (water) water->transform().set_local_scale({6, 1, 1});
        crane_ = &template_vehicle("Container Ship Hook", {0, 0.75f, 0});
        tug_ = &template_vehicle("Tug Boat", {20, 0.2f, 0});
        boat_ = scene().instantiate("Props/Machinery/Lifeboat", {-6.8f, -0.3f, 0}, 0);
        Object* gate = scene().instantiate("Props/Checkpoint", {29, -0.3f, 0}, 0);
        if (!boat_ || !gate) {
            ADD_FAILURE() << "a template is missing";
            return;
        }
        gate->set_name("Harbour Gate");
        checkpoint_ = gate->get<checkpoint_script>();
        checkpoint_->target = tug_;
        checkpoint_->movevehicle = false;
        checkpoint_->checkshiphooked = true;
        checkpoint_->lastfunction = true;
        checkpoint_->checkpointnumber = 5;  // none follows
        hook_ = crane_->find("body");
        hook_->get<Ship_hooked>()->set_enabled(true);  // this level's objective is a ship on this hook
        play({crane_, tug_});
        start();
    }

    void hold(const std::string& key, float s) {
        engine().input().key_down(key);
        seconds(s);
        engine().input().key_up(key);
        frames(2);
    }
    // Reels the hook down until it rests on the bollard block, then presses the hook button.
    void take_the_boat() {
        engine().input().key_down("down");
        for (int i = 0; i < 240 && !hook_->get<hook_script>()->colliding; ++i) frames(1);
        engine().input().key_up("down");
        frames(10);
        ASSERT_TRUE(hook_->get<hook_script>()->colliding) << "the hook came down on the boat";
        hold("space", 0.1f);
    }
    void sail_the_tug_to_the_gate() {
        hold("tab", 0.1f);
        seconds(1);  // the camera glides over
        ASSERT_EQ(controller().current_vehicle(), tug_);
        hold("right", 4);
        seconds(1);
    }
    bool mission_successful() { return shown("Canvas/Mission Successful Menu"); }

    Object* crane_ = nullptr;
    Object* tug_ = nullptr;
    Object* boat_ = nullptr;
    Object* hook_ = nullptr;
    checkpoint_script* checkpoint_ = nullptr;
};

TEST_F(ShipObjective, TheHookedLifeboatLetsTheTugThroughTheGateAndCompletesTheMission) {
    game_script& g = controller();
    EXPECT_FALSE(g.shiphooked);
    take_the_boat();
    frames(2);  // the controller reads the flag in the frame after the hook writes it
    EXPECT_TRUE(g.shiphooked);
    EXPECT_EQ(g.jointcount, 1);
    EXPECT_TRUE(hint_arrow().active) << "the ship arrow starts once the ship is hooked";
    EXPECT_TRUE(hint_arrow().direction);

    // The boat comes up with the hook.
    const float boat_y = boat_->find("hull")->transform().position().y;
    hold("up", 1.0f);
    EXPECT_GT(boat_->find("hull")->transform().position().y, boat_y + 0.2f);
    EXPECT_TRUE(g.shiphooked);

    sail_the_tug_to_the_gate();
    EXPECT_TRUE(mission_successful());
    EXPECT_TRUE(g.masterstop);
    EXPECT_EQ(scene().find("Harbour Gate"), nullptr) << "a passed checkpoint goes";
}

TEST_F(ShipObjective, WithoutTheShipOnTheHookTheGateTurnsTheTugAway) {
    sail_the_tug_to_the_gate();
    EXPECT_FALSE(mission_successful());
    EXPECT_NE(scene().find("Harbour Gate"), nullptr);
    EXPECT_FALSE(hint_arrow().active);
}

TEST_F(ShipObjective, LettingTheBoatGoWithdrawsTheObjective) {
    take_the_boat();
    ASSERT_TRUE(controller().shiphooked);
    hold("tab", 0.1f);
    hold("tab", 0.1f);  // round the two vehicles, back to the crane
    ASSERT_EQ(controller().current_vehicle(), crane_);
    hold("space", 0.1f);
    EXPECT_FALSE(controller().shiphooked);
    EXPECT_EQ(controller().jointcount, 0);
    sail_the_tug_to_the_gate();
    EXPECT_FALSE(mission_successful());
}

}  // namespace
}  // namespace hh::test
