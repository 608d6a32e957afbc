// The vehicle and scenery lamps in a level: two vehicles under the level controller,
// lamps mounted the way the vehicle templates mount them (on a part, or on the root), run by
// engine frames at 60 a second. The lamps are watched through their lit child only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "presentation/lights_stop.h"
#include "presentation/orange_blink.h"
#include "presentation/stopper_light.h"
#include "support/level_fixture.h"

namespace hh {
namespace {

constexpr int kFps = 60;

class VehicleLights : public test::LevelTest {
public:
    // Two vehicles, "first" current; each has a part "body" to carry lamps.
    void build() {
        first = &vehicle("Tipper", {0, 0});
        second = &vehicle("Excavator", {20, 0});
        play({first, second}, 0);
    }
    // A lamp object with its lit child (inactive at start, as in the templates).
    template <class T>
    T& lamp(Object& parent, const char* lit_child) {
        Object& o = object("lamp", &parent);
        object(lit_child, &o).set_active(false);
        return o.add<T>();
    }
    static bool lit(const Behaviour& lamp, const char* child = "orange_light") {
        return lamp.object().find(child)->active();
    }
    // Lit state after each of the next `n` frames.
    static std::vector<bool> watch(VehicleLights& s, const Behaviour& lamp, int n, const char* child = "orange_light") {
        std::vector<bool> out;
        for (int i = 0; i < n; ++i) {
            s.frames(1);
            out.push_back(lit(lamp, child));
        }
        return out;
    }
    static int count_lit(const std::vector<bool>& v) {
        int n = 0;
        for (bool b : v) n += b;
        return n;
    }
    // Frames in `v` where the lamp changes from dark to lit.
    static std::vector<int> rises(const std::vector<bool>& v) {
        std::vector<int> out;
        for (size_t i = 1; i < v.size(); ++i)
            if (v[i] && !v[i - 1]) out.push_back(static_cast<int>(i));
        return out;
    }

    Object* first = nullptr;
    Object* second = nullptr;
};

TEST_F(VehicleLights, BeaconBlinksOnlyOnTheDrivenVehicle) {
    build();
    auto& on_driven = lamp<orange_blink>(*first->find("body"), "orange_light");
    auto& on_other = lamp<orange_blink>(*second->find("body"), "orange_light");

    // Three seconds: the driven one lit half of each second, the other never.
    std::vector<bool> driven = watch(*this, on_driven, 3 * kFps);
    EXPECT_NEAR(count_lit(driven), 3 * kFps / 2, 3);
    std::vector<int> r = rises(driven);
    ASSERT_GE(r.size(), 2u);
    EXPECT_NEAR(r[1] - r[0], kFps, 1) << "one blink a second";
    EXPECT_FALSE(on_other.blink);
    EXPECT_FALSE(lit(on_other));

    // Mid-blink switch: the lamp left behind goes dark at once, the new one starts within a second.
    frames(kFps / 4);
    ASSERT_TRUE(lit(on_driven)) << "the test switches while the first lamp is lit";
    controller().switchvehicle();
    frames(1);
    EXPECT_FALSE(lit(on_driven));
    std::vector<bool> after = watch(*this, on_other, kFps + 1);
    EXPECT_TRUE(on_other.blink);
    ASSERT_GT(count_lit(after), 0) << "starts blinking within one second";
    std::vector<bool> old = watch(*this, on_driven, 2 * kFps);
    EXPECT_EQ(count_lit(old), 0) << "a running blink never relights the lamp left behind";
}

TEST_F(VehicleLights, LampsHoldTheirStateWhilePaused) {
    build();
    auto& beacon = lamp<orange_blink>(*first->find("body"), "orange_light");
    auto& warning = lamp<orange_blink_always>(object("Barrier"), "orange_light");
    frames(kFps / 4);  // both in the lit half
    ASSERT_TRUE(lit(beacon));
    ASSERT_TRUE(lit(warning));

    t.engine.time().time_scale = 0;
    EXPECT_EQ(count_lit(watch(*this, beacon, 3 * kFps)), 3 * kFps) << "stays lit while paused";
    EXPECT_TRUE(lit(warning));

    t.engine.time().time_scale = 1;
    std::vector<bool> resumed = watch(*this, warning, 2 * kFps);
    EXPECT_NEAR(count_lit(resumed), kFps, 3) << "blinks on after the pause";
}

// Scenery lamps blink with no vehicle, in a scene without a level controller, and never stop.
TEST(SceneryLamps, BlinkForeverWithoutAController) {
    for (bool stopper : {false, true}) {
        SCOPED_TRACE(stopper ? "stopper_light" : "orange_blink_always");
        test::TestEngine t;
        Object& o = t.scene().create("Barrier lamp");
        Object& light = t.scene().create("orange_light", &o);
        light.set_active(false);
        if (stopper) o.add<stopper_light>();
        else o.add<orange_blink_always>();
        int lit = 0, rises = 0;
        bool was = false;
        for (int f = 0; f < 20 * kFps; ++f) {
            t.frames(1);
            bool now = light.active();
            lit += now;
            rises += now && !was;
            was = now;
        }
        EXPECT_NEAR(lit, 10 * kFps, 5);
        EXPECT_EQ(rises, 20);
    }
}

// A lamp whose `blink` the scene clears stays dark; a beacon set to blink by the scene still
// obeys the current vehicle.
TEST_F(VehicleLights, SceneValuesOfBlink) {
    build();
    auto& off = lamp<orange_blink_always>(object("Bridge"), "orange_light");
    off.blink = false;
    auto& beacon = lamp<orange_blink>(*second->find("body"), "orange_light");
    beacon.blink = true;
    EXPECT_EQ(count_lit(watch(*this, off, 2 * kFps)), 0);
    EXPECT_EQ(count_lit(watch(*this, beacon, 2 * kFps)), 0);
}

struct StopLightCase {
    const char* name;
    bool police;      // lights_stop_police, else lights_stop_gantry
    bool special;     // police only
    bool on_root;     // mounted directly on the vehicle root, else on its "body" part
    bool lit_when_driven;
};
void PrintTo(const StopLightCase& c, std::ostream* os) { *os << c.name; }

class StopLights : public VehicleLights, public testing::WithParamInterface<StopLightCase> {};

TEST_P(StopLights, FollowTheCurrentVehicle) {
    const StopLightCase& c = GetParam();
    build();
    auto mount = [&](Object& v) -> Object& { return c.on_root ? v : *v.find("body"); };
    Behaviour* on_first;
    Behaviour* on_second;
    if (c.police) {
        auto& a = lamp<lights_stop_police>(mount(*first), "Light");
        auto& b = lamp<lights_stop_police>(mount(*second), "Light");
        a.special = b.special = c.special;
        on_first = &a;
        on_second = &b;
    } else {
        on_first = &lamp<lights_stop_gantry>(mount(*first), "Light");
        on_second = &lamp<lights_stop_gantry>(mount(*second), "Light");
    }
    frames(2);
    EXPECT_EQ(lit(*on_first, "Light"), c.lit_when_driven);
    EXPECT_FALSE(lit(*on_second, "Light"));

    controller().switchvehicle();
    frames(2);
    EXPECT_FALSE(lit(*on_first, "Light")) << "goes out when the player switches away";
    EXPECT_EQ(lit(*on_second, "Light"), c.lit_when_driven);

    // Steady: no blinking, and it holds under a pause.
    t.engine.time().time_scale = 0;
    std::vector<bool> seen = watch(*this, *on_second, 2 * kFps, "Light");
    EXPECT_EQ(count_lit(seen), c.lit_when_driven ? 2 * kFps : 0);
}

const StopLightCase kStopLights[] = {
    {"police_on_root", true, false, true, true},
    {"police_on_part_not_special", true, false, false, false},
    {"police_special_on_part", true, true, false, true},
    {"police_special_on_root", true, true, true, false},
    {"gantry_on_part", false, false, false, true},
    {"gantry_on_root", false, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Mounts, StopLights, testing::ValuesIn(kStopLights),
                         [](const testing::TestParamInfo<StopLightCase>& i) { return std::string(i.param.name); });

// A level with no vehicles leaves every stop light and beacon dark rather than failing.
TEST_F(VehicleLights, NoVehiclesKeepsVehicleLampsDark) {
    Object& root = object("Police Car");
    Object& body = object("body", &root);
    play({});
    auto& bar = lamp<lights_stop_police>(root, "Light");
    auto& beacon = lamp<orange_blink>(body, "orange_light");
    frames(2 * kFps);
    EXPECT_FALSE(lit(bar, "Light"));
    EXPECT_FALSE(lit(beacon));
}

}  // namespace
}  // namespace hh
