// The shuttle drive keeps a shipped vehicle driving to and fro about where it started.
#include <gtest/gtest.h>

#include <algorithm>

#include "demo/shuttle_drive.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "support/level_fixture.h"

namespace hh::test {
namespace {

class ShuttleDrive : public LevelTest {};

TEST_F(ShuttleDrive, GoesOutItsDistanceTheWayOfTheDriveButtonAndBackPastItsStartWithoutDriftingAway) {
    Object& ground = object("ground", nullptr, {0, -0.5f});
    body(ground, BodyKind::static_body);
    box(ground, {200, 1});
    Object& car = template_vehicle("Car");
    car.add<demo::shuttle_drive>([](demo::shuttle_drive& s) {
        s.speed = 600;
        s.distance = 2;
    });
    play({&vehicle("Parked", {500, 0})});
    start();
    Object& part = at("Car/body");
    WheelJoint& wheel = *part.get<WheelJoint>();
    const float x0 = part.transform().position().x;
    float lowest = 0, highest = 0;
    int turns = 0;
    float last_speed = wheel.motor_speed();
    for (int i = 0; i < 900; ++i) {
        frames(1);
        const float moved = part.transform().position().x - x0;
        lowest = std::min(lowest, moved);
        highest = std::max(highest, moved);
        if (wheel.motor_speed() != last_speed) ++turns;
        last_speed = wheel.motor_speed();
    }
    EXPECT_LE(lowest, -2.0f) << "the drive button's +1 goes left";
    EXPECT_GT(highest, 0.0f) << "back past the start";
    EXPECT_GE(turns, 6);
    // Overshoots at each turn, but no run away from the start on either side.
    EXPECT_GT(lowest, -5.0f);
    EXPECT_LT(highest, 3.0f);
    EXPECT_EQ(std::abs(wheel.motor_speed()), 600.0f);
}

}  // namespace
}  // namespace hh::test
