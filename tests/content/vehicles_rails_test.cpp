// The rail yard's templates through the shared template suite, and what it cannot see: the
// locomotive running along the track (across the join of two sections) and staying on it,
// and each crane reaching a crate with its hook, taking it and lifting it on the reel.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/vehicle_template_test.h"
#include "controller/vehicle_catalogue.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigid_body.h"
#include "game/game_scripts.h"
#include "level/hook_script.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace {

using hh::test::Seen;

const hh::test::TemplateCase kRails[] = {
    {"Locomotive", "Yard_rails", {}},
    {"Gantry Crane Train", "Yard_rails", {Seen::none, Seen::runs_to_plus_x, Seen::hook_rises}},
    {"Telescopic Crane Train", "Yard_rails", {Seen::rises, Seen::extends, Seen::hook_rises}},
    {"Self Loading Crane", "Yard_rails", {Seen::rises, Seen::extends, Seen::hook_rises}},
};

INSTANTIATE_TEST_SUITE_P(Rails, VehicleTemplate, testing::ValuesIn(kRails), hh::test::template_case_name);

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSecond = 60;
constexpr float kRailTop = 0.35f;  // above the yard's ground, where the rails lie

class RailYard : public testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<hh::Engine>(hh::test::shipped_assets_config("rail_yard"));
        hh::register_game_scripts(engine_->registry());
        ASSERT_TRUE(engine_->scenes().load_now("Yard_rails")) << engine_->scenes().last_error();
        engine_->frame(kDt);
    }

    void run(int frames, const std::function<void()>& each = {}) {
        for (int i = 0; i < frames; ++i) {
            if (each) each();
            engine_->frame(kDt);
        }
    }

    hh::Object* vehicle(const char* kind) const { return engine_->scene().find(kind); }

    static hh::Vec2 pos(const hh::Object& o) {
        auto p = o.transform().position();
        return {p.x, p.y};
    }

    static std::vector<hh::WheelJoint*> wheels_of(hh::Object& root) {
        std::vector<hh::WheelJoint*> w;
        root.get_all_in_children(w, true);
        return w;
    }

    // The crate nearest to a point, among the yard's crates.
    hh::Object* crate_near(hh::Vec2 p) const {
        hh::Object* best = nullptr;
        float best_d = 1e9f;
        for (const auto& r : engine_->scene().roots()) {
            if (r->name() != "Crate") continue;
            hh::Vec2 d = pos(*r) - p;
            float dist = std::hypot(d.x, d.y);
            if (dist < best_d) best_d = dist, best = r.get();
        }
        return best;
    }

    std::unique_ptr<hh::Engine> engine_;
};

TEST_F(RailYard, LocomotiveRunsAlongTheTrackAndStaysOnIt) {
    hh::Object* loco = vehicle("Locomotive");
    ASSERT_NE(loco, nullptr);
    hh::Object* body = loco->find("body");
    ASSERT_NE(body, nullptr);
    auto wheels = wheels_of(*loco);
    ASSERT_FALSE(wheels.empty());
    const float factor = hh::vehicle_kind("Locomotive").drive.wheel_factor;
    run(kSecond / 2);
    const hh::Vec2 start = pos(*body);

    // Each way for three seconds; right (-1) runs over the join into the next section.
    for (float direction : {-1.0f, 1.0f}) {
        SCOPED_TRACE(direction);
        const float x0 = pos(*body).x;
        for (auto* w : wheels) w->set_motor_speed(direction * factor);
        float lowest = 1e9f, highest = -1e9f, tilt = 0;
        run(3 * kSecond, [&] {
            lowest = std::min(lowest, pos(*body).y);
            highest = std::max(highest, pos(*body).y);
            tilt = std::max(tilt, std::abs(body->get<hh::RigidBody>()->rotation()));
        });
        // Drive +1 goes left, at several units a second.
        EXPECT_GT((x0 - pos(*body).x) * direction, 6.0f);
        EXPECT_LT(highest - lowest, 0.1f) << "the body bounces or leaves the rail";
        EXPECT_LT(tilt, 2.0f);
        for (auto* w : wheels) {
            auto& wheel = w->connected_body()->object();
            const float radius = wheel.get<hh::CircleCollider>()->radius();
            EXPECT_NEAR(pos(wheel).y - radius, kRailTop, 0.05f) << wheel.name() << " is off the rail";
        }
        for (auto* w : wheels) w->set_motor_speed(0);
        run(kSecond);
        const float stopped = pos(*body).x;
        run(kSecond);
        EXPECT_NEAR(pos(*body).x, stopped, 0.05f) << "the motors hold it at 0";
    }
    EXPECT_NEAR(pos(*body).y, start.y, 0.05f);
}

// A crane's reach: the joint commands that bring its hook over the crate, then the cable paid
// out until the hook rests on it.
struct HookCase {
    const char* kind;
    int reach_joint;      // 0: the hook hangs over its crate as built
    float reach_seconds;  // of +1 on that joint
};

void PrintTo(const HookCase& c, std::ostream* os) { *os << c.kind; }

class CraneHook : public RailYard, public testing::WithParamInterface<HookCase> {};

TEST_P(CraneHook, ReachesTakesAndLiftsACrate) {
    const HookCase& c = GetParam();
    hh::Object* root = vehicle(c.kind);
    ASSERT_NE(root, nullptr);
    const hh::VehicleKind& kind = hh::vehicle_kind(c.kind);
    std::vector<hh::hook_script*> hooks;
    for (auto p : kind.hook.parts) {
        hh::Object* h = root->find(p);
        ASSERT_NE(h, nullptr) << p;
        hooks.push_back(h->get<hh::hook_script>());
        ASSERT_NE(hooks.back(), nullptr) << p;
    }
    auto* rope = root->find(kind.cable)->get<hh::DistanceJoint>();
    ASSERT_NE(rope, nullptr);
    run(kSecond / 2);

    if (c.reach_joint != 0) {
        const hh::JointRow& row = kind.joint(c.reach_joint);
        hh::Object* o = root->find(row.part);
        auto set = [&](float direction) {
            if (row.type == hh::JointType::slider) o->get<hh::SliderJoint>()->set_motor_speed(row.speed_for(direction, false));
            if (row.type == hh::JointType::hinge) o->get<hh::HingeJoint>()->set_motor_speed(row.speed_for(direction, false));
        };
        set(1);
        run(static_cast<int>(c.reach_seconds * kSecond));
        set(0);
        run(kSecond / 2);
    }

    auto touching = [&] {
        for (auto* h : hooks)
            if (h->colliding) return true;
        return false;
    };
    hh::Object& first_hook = hooks.front()->object();
    hh::Object* crate = crate_near(pos(first_hook));
    ASSERT_NE(crate, nullptr);
    EXPECT_FALSE(touching()) << "the hook starts clear of the crate";

    // Pay out as the reel does, 0.03 a frame, until the hook rests on the crate.
    for (int i = 0; i < 6 * kSecond && !touching(); ++i) run(1, [&] { rope->set_distance(rope->distance() + 0.03f); });
    run(kSecond / 4);
    ASSERT_TRUE(touching()) << "the hook never reached the crate; cable " << rope->distance() << ", hook at "
                            << pos(first_hook).x << ", " << pos(first_hook).y << ", crate at " << pos(*crate).x << ", "
                            << pos(*crate).y;

    // As the hook button does: each hook toggles by its own state, so every touching hook takes
    // its crate and a free one stays free.
    for (auto* h : hooks) {
        const bool was_touching = h->colliding;
        h->jointaction();
        EXPECT_EQ(h->connection, was_touching) << h->object().name();
    }
    ASSERT_TRUE(hooks.front()->connection || hooks.back()->connection);

    const float y0 = pos(*crate).y;
    run(2 * kSecond, [&] {
        if (rope->distance() > 1) rope->set_distance(rope->distance() - 0.03f);
    });
    EXPECT_GT(pos(*crate).y - y0, 0.8f) << "the crate comes up on the reel";
    EXPECT_LE(rope->current_length(), rope->distance() + 0.1f) << "the cable holds the crate's weight";

    // And lets it go again.
    for (auto* h : hooks)
        if (h->connection) h->jointaction();
    run(kSecond);
    EXPECT_LT(pos(*crate).y, y0 + 0.3f) << "the released crate falls back";
}

const HookCase kHooks[] = {
    {"Gantry Crane Train", 0, 0},
    {"Telescopic Crane Train", 0, 0},
    // The loader's hook reaches past the cab with the boom fully out.
    {"Self Loading Crane", 2, 2.0f},
};

INSTANTIATE_TEST_SUITE_P(Rails, CraneHook, testing::ValuesIn(kHooks),
                         [](const testing::TestParamInfo<HookCase>& i) { return hh::test::param_name(i.param.kind); });

}  // namespace
