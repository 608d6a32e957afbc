// The region looks (backdrops, roads and the props that dress them) built from the shipped
// templates into a level: each builds with its art found, a car drives the length of each
// road on its surface, the backdrop leaves no gap at any screen's edge and nothing in it is
// solid, boats stay in the jungle's river, and the desert's rocks and tumbleweeds meet the
// ground and the vehicles.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "controller/vehicle_catalogue.h"
#include "engine/core/loader.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "presentation/rocks.h"
#include "presentation/tumbleweed_motion.h"
#include "support/level_fixture.h"
#include "support/param_name.h"

namespace hh::test {
namespace {

constexpr int kSecond = 60;

// A level with the camera's range (and so its side walls) far out of the way.
class Looks : public Level {
public:
    explicit Looks(int w = 1280, int h = 720)
        : Level(LevelOptions{.controller = {{"xmin", -1000}, {"xmax", 1000}}, .screen_width = w, .screen_height = h}) {}

    Object& place(const std::string& path, Vec2 at) {
        Object* o = scene().instantiate(path, {at.x, at.y, 0}, 0);
        if (!o) {
            ADD_FAILURE() << "no template " << path;
            return object("missing");
        }
        return *o;
    }
    // Road pieces 20 wide centred at x = -40 .. 40: a surface at y = 0 from -50 to 50.
    void lay(const std::string& road) {
        for (float x = -40; x <= 40; x += 20) place(road, {x, 0});
    }
    static Vec2 pos(const Object& o) {
        const Vec3 p = o.transform().position();
        return {p.x, p.y};
    }
    std::vector<Object*> named(const std::string& name) {
        std::vector<Object*> out;
        scene().for_each([&](Object& o) {
            if (o.name() == name) out.push_back(&o);
        });
        return out;
    }
};

struct LookCase {
    const char* region;
    const char* backdrop;
    const char* road;
    Color sky;  // the camera's background the look asks for
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.region; }

const LookCase kLooks[] = {
    {"Jungle", "Props/Jungle/Jungle Backdrop", "Props/Jungle/Jungle Road", {0xa6 / 255.0f, 0xe0 / 255.0f, 0xcf / 255.0f, 1}},
    {"Desert", "Props/Desert/Desert Backdrop", "Props/Desert/Desert Road", {1, 0xc4 / 255.0f, 0x7a / 255.0f, 1}},
};

// --- every template ------------------------------------------------------------------------

struct TemplateCase {
    const char* path;
    const char* root_name;
};
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.root_name; }

const TemplateCase kTemplates[] = {
    {"Props/Jungle/Jungle Backdrop", "Jungle Backdrop"}, {"Props/Jungle/Jungle Road", "Jungle Road"},
    {"Props/Jungle/Jungle River", "Jungle River"},       {"Props/Desert/Desert Backdrop", "Desert Backdrop"},
    {"Props/Desert/Desert Road", "Desert Road"},         {"Props/Desert/Rock Heap", "Rock Heap"},
    {"Props/Jungle/Jungle Cloud", "Jungle Cloud"},       {"Props/Desert/Desert Cloud", "Desert Cloud"},
    {"Props/Desert/Tumbleweed", "Tumbleweed"},           {"Props/Desert/Tumbleweed Spawner", "Tumbleweed Spawner"},
};

class LookTemplate : public testing::TestWithParam<TemplateCase> {};

TEST_P(LookTemplate, BuildsIntoALevelWithItsArtFound) {
    const TemplateCase& c = GetParam();
    Looks l;
    l.play();
    Object* built = nullptr;
    try {
        built = &build_template(l.scene(), c.path, nullptr);
    } catch (const ContentError& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(built->name(), c.root_name);
    l.frames(3);

    std::vector<std::string> missing;
    int sprites = 0;
    // The template's art and whatever its scripts have made (rocks, tumbleweeds) by now.
    l.scene().for_each([&](Object& o) {
        for (auto* r : o.get_all<SpriteRenderer>()) {
            ++sprites;
            if (r->sprite.empty() || !l.engine().resources().find(r->sprite.path, {".svg"}))
                missing.push_back(o.name() + ": '" + r->sprite.path + "'");
        }
    });
    EXPECT_GT(sprites, 0) << "a look with no art";
    EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first " << missing.front();
}

INSTANTIATE_TEST_SUITE_P(Content, LookTemplate, testing::ValuesIn(kTemplates),
                         [](const testing::TestParamInfo<TemplateCase>& i) { return param_name(i.param.root_name); });

// --- the road ------------------------------------------------------------------------------

class LookRoad : public testing::TestWithParam<LookCase> {};

// Driven from one end of five pieces to the other, the car rides the drawn surface: it neither
// sinks into the road nor hops at the joins between pieces, and nothing of the backdrop stops it.
TEST_P(LookRoad, ACarDrivesItsLengthOnTheSurface) {
    const LookCase& c = GetParam();
    Looks l;
    l.place(c.backdrop, {-40, 0});
    l.lay(c.road);
    Object& car = l.template_vehicle("Car", {-46, 0.02f, 0});
    Object* body = car.find("body");
    ASSERT_NE(body, nullptr);
    game_script& g = l.play({&car});
    l.frames(kSecond);
    const float rest = Looks::pos(*body).y;

    g.movevehicle(-1);  // the car is built facing left: -1 drives it right
    float low = rest, high = rest, tilt = 0;
    for (int i = 0; i < 40 * kSecond && Looks::pos(*body).x < 46; ++i) {
        l.frames(1);
        low = std::min(low, Looks::pos(*body).y);
        high = std::max(high, Looks::pos(*body).y);
        tilt = std::max(tilt, std::fabs(std::remainder(body->transform().rotation(), 360.0f)));
    }
    EXPECT_GT(Looks::pos(*body).x, 46) << "reaches the far end";
    EXPECT_GT(low, rest - 0.1f) << "never sinks into the road";
    EXPECT_LT(high, rest + 0.1f) << "never hops at a join";
    EXPECT_LT(tilt, 3.0f);
    EXPECT_NEAR(rest, 0.91f, 0.1f) << "stands on the surface at y = 0";
}

INSTANTIATE_TEST_SUITE_P(Content, LookRoad, testing::ValuesIn(kLooks), PrintedName());

// --- the backdrop --------------------------------------------------------------------------

// Only the look's art is solid where it is drawn: the backdrop holds nothing a body can meet
// (mist and haze drift through the play), and any collider in it is a trigger.
TEST_P(LookRoad, NothingInTheBackdropIsSolid) {
    const LookCase& c = GetParam();
    Looks l;
    Object& back = l.place(c.backdrop, {0, 0});
    l.frames(2);
    int solid = 0;
    l.scene().for_each([&](Object& o) {
        if (!o.is_descendant_of(back) && &o != &back) return;
        for (auto* col : o.get_all<Collider>()) solid += col->is_trigger() ? 0 : 1;
    });
    EXPECT_EQ(solid, 0);
}

struct ScreenCase {
    LookCase look;
    int width, height;
    float camera_x;  // from the backdrop's root
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.look.region << " " << c.width << "x" << c.height << " camera at " << c.camera_x;
}

// The widest screen shows 16 units either side of the camera: a camera anywhere from root-14 to
// root+94 sees art in every pixel. The camera's background is made a colour no art uses, so a
// gap shows as that colour: anywhere on the screen with the sky, and with the sky taken away,
// anywhere below y = 2, where the road and the foot of every layer run unbroken.
class LookScreen : public testing::TestWithParam<ScreenCase> {
public:
    // Pixels of the background's colour in the rows from the bottom up to `top` (every third).
    static int gaps(Renderer& r, int width, int top, std::string& first) {
        int n = 0;
        for (int y = 0; y < top; y += 3)
            for (int x = 0; x < width; x += 3) {
                const Rgba8 p = r.pixel(x, y);
                if (p.r == 255 && p.g == 0 && p.b == 255 && n++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        return n;
    }
};

TEST_P(LookScreen, ArtFillsTheWholeScreen) {
    const ScreenCase& c = GetParam();
    Looks l(c.width, c.height);
    Object& back = l.place(c.look.backdrop, {0, 0});
    for (float x = -20; x <= 100; x += 20) l.place(c.look.road, {x, 0});
    l.play();
    l.frames(2);
    Object& cam = l.at("Main Camera");
    Camera& camera = *cam.get<Camera>();
    camera.background = Color{1, 0, 1, 1};
    // Glide there, so the parallax layers have followed the camera as far as they ever will.
    const float from = cam.transform().position().x;
    for (int i = 1; i <= 60; ++i) {
        const Vec3 p = cam.transform().position();
        cam.transform().set_position({from + (c.camera_x - from) * static_cast<float>(i) / 60.0f, p.y, p.z});
        l.frames(1);
    }
    Renderer& r = l.engine().renderer();
    std::string first;
    l.engine().render();
    EXPECT_EQ(gaps(r, c.width, c.height, first), 0) << "with the sky, first at " << first;

    Object* sky = back.find("sky");
    ASSERT_NE(sky, nullptr);
    sky->set_active(false);
    l.engine().render();
    const int horizon = static_cast<int>(camera.world_to_screen({c.camera_x, 2.0f}).y);
    ASSERT_GT(horizon, 0);
    EXPECT_EQ(gaps(r, c.width, horizon, first), 0) << "below y = 2 without the sky, first at " << first;
}

std::vector<ScreenCase> screen_cases() {
    std::vector<ScreenCase> out;
    for (const LookCase& look : kLooks)
        for (auto [w, h] : {std::pair{1280, 720}, {1920, 1080}, {2400, 1080}})
            for (float x : {-14.0f, 94.0f}) out.push_back({look, w, h, x});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Content, LookScreen, testing::ValuesIn(screen_cases()), PrintedName());

// --- the jungle's river ---------------------------------------------------------------------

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
    Looks l;
    for (float x : {-20.0f, 20.0f}) l.place("Props/Jungle/Jungle Road", {x, 0});
    l.place("Props/Jungle/Jungle River", {0, 0});
    Object& boat = l.template_vehicle(c.kind, {0, -1.5f + c.keel + 0.02f, 0});
    const VehicleKind& kind = vehicle_kind(c.kind);
    Object* hull = boat.find(kind.drive.part);
    ASSERT_NE(hull, nullptr);
    game_script& g = l.play({&boat});
    l.frames(kSecond);
    const float rest = Looks::pos(*hull).y;
    EXPECT_NEAR(rest, -1.5f + c.keel, 0.1f) << "the keel on the water";

    for (float drive : {1.0f, -1.0f, 1.0f}) {  // left, right, and back into the left bank
        const float from = Looks::pos(*hull).x;
        g.movevehicle(drive);
        float low = rest, high = rest;
        for (int i = 0; i < 8 * kSecond; ++i) {
            l.frames(1);
            low = std::min(low, Looks::pos(*hull).y);
            high = std::max(high, Looks::pos(*hull).y);
        }
        const float x = Looks::pos(*hull).x;
        EXPECT_GT((from - x) * drive, 1.0f) << "sails up to the bank, drive " << drive;
        EXPECT_LT(std::fabs(x), 8.0f) << "still between the banks, drive " << drive;
        EXPECT_LT(high, rest + 0.2f) << "never lifted onto a bank, drive " << drive;
        EXPECT_GT(low, rest - 0.2f) << "never sinks, drive " << drive;
    }
}

INSTANTIATE_TEST_SUITE_P(Content, RiverBoat,
                         testing::Values(BoatCase{"Tug Boat", 0.3f}, BoatCase{"Barge Boat", 0.5f}), PrintedName());

// --- the desert's rocks and tumbleweeds ----------------------------------------------------

// The rocks settle into a heap on the road, and a car driven into it shoves them along.
TEST(DesertProps, RocksRestOnTheRoadAndACarShovesThem) {
    Looks l;
    l.lay("Props/Desert/Desert Road");
    Object& heap = l.place("Props/Desert/Rock Heap", {0, 0});
    heap.get<Rocks>()->xpos = 4;
    heap.get<Rocks>()->ypos = 1;
    Object& car = l.template_vehicle("Car", {-6, 0.02f, 0});
    game_script& g = l.play({&car});
    l.frames(3 * kSecond);
    const std::vector<Object*> rocks = l.named("rock");
    ASSERT_EQ(rocks.size(), 7u);
    float nearest = 100;
    for (Object* r : rocks) {
        const float half = 0.5f * r->transform().local_scale().y;  // a rock at scale 1 is one unit high
        EXPECT_GT(Looks::pos(*r).y, half * 0.6f) << "rests on the surface, not in it";
        EXPECT_LT(Looks::pos(*r).y, 3.0f);
        nearest = std::min(nearest, Looks::pos(*r).x);
    }
    EXPECT_GT(nearest, 2.0f) << "the heap stays where it was made";

    g.movevehicle(-1);
    l.frames(6 * kSecond);
    float moved = 0;
    for (Object* r : rocks) moved = std::max(moved, Looks::pos(*r).x - 4);
    EXPECT_GT(moved, 2.0f) << "the car pushed rocks along";
    for (Object* r : rocks) EXPECT_GT(Looks::pos(*r).y, 0.1f) << "pushed along the road, not through it";
}

// Tumbleweeds from the spawner roll downwind along the road into a car parked in their way:
// they meet the ground and the vehicles, so they pile up against the car or are blown over
// it, and none ends up inside it.
TEST(DesertProps, TumbleweedsRollOnTheRoadAndMeetACar) {
    Looks l;
    l.lay("Props/Desert/Desert Road");
    l.place("Props/Desert/Tumbleweed Spawner", {-30, 1.2f});
    Object& car = l.template_vehicle("Car", {0, 0.02f, 0});
    l.play({&car});
    Object& body = *car.find("body");
    const Vec2 size = body.get<SpriteRenderer>()->drawn_size();
    int seen = 0;
    float furthest = -100;
    for (int i = 0; i < 12 * kSecond; ++i) {
        l.frames(1);
        const Vec2 b = Looks::pos(body);
        l.scene().for_each([&](Object& o) {
            if (!o.get<TumbleweedMotion>()) return;
            const Vec2 w = Looks::pos(o);
            seen = std::max(seen, 1);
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
}  // namespace hh::test
