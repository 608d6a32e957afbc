// The straddling gantry (Props/Nuclear/N9 Straddle Gantry) is the gantry crane train with its legs
// and bogies beside the line, on a runway of their own: the train runs between its legs, and the
// gantry still stands on its runway and carries a container over the wagons.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "support/test_engine.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSecond = 60;

class StraddleGantry : public testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<hh::Engine>(hh::test::shipped_assets_config("straddle_gantry"));
        hh::register_game_scripts(engine_->registry());
        ASSERT_TRUE(engine_->scenes().load_now("Nuclear_Level_9")) << engine_->scenes().last_error();
        engine_->frame(kDt);
        gs_ = engine_->scene().find("Main Camera")->get<hh::game_script>();
        ASSERT_NE(gs_, nullptr);
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine_->frame(kDt);
    }

    hh::Object* find(const std::string& path) const { return engine_->scene().find_path(path); }
    static float x(const hh::Object& o) { return o.transform().position().x; }
    static float y(const hh::Object& o) { return o.transform().position().y; }

    std::unique_ptr<hh::Engine> engine_;
    hh::game_script* gs_ = nullptr;
};

// Backing the locomotive pushes both flat wagons right through the gantry's span: nothing of the
// train touches its legs, bogies or wheels, so the gantry neither moves nor tips.
TEST_F(StraddleGantry, TheTrainRunsBetweenItsLegs) {
    hh::Object* frame = find("Gantry Crane Train/frame");
    hh::Object* wagon = find("Flat Wagon 2/body");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(wagon, nullptr);
    const float gantry_x = x(*frame), gantry_y = y(*frame);
    ASSERT_LT(x(*wagon), gantry_x - 4.5f) << "the wagon starts clear of the gantry";

    gs_->switchvehicle();
    ASSERT_EQ(gs_->current_vehicle()->name(), "Locomotive");
    gs_->movevehicle(-1.0f);
    run(6 * kSecond);
    gs_->movevehicle(0.0f);
    run(kSecond);

    EXPECT_GT(x(*wagon), gantry_x + 1.0f) << "the wagon has run in under the gantry and out past its middle";
    EXPECT_NEAR(x(*frame), gantry_x, 0.05f);
    EXPECT_NEAR(y(*frame), gantry_y, 0.05f);
    EXPECT_NEAR(frame->transform().rotation(), 0.0f, 1.0f);
}

// Its wheels meet only their runway: the gantry stands and drives on it like the kind's own
// template on rails, without sinking through and without tipping.
TEST_F(StraddleGantry, StandsAndDrivesOnItsRunway) {
    hh::Object* frame = find("Gantry Crane Train/frame");
    ASSERT_NE(frame, nullptr);
    const float start_x = x(*frame), start_y = y(*frame);
    ASSERT_EQ(gs_->current_vehicle()->name(), "Gantry Crane Train");

    run(2 * kSecond);
    EXPECT_NEAR(y(*frame), start_y, 0.05f) << "it rests on the runway";

    gs_->movevehicle(1.0f);
    run(3 * kSecond);
    gs_->movevehicle(0.0f);
    run(kSecond);
    EXPECT_LT(x(*frame), start_x - 2.0f) << "drive +1 runs it left";
    EXPECT_NEAR(y(*frame), start_y, 0.05f);
    EXPECT_NEAR(frame->transform().rotation(), 0.0f, 1.0f);
}

}  // namespace
