// The Nuclear and Docks looks built from their shipped templates: each template builds with
// its art found; a car driven by its on-screen buttons along the whole of a look's road, both
// ways, stays on the drawn surface; and a boat in the docks' water floats at the waterline and
// stays in its basin between two quay ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace {

using hh::test::Level;
using hh::test::LevelOptions;

Level look_level(std::vector<std::string> vehicles) {
    return Level(LevelOptions{.vehicles = std::move(vehicles), .controller = {{"xmin", -40}, {"xmax", 40}}});
}

// Builds the template at `x` on the level's ground line, as a level file places it.
hh::Object& place(Level& level, const std::string& path, float x) {
    hh::Object* o = level.scene().instantiate(path, {x, 0, 0}, 0);
    if (!o) {
        ADD_FAILURE() << "no template " << path;
        return level.object("missing");
    }
    return *o;
}

// --- every template ------------------------------------------------------------------------

const char* const kTemplates[] = {"Props/Nuclear/Nuclear Backdrop", "Props/Nuclear/Nuclear Road",
                                  "Props/Nuclear/Smog Cloud",       "Props/Docks/Docks Backdrop",
                                  "Props/Docks/Docks Quay",         "Props/Docks/Quay End",
                                  "Props/Docks/Docks Sea"};

class LookTemplate : public testing::TestWithParam<const char*> {};

TEST_P(LookTemplate, BuildsAndRunsWithItsArtFound) {
    Level level = look_level({});
    try {
        hh::build_template(level.scene(), GetParam(), nullptr);
    } catch (const hh::ContentError& e) {
        FAIL() << e.what();
    }
    level.frames(3);
    std::vector<std::string> missing;
    int sprites = 0;
    level.scene().for_each([&](hh::Object& o) {
        for (auto* r : o.get_all<hh::SpriteRenderer>()) {
            ++sprites;
            if (r->sprite.empty() || !level.engine().resources().find(r->sprite.path, {".svg"}))
                missing.push_back(o.name() + ": '" + r->sprite.path + "'");
        }
    });
    EXPECT_GT(sprites, 0);
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

INSTANTIATE_TEST_SUITE_P(Content, LookTemplate, testing::ValuesIn(kTemplates),
                         [](const testing::TestParamInfo<const char*>& i) { return hh::test::param_name(i.param); });

// --- driving across ------------------------------------------------------------------------

struct RoadCase {
    const char* name;
    const char* backdrop;
    const char* road;  // 20-unit pieces, the driving surface at the root's y
    const char* under;  // laid under the road as a level does, or nullptr
};
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

const RoadCase kRoads[] = {
    {"Nuclear", "Props/Nuclear/Nuclear Backdrop", "Props/Nuclear/Nuclear Road", nullptr},
    {"Docks", "Props/Docks/Docks Backdrop", "Props/Docks/Docks Quay", "Props/Docks/Docks Sea"},
};

class LookRoad : public testing::TestWithParam<RoadCase> {};

// The road runs from wall to wall (x -65 to 65); the car drives to the left wall and back to
// the right one, over every joint between pieces, and in every frame its wheels stand on the
// surface (y 0) and its body sits level at its resting height.
TEST_P(LookRoad, ACarDrivenAlongTheWholeRoadStaysOnItsSurface) {
    const RoadCase& c = GetParam();
    Level level = look_level({"Car"});
    if (c.under) place(level, c.under, 0);
    place(level, c.backdrop, -40);
    for (float x = -60; x <= 60; x += 20) place(level, c.road, x);
    level.start();
    hh::Object& body = level.at("Car/body");
    const float rest = body.transform().position().y;
    ASSERT_NEAR(rest, 0.95f, 0.1f) << "the car stands on the surface";

    float lowest_wheel = 10, highest_wheel = -10, worst_tilt = 0, min_x = 0, max_x = 0, worst_sag = 0;
    auto drive = [&](const char* key, float until_x, float seconds) {
        level.engine().input().key_down(key);
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            level.frames(1);
            for (const char* w : {"Car/wheel_front", "Car/wheel_back"}) {
                const float y = level.at(w).transform().position().y;
                lowest_wheel = std::min(lowest_wheel, y);
                highest_wheel = std::max(highest_wheel, y);
            }
            const float x = body.transform().position().x;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            float tilt = std::remainder(body.transform().rotation(), 360.0f);
            worst_tilt = std::max(worst_tilt, std::abs(tilt));
            worst_sag = std::max(worst_sag, std::abs(body.transform().position().y - rest));
            if ((until_x < 0 && x < until_x) || (until_x > 0 && x > until_x)) break;
        }
        level.engine().input().key_up(key);
    };
    drive("left", -58, 30);   // drive +1 goes left
    drive("right", 58, 40);
    EXPECT_LT(min_x, -58) << "reached the left end";
    EXPECT_GT(max_x, 58) << "reached the right end";
    // The wheels (radius 0.4) stay on the surface: they neither sink through nor hop off it.
    EXPECT_GT(lowest_wheel, 0.4f - 0.05f);
    EXPECT_LT(highest_wheel, 0.4f + 0.15f);
    EXPECT_LT(worst_tilt, 4.0f) << "degrees";
    EXPECT_LT(worst_sag, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Content, LookRoad, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<RoadCase>& i) { return std::string(i.param.name); });

// --- the docks' water ----------------------------------------------------------------------

// A tug in a basin between two quay ends (x -12 and 12) floats with its keel on the water's
// surface (0.6 under the quays) and, sailed hard at either end, stops against its wall.
TEST(DocksWater, ATugFloatsAtTheWaterlineAndStaysInItsBasin) {
    Level level = look_level({"Tug Boat"});
    place(level, "Props/Docks/Docks Sea", 0);
    for (float x : {-22.0f, 22.0f}) place(level, "Props/Docks/Docks Quay", x);
    for (float x : {-12.0f, 12.0f}) place(level, "Props/Docks/Quay End", x);
    level.at("Tug Boat").transform().set_position({0, -0.28f, 0});
    level.start();
    hh::Object& hull = level.at("Tug Boat/body");
    level.seconds(1);
    const float keel = -0.3f;  // the hull's flat keel, below its origin
    EXPECT_NEAR(hull.transform().position().y + keel, -0.6f, 0.05f);
    struct Leg {
        const char* key;
        float wall;   // the face of the quay end's post
        float reach;  // of the hull from its origin at the post's top: the bow (-x) and stern rise over it
    };
    for (Leg leg : {Leg{"left", -12 + 0.26f, 2.1f}, Leg{"right", 12 - 0.26f, -2.1f}}) {
        level.engine().input().key_down(leg.key);
        level.seconds(12);
        level.engine().input().key_up(leg.key);
        const float x = hull.transform().position().x;
        EXPECT_NEAR(x - leg.reach, leg.wall, 0.15f) << leg.key << ": against its quay's wall";
        EXPECT_NEAR(hull.transform().position().y + keel, -0.6f, 0.05f) << leg.key << ": still afloat";
    }
}

}  // namespace
