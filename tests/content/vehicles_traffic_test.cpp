// The road traffic templates through the shared template suite (none has a joint, so only
// parts, sounds, resting and driving are checked there), and each one climbing a gentle
// slope on its wheel motors and holding on it when the drive stops.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "content/vehicle_template_test.h"
#include "controller/vehicle_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace {

using hh::test::Seen;

const hh::test::TemplateCase kTraffic[] = {
    {"Ambulance", "Yard_traffic", {}},
    {"Bus", "Yard_traffic", {}},
    {"Pickup", "Yard_traffic", {}},
    {"Road Roller", "Yard_traffic", {}},
    {"Trailer", "Yard_traffic", {}},
    {"Container Truck", "Yard_traffic", {}},
};

INSTANTIATE_TEST_SUITE_P(Traffic, VehicleTemplate, testing::ValuesIn(kTraffic), hh::test::template_case_name);

// A flat stretch at x > 0 and a 1-in-7 slope rising to the left of it, with the vehicle's
// template standing on the flat just right of the foot of the slope.
class SlopeClimb : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        hh::register_game_scripts(t.engine.registry());
        hh::Object& ground = t.scene().create("Ground");
        ground.set_layer("Ground");
        ground.add<hh::EdgeCollider>([](hh::EdgeCollider& e) {
            e.set_points({{-60, 60.0f / 7}, {0, 0}, {60, 0}});
            e.set_friction(0.9f);
        });
        vehicle = t.scene().instantiate(std::string("Vehicles/") + GetParam(), {6, 0.02f, 0}, 0);
        ASSERT_NE(vehicle, nullptr);
        vehicle->set_name(GetParam());
        vehicle->get_all_in_children(wheels, true);
        ASSERT_FALSE(wheels.empty());
        for (const auto& c : vehicle->children())
            if (c->get<hh::RigidBody>()) parts.push_back(c.get());
        t.frames(30);
    }
    void drive(float direction) {
        for (auto* w : wheels) w->set_motor_speed(direction * hh::vehicle_kind(GetParam()).drive.wheel_factor);
    }
    hh::Vec2 centre() const {
        hh::Vec2 sum{0, 0};
        for (auto* p : parts) {
            auto q = p->transform().position();
            sum.x += q.x;
            sum.y += q.y;
        }
        return {sum.x / parts.size(), sum.y / parts.size()};
    }

    hh::test::TestEngine t{hh::test::shipped_assets_config("traffic_slope")};
    hh::Object* vehicle = nullptr;
    std::vector<hh::WheelJoint*> wheels;
    std::vector<hh::Object*> parts;
};

TEST_P(SlopeClimb, ClimbsAndHoldsOnTheSlope) {
    drive(1);
    t.frames(8 * 60);
    const hh::Vec2 up = centre();
    EXPECT_LT(up.x, -8.0f) << "well up the slope";
    EXPECT_GT(up.y, 8.0f / 7 + 0.5f) << "climbed, not slid";
    // What carries the wheels lies along the slope (its left end up: about -8 degrees).
    for (auto* w : wheels)
        EXPECT_LT(std::abs(std::remainder(w->object().transform().rotation() + 8.13f, 360.0f)), 10.0f)
            << w->object().name() << " lies along the slope";

    drive(0);
    t.frames(60);
    const hh::Vec2 stopped = centre();
    t.frames(2 * 60);
    const hh::Vec2 later = centre();
    EXPECT_LT(std::hypot(later.x - stopped.x, later.y - stopped.y), 0.15f) << "the motors hold it on the slope";
}

INSTANTIATE_TEST_SUITE_P(Traffic, SlopeClimb,
                         testing::Values("Ambulance", "Bus", "Pickup", "Road Roller", "Trailer", "Container Truck"),
                         [](const testing::TestParamInfo<const char*>& i) { return hh::test::param_name(i.param); });

}  // namespace
