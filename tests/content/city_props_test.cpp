// The city props (loads, checkpoint, placement marker, skip, road and backdrop) built from
// the shipped templates in small scenes on a piece of city road, run through engine frames:
// they build without content errors, loads rest on the road and go where the cranes take
// them, and each trigger reports what a level relies on it to report.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controller/vehicle_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/game_scripts.h"
#include "missions/checkpoint_script.h"
#include "missions/collision_script.h"
#include "missions/fill_detector.h"
#include "missions/marker_color.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace {

constexpr int kSecond = 60;

class CityProps : public testing::Test {
protected:
    CityProps() : t_(hh::test::shipped_assets_config("city_props")) { hh::register_game_scripts(t_.engine.registry()); }

    hh::Scene& scene() { return t_.scene(); }

    // A template instance as a scene file makes it: named as the template's root.
    hh::Object& place(const std::string& path, hh::Vec2 at) {
        hh::Object& o = hh::build_template(scene(), path, nullptr);
        o.transform().set_position({at.x, at.y, 0});
        return o;
    }
    // Road from x = -30 to 30, surface at y = 0.
    void lay_road() {
        for (float x : {-20.0f, 0.0f, 20.0f}) place("Props/City Road", {x, 0});
    }
    void run(int frames, const std::function<void()>& each = {}) {
        for (int i = 0; i < frames; ++i) {
            if (each) each();
            t_.frames(1);
        }
    }
    static hh::Vec2 pos(const hh::Object& o) {
        auto p = o.transform().position();
        return {p.x, p.y};
    }

    hh::test::TestEngine t_;
};

// --- every template ------------------------------------------------------------------------

struct TemplateCase {
    const char* path;
    const char* root_name;
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.path; }

const TemplateCase kTemplates[] = {
    {"Props/Crate", "Crate"},           {"Props/Barrel", "Barrel"},
    {"Props/Checkpoint", "Checkpoint"}, {"Props/Placement Marker", "Placement Marker"},
    {"Props/Skip", "Skip"},             {"Props/City Road", "City Road"},
    {"Props/City Backdrop", "City Backdrop"},
    {"Props/City/Collapsing Flyover", "Collapsing Flyover"},
    {"Props/City/Gas Tank", "Gas Tank"},
    {"Props/City/Rooftop Building", "Rooftop Building"},
};

class CityPropTemplate : public CityProps, public testing::WithParamInterface<TemplateCase> {};

TEST_P(CityPropTemplate, BuildsAndRunsWithItsArtFound) {
    const TemplateCase& c = GetParam();
    hh::Object* root = nullptr;
    try {
        root = &hh::build_template(scene(), c.path, nullptr);
    } catch (const hh::ContentError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(root->name(), c.root_name);
    run(3);

    std::vector<std::string> missing;
    int sprites = 0;
    scene().for_each([&](hh::Object& o) {
        for (auto* r : o.get_all<hh::SpriteRenderer>()) {
            ++sprites;
            if (r->sprite.empty() || !t_.engine.resources().find(r->sprite.path, {".svg"}))
                missing.push_back(o.name() + ": '" + r->sprite.path + "'");
        }
    });
    EXPECT_GT(sprites, 0) << "a prop with no art";
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

INSTANTIATE_TEST_SUITE_P(Content, CityPropTemplate, testing::ValuesIn(kTemplates),
                         [](const testing::TestParamInfo<TemplateCase>& i) {
                             return hh::test::param_name(i.param.root_name);
                         });

// --- loads ---------------------------------------------------------------------------------

struct LoadCase {
    const char* path;
    const char* name;  // what the hook looks for on the collider's object
    float half_height;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

const LoadCase kLoads[] = {{"Props/Crate", "Crate", 0.5f}, {"Props/Barrel", "Barrel", 0.5f}};

class CityLoad : public CityProps, public testing::WithParamInterface<LoadCase> {};

// The hook joins itself to the rigid body of the object whose collider it touches, and
// recognises the load by that object's name: collider, body and name must sit on one object.
TEST_P(CityLoad, IsHookableAndRestsOnTheRoad) {
    const LoadCase& c = GetParam();
    lay_road();
    hh::Object& load = place(c.path, {3, 3});
    EXPECT_EQ(load.name(), c.name);
    EXPECT_EQ(load.layer(), "Load");
    auto* body = load.get<hh::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->kind(), hh::BodyKind::dynamic_body);
    auto* collider = load.get<hh::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->is_trigger());
    const auto& layers = scene().physics().layers();
    for (const char* other : {"Hook", "Ground", "Vehicle", "Load", "Trigger"})
        EXPECT_TRUE(layers.collides("Load", other)) << other;

    run(2 * kSecond);
    EXPECT_NEAR(pos(load).y, c.half_height, 0.05f) << "stands on the road surface";
    EXPECT_NEAR(pos(load).x, 3, 0.05f);
    EXPECT_FALSE(body->is_awake()) << "comes to rest";
}

INSTANTIATE_TEST_SUITE_P(Content, CityLoad, testing::ValuesIn(kLoads),
                         [](const testing::TestParamInfo<LoadCase>& i) { return hh::test::param_name(i.param.name); });

// The two city cranes lift the load their level gives them: a load hung on the hook goes up
// when the crane's lifting control is worked, and the crane stays on its feet.
struct LiftCase {
    const char* crane;
    const char* load;
    const char* footing;  // the part that must stay upright
    int clear_frames;     // of work first, so that the hook hangs clear of the ground
    // Sets the lifting control for one frame: command +1 lifts, 0 holds.
    void (*work)(hh::Object& crane, const hh::VehicleKind& kind, float command);
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << c.crane << " lifts " << c.load; }

void raise_boom(hh::Object& crane, const hh::VehicleKind& kind, float command) {
    const hh::JointRow& row = kind.joint(1);
    crane.find(row.part)->get<hh::HingeJoint>()->set_motor_speed(row.speed_for(command, false));
}

void reel_in(hh::Object& crane, const hh::VehicleKind& kind, float command) {
    auto* rope = crane.find(kind.cable)->get<hh::DistanceJoint>();
    rope->set_distance(std::max(1.0f, rope->distance() - 0.03f * command));
}

const LiftCase kLifts[] = {
    {"Telescopic Crane", "Props/Barrel", "chassis", kSecond, raise_boom},
    {"Tower Crane", "Props/Crate", "tower", 0, reel_in},
};

class CityLift : public CityProps, public testing::WithParamInterface<LiftCase> {};

TEST_P(CityLift, CraneRaisesItsLoad) {
    const LiftCase& c = GetParam();
    lay_road();
    hh::Object& crane = place(std::string("Vehicles/") + c.crane, {0, 0.02f});
    const hh::VehicleKind& kind = hh::vehicle_kind(c.crane);
    ASSERT_TRUE(kind.known());
    ASSERT_EQ(kind.hook.parts.size(), 1u);
    hh::Object* hook = crane.find(kind.hook.parts[0]);
    ASSERT_NE(hook, nullptr);
    run(kSecond / 2);
    run(c.clear_frames, [&] { c.work(crane, kind, 1); });
    c.work(crane, kind, 0);

    // Hang the load under the hook the way the hook does: a free pivot at the touching point.
    const hh::Vec2 h = pos(*hook);
    hh::Object& load = place(c.load, {h.x, h.y - 0.85f});
    hook->add<hh::HingeJoint>([&](hh::HingeJoint& j) {
        j.set_connected_body(load.get<hh::RigidBody>());
        j.set_anchor({0, -0.35f});
        j.set_connected_anchor(hh::Vec2{0, 0.5f});
    });
    run(kSecond);
    const float y0 = pos(load).y;
    const hh::Object* footing = crane.find(c.footing);
    ASSERT_NE(footing, nullptr);

    run(2 * kSecond, [&] { c.work(crane, kind, 1); });
    EXPECT_GT(pos(load).y - y0, 0.8f) << c.load << " goes up";
    EXPECT_LT(std::fabs(std::remainder(footing->transform().rotation(), 360.0f)), 5.0f) << "the crane stays upright";
}

INSTANTIATE_TEST_SUITE_P(Content, CityLift, testing::ValuesIn(kLifts),
                         [](const testing::TestParamInfo<LiftCase>& i) { return hh::test::param_name(i.param.crane); });

// --- checkpoint ----------------------------------------------------------------------------

// A car rolling along the road drives through the gate (it is no wall) and its parts report
// to the checkpoint, which lets its target pass.
TEST_F(CityProps, CheckpointLetsItsCarDriveThroughAndPasses) {
    lay_road();
    hh::Object& car = place("Vehicles/Car", {-8, 0.02f});
    hh::Object& gate = place("Props/Checkpoint", {0, 0});
    auto* cp = gate.get<hh::checkpoint_script>();
    ASSERT_NE(cp, nullptr);
    cp->target = &car;
    hh::Object* body = car.find("body");
    ASSERT_NE(body, nullptr);
    run(kSecond / 2);
    ASSERT_TRUE(gate.active()) << "a plain checkpoint shows from the start";

    std::vector<hh::RigidBody*> parts;
    car.get_all_in_children(parts);
    // Pushed along, as its wheel motors would take it (standing, they brake).
    run(3 * kSecond, [&] {
        for (auto* p : parts) p->set_velocity({7, 0});
    });
    // A passed checkpoint removes itself (and with it the script, so ask the scene).
    EXPECT_EQ(scene().find("Checkpoint"), nullptr) << "the checkpoint was passed";
    EXPECT_GT(pos(*body).x, 3.0f) << "the car went on through the gate";
}

// --- placement marker ----------------------------------------------------------------------

struct MarkerCase {
    const char* what;
    const char* load;
    float dx;  // from the marker, where the load is dropped
    bool on_marker;
};
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.what; }

const MarkerCase kMarkerCases[] = {
    {"crate on the marker", "Props/Crate", 0.0f, true},
    {"crate a little off", "Props/Crate", 0.3f, true},
    {"crate beside it", "Props/Crate", 1.5f, false},
    {"barrel on it", "Props/Barrel", 0.0f, false},
};

class CityMarker : public CityProps, public testing::WithParamInterface<MarkerCase> {};

TEST_P(CityMarker, ReportsItsCrateAndTurnsGreen) {
    const MarkerCase& c = GetParam();
    lay_road();
    hh::Object& marker = place("Props/Placement Marker", {0, 0.5f});
    hh::Object* trigger = marker.find("trigger");
    ASSERT_NE(trigger, nullptr);
    auto* cs = trigger->get<hh::collision_script>();
    ASSERT_NE(cs, nullptr);
    EXPECT_EQ(cs->collisionobject, "Crate");
    run(2);
    const hh::Color start = hh::marker_color(marker);
    EXPECT_FLOAT_EQ(start.a, 0.5f) << "translucent";
    EXPECT_FLOAT_EQ(start.g, 1.0f);
    EXPECT_FLOAT_EQ(start.r, 1.0f) << "white while empty";

    place(c.load, {c.dx, 1.6f});
    run(2 * kSecond);
    EXPECT_EQ(cs->collisionstate, c.on_marker);
    const hh::Color now = hh::marker_color(marker);
    EXPECT_FLOAT_EQ(now.r, c.on_marker ? 0.0f : 1.0f) << "green with its crate on it, else white";
    EXPECT_FLOAT_EQ(now.a, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Content, CityMarker, testing::ValuesIn(kMarkerCases),
                         [](const testing::TestParamInfo<MarkerCase>& i) { return hh::test::param_name(i.param.what); });

// A car driving over the marker does not count as the crate, and is not stopped by it.
TEST_F(CityProps, MarkerIgnoresACarDrivingOverIt) {
    lay_road();
    hh::Object& marker = place("Props/Placement Marker", {0, 0.5f});
    hh::Object& car = place("Vehicles/Car", {-6, 0.02f});
    run(kSecond / 2);
    std::vector<hh::RigidBody*> parts;
    car.get_all_in_children(parts);
    bool seen = false;
    run(2 * kSecond, [&] {
        for (auto* p : parts) p->set_velocity({6, 0});
        seen = seen || marker.find("trigger")->get<hh::collision_script>()->collisionstate;
    });
    EXPECT_FALSE(seen);
    EXPECT_GT(pos(*car.find("body")).x, 2.0f);
}

// --- skip ----------------------------------------------------------------------------------

struct SkipCase {
    const char* what;
    float dx;      // from the skip's centre, where the barrel is dropped
    float height;  // of the drop
    bool filled;
};
void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.what; }

const SkipCase kSkipCases[] = {
    {"into the middle", 0.0f, 4.0f, true},
    {"onto a sloped end", -2.2f, 4.0f, true},
    {"outside the skip", 4.0f, 1.0f, false},
};

class CitySkip : public CityProps, public testing::WithParamInterface<SkipCase> {};

TEST_P(CitySkip, ZoneSeesABarrelDroppedIn) {
    const SkipCase& c = GetParam();
    lay_road();
    hh::Object& skip = place("Props/Skip", {0, 0});
    auto* fill = skip.find("zone")->get<hh::fill_detector>();
    ASSERT_NE(fill, nullptr);
    hh::Object& barrel = place("Props/Barrel", {c.dx, c.height});
    fill->objects = {&barrel};
    run(3 * kSecond);
    ASSERT_EQ(fill->collstate.size(), 1u);
    EXPECT_EQ(fill->collstate[0], c.filled);
    EXPECT_EQ(fill->targetacheived, c.filled);
    if (c.filled) {
        EXPECT_LT(std::fabs(pos(barrel).x), 2.0f) << "held between the walls";
        EXPECT_LT(pos(barrel).y, 1.5f) << "down on the floor";
        EXPECT_GT(pos(barrel).y, 0.3f) << "on the floor, not through it";
    }
}

INSTANTIATE_TEST_SUITE_P(Content, CitySkip, testing::ValuesIn(kSkipCases),
                         [](const testing::TestParamInfo<SkipCase>& i) { return hh::test::param_name(i.param.what); });

// Several barrels: the zone is filled only once all of its barrels are in, and a barrel lifted
// out withdraws it.
TEST_F(CityProps, SkipIsFilledOnlyWithEveryBarrelIn) {
    lay_road();
    hh::Object& skip = place("Props/Skip", {0, 0});
    auto* fill = skip.find("zone")->get<hh::fill_detector>();
    hh::Object& in1 = place("Props/Barrel", {-0.8f, 3});
    hh::Object& in2 = place("Props/Barrel", {0.8f, 3});
    hh::Object& out = place("Props/Barrel", {6, 0.5f});
    fill->objects = {&in1, &in2, &out};
    run(2 * kSecond);
    EXPECT_FALSE(fill->targetacheived);
    EXPECT_TRUE(fill->collstate[0] && fill->collstate[1]);

    out.transform().set_position({0, 3.5f, 0});
    run(2 * kSecond);
    EXPECT_TRUE(fill->targetacheived);

    in1.transform().set_position({-6, 0.5f, 0});
    run(kSecond);
    EXPECT_FALSE(fill->targetacheived);
}

// The collapsing flyover: a vehicle parked on its deck inside the trigger. Only the police car
// makes the span give way; it swings down to its stop, a slope with its tip on the street,
// and stays there.
struct FlyoverCase {
    const char* vehicle;
    bool collapses;
};
void PrintTo(const FlyoverCase& c, std::ostream* os) { *os << c.vehicle; }

const FlyoverCase kFlyoverCases[] = {{"Police Car", true}, {"Car", false}};

class CityFlyover : public CityProps, public testing::WithParamInterface<FlyoverCase> {};

TEST_P(CityFlyover, GivesWayUnderThePoliceCarAlone) {
    const FlyoverCase& c = GetParam();
    lay_road();
    hh::Object& flyover = place("Props/City/Collapsing Flyover", {0, 0});
    hh::Object& vehicle = place(std::string("Vehicles/") + c.vehicle, {3, 3.02f});
    vehicle.set_name(c.vehicle);
    auto* hinge = flyover.find("body")->get<hh::HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    const hh::Object& span = *flyover.find("span");
    run(4 * kSecond);

    // The corners of the span's underside, 10 long and 0.6 deep about its centre.
    const float a = span.transform().rotation() * 3.14159265f / 180;
    const hh::Vec2 mid = pos(span);
    const float tip_y = mid.y - 5 * std::sin(a) - 0.3f * std::cos(a);
    if (c.collapses) {
        EXPECT_NEAR(hinge->angle(), 14, 0.5f);
        EXPECT_NEAR(tip_y, 0, 0.15f) << "the tip rests on the street";
    } else {
        EXPECT_NEAR(hinge->angle(), 0, 0.5f);
        EXPECT_NEAR(mid.y, 2.7f, 0.05f) << "the span stands level with the deck";
    }
    EXPECT_GT(pos(*vehicle.find("body")).y, 3) << "the vehicle stays up on the deck";
}

INSTANTIATE_TEST_SUITE_P(Content, CityFlyover, testing::ValuesIn(kFlyoverCases),
                         [](const testing::TestParamInfo<FlyoverCase>& i) {
                             return hh::test::param_name(i.param.vehicle);
                         });

}  // namespace
