// The works vehicles through the shared template suite, and what it cannot see: the fire
// engine's water leaves forward and climbs with its boom, the mixer's concrete falls from
// the chute, and the forklift lifts a full crate and holds it. The vehicles stand on flat
// ground, current in a level, and are worked by the level controller's joint and hook
// actions, as the controls work them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "content/vehicle_template_test.h"
#include "engine/render/particle_emitter.h"
#include "props/cement_mixer_script.h"
#include "props/watercannon_script.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace {

using hh::test::Seen;

// All four face left. The dozer's push arms and its blade's curl both lift the part they
// turn; the forklift's carriage climbs; the fire engine's hinge sits on the truck and turns
// the boom it carries, whose front end (the nozzle) comes up.
const hh::test::TemplateCase kWorks[] = {
    {"Bulldozer", "Yard_works", {Seen::rises, Seen::none, Seen::rises}},
    {"Forklift", "Yard_works", {Seen::rises, Seen::none, Seen::none}},
    {"Firetruck", "Yard_works", {Seen::mount_rises, Seen::none, Seen::none}},
    {"Cement Truck", "Yard_works", {}},
};

INSTANTIATE_TEST_SUITE_P(Works, VehicleTemplate, testing::ValuesIn(kWorks), hh::test::template_case_name);

}  // namespace

namespace hh::test {
namespace {

constexpr int kSecond = 60;

class WorksVehicle : public LevelTest {
public:
    // The kind's template current in a level, standing at the origin on flat ground (a slab,
    // which particles can hit), or at the foot of a slope of 1 in 7 that rises towards -x,
    // the way it drives.
    Object& stand(const std::string& kind, bool slope = false) {
        Object& ground = object("Ground", nullptr, {0, slope ? 0.0f : -0.5f});
        ground.set_layer("Ground");
        if (slope) {
            ground.add<EdgeCollider>([](EdgeCollider& e) {
                e.set_points({{-66, 60.0f / 7}, {-6, 0}, {60, 0}});
                e.set_friction(0.9f);
            });
        } else {
            body(ground, BodyKind::static_body);
            box(ground, {80, 1}).set_friction(0.9f);
        }
        Object& v = template_vehicle(kind, {0, 0.02f, 0});
        play({&v});
        frames(kSecond / 2);  // settle on the springs
        return v;
    }
    static Vec2 at(const Object& o) { return o.transform().position().xy(); }
};

// Launch direction of what the spray has just emitted, as rise over forward run: the
// youngest particles have hardly felt gravity yet.
float spray_slope(const ParticleEmitter& e) {
    float rise = 0, run = 0;
    for (const auto& p : e.particles()) {
        if (p.age > 0.05f) continue;
        rise += p.velocity.y;
        run += -p.velocity.x;
    }
    return run > 0 ? rise / run : -1e9f;
}

std::vector<RigidBody*> drops_under(Object& cannon) {
    std::vector<RigidBody*> out;
    for (const auto& c : cannon.children())
        if (c->name() == "water_drop(Clone)")
            if (auto* b = c->get<RigidBody>()) out.push_back(b);
    return out;
}

TEST_F(WorksVehicle, FiretruckSpraysForwardAndJoystickUpRaisesTheAim) {
    Object& truck = stand("Firetruck");
    Object& water = *truck.find("body/water");
    auto* cannon = water.get<watercannon_script>();
    auto* spray = water.get<ParticleEmitter>();
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(spray, nullptr);
    const Vec2 cab = at(*truck.find("body1"));
    EXPECT_LT(at(water).x, cab.x) << "the nozzle sits ahead of the truck's centre, forward";

    controller().jointhookaction();
    ASSERT_TRUE(cannon->emmission);
    frames(kSecond / 2);
    ASSERT_GT(spray->particle_count(), 100u);
    for (const auto& p : spray->particles()) {
        ASSERT_LT(p.velocity.x, -4) << "every spray particle flies forward";
        ASSERT_LT(p.position.x, at(water).x + 0.2f);
    }
    const float level_slope = spray_slope(*spray);
    EXPECT_NEAR(level_slope, 0, 0.15f) << "level boom, level spray";
    auto drops = drops_under(water);
    ASSERT_FALSE(drops.empty()) << "the cannon throws drops as well";
    for (auto* d : drops) EXPECT_LT(d->velocity().x, -5) << "drops fly forward";

    // Joystick up for a second, then rest: the boom climbs 20 degrees and stays there.
    const float nozzle_y = at(water).y;
    controller().joint1action(1);
    frames(kSecond);
    controller().joint1action(0);
    frames(kSecond / 2);
    EXPECT_GT(at(water).y, nozzle_y + 0.6f) << "the nozzle comes up";
    const float raised = spray_slope(*spray);
    EXPECT_NEAR(raised, std::tan(20 * 3.14159265f / 180), 0.12f) << "the spray leaves 20 degrees up";
    frames(kSecond / 10);  // fresh drops, thrown since the boom stopped
    bool steep_drop = false;
    for (auto* d : drops_under(water))
        if (d->velocity().x < -5 && d->velocity().y > 1.5f) steep_drop = true;
    EXPECT_TRUE(steep_drop) << "new drops leave along the raised boom";

    // Joystick down brings it back onto its stop, never below level.
    controller().joint1action(-1);
    frames(2 * kSecond);
    EXPECT_NEAR(spray_slope(*spray), 0, 0.12f);

    controller().jointhookaction();
    frames(1);
    EXPECT_EQ(spray->rate, 0);
}

TEST_F(WorksVehicle, CementTruckPoursDownFromItsChuteOntoTheGround) {
    Object& truck = stand("Cement Truck");
    Object& chute = *truck.find("cement");
    auto* mixer = chute.get<cement_mixer_script>();
    auto* concrete = chute.get<ParticleEmitter>();
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(concrete, nullptr);
    EXPECT_TRUE(concrete->collides) << "a pit's collider must see the concrete";
    frames(kSecond / 2);
    EXPECT_EQ(concrete->particle_count(), 0u) << "nothing pours before the button";

    controller().jointhookaction();
    ASSERT_TRUE(mixer->pour);
    frames(kSecond);
    const Vec2 lip = at(chute);
    EXPECT_GT(lip.x, at(*truck.find("body")).x + 2) << "the chute is at the back";
    ASSERT_GT(concrete->particle_count(), 50u);
    bool near_ground = false;
    for (const auto& p : concrete->particles()) {
        ASSERT_LT(p.position.y, lip.y + 0.1f) << "concrete only goes down from the lip";
        ASSERT_LT(std::abs(p.position.x - lip.x), 1.2f) << "it falls close behind the chute";
        if (p.position.y < 0.5f) near_ground = true;
    }
    EXPECT_TRUE(near_ground) << "the stream reaches the ground, past the truck's own parts";
    EXPECT_GT(concrete->collisions(), 0) << "and lands on it";

    controller().jointhookaction();
    frames(2 * kSecond);
    EXPECT_FALSE(mixer->pour);
    EXPECT_EQ(concrete->particle_count(), 0u) << "the stream stops";
}

TEST_F(WorksVehicle, ForkliftLiftsAFullCrateAndHoldsIt) {
    Object& lift = stand("Forklift");
    Object& forks = *lift.find("body");
    // A crate of mass 5 on the forks, the way the yard has it.
    Object* crate = scene().instantiate("Props/Crate", {-1.85f, 0.73f, 0}, 0);
    ASSERT_NE(crate, nullptr);
    crate->get<RigidBody>()->set_mass(5);
    frames(kSecond / 2);
    const float y0 = at(*crate).y;

    controller().joint1action(1);
    frames(3 * kSecond);
    controller().joint1action(0);
    frames(kSecond / 4);
    const float high = at(*crate).y;
    EXPECT_GT(high - y0, 2.0f) << "the crate goes up with the forks";
    EXPECT_NEAR(at(*crate).x, at(forks).x - 0.65f, 0.3f) << "and stays on them";
    EXPECT_LT(std::abs(lift.find("chassis")->get<RigidBody>()->rotation()), 3.0f) << "without tipping forward";
    frames(2 * kSecond);
    EXPECT_NEAR(at(*crate).y, high, 0.05f) << "held at rest";

    controller().joint1action(-1);
    frames(3 * kSecond);
    EXPECT_NEAR(at(*crate).y, y0, 0.1f) << "and set down again";
}

class WorksSlope : public WorksVehicle, public ::testing::WithParamInterface<const char*> {};

TEST_P(WorksSlope, ClimbsAGentleSlopeAndHoldsOnIt) {
    Object& v = stand(GetParam(), true);
    std::vector<WheelJoint*> wheels;
    v.get_all_in_children(wheels, true);
    ASSERT_FALSE(wheels.empty());
    Object& carrier = wheels.front()->object();
    controller().movevehicle(1);
    frames(8 * kSecond);
    EXPECT_LT(at(carrier).x, -10) << "well up the slope";
    EXPECT_GT(at(carrier).y, 4.0f / 7 + 0.5f) << "climbed, not slid";
    EXPECT_NEAR(carrier.get<RigidBody>()->rotation(), -8.13f, 5) << "lies along the slope, upright";

    controller().movevehicle(0);
    frames(kSecond);
    const Vec2 stopped = at(carrier);
    frames(2 * kSecond);
    EXPECT_LT(std::hypot(at(carrier).x - stopped.x, at(carrier).y - stopped.y), 0.1f) << "the motors hold it there";
}

INSTANTIATE_TEST_SUITE_P(Works, WorksSlope, testing::Values("Bulldozer", "Forklift", "Firetruck", "Cement Truck"),
                         [](const testing::TestParamInfo<const char*>& i) { return test::param_name(i.param); });

}  // namespace
}  // namespace hh::test
