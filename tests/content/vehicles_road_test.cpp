// The road-yard vehicle templates, loaded from the shipped assets through their viewing
// scene: they stand still, carry every part and joint their catalogue row names, their
// joints move the way the controls promise, and driving takes them to the left.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/param_name.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "level/vehicle_catalogue.h"
#include "support/test_engine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What joystick or button +1 must do to a hinged part in the world, for the facing each
// template is built with (all face left).
enum class Lift { rises, lowers };

struct RoadKind {
    const char* kind;
    const char* chassis;                        // the part the wheels or the drive move
    std::map<std::string, Lift> hinge_lift;     // by part name
    bool siren = false;
};

void PrintTo(const RoadKind& k, std::ostream* os) { *os << k.kind; }

const std::vector<RoadKind>& road_kinds() {
    static const std::vector<RoadKind> kinds = {
        {"Police Car", "body", {}, true},
        {"Car", "body", {}},
        // Joystick up tips the bed: its front end climbs.
        {"Tipper", "chassis", {{"body", Lift::rises}}},
        // Joystick up raises the boom; joystick right swings the stick out and the bucket
        // button +1 opens the bucket outwards, both lifting the part as it turns.
        {"Excavator", "chassis",
         {{"body", Lift::rises}, {"back_boom", Lift::rises}, {"front_boom", Lift::rises}}},
        {"Tug Boat", "body", {}},
    };
    return kinds;
}

class RoadVehicle : public testing::TestWithParam<RoadKind> {
protected:
    void SetUp() override { load(); }

    void load() {
        engine_.reset();
        engine_ = std::make_unique<hh::Engine>(hh::test::shipped_assets_config("vehicles_road"));
        hh::register_game_scripts(engine_->registry());
        errors_.clear();
        engine_->scenes().on_error = [this](const hh::ContentError& e) { errors_.push_back(e.what()); };
        ASSERT_TRUE(engine_->scenes().load_now("Yard_road")) << engine_->scenes().last_error();
        engine_->frame(kFrame);
        ASSERT_TRUE(errors_.empty()) << errors_.front();
        root_ = engine_->scene().find(GetParam().kind);
        ASSERT_NE(root_, nullptr) << GetParam().kind;
    }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine_->frame(kFrame);
    }

    const hh::VehicleKind& row() const { return hh::vehicle_kind(GetParam().kind); }
    hh::Object* part(std::string_view name) const { return root_->find(name); }
    hh::RigidBody* chassis() const {
        auto* p = part(GetParam().chassis);
        return p ? p->get<hh::RigidBody>() : nullptr;
    }

    std::vector<hh::RigidBody*> bodies() const {
        std::vector<hh::RigidBody*> out;
        root_->get_all_in_children(out);
        return out;
    }
    std::vector<hh::WheelJoint*> wheels() const {
        std::vector<hh::WheelJoint*> out;
        root_->get_all_in_children(out);
        return out;
    }

    std::unique_ptr<hh::Engine> engine_;
    std::vector<std::string> errors_;
    hh::Object* root_ = nullptr;
};

TEST_P(RoadVehicle, CarriesTheCatalogueParts) {
    const auto& kind = row();
    ASSERT_TRUE(kind.known()) << GetParam().kind << " has no catalogue row";
    EXPECT_EQ(root_->get<hh::RigidBody>(), nullptr) << "the root object carries no body";

    std::vector<std::string_view> names{GetParam().chassis};
    if (!kind.drive.part.empty()) names.push_back(kind.drive.part);
    for (const auto& j : kind.joints)
        if (!j.part.empty()) names.push_back(j.part);
    for (auto name : names) {
        auto* p = part(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->parent(), root_) << name << " is a direct child";
        EXPECT_NE(p->get<hh::RigidBody>(), nullptr) << name;
        EXPECT_EQ(p->layer(), "Vehicle") << name;
    }

    // Every moving part is a vehicle part; wheeled kinds have motorised wheels, the others none.
    for (auto* b : bodies()) EXPECT_EQ(b->object().layer(), "Vehicle") << b->object().name();
    if (kind.drive.motion == hh::MotionClass::wheeled) {
        EXPECT_GE(wheels().size(), 2u);
        for (auto* w : wheels()) {
            EXPECT_TRUE(w->use_motor());
            EXPECT_EQ(w->motor_speed(), 0.0f);
            EXPECT_NE(w->connected_body(), nullptr);
        }
    } else {
        EXPECT_TRUE(wheels().empty());
    }

    // The engine idles from the start on the root (EngineSound ramps its pitch and mutes it
    // unless the vehicle is current); a police vehicle also has its siren.
    auto* engine_sound = root_->get<hh::AudioSource>();
    ASSERT_NE(engine_sound, nullptr);
    EXPECT_EQ(engine_sound->clip().path, "Sounds/engine");
    EXPECT_TRUE(engine_sound->loop());
    EXPECT_TRUE(engine_sound->play_on_awake());
    std::vector<hh::AudioSource*> sounds;
    root_->get_all_in_children(sounds);
    bool siren = false;
    for (auto* s : sounds) siren = siren || s->clip().path == "Sounds/siren";
    EXPECT_EQ(siren, GetParam().siren);
    EXPECT_EQ(kind.siren, GetParam().siren);
}

TEST_P(RoadVehicle, StandsStillForTwoSeconds) {
    run(0.2f);  // settle onto the springs
    std::vector<std::pair<hh::RigidBody*, hh::Vec2>> start;
    for (auto* b : bodies()) start.emplace_back(b, b->position());
    ASSERT_FALSE(start.empty());
    run(2.0f);
    for (auto& [b, p] : start) {
        hh::Vec2 now = b->position();
        EXPECT_LT(std::hypot(now.x - p.x, now.y - p.y), 0.05f) << b->object().name();
    }
}

TEST_P(RoadVehicle, EachJointMovesAsItsControlSaysAndHolds) {
    const auto& kind = row();
    int driven = 0;
    for (int n = 1; n <= 3; ++n) {
        const auto& j = kind.joint(n);
        if (j.type == hh::JointType::none) continue;
        SCOPED_TRACE("joint " + std::to_string(n) + " on " + std::string(j.part));
        ASSERT_EQ(j.type, hh::JointType::hinge) << "only hinges in the road yard";
        load();
        run(0.3f);
        auto* p = part(j.part);
        ASSERT_NE(p, nullptr);
        auto* hinge = p->get<hh::HingeJoint>();
        ASSERT_NE(hinge, nullptr);
        ASSERT_TRUE(hinge->exists());
        ASSERT_NE(hinge->connected_body(), nullptr);
        EXPECT_TRUE(hinge->use_motor());
        EXPECT_TRUE(hinge->use_limits());
        auto* body = p->get<hh::RigidBody>();

        float speed = j.speed_for(+1, false);
        float angle0 = hinge->angle();
        float y0 = body->world_center_of_mass().y;
        hinge->set_motor_speed(speed);
        run(1.0f);
        float turned = hinge->angle() - angle0;
        EXPECT_GT(turned * speed, 0) << "turned " << turned << " at speed " << speed;
        EXPECT_GT(std::abs(turned), 0.5f * std::abs(speed)) << "the motor is too weak or a limit too close";
        float lifted = body->world_center_of_mass().y - y0;
        auto want = GetParam().hinge_lift.at(std::string(j.part));
        if (want == Lift::rises)
            EXPECT_GT(lifted, 0.02f);
        else
            EXPECT_LT(lifted, -0.02f);

        hinge->set_motor_speed(j.speed_for(0, false));
        run(0.1f);
        float held = hinge->angle();
        run(1.0f);
        EXPECT_NEAR(hinge->angle(), held, 0.5f) << "holds at speed 0";
        ++driven;
    }
    EXPECT_EQ(driven, static_cast<int>(GetParam().hinge_lift.size()));
}

TEST_P(RoadVehicle, DrivePlusOneMovesItLeft) {
    const auto& kind = row();
    run(0.2f);
    auto* body = chassis();
    ASSERT_NE(body, nullptr);
    float x0 = body->position().x;
    if (kind.drive.motion == hh::MotionClass::wheeled) {
        for (auto* w : wheels()) w->set_motor_speed(kind.drive.wheel_factor * 1);
        run(1.0f);
    } else {
        // The game sets the velocity every physics step; once a frame is as often here.
        auto* moved = part(kind.drive.part)->get<hh::RigidBody>();
        for (int i = 0; i < 60; ++i) {
            moved->set_velocity(kind.drive.velocity(1, 0));
            engine_->frame(kFrame);
        }
    }
    EXPECT_LT(body->position().x - x0, -1.0f);
    EXPECT_LT(std::abs(body->rotation()), 20.0f) << "stays upright";
}

INSTANTIATE_TEST_SUITE_P(Road, RoadVehicle, testing::ValuesIn(road_kinds()),
                         [](const testing::TestParamInfo<RoadKind>& info) { return hh::test::param_name(info.param.kind); });

}  // namespace
