// The waste wagon: coupled to a locomotive it follows it both ways at the length of its bar;
// left uncoupled it stands where it was put.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "game/game_scripts.h"
#include "support/test_engine.h"

namespace {

using hh::Json;

// Writes the position form the scene document uses, with z fixed at 0.
Json at(float x, float y) { return Json::array({x, y, 0}); }

class WasteWagon : public testing::Test {
protected:
    void SetUp() override {
        hh::register_game_scripts(t.engine.registry());
        // Enables the wagon's own joint and ties its body to the locomotive's. The path is
        // relative to the template's root, and only the wagon named Coupled is given this
        // override.
        const Json coupling = {{"path", "body"},
                               {"type", "DistanceJoint"},
                               {"fields", {{"enabled", true}, {"connected_body", "Locomotive/body"}}}};
        const Json doc = {{"objects",
                           {{{"template", "Props/Rails"}, {"name", "Rails"}, {"position", at(0, 0)}},
                            {{"template", "Props/Rails"}, {"name", "Rails"}, {"position", at(40, 0)}},
                            {{"template", "Vehicles/Locomotive"}, {"name", "Locomotive"}, {"position", at(0, 0.35f)}},
                            {{"template", "Props/Nuclear/Waste Wagon"},
                             {"name", "Coupled"},
                             {"position", at(6.4f, 0.35f)},
                             {"overrides", Json::array({coupling})}},
                            {{"template", "Props/Nuclear/Waste Wagon"}, {"name", "Loose"}, {"position", at(40, 0.35f)}}}}};
        // The scene is built from the document above, and the build takes the registry, so the
        // game scripts are registered before it.
        t.engine.scenes().set_active(
            hh::build_scene(hh::PreparedScene{"Wagons", "scenes/Wagons.json", doc}, t.engine.registry(), t.engine.resources()));
        t.frames(30);
    }

    float x(const char* path) { return t.scene().find_path(path)->transform().position().x; }

    // The motors keep their speed after this returns, so a second call starts with the train still
    // moving the way the first one drove it.
    void drive(float speed, int frames) {
        std::vector<hh::WheelJoint*> wheels;
        t.scene().find("Locomotive")->get_all_in_children(wheels, true);
        for (auto* w : wheels) w->set_motor_speed(speed);
        t.frames(frames);
    }

    hh::test::TestEngine t{hh::test::test_config({HH_ASSETS_DIR})};
};

TEST_F(WasteWagon, CoupledItFollowsTheLocomotiveBothWaysAtItsBarsLength) {
    // Signed, not a distance: the later check against it also fails if the wagon ends up on the
    // other side of the locomotive.
    const float gap = x("Coupled/body") - x("Locomotive/body");
    EXPECT_NEAR(gap, 6.4f, 0.1f) << "the bar is at its length as placed";
    for (float speed : {400.0f, -400.0f}) {
        SCOPED_TRACE(speed);
        // Taken anew for each direction. The second run has to brake the train, turn it and still
        // carry the wagon more than 5 units from here.
        const float wagon0 = x("Coupled/body");
        drive(speed, 180);
        EXPECT_GT(std::abs(x("Coupled/body") - wagon0), 5.0f) << "the wagon is pulled or pushed along";
        EXPECT_NEAR(x("Coupled/body") - x("Locomotive/body"), gap, 0.15f) << "the bar holds its length";
    }
}

TEST_F(WasteWagon, UncoupledItStandsWhereItWasPut) {
    const float loose0 = x("Loose/body");
    EXPECT_NEAR(loose0, 40.0f, 0.05f);
    drive(400, 180);
    EXPECT_NEAR(x("Loose/body"), loose0, 0.05f);
}

}  // namespace
