// The helicopter and ship templates: the shared template suite, then what it cannot see,
// flown and sailed by the level controller itself in their yard: helicopters climb, hover
// and fly left (carrying what hangs below them), ships sail left on their water, a barge
// keeps its load on deck, and the water helicopter's cannon aims and sprays with joint 3.
#include "content/vehicle_template_test.h"

#include <cmath>
#include <string>
#include <vector>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_emitter.h"
#include "game/game_scripts.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace {

using hh::test::Seen;

// The water cannon sits on the fuselage's hinge: +1 turns it so that its muzzle rises.
const hh::test::TemplateCase kAirSea[] = {
    {"Police Helicopter", "Yard_air_sea", {}},
    {"Cargo Helicopter Car", "Yard_air_sea", {Seen::none, Seen::none, Seen::hook_rises}},
    {"Water Helicopter", "Yard_air_sea", {Seen::none, Seen::none, Seen::mount_rises}},
    {"Container Ship", "Yard_air_sea", {}},
    {"Barge Boat", "Yard_air_sea", {}},
};

INSTANTIATE_TEST_SUITE_P(AirSea, VehicleTemplate, testing::ValuesIn(kAirSea), hh::test::template_case_name);

constexpr int kSecond = 60;

hh::Vec2 where(const hh::Object& o) {
    auto p = o.transform().position();
    return {p.x, p.y};
}

// The yard with the level controller on its camera, flying or sailing one of its vehicles.
class AirSeaYard : public testing::Test {
protected:
    AirSeaYard() : t(hh::test::shipped_assets_config("air_sea")) {
        hh::register_game_scripts(t.engine.registry());
    }

    hh::game_script& drive(const std::string& kind) {
        EXPECT_TRUE(t.engine.scenes().load_now("Yard_air_sea")) << t.engine.scenes().last_error();
        t.frames(1);
        vehicle = t.scene().find(kind);
        EXPECT_NE(vehicle, nullptr) << kind;
        hh::Scene& s = t.scene();
        hh::Object& canvas = s.create("Canvas");
        hh::Object& panel = s.create("Control button", &canvas);
        for (const char* name : {"jointhook", "joint3Up", "joint3Down", "Left", "Right", "joystick", "head", "Switch"})
            s.create(name, &panel);
        hh::Object* camera = s.find("Main Camera");
        EXPECT_NE(camera, nullptr);
        controller = &camera->add<hh::game_script>([&](hh::game_script& g) {
            g.vehicles = {vehicle};
            g.vehicleindex = 0;
            g.xmin = -1000;
            g.xmax = 1000;
            g.gametime = 1e6f;  // no mission clock runs out here
        });
        t.frames(kSecond / 2);  // settle on skids and water
        return *controller;
    }

    hh::Object& part(const std::string& path) const { return *vehicle->find(path); }
    hh::RigidBody& body(const std::string& path) const { return *part(path).get<hh::RigidBody>(); }

    hh::test::TestEngine t;
    hh::Object* vehicle = nullptr;
    hh::game_script* controller = nullptr;
};

struct Flight {
    const char* kind;
    const char* part;  // the part the controller flies
    float climb;       // units per second, joystick up
    float fly;         // units per second, drive +1, towards -x
    const char* load;  // a part that hangs below and must come along, or nullptr
    float below;       // how far at least the load hangs below the flown part
};
void PrintTo(const Flight& f, std::ostream* os) { *os << f.kind; }

class Flying : public AirSeaYard, public testing::WithParamInterface<Flight> {};

TEST_P(Flying, ClimbsHoversAndFliesLeftWithWhatHangsBelow) {
    const Flight& f = GetParam();
    hh::game_script& g = drive(f.kind);
    hh::Object& craft = part(f.part);
    const hh::Vec2 parked = where(craft);
    hh::Object* load = f.load ? &part(f.load) : nullptr;
    const hh::Vec2 load_parked = load ? where(*load) : hh::Vec2{};

    g.joint1action(1);
    t.frames(kSecond);
    // A load hanging below pulls on the climb a little.
    EXPECT_NEAR(where(craft).y - parked.y, f.climb, 0.35f) << "joystick up climbs";

    g.joint1action(0);
    t.frames(kSecond / 2);
    const hh::Vec2 hover = where(craft);
    t.frames(kSecond);
    EXPECT_NEAR(where(craft).y, hover.y, 0.3f) << "hovers with the joystick at rest";
    EXPECT_NEAR(where(craft).x, hover.x, 0.05f);

    const hh::Vec2 cruise = where(craft), load0 = load ? where(*load) : hh::Vec2{};
    g.movevehicle(1);
    t.frames(kSecond);
    EXPECT_NEAR(where(craft).x - cruise.x, -f.fly, 0.3f) << "drive +1 flies left";
    EXPECT_NEAR(where(craft).y, cruise.y, 0.3f) << "at the same height";
    EXPECT_LT(std::abs(body(f.part).rotation()), 1.0f) << "level";
    if (load) {
        EXPECT_GT(where(craft).y - where(*load).y, f.below) << f.load << " hangs below";
        EXPECT_GT(where(*load).y, load_parked.y + 0.5f) << f.load << " is off the ground";
        EXPECT_LT(where(*load).x - load0.x, -0.6f * f.fly) << f.load << " comes along";
    }

    g.movevehicle(0);
    t.frames(kSecond / 4);
    const float stopped = where(craft).x;
    t.frames(kSecond);
    EXPECT_NEAR(where(craft).x, stopped, 0.05f) << "stops where the drive is released";
}

INSTANTIATE_TEST_SUITE_P(Helicopters, Flying,
                         testing::Values(Flight{"Police Helicopter", "body", 4, 7, nullptr, 0},
                                         Flight{"Cargo Helicopter Car", "body", 3, 5.5f, "car_body", 1.5f},
                                         Flight{"Water Helicopter", "body1", 2.5f, 4, "body", 0.4f}),
                         [](const testing::TestParamInfo<Flight>& i) { return hh::test::param_name(i.param.kind); });

// Without a load to lift, a helicopter moves at exactly its commanded speed: over seconds
// of hovering it keeps its height, and climbing it gains its climb rate every second.
TEST_F(AirSeaYard, AHelicopterHoldsItsHeightAndClimbsAtItsCommandedSpeed) {
    hh::game_script& g = drive("Police Helicopter");
    hh::Object& craft = part("body");
    g.joint1action(1);
    t.frames(kSecond / 2);  // off its skids
    const float climbing = where(craft).y;
    t.frames(2 * kSecond);
    EXPECT_NEAR(where(craft).y - climbing, 2 * 4.0f, 0.01f) << "climbs at 4 units a second";

    g.joint1action(0);
    t.frames(kSecond / 4);
    const hh::Vec2 hover = where(craft);
    t.frames(4 * kSecond);
    EXPECT_NEAR(where(craft).y, hover.y, 0.01f) << "keeps its height";
    EXPECT_NEAR(where(craft).x, hover.x, 0.01f) << "keeps its place";
}

struct Voyage {
    const char* kind;
    float speed;  // units per second, drive +1, towards -x
};
void PrintTo(const Voyage& v, std::ostream* os) { *os << v.kind; }

class Sailing : public AirSeaYard, public testing::WithParamInterface<Voyage> {};

TEST_P(Sailing, SailsLeftOnItsWaterAndStops) {
    const Voyage& v = GetParam();
    hh::game_script& g = drive(v.kind);
    hh::Object& hull = part("body1");
    const hh::Vec2 moored = where(hull);

    t.frames(kSecond);
    EXPECT_NEAR(where(hull).x, moored.x, 0.05f) << "a moored ship stays";
    EXPECT_NEAR(where(hull).y, moored.y, 0.05f) << "pressed onto its water, never through it";

    g.movevehicle(1);
    t.frames(kSecond);
    EXPECT_NEAR(where(hull).x - moored.x, -v.speed, 0.1f * v.speed) << "drive +1 sails left";
    EXPECT_NEAR(where(hull).y, moored.y, 0.1f) << "on the water";
    EXPECT_LT(std::abs(body("body1").rotation()), 2.0f) << "on an even keel";

    g.movevehicle(0);
    t.frames(kSecond / 4);
    const float stopped = where(hull).x;
    t.frames(kSecond);
    EXPECT_NEAR(where(hull).x, stopped, 0.05f) << "stops where the drive is released";
    EXPECT_NEAR(where(hull).y, moored.y, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Ships, Sailing,
                         testing::Values(Voyage{"Container Ship", 3}, Voyage{"Barge Boat", 30}),
                         [](const testing::TestParamInfo<Voyage>& i) { return hh::test::param_name(i.param.kind); });

// The barge starts and stops at once at 30 units a second: the push knees and the headlog
// must keep its deck load aboard both ways.
TEST_F(AirSeaYard, BargeKeepsItsDeckLoadAboardThroughStartAndStop) {
    hh::game_script& g = drive("Barge Boat");
    hh::Object* crate = t.scene().find("Crate");
    ASSERT_NE(crate, nullptr);
    hh::Object& hull = part("body1");
    auto aboard = [&](const char* when) {
        const hh::Vec2 d = where(*crate) - where(hull);
        EXPECT_GT(d.x, -5.7f) << when << ": behind the headlog";
        EXPECT_LT(d.x, 2.0f) << when << ": before the push knees";
        EXPECT_GT(d.y, 0.6f) << when << ": on the deck";
        EXPECT_LT(d.y, 1.6f) << when << ": not thrown up";
    };
    aboard("moored");
    g.movevehicle(1);
    t.frames(kSecond);
    aboard("under way");
    g.movevehicle(0);
    t.frames(2 * kSecond);
    aboard("stopped");
}

class WaterCannon : public AirSeaYard {
protected:
    // Hovering clear of the ground, so the cannon can turn through its whole range.
    hh::game_script& airborne() {
        hh::game_script& g = drive("Water Helicopter");
        g.joint1action(1);
        t.frames(kSecond);
        g.joint1action(0);
        t.frames(kSecond / 4);
        return g;
    }
    float aim() const { return body("body").rotation() - body("body1").rotation(); }
    // Where the nozzle is, seen from the cannon's hinge.
    hh::Vec2 muzzle() const {
        return where(part("body/water")) - where(part("body"));
    }
};

TEST_F(WaterCannon, JointThreeRaisesAndLowersTheAimWithinItsLimitsAndHolds) {
    hh::game_script& g = airborne();
    EXPECT_NEAR(aim(), 0, 2) << "parked level";
    EXPECT_LT(muzzle().x, 0) << "the muzzle points forward, to -x";

    g.joint3action(1);
    t.frames(kSecond / 2);
    EXPECT_LT(aim(), -5) << "up (+1) turns the cannon clockwise";
    EXPECT_GT(muzzle().y, 0.1f) << "the muzzle rises";
    t.frames(3 * kSecond);
    EXPECT_NEAR(aim(), -40, 3) << "up to its upper aim";

    g.joint3action(0);
    const float held = aim();
    t.frames(kSecond);
    EXPECT_NEAR(aim(), held, 1) << "holds";

    g.joint3action(-1);
    t.frames(6 * kSecond);
    EXPECT_NEAR(aim(), 60, 3) << "down to its lowest aim";
    EXPECT_LT(muzzle().y, -0.5f) << "the muzzle points down";
    g.joint3action(0);
    t.frames(kSecond);
    EXPECT_NEAR(aim(), 60, 3) << "holds at the limit";
}

TEST_F(WaterCannon, HookButtonSpraysAlongTheAim) {
    hh::game_script& g = airborne();
    g.joint3action(-1);
    t.frames(2 * kSecond);  // aim about 40 degrees down
    g.joint3action(0);
    auto* spray = part("body/water").get<hh::ParticleEmitter>();
    ASSERT_NE(spray, nullptr);
    t.frames(2);
    EXPECT_EQ(spray->rate, 0) << "no spray before the button";

    g.jointhookaction();
    t.frames(kSecond / 2);
    EXPECT_GT(spray->rate, 0);
    ASSERT_FALSE(spray->particles().empty());
    for (const auto& p : spray->particles()) {
        EXPECT_LT(p.velocity.x, 0) << "forward";
        EXPECT_LT(p.velocity.y, 0) << "and down, as aimed";
    }
    std::vector<hh::Object*> drops;
    for (const auto& c : part("body/water").children())
        if (c->name() == "water_drop(Clone)") drops.push_back(c.get());
    ASSERT_FALSE(drops.empty()) << "the cannon throws drops";
    for (auto* d : drops) {
        const hh::Vec2 v = d->get<hh::RigidBody>()->velocity();
        EXPECT_LT(v.x, 0);
        EXPECT_LT(v.y, 0);
    }

    g.jointhookaction();
    t.frames(2);
    EXPECT_EQ(spray->rate, 0) << "the button switches it off";
}

}  // namespace
