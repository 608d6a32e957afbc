// The plant's works props and the first plant level's road end: the first level's forklift,
// driven right before the drum is in, is turned back by the road's end and never held; the
// guard rail by the sunken skip stops a machine's body while a fallen drum rolls under it into
// the skip; and the liner in a tipper's bed lifts a crate to the tail lip, so tipping the bed
// pours it out where the bare bed keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/game_script.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/button.h"
#include "game/game_scripts.h"
#include "support/test_engine.h"

namespace {

using hh::Json;

Json at(float x, float y) { return Json::array({x, y, 0}); }

Json placed(const char* templ, const char* name, float x, float y) {
    return {{"template", templ}, {"name", name}, {"position", at(x, y)}};
}

struct World {
    World() { hh::register_game_scripts(t.engine.registry()); }

    void build(Json objects) {
        const Json doc = {{"objects", std::move(objects)}};
        t.engine.scenes().set_active(
            hh::build_scene(hh::PreparedScene{"Works", "scenes/Works.json", doc, ""}, t.engine.registry(), t.engine.resources()));
        t.frames(10);
    }

    hh::Object& find(const std::string& path) {
        hh::Object* o = t.scene().find_path(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    float x(const std::string& path) { return find(path).transform().position().x; }
    float y(const std::string& path) { return find(path).transform().position().y; }

    // Every wheel of the vehicle at one motor speed, for a number of frames.
    void drive(const char* vehicle, float speed, int frames) {
        std::vector<hh::WheelJoint*> wheels;
        find(vehicle).get_all_in_children(wheels, true);
        for (auto* w : wheels) w->set_motor_speed(speed);
        t.frames(frames);
    }

    hh::test::TestEngine t{hh::test::test_config({HH_ASSETS_DIR})};
};

TEST(NuclearLevelOne, AForkliftDrivenRightFirstIsTurnedBackNotHeld) {
    hh::Engine engine(hh::test::shipped_assets_config("nuclear_level_1"));
    hh::register_game_scripts(engine.registry());
    ASSERT_TRUE(engine.scenes().load_now("Nuclear_Level_1")) << engine.scenes().last_error();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    };
    auto find = [&](const char* path) { return engine.scene().find_path(path); };
    frames(1);
    for (const auto& b : find("Canvas/Mission Box/mission box/close")->get<hh::Button>()->on_click) b.invoke();
    frames(2);
    hh::game_script& gs = *find("Main Camera")->get<hh::game_script>();
    hh::Object& chassis = *find("Forklift/chassis");

    gs.movevehicle(-1);  // the right button
    frames(10 * 60);
    const float stopped = chassis.transform().position().x;
    EXPECT_LT(stopped, 12.0f) << "the road's end stops the forklift";
    EXPECT_EQ(chassis.get<hh::RigidBody>()->kind(), hh::BodyKind::dynamic_body) << "and does not hold it";
    EXPECT_FALSE(find("Buffer Stop")->active_self()) << "the stopper waits for the drum";

    gs.movevehicle(1);  // back to the left, towards the dock
    frames(3 * 60);
    EXPECT_LT(chassis.transform().position().x, stopped - 4.0f);
}

// What meets the guard rail by the sunken skip: a machine's body stops at it; a fallen drum
// rolls on under it and drops into the skip.
TEST(SkipPitGuardRail, StopsAMachineAndLetsADrumRollUnder) {
    World w;
    w.build({placed("Props/Nuclear/N4 Skip Pit", "Pit", 0, 0),
             placed("Props/Nuclear/Shielded Skip", "Skip", 0, -2.4f),
             placed("Props/Nuclear/Nuclear Road", "Road", 20, 0),
             placed("Props/Nuclear/N4 Fallen Drum", "Drum", 7, 0.45f),
             placed("Vehicles/Excavator", "Excavator", 16, 0.02f)});
    const float rail_face = 5.4f + 0.15f;  // the rail's side towards the road

    w.find("Drum").get<hh::RigidBody>()->set_velocity({-6.0f, 0.0f});
    w.drive("Excavator", 400, 8 * 60);

    EXPECT_LT(w.x("Excavator/chassis"), 8.0f) << "the excavator has driven up to the rail";
    EXPECT_GT(w.x("Excavator/chassis") - 0.95f, rail_face - 0.1f) << "and its body's front stays at it";
    EXPECT_LT(w.y("Drum"), -1.0f) << "the drum lies inside the skip, below the road";
    EXPECT_LT(w.x("Drum"), 2.6f);
}

// A crate in a tipper's bed with and without the liner, the bed tipped right up.
TEST(TipperBedLiner, LiftsALoadToTheTailLipSoTheTippedBedPoursItOut) {
    struct Case {
        bool liner;
        bool pours;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.liner ? "with the liner" : "on the bare bed");
        World w;
        const float floor = 0.02f + 1.25f;  // the bed floor's top with the tipper on the road
        Json objects = {placed("Props/Nuclear/Nuclear Road", "Road", 0, 0),
                        placed("Vehicles/Tipper", "Tipper", 0, 0.02f)};
        float under_crate = floor;
        if (c.liner) {
            objects.push_back(placed("Props/Nuclear/N6 Bed Liner", "Liner", 0.7f, floor + 0.155f));
            under_crate += 0.31f;
        }
        objects.push_back(placed("Props/Crate", "Crate", 0.9f, under_crate + 0.505f));
        w.build(objects);

        w.find("Tipper/body").get<hh::HingeJoint>()->set_motor_speed(15);  // the joystick up: tip
        w.t.frames(6 * 60);

        const bool out_behind = w.x("Crate") > 2.5f && w.y("Crate") < 1.0f;
        EXPECT_EQ(out_behind, c.pours) << "crate at " << w.x("Crate") << ", " << w.y("Crate");
    }
}

}  // namespace
