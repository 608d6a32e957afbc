// The region looks built from their shipped templates: each template builds with its art found;
// a car driven by its on-screen buttons along the whole of a look's road, both ways, stays on
// the drawn surface; no backdrop holds anything solid, and at every screen size the art fills
// the screen with the camera at either end of a backdrop's span; boats float at the waterline
// and stay between the docks' quay ends and the jungle river's banks; and the desert's rocks
// and tumbleweeds meet the ground and the vehicles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "controller/vehicle_catalogue.h"
#include "engine/core/loader.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/rocks.h"
#include "presentation/tumbleweed_motion.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace {

using hh::test::Level;
using hh::test::LevelOptions;

constexpr int kSecond = 60;

// The camera ranges over x -40 to 40 (the side walls stand at -65 and 65) unless told otherwise.
Level look_level(std::vector<std::string> vehicles, float xmin = -40, float xmax = 40, int width = 1280,
                 int height = 720) {
    return Level(LevelOptions{.vehicles = std::move(vehicles),
                              .controller = {{"xmin", xmin}, {"xmax", xmax}},
                              .screen_width = width,
                              .screen_height = height});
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
                                  "Props/Docks/Docks Sea",          "Props/Jungle/Jungle Backdrop",
                                  "Props/Jungle/Jungle Road",       "Props/Jungle/Jungle River",
                                  "Props/Jungle/Jungle Cloud",      "Props/Desert/Desert Backdrop",
                                  "Props/Desert/Desert Road",       "Props/Desert/Desert Cloud",
                                  "Props/Desert/Rock Heap",         "Props/Desert/Tumbleweed",
                                  "Props/Desert/Tumbleweed Spawner"};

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
    {"Jungle", "Props/Jungle/Jungle Backdrop", "Props/Jungle/Jungle Road", nullptr},
    {"Desert", "Props/Desert/Desert Backdrop", "Props/Desert/Desert Road", nullptr},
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

// --- the backdrop --------------------------------------------------------------------------

// Only the look's art is solid where it is drawn: the backdrop holds nothing a body can meet
// (mist and haze drift through the play), and any collider in it is a trigger.
class LookBackdrop : public testing::TestWithParam<RoadCase> {};

TEST_P(LookBackdrop, HoldsNothingSolid) {
    const RoadCase& c = GetParam();
    Level level = look_level({});
    hh::Object& back = place(level, c.backdrop, 0);
    level.frames(2);
    int solid = 0;
    level.scene().for_each([&](hh::Object& o) {
        if (!o.is_descendant_of(back) && &o != &back) return;
        for (auto* col : o.get_all<hh::Collider>()) solid += col->is_trigger() ? 0 : 1;
    });
    EXPECT_EQ(solid, 0);
}

INSTANTIATE_TEST_SUITE_P(Content, LookBackdrop, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<RoadCase>& i) { return std::string(i.param.name); });

struct ScreenCase {
    RoadCase look;
    float unbroken_to;  // world height below which the art runs on without the sky
    int width, height;
    float camera_x;  // from the backdrop's root
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.look.name << " " << c.width << "x" << c.height << " camera at " << c.camera_x;
}

// The widest screen shows 16 units either side of the camera: a camera anywhere from root-14 to
// root+94 sees art in every pixel. The camera's background is made a colour no art uses, so a
// gap shows as that colour: anywhere on the screen with the sky, and with the sky taken away,
// anywhere below the height where the road, or the road and the foot of every layer, run
// unbroken.
class LookScreen : public testing::TestWithParam<ScreenCase> {
public:
    // Pixels of the background's colour in the rows from the bottom up to `top` (every third).
    static int gaps(hh::Renderer& r, int width, int top, std::string& first) {
        int n = 0;
        for (int y = 0; y < top; y += 3)
            for (int x = 0; x < width; x += 3) {
                const hh::Rgba8 p = r.pixel(x, y);
                if (p.r == 255 && p.g == 0 && p.b == 255 && n++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return n;
    }
};

TEST_P(LookScreen, ArtFillsTheWholeScreen) {
    const ScreenCase& c = GetParam();
    Level l = look_level({}, -1000, 1000, c.width, c.height);
    if (c.look.under) place(l, c.look.under, 40);
    hh::Object& back = place(l, c.look.backdrop, 0);
    for (float x = -20; x <= 100; x += 20) place(l, c.look.road, x);
    l.play();
    l.frames(2);
    hh::Object& cam = l.at("Main Camera");
    hh::Camera& camera = *cam.get<hh::Camera>();
    camera.background = hh::Color{1, 0, 1, 1};
    // Glide there, so the parallax layers have followed the camera as far as they ever will.
    const float from = cam.transform().position().x;
    for (int i = 1; i <= 60; ++i) {
        const hh::Vec3 p = cam.transform().position();
        cam.transform().set_position({from + (c.camera_x - from) * static_cast<float>(i) / 60.0f, p.y, p.z});
        l.frames(1);
    }
    hh::Renderer& r = l.engine().renderer();
    std::string first;
    l.engine().render();
    EXPECT_EQ(gaps(r, c.width, c.height, first), 0) << "with the sky, first at " << first;

    hh::Object* sky = back.find("sky");
    ASSERT_NE(sky, nullptr);
    sky->set_active(false);
    l.engine().render();
    const int horizon = static_cast<int>(camera.world_to_screen({c.camera_x, c.unbroken_to}).y);
    ASSERT_GT(horizon, 0);
    EXPECT_EQ(gaps(r, c.width, horizon, first), 0)
        << "below y = " << c.unbroken_to << " without the sky, first at " << first;
}

std::vector<ScreenCase> screen_cases() {
    std::vector<ScreenCase> out;
    // The jungle's and the desert's layers stand on an unbroken foot; the plant stands apart
    // behind its road.
    const std::map<std::string, float> unbroken = {{"Nuclear", 0.8f}, {"Docks", 2}, {"Jungle", 2}, {"Desert", 2}};
    for (const RoadCase& look : kRoads)
        for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2400, 1080}})
            for (float x : {-14.0f, 94.0f}) out.push_back({look, unbroken.at(look.name), w, h, x});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Content, LookScreen, testing::ValuesIn(screen_cases()), hh::test::PrintedName());

// --- the jungle's river ---------------------------------------------------------------------

hh::Vec2 at(const hh::Object& o) {
    const hh::Vec3 p = o.transform().position();
    return {p.x, p.y};
}

struct BoatCase {
    const char* kind;
    float keel;  // below the moving part's origin
};
void PrintTo(const BoatCase& c, std::ostream* os) { *os << c.kind; }

class RiverBoat : public testing::TestWithParam<BoatCase> {};

// A boat sailed hard into either bank floats on, at the water, between the banks: the banks
// are sheer above the water, so the velocity the game sets every step cannot lift it out.
TEST_P(RiverBoat, FloatsAndCannotClimbEitherBank) {
    const BoatCase& c = GetParam();
    Level level = look_level({c.kind});
    for (float x : {-20.0f, 20.0f}) place(level, "Props/Jungle/Jungle Road", x);
    place(level, "Props/Jungle/Jungle River", 0);
    level.at(c.kind).transform().set_position({0, -1.5f + c.keel + 0.02f, 0});
    level.start();
    hh::Object& hull = level.at(std::string(c.kind) + "/" + std::string(hh::vehicle_kind(c.kind).drive.part));
    level.seconds(1);
    const float rest = at(hull).y;
    EXPECT_NEAR(rest, -1.5f + c.keel, 0.1f) << "the keel on the water";

    for (float drive : {1.0f, -1.0f, 1.0f}) {  // left, right, and back into the left bank
        const float from = at(hull).x;
        level.controller().movevehicle(drive);
        float low = rest, high = rest;
        for (int i = 0; i < 8 * kSecond; ++i) {
            level.frames(1);
            low = std::min(low, at(hull).y);
            high = std::max(high, at(hull).y);
        }
        const float x = at(hull).x;
        EXPECT_GT((from - x) * drive, 1.0f) << "sails up to the bank, drive " << drive;
        EXPECT_LT(std::fabs(x), 8.0f) << "still between the banks, drive " << drive;
        EXPECT_LT(high, rest + 0.2f) << "never lifted onto a bank, drive " << drive;
        EXPECT_GT(low, rest - 0.2f) << "never sinks, drive " << drive;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, RiverBoat,
                         testing::Values(BoatCase{"Tug Boat", 0.3f}, BoatCase{"Barge Boat", 0.5f}),
                         hh::test::PrintedName());

// --- the desert's rocks and tumbleweeds ----------------------------------------------------

void lay_desert_road(Level& level) {
    for (float x = -40; x <= 40; x += 20) place(level, "Props/Desert/Desert Road", x);
}

// The rocks settle into a heap on the road, and a car driven into it shoves them along.
TEST(DesertProps, RocksRestOnTheRoadAndACarShovesThem) {
    Level level = look_level({"Car"});
    lay_desert_road(level);
    hh::Object& heap = place(level, "Props/Desert/Rock Heap", 0);
    heap.get<hh::Rocks>()->xpos = 4;
    heap.get<hh::Rocks>()->ypos = 1;
    level.at("Car").transform().set_position({-6, 0.02f, 0});
    level.start();
    level.seconds(3);
    std::vector<hh::Object*> rocks;
    level.scene().for_each([&](hh::Object& o) {
        if (o.name() == "rock") rocks.push_back(&o);
    });
    ASSERT_EQ(rocks.size(), 7u);
    float nearest = 100;
    for (hh::Object* r : rocks) {
        const float half = 0.5f * r->transform().local_scale().y;  // a rock at scale 1 is one unit high
        EXPECT_GT(at(*r).y, half * 0.6f) << "rests on the surface, not in it";
        EXPECT_LT(at(*r).y, 3.0f);
        nearest = std::min(nearest, at(*r).x);
    }
    EXPECT_GT(nearest, 2.0f) << "the heap stays where it was made";

    level.controller().movevehicle(-1);  // the car is built facing left: -1 drives it right
    level.seconds(6);
    float moved = 0;
    for (hh::Object* r : rocks) moved = std::max(moved, at(*r).x - 4);
    EXPECT_GT(moved, 2.0f) << "the car pushed rocks along";
    for (hh::Object* r : rocks) EXPECT_GT(at(*r).y, 0.1f) << "pushed along the road, not through it";
}

// Tumbleweeds from the spawner roll downwind along the road into a car parked in their way:
// they meet the ground and the vehicles, so they pile up against the car or are blown over
// it, and none ends up inside it.
TEST(DesertProps, TumbleweedsRollOnTheRoadAndMeetACar) {
    Level level = look_level({"Car"});
    lay_desert_road(level);
    place(level, "Props/Desert/Tumbleweed Spawner", -30).transform().set_position({-30, 1.2f, 0});
    level.start();
    hh::Object& body = level.at("Car/body");
    const hh::Vec2 size = body.get<hh::SpriteRenderer>()->drawn_size();
    int seen = 0;
    float furthest = -100;
    for (int i = 0; i < 12 * kSecond; ++i) {
        level.frames(1);
        const hh::Vec2 b = at(body);
        level.scene().for_each([&](hh::Object& o) {
            if (!o.get<hh::TumbleweedMotion>()) return;
            const hh::Vec2 w = at(o);
            ++seen;
            furthest = std::max(furthest, w.x);
            ASSERT_GT(w.y, 0.3f) << "on the road, not in it";
            // A tumbleweed's centre well inside the car's body would have gone through it.
            const bool inside = std::fabs(w.x - b.x) < size.x / 2 - 0.3f && std::fabs(w.y - b.y) < size.y / 2 - 0.3f;
            ASSERT_FALSE(inside) << "inside the car at " << w.x << ", " << w.y;
        });
    }
    EXPECT_GT(seen, 0);
    EXPECT_GT(furthest, -2.5f) << "they roll up to the car";
}

}  // namespace
