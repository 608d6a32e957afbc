// The vehicle yard holds every kind in catalogue order; its recorded input script switches
// through them all and works every control each one shows. Replayed here in-process, frame
// by frame, while the test watches the current vehicle: each command a control gives must
// move its part the way the catalogue row says (drive, hinges, sliders, cables, climb), each
// hook must take a load, lift it and let it go, both water vehicles must put out a fire and
// the cement truck must fill its pit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/automation.h"
#include "engine/ui/input_script.h"
#include "controller/game_script.h"
#include "controller/vehicle_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "level/hook_script.h"
#include "props/cement_mixer_script.h"
#include "props/concrete_pit_stopper.h"
#include "props/linerendererclass.h"
#include "props/watercannon_script.h"
#include "support/test_engine.h"

namespace {

using hh::JointType;
using hh::MotionClass;
using hh::Object;
using hh::Vec2;

constexpr double kFrame = 1.0 / 60.0;

float sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

// What one kind did while it was the current vehicle.
struct KindRecord {
    bool visited = false;
    // Drive: distance covered towards -x while the command was +1, and towards +x at -1.
    float went_left = 0, went_right = 0;
    // Per joint: progress in the commanded sense while commanded +1 and while -1 (degrees,
    // units of travel or of cable), and the motor speeds the controls set.
    std::array<float, 3> plus{}, minus{};
    std::array<std::set<float>, 3> speeds;
    // Hooks: loads taken, the highest a held load was lifted, loads still held at the end.
    int takes = 0;
    float lifted = 0;
    bool held_at_end = false;
    int jointcount_at_start = 0, jointcount_peak = 0, jointcount_at_end = 0;
    // How far the vehicle's reference part tilted at worst: it must stay on its wheels.
    float tilt = 0;
    // Water and concrete.
    bool sprayed = false, drops_seen = false, poured = false;
    int firecount_at_start = 0, firecount_at_end = 0;
};

// The numbers one frame's watching needs, read before and after the frame.
struct Reading {
    Vec2 reference{};
    float tilt = 0;  // the reference part's rotation, degrees from upright
    std::array<float, 3> coordinate{};
    std::array<float, 3> command{};  // the control's command (+1, -1, 0) each joint follows
    std::array<float, 3> motion{};   // the sense the joint's coordinate should move in for it
    std::array<std::optional<float>, 3> speed;  // the motor speed of a hinge or slider joint
    float drive = 0;                 // the sense of the drive command
};

class VehicleYard : public testing::Test {
protected:
    void SetUp() override {
        auto config = hh::test::shipped_assets_config("vehicle_yard");
        config.screen_width = 1280;
        config.screen_height = 720;
        engine_ = std::make_unique<hh::Engine>(config);
        hh::register_game_scripts(engine_->registry());
        engine_->scenes().on_error = [this](const hh::ContentError& e) { errors_.push_back(e.what()); };
        ASSERT_TRUE(engine_->scenes().load_now("Vehicle_Yard")) << engine_->scenes().last_error();
    }

    hh::game_script& controller() const { return *hh::find_game_script(); }

    // The part whose position stands for the vehicle: the flying or floating part, else the
    // part carrying the wheels, else the first part with a body.
    static Object* reference_part(Object& root, const hh::VehicleKind& kind) {
        if (!kind.drive.part.empty()) return root.find(kind.drive.part);
        std::vector<hh::WheelJoint*> wheels;
        root.get_all_in_children(wheels, true);
        if (!wheels.empty()) return &wheels.front()->object();
        for (const auto& c : root.children())
            if (c->get<hh::RigidBody>()) return c.get();
        return &root;
    }

    static Vec2 position(const Object& o) {
        auto p = o.transform().position();
        return {p.x, p.y};
    }

    // The catalogue's sense for +1 of joint `n` maps each control's raw state to +1/-1/0.
    Reading read(Object& root, const hh::VehicleKind& kind) const {
        Reading r;
        const Object& ref = *reference_part(root, kind);
        r.reference = position(ref);
        r.tilt = std::abs(std::remainder(ref.transform().rotation(), 360.0f));
        if (kind.drive.motion == MotionClass::wheeled) {
            std::vector<hh::WheelJoint*> wheels;
            root.get_all_in_children(wheels, true);
            if (!wheels.empty()) r.drive = sign(wheels.front()->motor_speed());
        } else {
            r.drive = sign(controller().tempdirection1);
        }
        for (int n = 1; n <= 3; ++n) {
            const hh::JointRow& row = kind.joint(n);
            Object* part = row.part.empty() ? nullptr : root.find(row.part);
            float& coord = r.coordinate[n - 1];
            float& cmd = r.command[n - 1];
            float& mot = r.motion[n - 1];
            switch (row.type) {
                case JointType::hinge:
                    if (auto* j = part ? part->get<hh::HingeJoint>() : nullptr) {
                        coord = j->angle();
                        r.speed[n - 1] = j->motor_speed();
                        mot = sign(j->motor_speed());
                        cmd = mot * sign(row.speed_for(1, false));
                    }
                    break;
                case JointType::slider:
                    if (auto* j = part ? part->get<hh::SliderJoint>() : nullptr) {
                        coord = j->translation();
                        r.speed[n - 1] = j->motor_speed();
                        mot = sign(j->motor_speed());
                        cmd = mot * sign(row.speed_for(1, false));
                    }
                    break;
                case JointType::cable:
                    if (part) {
                        // Reeling in (+1) shortens the rope: progress is the length taken in.
                        if (auto* rope = part->get<hh::DistanceJoint>()) coord = -rope->distance();
                        if (auto* reel = part->get<hh::linerendererclass>()) mot = cmd = static_cast<float>(reel->localdirection);
                    }
                    break;
                case JointType::climb:
                    coord = position(*root.find(kind.drive.part)).y;
                    mot = cmd = -sign(controller().tempdirection2);  // joystick up stores -1
                    break;
                case JointType::none: break;
            }
        }
        return r;
    }

    // Hooks: a rising edge of `connection` is a take; while held, how high the load went.
    void watch_hooks(Object& root, const hh::VehicleKind& kind, KindRecord& rec) {
        if (kind.hook.action != hh::HookAction::hook) return;
        bool any_held = false;
        for (std::string_view p : kind.hook.parts) {
            Object* o = root.find(p);
            auto* hook = o ? o->get<hh::hook_script>() : nullptr;
            if (!hook) continue;
            auto& was = connected_[o];
            auto* pin = o->get<hh::HingeJoint>();
            Object* load = pin && pin->connected_body() ? &pin->connected_body()->object() : nullptr;
            if (hook->connection && !was.held) {
                ++rec.takes;
                was.y_at_take = load ? position(*load).y : 0;
            }
            if (hook->connection && load) rec.lifted = std::max(rec.lifted, position(*load).y - was.y_at_take);
            was.held = hook->connection;
            any_held = any_held || hook->connection;
        }
        rec.held_at_end = any_held;
    }

    void watch_fluids(Object& root, const hh::VehicleKind& kind, KindRecord& rec) const {
        if (kind.hook.action == hh::HookAction::water_cannon) {
            Object* water = root.find(kind.hook.parts.front());
            if (auto* cannon = water ? water->get<hh::watercannon_script>() : nullptr)
                rec.sprayed = rec.sprayed || cannon->emmission;
            rec.drops_seen = rec.drops_seen || engine_->scene().find("water_drop(Clone)") != nullptr;
        }
        if (kind.hook.action == hh::HookAction::pour) {
            Object* chute = root.find(kind.hook.parts.front());
            if (auto* mixer = chute ? chute->get<hh::cement_mixer_script>() : nullptr)
                rec.poured = rec.poured || mixer->pour;
        }
    }

    // Replays the yard's solution, watching whichever vehicle is current.
    void replay() {
        const auto script = hh::load_input_script(std::string(HH_ASSETS_DIR "/solutions/Vehicle_Yard.txt"));
        ASSERT_FALSE(script.commands.empty());
        const double end = script.commands.back().at + 1.0;
        hh::ScriptPlayer player = hh::app::make_player(script);
        bool commands_ok = true;
        int last_index = -1;
        for (long long f = 0; f * kFrame < end; ++f) {
            commands_ok = player.play_due(*engine_, f * kFrame) && commands_ok;
            auto& gs = controller();
            Object* root = gs.current_vehicle();
            ASSERT_NE(root, nullptr);
            const auto& kind = hh::vehicle_kind(root->name());
            KindRecord& rec = records_[root->name()];
            if (gs.vehicleindex != last_index) {
                if (!rec.visited) order_.push_back(root->name());
                rec.visited = true;
                rec.jointcount_at_start = rec.jointcount_peak = gs.jointcount;
                rec.firecount_at_start = gs.firecount;
                last_index = gs.vehicleindex;
            }
            const Reading before = read(*root, kind);
            engine_->frame(static_cast<float>(kFrame));
            ASSERT_EQ(hh::find_game_script(), &gs) << "the yard stays loaded";
            const Reading after = read(*root, kind);

            // Movement this frame counts for the command that was in force as it began.
            const Vec2 moved = after.reference - before.reference;
            if (before.drive > 0) rec.went_left += -moved.x;
            if (before.drive < 0) rec.went_right += moved.x;
            for (int i = 0; i < 3; ++i) {
                const float progress = (after.coordinate[i] - before.coordinate[i]) * before.motion[i];
                if (before.command[i] > 0) rec.plus[i] += progress;
                if (before.command[i] < 0) rec.minus[i] += progress;
                if (after.speed[i]) rec.speeds[i].insert(*after.speed[i]);
            }
            rec.tilt = std::max(rec.tilt, after.tilt);
            watch_hooks(*root, kind, rec);
            watch_fluids(*root, kind, rec);
            rec.jointcount_peak = std::max(rec.jointcount_peak, gs.jointcount);
            rec.jointcount_at_end = gs.jointcount;
            rec.firecount_at_end = gs.firecount;
        }
        EXPECT_TRUE(commands_ok) << "a command of the script failed (a hidden or missing control)";
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }

    struct HookState {
        bool held = false;
        float y_at_take = 0;
    };

    std::unique_ptr<hh::Engine> engine_;
    std::vector<std::string> errors_;
    std::map<std::string, KindRecord> records_;
    std::vector<std::string> order_;
    std::map<const Object*, HookState> connected_;
};

TEST_F(VehicleYard, HoldsEveryKindInCatalogueOrderAndALoadOfEveryHookableName) {
    const auto& vehicles = controller().vehicles;
    const auto& catalogue = hh::vehicle_catalogue();
    ASSERT_EQ(vehicles.size(), catalogue.size());
    for (size_t i = 0; i < catalogue.size(); ++i) {
        ASSERT_NE(vehicles[i], nullptr) << i;
        EXPECT_EQ(vehicles[i]->name(), catalogue[i].name) << i;
    }
    for (const char* name : {"Barrel", "Oil_Barrell", "car_body", "platform", "Radioactive_Barrell", "Crate",
                             "Explosive_Crate", "Medical_Crate", "Container", "Radioactive_Container", "Mobile Tower",
                             "mine", "Tug Boat Holder", "log", "heli_rock", "Flyover", "Pipe"}) {
        ASSERT_TRUE(hh::hook_script::hookable(name)) << name;
        const Object* load = engine_->scene().find(name);
        ASSERT_NE(load, nullptr) << "no " << name << " in the yard";
        EXPECT_NE(load->get<hh::RigidBody>(), nullptr) << name;
    }
    EXPECT_EQ(controller().firecount, 2) << "the two fires";
    EXPECT_NE(engine_->scene().find("Concrete Pit"), nullptr);
    EXPECT_NE(engine_->scene().find("Rising Water"), nullptr);
}

TEST_F(VehicleYard, ReplayedSolutionWorksEveryControlOfEveryKind) {
    replay();
    if (HasFatalFailure()) return;

    std::vector<std::string> catalogue_order;
    for (const auto& k : hh::vehicle_catalogue()) catalogue_order.emplace_back(k.name);
    EXPECT_EQ(order_, catalogue_order) << "the switch button goes through the kinds in order";

    // Thresholds per joint type: how far one command must have carried its part.
    auto least = [](JointType t) {
        switch (t) {
            case JointType::hinge: return 4.0f;   // degrees
            case JointType::slider: return 0.3f;  // units of travel
            case JointType::cable: return 0.5f;   // units of cable
            case JointType::climb: return 0.8f;   // units of height
            case JointType::none: break;
        }
        return 0.0f;
    };

    for (const auto& kind : hh::vehicle_catalogue()) {
        SCOPED_TRACE(std::string(kind.name));
        const KindRecord& rec = records_[std::string(kind.name)];
        EXPECT_TRUE(rec.visited);
        if (!rec.visited) continue;

        // Drive: kinds whose panel shows the drive buttons and that can move go both ways.
        Object* root = engine_->scene().find(kind.name);
        ASSERT_NE(root, nullptr);
        std::vector<hh::WheelJoint*> wheels;
        root->get_all_in_children(wheels, true);
        const bool can_drive = kind.controls.drive_buttons &&
                               (kind.drive.motion != MotionClass::wheeled || !wheels.empty());
        if (can_drive) {
            EXPECT_GT(rec.went_left, 1.0f) << "drive +1 takes it left";
            EXPECT_GT(rec.went_right, 1.0f) << "drive -1 takes it right";
        } else {
            EXPECT_NEAR(rec.went_left + rec.went_right, 0, 0.2f) << "it does not drive";
        }

        EXPECT_LT(rec.tilt, 25.0f) << "it stays on its wheels (or keel) whatever the controls do";

        for (int n = 1; n <= 3; ++n) {
            const hh::JointRow& row = kind.joint(n);
            SCOPED_TRACE("joint " + std::to_string(n));
            if (row.type == JointType::none) continue;
            EXPECT_GT(rec.plus[n - 1], least(row.type)) << "+1 moves it the catalogue's way";
            EXPECT_GT(rec.minus[n - 1], least(row.type)) << "-1 moves it back";
            if (row.type == JointType::hinge || row.type == JointType::slider) {
                const std::set<float> want = {row.speed_for(-1, false), 0.0f, row.speed_for(1, false)};
                EXPECT_EQ(rec.speeds[n - 1], want) << "the controls set exactly the catalogue's speeds";
            }
        }

        switch (kind.hook.action) {
            case hh::HookAction::hook:
                EXPECT_GE(rec.takes, 1) << "a hook takes a load";
                EXPECT_GT(rec.lifted, 0.5f) << "and lifts it";
                EXPECT_FALSE(rec.held_at_end) << "and lets it go";
                EXPECT_GE(rec.jointcount_peak, rec.jointcount_at_start + 1) << "jointcount counts the held load";
                EXPECT_EQ(rec.jointcount_at_end, rec.jointcount_at_start);
                break;
            case hh::HookAction::water_cannon:
                EXPECT_TRUE(rec.sprayed);
                EXPECT_TRUE(rec.drops_seen);
                EXPECT_LE(rec.firecount_at_end, rec.firecount_at_start - 1) << "its water puts out a fire";
                break;
            case hh::HookAction::pour: EXPECT_TRUE(rec.poured); break;
            case hh::HookAction::none: break;
        }
    }

    // The pit the cement truck pours into is full, and every fire is out.
    Object* pit = engine_->scene().find("Concrete Pit");
    ASSERT_NE(pit, nullptr);
    std::vector<hh::concrete_pit_stopper*> stoppers;
    pit->get_all_in_children(stoppers, true);
    ASSERT_FALSE(stoppers.empty());
    EXPECT_TRUE(stoppers.front()->stop) << "the cement truck fills its pit";
    EXPECT_EQ(controller().firecount, 0);
}

}  // namespace
