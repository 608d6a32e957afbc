// The scenery scripts, run by engine frames at 60 a second on small scenes built here: the
// traffic light's phases, the balloon's and the mist's bounds, the steps and resets of the
// screen-crossing images, parallax shares, the rock heap, and the screen pins after a resize.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/device.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/loader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/balloon.h"
#include "presentation/boundary.h"
#include "presentation/cloud.h"
#include "presentation/move_mist.h"
#include "presentation/parallax.h"
#include "presentation/plane_motion.h"
#include "presentation/position_centre.h"
#include "presentation/rocks.h"
#include "presentation/ship_motion.h"
#include "presentation/ship_motion2.h"
#include "presentation/signal.h"
#include "presentation/tumbleweed_motion.h"
#include "presentation/tumbleweed_spawner.h"
#include "game/game_scripts.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// Tests here count time in frames and turn seconds into frames with this rate, so it has to match
// the length of frame the test engine runs. Expected distances such as w * dt / 50 rest on it too.
constexpr int kFps = 60;
constexpr float kEps = 1e-3f;

// Rounds to the nearest frame instead of cutting off, so a float product a hair under a whole
// number keeps its last frame: 7.9 s gives 474 frames and 0.1 s gives 6.
int frames_for(float seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

// --- signal -------------------------------------------------------------------------------

struct TrafficLight {
    // The lamps are made before the signal script is added, since a signal that lacks one is
    // refused as a content error. They start switched off, so a lamp found lit later was lit by
    // the script.
    TrafficLight() {
        Object& o = t.scene().create("Signal");
        for (const char* lamp : {"red", "yellow", "green"}) t.scene().create(lamp, &o).set_active(false);
        o.add<signal>();
        root = &o;
    }
    // "red", "yellow", "green", or "" when none or several are lit.
    std::string lit() const {
        // out keeps the name of the last lit lamp found, so it cannot tell one lamp from two on
        // its own. The count n decides: with red and yellow both lit, out is "yellow" but n is 2
        // and the result is empty.
        std::string out;
        int n = 0;
        for (const char* lamp : {"red", "yellow", "green"})
            if (root->find(lamp)->active_self()) {
                out = lamp;
                ++n;
            }
        return n == 1 ? out : std::string();
    }
    // The engine owns the scene and the lamps in it; root only points into that scene and is good
    // for as long as this struct lives.
    test::TestEngine t;
    Object* root;
};

// Samples the light a tenth of a second, six frames, to either side of its changes at 8, 10, 18
// and 26 s, and just after those at 28 and 36 s. One round is 8 + 2 + 8 = 18 s, so red at 18.1 s
// is the second round.
TEST(Signal, RedEightYellowTwoGreenEightThenRedAgain) {
    struct Sample {
        float at;
        const char* lit;
    };
    // The times must rise from row to row, because the loop runs only the frames between one
    // sample and the next.
    const Sample samples[] = {{0.1f, "red"},    {7.9f, "red"},     {8.1f, "yellow"}, {9.9f, "yellow"},
                              {10.1f, "green"}, {17.9f, "green"},  {18.1f, "red"},   {25.9f, "red"},
                              {26.1f, "yellow"}, {28.1f, "green"}, {36.1f, "red"}};
    TrafficLight l;
    int done = 0;
    for (const Sample& s : samples) {
        // done holds the frames already run. Going from 0.1 s to 7.9 s runs 474 - 6 = 468 frames,
        // and since each target is rounded from zero the rounding does not add up over the
        // samples.
        l.t.frames(frames_for(s.at) - done);
        done = frames_for(s.at);
        EXPECT_EQ(l.lit(), s.lit) << "at " << s.at << " s";
    }
}

// Counts the frames each lamp is lit over 36 s, two rounds of 18 s. This catches a short gap or
// overlap between phases that would fall between the samples of the test above.
TEST(Signal, ExactlyOneLampLitAndPhaseLengthsOverTwoCycles) {
    TrafficLight l;
    int red = 0, yellow = 0, green = 0, none = 0;
    for (int f = 0; f < 36 * kFps; ++f) {
        l.t.frames(1);
        const std::string lit = l.lit();
        red += lit == "red";
        yellow += lit == "yellow";
        green += lit == "green";
        // lit() is empty for several lamps as well as for none, so this one counter covers both
        // ways of breaking the one-lamp rule.
        none += lit.empty();
    }
    EXPECT_EQ(none, 0);
    // Two red phases of 8 s are 960 frames and two yellow ones of 2 s are 240. The two frames of
    // tolerance allow for a change that lands a frame early or late.
    EXPECT_NEAR(red, 16 * kFps, 2);
    EXPECT_NEAR(yellow, 4 * kFps, 2);
    EXPECT_NEAR(green, 16 * kFps, 2);
}

TEST(Signal, HoldsItsLampWhileTheTimeScaleIsZero) {
    TrafficLight l;
    // Stops one second short of the change to yellow at 8 s, so a wait that ran on through the
    // pause would show within the first paused seconds.
    l.t.frames(frames_for(7));
    l.t.engine.time().time_scale = 0;
    // f steps by a whole second of frames, giving 30 checks. The 30 s are longer than a full round
    // of 18 s.
    for (int f = 0; f < 30 * kFps; f += kFps) {
        l.t.frames(kFps);
        ASSERT_EQ(l.lit(), "red") << "paused for " << f / kFps + 1 << " s";
    }
    l.t.engine.time().time_scale = 1;
    // 7 s before the pause and 0.9 s after it make 7.9 s of running time, still red. The 0.2 s
    // that follow reach 8.1 s, past the change. A wait started afresh by the pause would still be
    // red there.
    l.t.frames(frames_for(0.9f));
    EXPECT_EQ(l.lit(), "red") << "the wait goes on from where it stood";
    l.t.frames(frames_for(0.2f));
    EXPECT_EQ(l.lit(), "yellow");
}

// --- balloon and mist ---------------------------------------------------------------------

// The test engine's screen is 640 pixels wide: the balloon turns beyond 640 + 106 and -106,
// and moves 640 / 1200 pixels a frame.
TEST(Balloon, TurnsASixthOfTheScreenPastEitherEdge) {
    struct Case {
        float x;
        bool direction;
        float x_after;
        bool direction_after;
    };
    // The distance of one frame, about 0.533 pixels. It depends on the screen's width alone and
    // has no time factor in it.
    constexpr float step = 640.0f / 1200.0f;
    // The bounds are strict: 746 still goes on to the right, while 746.5 turns. The turn comes
    // before the step, so a balloon at 746.5 heading right ends the same frame at about 745.97,
    // already moving left. One that is past an edge but heading back keeps its direction,
    // otherwise it would flip to and fro out there.
    const Case cases[] = {
        {100, true, 100 + step, true},    {100, false, 100 - step, false},
        {746, true, 746 + step, true},    {746.5f, true, 746.5f - step, false},
        {746.5f, false, 746.5f - step, false}, {-106, false, -106 - step, false},
        {-106.5f, false, -106.5f + step, true}, {-106.5f, true, -106.5f + step, true},
    };
    for (const Case& c : cases) {
        test::TestEngine t;
        Object& o = t.scene().create("balloon");
        o.transform().set_position({c.x, 300, 0});
        auto& b = o.add<balloon>([&](balloon& s) { s.direction = c.direction; });
        t.frames(1);
        EXPECT_NEAR(o.transform().position().x, c.x_after, kEps) << "from " << c.x << (c.direction ? " right" : " left");
        EXPECT_EQ(b.direction, c.direction_after) << "from " << c.x;
        EXPECT_EQ(o.transform().position().y, 300);
    }
}

TEST(Balloon, KeepsCrossingBackAndForthEvenWhilePaused) {
    test::TestEngine t;
    // With the time scale at zero, scaled time stands still, so any movement seen here comes from
    // steps counted per frame.
    t.engine.time().time_scale = 0;
    Object& o = t.scene().create("balloon");
    auto& b = o.add<balloon>();
    float low = 0, high = 0;
    int turns = 0;
    bool was = b.direction;
    // 640 + 2 * 106 pixels each way at 0.533 a frame: about 1600 frames a crossing.
    for (int f = 0; f < 5000; ++f) {
        t.frames(1);
        const float x = o.transform().position().x;
        low = std::min(low, x);
        high = std::max(high, x);
        // Adds one when the direction differs from that of the frame before; was must be brought
        // up to date after the comparison.
        turns += b.direction != was;
        was = b.direction;
    }
    // From x = 0 the first edge is at most about 1400 frames away and the next about 1600 further,
    // so 5000 frames hold two turns whichever way the balloon sets out.
    EXPECT_GE(turns, 2);
    // A balloon turns on the frame after it has crossed 746, so it overshoots by up to one step of
    // 0.533. The tolerance of 1 around 746.5 takes that in.
    EXPECT_NEAR(high, 746.5f, 1);
    EXPECT_NEAR(low, -106.5f, 1);
}

TEST(MoveMist, DriftsAScreenWidthInSpeedSecondsUpToTenWidths) {
    struct Case {
        bool direction;
        float speed, x, x_after;
    };
    // One frame covers w * dt / speed, so a larger speed value makes slower mist: 640 / 60 / 50 is
    // about 0.213 units, and with a speed of 10 it is about 1.067.
    const float w = 640, dt = 1.0f / kFps;
    // The limit is tested before the step: from 6399 the mist still moves and ends at about
    // 6400.07, beyond ten widths, while from exactly 6400 it does not move. The limit holds only
    // for the direction of travel, so mist at 6400 that heads left still gets away.
    const Case cases[] = {
        {true, 50, 0, w * dt / 50},
        {false, 50, 0, -w * dt / 50},
        {true, 10, 6399, 6399 + w * dt / 10},
        {true, 50, 6400, 6400},     // ten widths out: stops
        {false, 50, -6400, -6400},
        {false, 50, 6400, 6400 - w * dt / 50},
        {true, 0, 5, 5},  // a speed of 0 would leap: it stays put
    };
    for (const Case& c : cases) {
        test::TestEngine t;
        Object& o = t.scene().create("mist");
        o.transform().set_position({c.x, 2, 0});
        o.add<move_mist>([&](move_mist& m) {
            m.direction = c.direction;
            m.speed = c.speed;
        });
        t.frames(1);
        EXPECT_NEAR(o.transform().position().x, c.x_after, kEps) << c.x << (c.direction ? " right" : " left");
        // The row with speed 0 is the reason for this check, as dividing the width by zero would
        // send the position to infinity.
        EXPECT_TRUE(std::isfinite(o.transform().position().x));
    }
}

TEST(MoveMist, StandsStillWhilePaused) {
    test::TestEngine t;
    // Mist goes by scaled time, unlike the balloon, so a second of frames at time scale 0 must
    // leave it exactly where it was.
    t.engine.time().time_scale = 0;
    Object& o = t.scene().create("mist");
    o.add<move_mist>([](move_mist& m) { m.direction = true; });
    t.frames(kFps);
    EXPECT_EQ(o.transform().position().x, 0);
}

// --- screen-crossing images ---------------------------------------------------------------

enum class Crossing { plane, ship, ship2 };

// One row of the course table: dir picks the course, speed is the pixels moved per frame along
// each axis, start is the anchored position at the outset, and after is the one expected once
// frames frames have run.
struct CrossingCase {
    const char* name;
    Crossing kind;
    float dir, speed;
    Vec2 start;
    int frames;
    Vec2 after;
};
// GoogleTest finds this overload by argument type and prints the row's name when a case fails, in
// place of the raw bytes of the struct.
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.name; }

class ScreenCrossing : public testing::TestWithParam<CrossingCase> {};

TEST_P(ScreenCrossing, StepsEveryFrameAndResetsToItsStart) {
    const CrossingCase& c = GetParam();
    test::TestEngine t;
    t.engine.time().time_scale = 0;  // per frame: a paused level does not stop them
    Object& canvas = t.scene().create("Canvas");
    canvas.add<Canvas>();
    Object& o = t.scene().create("craft", &canvas);
    // The start is set inside the callback, before the crossing script is added and before a frame
    // runs, so the script can take it as initpos.
    auto& rt = o.add<RectTransform>([&](RectTransform& r) { r.set_anchored_position(c.start); });
    o.add<Image>([](Image& i) { i.raycast_target = false; });
    // The three scripts share the base screen_crossing, so one test body can set dir and speed and
    // read initpos and rectTransform whichever kind the row asks for.
    screen_crossing* s = nullptr;
    switch (c.kind) {
        case Crossing::plane: s = &o.add<plane_motion>(); break;
        case Crossing::ship: s = &o.add<ship_motion>(); break;
        case Crossing::ship2: s = &o.add<ship_motion2>(); break;
    }
    // Set after the script has been added but before the first frame, so the first step already
    // uses the row's course and speed.
    s->dir = c.dir;
    s->speed = c.speed;
    t.frames(c.frames);
    EXPECT_NEAR(rt.anchored_position().x, c.after.x, kEps);
    EXPECT_NEAR(rt.anchored_position().y, c.after.y, kEps);
    // Compared exactly, after the movement: initpos must stay the place of the start and not
    // follow the image, because a reset goes back to it.
    EXPECT_EQ(s->initpos, c.start);
    EXPECT_EQ(s->rectTransform, &rt);
}

// The reset bounds are strict, so they come in pairs one frame apart. A plane from y = 100 is at
// -100 after 200 frames and stays, and at -101 one frame later it is put back. The ship's bound is
// 0, and ship2's is four times its start: -160 for -40. With a positive start of 30 that bound is
// 120, so 27 and 33 both lie below it and the image is put back in each frame.
const CrossingCase kCrossings[] = {
    {"plane_course_0", Crossing::plane, 0, 2, {0, 100}, 10, {20, 80}},
    {"plane_course_1", Crossing::plane, 1, 1, {0, 100}, 10, {-10, 90}},
    {"plane_at_the_mirror_height", Crossing::plane, 0, 1, {0, 100}, 200, {200, -100}},
    {"plane_below_the_mirror_height_resets", Crossing::plane, 0, 1, {0, 100}, 201, {0, 100}},
    {"plane_other_dir_holds_still", Crossing::plane, 2, 1, {5, 5}, 10, {5, 5}},
    {"ship_course_0", Crossing::ship, 0, 1, {500, 50}, 10, {490, 40}},
    {"ship_course_1_climbs_and_never_resets", Crossing::ship, 1, 1, {500, 50}, 300, {200, 350}},
    {"ship_at_zero", Crossing::ship, 0, 1, {500, 50}, 50, {450, 0}},
    {"ship_below_zero_resets", Crossing::ship, 0, 1, {500, 50}, 51, {500, 50}},
    {"ship2_course_0", Crossing::ship2, 0, 1, {0, -40}, 10, {10, -50}},
    {"ship2_at_four_times_its_start", Crossing::ship2, 0, 1, {0, -40}, 120, {120, -160}},
    {"ship2_below_four_times_its_start_resets", Crossing::ship2, 0, 1, {0, -40}, 121, {0, -40}},
    {"ship2_course_1_from_below", Crossing::ship2, 1, 1, {0, -40}, 10, {-10, -30}},
    {"ship2_positive_start_stays_course_0", Crossing::ship2, 0, 3, {300, 30}, 20, {300, 30}},
    {"ship2_positive_start_stays_course_1", Crossing::ship2, 1, 3, {300, 30}, 20, {300, 30}},
};
// A plane, ship or balloon crossing a button leaves the button to the finger.
TEST(SceneryImages, LetTouchesThroughToTheControlsBelow) {
    // The numbers stand for plane, ship, ship2 and balloon. Each gets a fresh engine, so no craft
    // of an earlier round can lie over the button.
    for (int kind = 0; kind < 4; ++kind) {
        test::TestEngine t;
        Object& canvas = t.scene().create("Canvas");
        canvas.add<Canvas>();
        Object& button = t.scene().create("Right", &canvas);
        button.add<RectTransform>([](RectTransform& r) { r.set_anchored_position({0, 0}); });
        auto& button_image = button.add<Image>();
        button.add<Button>();
        // Created after the button under the same canvas, which is what puts it on top; made the
        // other way round, the button would be hit first whatever the craft did.
        Object& craft = t.scene().create("craft", &canvas);  // drawn over the button
        // Centred on the button and 300 pixels square, so the button's centre, where the test
        // touches, lies under the craft.
        craft.add<RectTransform>([](RectTransform& r) {
            r.set_anchored_position({0, 0});
            r.set_size_delta({300, 300});
        });
        // Unlike the course test, raycast_target is not switched off here. Letting the touch
        // through has to come from the scripts themselves.
        craft.add<Image>();
        switch (kind) {
            case 0: craft.add<plane_motion>(); break;
            case 1: craft.add<ship_motion>(); break;
            case 2: craft.add<ship_motion2>(); break;
            default: craft.add<balloon>(); break;
        }
        // A frame has to pass before the hit test, so that the craft's script has had its chance
        // to run.
        t.frames(1);
        EXPECT_EQ(t.engine.events().hit(t.scene(), screen_center(button)), &button_image) << "kind " << kind;
    }
}

// The row's name becomes part of the test's name, so a new row needs a unique one made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Courses, ScreenCrossing, testing::ValuesIn(kCrossings),
                         [](const testing::TestParamInfo<CrossingCase>& i) { return std::string(i.param.name); });

// --- what the scenery needs from its scene ------------------------------------------------

TEST(SceneryContent, WhatAScriptLacksIsTheFieldsContentError) {
    // Each row is one object of a scene file together with the field that the loader's error must
    // name. An empty field, as for the missing green lamp, stands for an error that belongs to the
    // object and not to one of its fields.
    struct Case {
        const char* name;
        Json object;
        const char* field;  // nullptr: loads
    };
    const Json lamps = Json::array({{{"name", "red"}}, {{"name", "yellow"}}, {{"name", "green"}}});
    // The rows for count pair a value that loads with one far too large: 255 against 100000
    // clouds, 199 against 5000 rocks. They show that a limit exists, not where exactly it lies.
    const Case cases[] = {
        {"signal with its lamps", {{"name", "Signal"}, {"components", {{{"type", "signal"}}}}, {"children", lamps}}, nullptr},
        {"signal without green",
         {{"name", "Signal"}, {"components", {{{"type", "signal"}}}}, {"children", {lamps[0], lamps[1]}}},
         ""},
        {"cloud row", {{"name", "Cloud"}, {"components", {{{"type", "cloud"}, {"cloudobject", "Props/Scenery/Cloud"}, {"count", 255}}}}}, nullptr},
        {"cloud row too long", {{"name", "Cloud"}, {"components", {{{"type", "cloud"}, {"cloudobject", "Props/Scenery/Cloud"}, {"count", 100000}}}}}, "count"},
        {"cloud row without clouds", {{"name", "Cloud"}, {"components", {{{"type", "cloud"}, {"count", 3}}}}}, "cloudobject"},
        {"cloud without a body", {{"name", "c"}, {"components", {{{"type", "individualcloud"}}}}}, "xvelocity"},
        {"rocks", {{"name", "Rocks"}, {"components", {{{"type", "Rocks"}, {"rocksprite", "Sprites/Scenery/rock"}, {"count", 199}}}}}, nullptr},
        {"too many rocks", {{"name", "Rocks"}, {"components", {{{"type", "Rocks"}, {"rocksprite", "Sprites/Scenery/rock"}, {"count", 5000}}}}}, "count"},
        {"rocks without a sprite", {{"name", "Rocks"}, {"components", {{{"type", "Rocks"}, {"count", 3}}}}}, "rocksprite"},
        {"spawner without a template", {{"name", "T"}, {"components", {{{"type", "TumbleweedSpawner"}}}}}, "tumbleweedPrefab"},
        {"spawner", {{"name", "T"}, {"components", {{{"type", "TumbleweedSpawner"}, {"tumbleweedPrefab", "Props/Scenery/Tumbleweed"}}}}}, nullptr},
    };
    // The shipped assets are needed because the rows name real templates and sprites, and the
    // registration because the component types are looked up by name. One engine serves the whole
    // table.
    test::TestEngine t(test::shipped_assets_config("scenery_content"));
    register_game_scripts(t.engine.registry());
    for (const Case& c : cases) {
        try {
            build_scene(PreparedScene{"Scenery", "scenes/Scenery.json", Json{{"objects", Json::array({c.object})}}},
                        t.engine.registry(), t.engine.resources());
            // Reached only when building the scene did not throw, so a row that names a field
            // fails here if its object loads after all.
            EXPECT_EQ(c.field, nullptr) << c.name << " loads";
        } catch (const ContentError& e) {
            // An ASSERT and not an EXPECT: it leaves the test before the null field of a row that
            // should have loaded is compared below.
            ASSERT_NE(c.field, nullptr) << c.name << ": " << e.what();
            EXPECT_EQ(e.field, c.field) << c.name << ": " << e.what();
            EXPECT_EQ(e.object_path, c.object["name"].get<std::string>()) << c.name;
        }
    }
}

// --- parallax -----------------------------------------------------------------------------

TEST(Parallax, EachLayerFollowsItsShareOfTheCameraOnAllAxes) {
    test::TestEngine t;
    Object& cam = t.scene().create("Main Camera");
    cam.transform().set_position({3, 4, -10});
    cam.add<Camera>();
    // A share of 0 stays in place, 1 goes along with the camera, and a negative one moves against
    // it.
    const float shares[] = {0, 0.25f, 0.5f, 0.9f, 1, -0.5f};
    std::vector<Object*> layers;
    for (float m : shares) {
        Object& o = t.scene().create("layer");
        o.transform().set_position({10, 1, 0});
        o.add<parallax>([&](parallax& p) { p.parallaxeffectmultiplier = m; });
        layers.push_back(&o);
    }
    // One frame runs before the camera moves, so the layers start out from the camera's first
    // position. The distances below are measured from there.
    t.frames(1);
    // The camera glides 12 units right and 2 down over 60 frames, then jumps 5 left.
    for (int f = 0; f < kFps; ++f) {
        cam.transform().set_position(cam.transform().position() + Vec3{0.2f, -2.0f / kFps, 0});
        t.frames(1);
    }
    // The jump checks that a large step in a single frame is followed by the same share as the
    // small ones.
    cam.transform().set_position(cam.transform().position() + Vec3{-5, 0, 0});
    t.frames(1);
    for (size_t i = 0; i < layers.size(); ++i) {
        const Vec3 p = layers[i]->transform().position();
        // The camera's way adds up to 12 - 5 = 7 right and 2 down. With a share of 0.25 a layer
        // ends at 10 + 1.75 = 11.75 and 1 - 0.5 = 0.5. The tolerance covers the float error of 60
        // small additions.
        EXPECT_NEAR(p.x, 10 + shares[i] * 7, 1e-3f) << "share " << shares[i];
        EXPECT_NEAR(p.y, 1 - shares[i] * 2, 1e-3f) << "share " << shares[i];
        EXPECT_NEAR(p.z, 0, 1e-6f);
    }
    // The test does not set cameratransform; the script has to find the camera object by itself.
    EXPECT_EQ(layers[0]->get<parallax>()->cameratransform, &cam);
}

TEST(Parallax, WithoutACameraStaysPut) {
    test::TestEngine t;
    Object& o = t.scene().create("layer");
    o.transform().set_position({1, 2, 0});
    // With no camera in the scene there is nothing to follow, and ten frames must pass without an
    // error or the slightest shift.
    o.add<parallax>([](parallax& p) { p.parallaxeffectmultiplier = 0.5f; });
    t.frames(10);
    EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 0}));
}

// --- rocks --------------------------------------------------------------------------------

TEST(Rocks, MakesCountPlusOneRocksOfTheListedSizes) {
    // The order counts, since the script's own list is compared with this one as a whole. The same
    // list then serves to check the scale of each rock made.
    const std::vector<float> sizes = {0.4f, 0.54f, 0.44f, 0.74f, 0.64f, 0.74f, 0.43f, 0.6f, 0.8f, 0.9f, 1.0f};
    struct Case {
        int count;
        int made;
    };
    // A count of n makes n + 1 rocks: 3 gives 4 and 0 still gives one. From -1 downwards there are
    // none.
    for (const Case c : {Case{3, 4}, Case{0, 1}, Case{-1, 0}, Case{-5, 0}, Case{30, 31}}) {
        test::TestEngine t(test::shipped_assets_config("rocks"));
        Object& heap = t.scene().create("Rocks");
        auto& r = heap.add<Rocks>([&](Rocks& s) {
            s.xpos = 4;
            s.ypos = 2;
            s.count = c.count;
            s.rocksprite = SpriteRef{"Sprites/Scenery/rock"};
        });
        EXPECT_EQ(r.scale, sizes) << "the sizes in their order";
        t.frames(1);
        std::vector<Object*> rocks;
        t.scene().for_each([&](Object& o) {
            if (o.name() == "rock") rocks.push_back(&o);
        });
        ASSERT_EQ(static_cast<int>(rocks.size()), c.made) << "count " << c.count;
        for (Object* rock : rocks) {
            const Vec3 s = rock->transform().local_scale();
            // An exact search among floats works because a rock's scale is one of the listed
            // values taken as it is, not a computed one.
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), s.x), sizes.end()) << s.x;
            EXPECT_EQ(s.x, s.y);
            EXPECT_EQ(s.z, 1);
            ASSERT_NE(rock->get<RigidBody>(), nullptr);
            // The same mass is expected whichever size a rock has.
            EXPECT_NEAR(rock->get<RigidBody>()->mass(), 1.3f, 1e-4f);
            EXPECT_EQ(rock->get<SpriteRenderer>()->sprite.path, "Sprites/Scenery/rock");
            // The collider hugs the art: inside its rectangle, and most of it.
            auto* poly = rock->get<PolygonCollider>();
            ASSERT_NE(poly, nullptr);
            const Vec2 box = rock->get<SpriteRenderer>()->drawn_size();
            ASSERT_GE(poly->points().size(), 3u);
            EXPECT_LE(poly->points().size(), 8u);
            // Sums the cross products of neighbouring corners, which gives twice the signed area:
            // positive for an anticlockwise outline, negative for a clockwise one. The remainder
            // in the index joins the last corner to the first. A unit square sums to 2, hence the
            // halving below.
            float area = 0;
            for (size_t i = 0; i < poly->points().size(); ++i) {
                const Vec2 a = poly->points()[i], b = poly->points()[(i + 1) % poly->points().size()];
                EXPECT_LE(std::fabs(a.x), box.x / 2 + kEps);
                EXPECT_LE(std::fabs(a.y), box.y / 2 + kEps);
                area += a.x * b.y - b.x * a.y;
            }
            // The two bounds work together. A clockwise outline has a negative area and fails the
            // lower one, and a plain rectangle around the sprite would cover all of the box and
            // fail the upper one.
            EXPECT_GT(area / 2, 0.6f * box.x * box.y) << "anticlockwise, covering most of the rock";
            EXPECT_LT(area / 2, 0.95f * box.x * box.y) << "the art's outline, not its rectangle";
        }
    }
}

TEST(Rocks, TheHeapSettlesApartOnTheGround) {
    test::TestEngine t(test::shipped_assets_config("rock_heap"));
    Object& ground = t.scene().create("ground");
    ground.add<BoxCollider>([](BoxCollider& b) { b.set_size({40, 1}); });
    // The ground box is one unit high and centred at -0.5, which puts its top at y = 0, the level
    // the heights below refer to.
    ground.transform().set_position({0, -0.5f, 0});
    t.scene().create("Rocks").add<Rocks>([](Rocks& s) {
        s.xpos = 0;
        s.ypos = 1;
        s.count = 5;
        s.rocksprite = SpriteRef{"Sprites/Scenery/rock"};
    });
    // Five seconds give the rocks time to fall from about y = 1, push each other aside and come to
    // rest.
    t.frames(5 * kFps);
    std::vector<Vec3> at;
    t.scene().for_each([&](Object& o) {
        if (o.name() == "rock") at.push_back(o.transform().position());
    });
    // A count of 5 makes 6 rocks. The ASSERT also makes sure that at[0] exists before the next
    // line reads it.
    ASSERT_EQ(at.size(), 6u);
    float left = at[0].x, right = at[0].x;
    for (const Vec3 p : at) {
        EXPECT_GT(p.y, -0.05f) << "rests on the ground";
        EXPECT_LT(p.y, 4);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_GT(right - left, 0.5f) << "pushed apart into a heap";
}

// --- screen pins --------------------------------------------------------------------------

struct Pinned {
    // The camera stands away from the origin, so a pin that left out the camera's position would
    // miss its place. Its size of 5 is half the height of the view, which is 10 units in all.
    Pinned() {
        cam = &t.scene().create("Main Camera");
        cam->transform().set_position({10, 4, -10});
        camera = &cam->add<Camera>([](Camera& c) { c.size = 5; });
    }
    // The renderer and the device each hold a screen size. Both are set together, so the scripts
    // get the same answer whichever one they read.
    void resize(int w, int h) {
        t.engine.renderer().resize(w, h);
        t.engine.device().set_screen_size(w, h);
    }
    test::TestEngine t;
    Object* cam;
    Camera* camera;
};

TEST(Boundary, KeepsItsObjectAtTheScreensRightEdge) {
    struct Case {
        int w, h;
        float cam_x;
    };
    Pinned p;
    Object& wall = p.t.scene().create("wall");
    wall.transform().set_position({0, -3, 2});
    // The field is called left, yet the object in it is held at the right edge of the screen.
    auto& b = p.t.scene().create("Boundary").add<boundary>([&](boundary& s) { s.left = &wall; });
    // Half the view's height is 5 units: the right edge is 5 * w / h right of the camera.
    for (const Case c : {Case{640, 360, 10}, Case{1920, 1080, 10}, Case{2400, 1080, 10}, Case{1280, 720, -4},
                         Case{720, 1280, 0}}) {
        // One wall goes through all the sizes in turn, so each round also shows that the script
        // follows a resize and a moved camera, and does not keep the edge it worked out first.
        p.resize(c.w, c.h);
        p.cam->transform().set_position({c.cam_x, 4, -10});
        p.t.frames(1);
        // For 640 x 360 the half width is 5 * 640 / 360 = 8.89, so with the camera at 10 the edge
        // is at 18.89. The upright 720 x 1280 gives only 2.81.
        const float edge = c.cam_x + 5.0f * static_cast<float>(c.w) / static_cast<float>(c.h);
        EXPECT_NEAR(wall.transform().position().x, edge, kEps) << c.w << "x" << c.h;
        // Only x is pinned; the height and depth the wall was given have to survive.
        EXPECT_EQ(wall.transform().position().y, -3);
        EXPECT_EQ(wall.transform().position().z, 2);
        EXPECT_NEAR(b.screenBounds.x, edge, kEps);
        EXPECT_NEAR(b.screenBounds.y, 4 + 5, kEps) << "the top edge";
        EXPECT_EQ(b.MainCamera, p.camera);
    }
}

TEST(PositionCentre, StaysAtItsOffsetFromTheScreensCentre) {
    struct Case {
        int w, h;
        float xoffset, yoffset;
    };
    for (const Case c : {Case{640, 360, 0, 0}, Case{1920, 1080, 100, -50}, Case{2400, 1080, -300, 20},
                         Case{1281, 721, 0, 0}}) {
        Pinned p;
        Object& o = p.t.scene().create("pinned");
        o.add<position_centre>([&](position_centre& s) {
            s.xoffset = c.xoffset;
            s.yoffset = c.yoffset;
        });
        // A frame runs at the first size before the resize, so the pin has already been placed
        // once and must be placed anew.
        p.t.frames(1);
        p.resize(c.w, c.h);
        p.t.frames(1);
        // Pixels to units: the view's height is 10 units. W / 2 and H / 2 on whole pixels.
        const float ppu = static_cast<float>(c.h) / 10;
        // The whole-number halving matters for odd sizes. At 1281 x 721 the centre pixel is 640
        // instead of 640.5, so half a pixel over 72.1 pixels a unit puts x at about 9.993. For
        // 1920 x 1080 with an offset of 100, x is 10 + 100 / 108, about 10.93.
        const float x = 10 + (c.xoffset + static_cast<float>(c.w / 2) - c.w / 2.0f) / ppu;
        const float y = 4 + (c.yoffset + static_cast<float>(c.h / 2) - c.h / 2.0f) / ppu;
        EXPECT_NEAR(o.transform().position().x, x, kEps) << c.w << "x" << c.h;
        EXPECT_NEAR(o.transform().position().y, y, kEps) << c.w << "x" << c.h;
        EXPECT_NEAR(o.transform().position().z, -10 + position_centre::near_clip, kEps);
    }
}

// --- clouds and tumbleweeds (the shipped templates) -----------------------------------------

// An engine on the shipped assets that knows the game's scripts (the templates name them).
struct Shipped : test::TestEngine {
    // The scripts must be registered before a template is instantiated, so the constructor does it
    // and the tests can use templates at once.
    explicit Shipped(const std::string& tag) : test::TestEngine(test::shipped_assets_config(tag)) {
        register_game_scripts(engine.registry());
    }
};

namespace clouds {

// Sets up one row for the cloud tests. Cloud positions are later read in world space while the row
// is laid out in its parent's space, so parent_x() and parent_y() give the shift between the two.
struct Row {
    // A row of the shipped cloud template under `parent_at` (the world when null), with a
    // cloudbuster a little left of the first cloud.
    explicit Row(int count, const Vec3* parent_at = nullptr) : t("clouds") {
        Object* parent = nullptr;
        if (parent_at) {
            parent = &t.scene().create("Backdrop");
            parent->transform().set_position(*parent_at);
        }
        root = &t.scene().create("Cloud", parent);
        row = &root->add<cloud>([&](cloud& c) {
            c.cloudobject = TemplateRef{"Props/Scenery/Cloud"};
            c.initialxpos = 2;
            c.initialypos = 10;
            c.count = count;
        });
        // A child of the row, so it is shifted along with the backdrop. It sits at the clouds' own
        // height of 10, 5 units left of the first cloud at 2, and with its width of 1 its right
        // edge is at -2.5.
        Object& buster = t.scene().create("cloudbuster", root);
        // Scenery is the layer the clouds meet, as the layer test below checks; on another of the
        // listed layers the buster would not be noticed.
        buster.set_layer("Scenery");
        buster.transform().set_local_position({-3, 10, 0});
        buster.add<RigidBody>([](RigidBody& b) { b.set_kind(BodyKind::kinematic_body); });
        buster.add<BoxCollider>([](BoxCollider& b) {
            b.set_size({1, 6});
            b.set_trigger(true);
        });
    }
    // The cloudbuster is a child of the row too, so the children are filtered by the name that
    // instantiated clouds carry. The pointers belong to the scene and are valid while the Row
    // lives.
    std::vector<Object*> clouds() const {
        std::vector<Object*> out;
        for (const auto& c : root->children())
            if (c->name() == "cloud(Clone)") out.push_back(c.get());
        return out;
    }
    float parent_x() const { return root->parent() ? root->parent()->transform().position().x : 0; }
    float parent_y() const { return root->parent() ? root->parent()->transform().position().y : 0; }
    Shipped t;
    Object* root;
    cloud* row;
};

TEST(Clouds, ARowHoldsCountPlusOneOverlappingClouds) {
    const Vec3 backdrop{-66, 1, 0};
    struct Case {
        int count;
        const Vec3* parent;
        size_t made;
    };
    for (const Case c : {Case{3, nullptr, 4}, Case{0, nullptr, 1}, Case{-1, nullptr, 0}, Case{3, &backdrop, 4}}) {
        Row r(c.count, c.parent);
        r.t.frames(1);
        const std::vector<Object*> made = r.clouds();
        ASSERT_EQ(made.size(), c.made) << "count " << c.count;
        if (made.empty()) continue;
        // The shipped cloud is 6 units wide.
        EXPECT_NEAR(r.row->halfwidth(), 3, kEps);
        for (size_t i = 0; i < made.size(); ++i) {
            const Vec3 p = made[i]->transform().position();
            const float drift = -0.5f / kFps;  // one frame's steps at the template's speed, about
            // The spacing is twice the half width less 0.2, which is 5.6. The clouds stand at 2,
            // 7.6, 13.2 and 18.8, and being 6 wide they overlap by 0.4. The tolerance allows for
            // the drift of the one frame already run.
            EXPECT_NEAR(p.x, r.parent_x() + 2 + 2 * static_cast<float>(i) * (3 - 0.2f), std::fabs(drift) + kEps) << i;
            EXPECT_NEAR(p.y, r.parent_y() + 10, kEps);
            EXPECT_EQ(p.z, 1);
        }
    }
}

TEST(Clouds, TheLeftmostAtTheCloudbusterJumpsToTheRightEnd) {
    const Vec3 backdrop{40, -2, 0};
    for (const Vec3* parent : {static_cast<const Vec3*>(nullptr), &backdrop}) {
        Row r(3, parent);
        r.t.frames(1);
        const std::vector<Object*> made = r.clouds();
        ASSERT_EQ(made.size(), 4u);
        // 2 (n + 1) e - (2 n + 1) 0.2 with e = 3 and n = 3.
        const float shift = 2 * 4 * 3 - 7 * 0.2f;
        // last keeps each cloud's x from the frame before, so that a jump shows as a difference
        // between two frames.
        std::vector<float> last(made.size());
        for (size_t i = 0; i < made.size(); ++i) last[i] = made[i]->transform().position().x;
        int wraps = 0;
        // At about half a unit a second, the fifth jump is due after some 24.5 units of drift, or
        // 49 s. The limit of 60 s leaves some room and ends the loop if the jumps stay away.
        for (int f = 0; f < 60 * kFps && wraps < 5; ++f) {
            r.t.frames(1);
            for (size_t i = 0; i < made.size(); ++i) {
                const float x = made[i]->transform().position().x;
                // The drift goes left by less than 0.01 units a frame, so a rise of more than one
                // unit can only be the jump.
                if (x > last[i] + 1) {
                    ++wraps;
                    const float rightmost_other = [&] {
                        float m = -1e9f;
                        for (size_t k = 0; k < made.size(); ++k)
                            if (k != i) m = std::max(m, made[k]->transform().position().x);
                        return m;
                    }();
                    // The shift works out as 24 - 1.4 = 22.6. The tolerance takes in the frame or
                    // so of drift that is mixed into the difference.
                    EXPECT_NEAR(x - last[i], shift, 0.05f) << "wrap " << wraps;
                    EXPECT_GT(x, rightmost_other) << "now the right end of the row";
                    // The trigger met the buster: its left edge (the template's trigger is 5.2
                    // wide) had reached the buster's right.
                    const float buster_right = r.parent_x() - 3 + 0.5f;
                    // Taking the shift off again gives the place just before the jump, and 2.6 is
                    // half the trigger's width. Both the cloud's left edge and the buster's right
                    // edge are in world space, so the parent's x counts.
                    EXPECT_NEAR(x - shift - 2.6f, buster_right, 0.05f);
                    EXPECT_NEAR(made[i]->transform().position().y, r.parent_y() + 10, kEps);
                }
                last[i] = x;
            }
        }
        EXPECT_EQ(wraps, 5) << "the clouds go round and round";
    }
}

TEST(Clouds, MeetNothingButTheirCloudbuster) {
    test::TestEngine t(test::shipped_assets_config("cloud_layers"));
    const PhysicsLayers& l = t.scene().physics().layers();
    // Checked first, since the questions about collisions below mean something only if the layer
    // exists.
    ASSERT_TRUE(l.has("Scenery"));
    for (const char* other : {"Default", "Ground", "Vehicle", "Load", "Hook", "Water", "Trigger", "UI", "ship"})
        EXPECT_FALSE(l.collides("Scenery", other)) << other;
    // The layer has to meet itself, or a cloud's trigger would not notice the cloudbuster and the
    // row would drift away for good.
    EXPECT_TRUE(l.collides("Scenery", "Scenery"));
}

}  // namespace clouds

namespace tumbleweeds {

// wind pushes to the right when positive, and removed says whether the tumbleweed should be gone
// after two seconds.
struct Case {
    const char* name;
    Vec2 start;
    float wind;
    bool removed;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Removal : public testing::TestWithParam<Case> {};

// A tumbleweed in free space (no gravity) pushed by its wind for two seconds.
TEST_P(Removal, GoesOncePastThirtyWhereverItIsVertically) {
    const Case& c = GetParam();
    Shipped t("tumbleweed");
    Object& o = t.scene().create("Tumbleweed");
    o.transform().set_position({c.start, 0});
    o.add<RigidBody>([](RigidBody& b) {
        b.set_mass(1);
        // Without gravity the weed keeps the height it started at, so the rows at 500 and -500
        // show that height has no part in the removal.
        b.set_gravity_scale(0);
    });
    o.add<CircleCollider>();
    o.add<TumbleweedMotion>([&](TumbleweedMotion& s) { s.wind = c.wind; });
    t.frames(2 * kFps);
    // Looks the weed up by name, because the reference o must not be used once the object has been
    // removed.
    bool there = false;
    t.scene().for_each([&](Object& x) { there |= x.name() == "Tumbleweed"; });
    EXPECT_EQ(!there, c.removed);
}

// Three rows start a unit short of 30 and are blown across it at different heights. The one at 31
// has no wind, so its place alone is enough; the one with wind -40 starts as near but moves away
// and must stay.
const Case kRemovals[] = {
    {"blows_past_at_ground_level", {29, 0}, 40, true},
    {"blows_past_high_up", {29, 500}, 40, true},
    {"blows_past_far_below", {29, -500}, 40, true},
    {"already_past", {31, 3}, 0, true},
    {"still_short", {20, 0}, 0, false},
    {"blown_away_from_it", {29, 0}, -40, false},
};
INSTANTIATE_TEST_SUITE_P(Tumbleweeds, Removal, testing::ValuesIn(kRemovals),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(Tumbleweeds, StartWithASmallHopAndRollDownwind) {
    Shipped t("tumbleweed_roll");
    Object& ground = t.scene().create("ground");
    ground.add<BoxCollider>([](BoxCollider& b) { b.set_size({200, 1}); });
    ground.transform().set_position({0, -0.5f, 0});
    Object* w = t.scene().instantiate(TemplateRef{"Props/Scenery/Tumbleweed"}, {-20, 0.5f, 0}, 0);
    ASSERT_NE(w, nullptr);
    t.frames(1);
    EXPECT_EQ(w->get<TumbleweedMotion>()->body, w->get<RigidBody>());
    // Read after one frame, when only the start has acted. The lower bound lies a little under
    // zero to leave room for the pull of gravity during that frame.
    const float hop = w->get<RigidBody>()->velocity().y;
    EXPECT_GE(hop, -0.5f);
    EXPECT_LE(hop, 2);
    t.frames(5 * kFps);
    EXPECT_GT(w->transform().position().x, -15) << "carried downwind";
    EXPECT_LT(w->transform().position().y, 2) << "rolls along the ground";
    // Positive turning is anticlockwise, so rolling to the right shows as a negative value.
    EXPECT_LT(w->get<RigidBody>()->angular_velocity(), -30) << "turning clockwise as it rolls right";
}

TEST(Tumbleweeds, TheFirstComesAtOnceTheNextWithinFiveSecondsAndNeverTooMany) {
    Shipped t("tumbleweed_spawn");
    Object& spawner = t.scene().create("Tumbleweeds");
    spawner.transform().set_position({-1000, 0, 0});  // far from x = 30: they pile up
    auto& s = spawner.add<TumbleweedSpawner>(
        [](TumbleweedSpawner& sp) { sp.tumbleweedPrefab = TemplateRef{"Props/Scenery/Tumbleweed"}; });
    t.frames(1);
    EXPECT_EQ(s.tumbleweeds_out(), 1) << "in the first frame";
    // out starts at 1 and last_spawn at 0 because the first weed came in the frame just run. It
    // has no gap of its own, which is why one gap fewer than max_tumbleweeds is expected.
    int out = 1, last_spawn = 0, most = 1;
    std::vector<int> gaps;
    // The 120 s have to hold the waits for the whole set, and 24 waits of the full 5 s would just
    // fit. A much larger max_tumbleweeds or longer waits would need a longer run.
    for (int f = 1; f < 120 * kFps; ++f) {
        t.frames(1);
        const int now = s.tumbleweeds_out();
        if (now > out) {
            gaps.push_back(f - last_spawn);
            last_spawn = f;
        }
        out = now;
        most = std::max(most, now);
        // The timer may run past zero by part of a frame before the next spawn is due, but not by
        // more than one frame.
        EXPECT_GE(s.timer, -1.0f / kFps);
        EXPECT_LE(s.timer, TumbleweedSpawner::max_wait);
    }
    EXPECT_EQ(most, TumbleweedSpawner::max_tumbleweeds);
    ASSERT_EQ(gaps.size(), static_cast<size_t>(TumbleweedSpawner::max_tumbleweeds - 1));
    for (int g : gaps) EXPECT_LE(g, 5 * kFps + 1);
    int total = 0;
    for (int g : gaps) total += g;
    // Asks for an average gap of more than 30 frames, half a second. A spawner that made one weed
    // in each frame would pass the upper limit on the gaps but fail here.
    EXPECT_GT(total, static_cast<int>(gaps.size()) * kFps / 2) << "random waits, not every frame";

    std::vector<Object*> spawned;
    for (const auto& root : t.scene().roots())
        if (root->name() == "Tumbleweed(Clone)") spawned.push_back(root.get());
    ASSERT_EQ(spawned.size(), static_cast<size_t>(TumbleweedSpawner::max_tumbleweeds));
    EXPECT_EQ(spawned.front()->transform().rotation(), 0);
}

TEST(Tumbleweeds, OnesThatBlowAwayMakeRoomForMore) {
    Shipped t("tumbleweed_stream");
    // The shipped spawner, a little short of x = 30.
    Object* spawner = t.scene().instantiate(TemplateRef{"Props/Scenery/Tumbleweeds"}, {26, 0, 0}, 0);
    ASSERT_NE(spawner, nullptr);
    auto& s = *spawner->get<TumbleweedSpawner>();
    int spawned = 0, out = 0;
    for (int f = 0; f < 120 * kFps; ++f) {
        t.frames(1);
        const int now = s.tumbleweeds_out();
        // Compares the number out from frame to frame. A weed removed in the same frame as another
        // is spawned hides that spawn, so the count can be too low but not too high.
        if (now > out) ++spawned;
        out = now;
        EXPECT_LE(now, TumbleweedSpawner::max_tumbleweeds);
    }
    // At most max_tumbleweeds are out at one time, so a larger number of spawns means that places
    // were freed and filled again.
    EXPECT_GT(spawned, TumbleweedSpawner::max_tumbleweeds) << "removed ones are replaced";
}

}  // namespace tumbleweeds

}  // namespace
}  // namespace hh
