// The control panel's joystick driven by pointer events in a small level scene: layout
// units and home, the knob's circle, the axes it writes, the dead zone, the 30-degree
// sectors and the joint commands they give, one-axis knobs and very small screens.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "controller/game_script.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/joints.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/game_scripts.h"
#include "level/joystick.h"
#include "support/param_name.h"
#include "support/test_engine.h"

namespace hh {
namespace {

constexpr float kStep = 0.02f;  // one frame = exactly one physics step

// "Main Camera" with the level controller, "Canvas"/"Control button"/"head" with the
// joystick; optionally a Telescopic Crane whose joint motors show the joint commands
// (joint 1 turns "body1", joint 2 slides "mainboom").
struct Panel {
    explicit Panel(int width, int height, AxisOption axes = AxisOption::Both, bool with_crane = false)
        : t(config(width, height)) {
        register_game_scripts(t.engine.registry());
        Scene& s = t.scene();
        Object& camera = s.create("Main Camera");
        controller = &camera.add<game_script>([&](game_script& g) {
            g.gametime = 1e6f;  // keep the mission clock from ending the test level
            if (with_crane) {
                crane = s.instantiate("Vehicles/Telescopic Crane");
                if (!crane) throw std::runtime_error("no Telescopic Crane template");
                crane->set_name("Telescopic Crane");
                g.vehicles = {crane};
            }
        });
        Object& canvas = s.create("Canvas");
        canvas.add<Canvas>();
        Object& panel = s.create("Control button", &canvas);
        panel.add<RectTransform>([](RectTransform& r) {
            r.set_anchors({0, 0}, {1, 1});
            r.set_size_delta({0, 0});
        });
        head = &s.create("head", &panel);
        head->add<RectTransform>([](RectTransform& r) {
            r.set_anchors({0, 0}, {0, 0});
            r.set_size_delta({40, 40});
        });
        head->add<Image>();
        joystick = &head->add<Joystick>([&](Joystick& j) { j.axesToUse = axes; });
        t.frames(1, kStep);
    }
    static EngineConfig config(int width, int height) {
        EngineConfig c = test::shipped_assets_config("joystick");
        c.screen_width = width;
        c.screen_height = height;
        return c;
    }

    Input& input() { return t.engine.input(); }
    Vec2 home() const { return joystick->m_StartPos.xy(); }
    Vec2 knob() const { return head->transform().position().xy(); }
    Vec2 axes() { return {input().axis("Horizontal"), input().axis("Vertical")}; }

    void down(Vec2 p, int id = 0) { input().push_pointer({PointerEvent::Kind::down, p, id}); }
    void drag(Vec2 p, int id = 0) { input().push_pointer({PointerEvent::Kind::drag, p, id}); }
    void up(Vec2 p, int id = 0) { input().push_pointer({PointerEvent::Kind::up, p, id}); }
    // A finger goes down on the knob and drags it to home + offset, all in one frame.
    void push(Vec2 offset) {
        down(home());
        drag(home() + offset);
        t.frames(1, kStep);
    }

    // The sign of the last command of joints 1 and 2, read from the crane's motors.
    Vec2 commands() const {
        const float j1 = crane->find("body1")->get<HingeJoint>()->motor_speed();
        const float j2 = crane->find("mainboom")->get<SliderJoint>()->motor_speed();
        auto sign = [](float x) { return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f; };
        return {sign(j1), sign(j2)};
    }

    test::TestEngine t;
    game_script* controller = nullptr;
    Object* crane = nullptr;
    Object* head = nullptr;
    Joystick* joystick = nullptr;
};

// --- layout units, home and range --------------------------------------------------------

struct ScreenCase {
    int width, height;
    float unit_x, unit_y;
    int range;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class JoystickScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(JoystickScreen, HomeAndRangeFollowTheWholeLayoutUnits) {
    const ScreenCase c = GetParam();
    Panel p(c.width, c.height);
    EXPECT_EQ(p.joystick->screenwidth, c.unit_x);
    EXPECT_EQ(p.joystick->screenheight, c.unit_y);
    EXPECT_EQ(p.joystick->MovementRange, c.range);
    const Vec2 home{c.unit_x * 17.7f, c.unit_y * 4};
    EXPECT_FLOAT_EQ(p.home().x, home.x);
    EXPECT_FLOAT_EQ(p.home().y, home.y);
    EXPECT_NEAR(p.knob().x, home.x, 1e-3);
    EXPECT_NEAR(p.knob().y, home.y, 1e-3);
    EXPECT_TRUE(p.input().has_axis("Horizontal"));
    EXPECT_TRUE(p.input().has_axis("Vertical"));
    EXPECT_EQ(p.axes(), Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, JoystickScreen,
    testing::Values(ScreenCase{1280, 720, 64, 36, 72}, ScreenCase{1920, 1080, 96, 54, 108},
                    // remainders are lost before the factors apply
                    ScreenCase{1299, 739, 64, 36, 72},
                    // under 20 pixels high the unit is 0; the range stays one pixel
                    ScreenCase{300, 19, 15, 0, 1}),
    test::PrintedName());

// --- the knob's circle and the axes ------------------------------------------------------

struct DragCase {
    const char* what;
    Vec2 pointer;  // offset of the finger from home
    Vec2 knob;     // offset of the knob from home
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.what; }

class JoystickDrag : public testing::TestWithParam<DragCase> {};

TEST_P(JoystickDrag, KnobStaysInItsCircleAndAxesFollowIt) {
    const DragCase c = GetParam();
    Panel p(1920, 1080);  // range 108
    p.push(c.pointer);
    EXPECT_NEAR(p.knob().x - p.home().x, c.knob.x, 1e-3) << c.what;
    EXPECT_NEAR(p.knob().y - p.home().y, c.knob.y, 1e-3) << c.what;
    EXPECT_NEAR(p.axes().x, c.knob.x / 108, 1e-5) << c.what;
    EXPECT_NEAR(p.axes().y, c.knob.y / 108, 1e-5) << c.what;

    p.up(p.home() + c.pointer);
    p.t.frames(1, kStep);
    EXPECT_NEAR(p.knob().x, p.home().x, 1e-3) << c.what;
    EXPECT_NEAR(p.knob().y, p.home().y, 1e-3) << c.what;
    EXPECT_EQ(p.axes(), Vec2(0, 0)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickDrag,
    testing::Values(DragCase{"far right, clamped to the range", {500, 0}, {108, 0}},
                    DragCase{"inside the circle", {60, 60}, {60, 60}},
                    DragCase{"whole pixels, truncated toward zero", {30.9f, -40.9f}, {30, -40}},
                    DragCase{"far down-left, clamped along its direction", {-300, -400}, {-64.8f, -86.4f}},
                    DragCase{"less than a pixel is no offset", {-0.7f, 0.7f}, {0, 0}}),
    test::PrintedName());

TEST(Joystick, KnobFollowsOnlyTheFingerThatWentDownOnIt) {
    Panel p(1920, 1080);
    p.down(p.home(), 1);
    p.drag(p.home() + Vec2(50, 0), 1);
    // A second finger elsewhere on the screen, then a third on the knob itself.
    p.down({100, 900}, 2);
    p.drag({300, 700}, 2);
    p.t.frames(1, kStep);
    p.down(p.knob(), 3);
    p.drag(p.home() + Vec2(0, -80), 3);
    p.up(p.home() + Vec2(0, -80), 3);
    p.up({300, 700}, 2);
    p.t.frames(1, kStep);
    EXPECT_NEAR(p.knob().x - p.home().x, 50, 1e-3);
    EXPECT_NEAR(p.knob().y - p.home().y, 0, 1e-3);

    p.drag(p.home() + Vec2(-20, 30), 1);
    p.t.frames(1, kStep);
    EXPECT_NEAR(p.knob().x - p.home().x, -20, 1e-3);
    EXPECT_NEAR(p.knob().y - p.home().y, 30, 1e-3);
    p.up(p.home() + Vec2(-20, 30), 1);
    p.t.frames(1, kStep);
    EXPECT_EQ(p.axes(), Vec2(0, 0));
}

TEST(Joystick, ResetBringsTheKnobHomeWhileHeldAndTheSameFingerGoesOn) {
    Panel p(1280, 720);
    p.push({40, 40});
    p.joystick->resetjoystick();
    EXPECT_NEAR(p.knob().x, p.home().x, 1e-3);
    EXPECT_NEAR(p.knob().y, p.home().y, 1e-3);
    EXPECT_EQ(p.axes(), Vec2(0, 0));
    p.drag(p.home() + Vec2(0, 36));
    p.t.frames(1, kStep);
    EXPECT_NEAR(p.axes().y, 0.5f, 1e-6);
}

TEST(Joystick, TinyScreenKeepsAxesFinite) {
    for (int height : {19, 1}) {
        Panel p(300, height);
        EXPECT_EQ(p.joystick->MovementRange, 1) << height;
        p.push({5, -5});
        EXPECT_TRUE(std::isfinite(p.axes().x) && std::isfinite(p.axes().y)) << height;
        EXPECT_NEAR(p.axes().x, 0.7071f, 1e-3) << height;
        EXPECT_NEAR(p.axes().y, -0.7071f, 1e-3) << height;
        p.t.frames(1, kStep);
        EXPECT_NEAR(p.joystick->angle, 315, 1e-3) << height;
    }
}

TEST(Joystick, OnlyHorizontalMovesAndRegistersOneAxis) {
    Panel p(1920, 1080, AxisOption::OnlyHorizontal);
    EXPECT_TRUE(p.input().has_axis("Horizontal"));
    EXPECT_FALSE(p.input().has_axis("Vertical"));

    p.push({-70, 90});
    EXPECT_NEAR(p.knob().x - p.home().x, -70, 1e-3);
    EXPECT_NEAR(p.knob().y - p.home().y, 0, 1e-3);
    EXPECT_NEAR(p.axes().x, -70.0f / 108, 1e-6);
    EXPECT_EQ(p.axes().y, 0);
    p.t.frames(1, kStep);
    EXPECT_EQ(p.joystick->angle, 180);

    p.drag(p.home() + Vec2(30, -90));
    p.t.frames(2, kStep);
    EXPECT_EQ(p.joystick->angle, 0);
}

TEST(Joystick, DestroyRemovesItsAxes) {
    Panel p(1280, 720);
    p.t.scene().destroy(*p.head);
    p.t.frames(1, kStep);
    EXPECT_FALSE(p.input().has_axis("Horizontal"));
    EXPECT_FALSE(p.input().has_axis("Vertical"));
}

// --- angle, dead zone, sectors -------------------------------------------------------------

TEST(JoystickAngle, IsMeasuredAtTheStepAfterTheKnobMoves) {
    Panel p(1920, 1080);
    p.push({60, 60});  // the drag lands after this frame's physics step
    EXPECT_EQ(p.joystick->angle, 0);
    p.t.frames(1, kStep);
    EXPECT_NEAR(p.joystick->angle, 45, 1e-4);
    p.drag(p.home() + Vec2(-60, -60));
    p.t.frames(2, kStep);
    EXPECT_NEAR(p.joystick->angle, 225, 1e-4);
    p.drag(p.home() + Vec2(0, -100));
    p.t.frames(2, kStep);
    EXPECT_NEAR(p.joystick->angle, 270, 1e-4);
}

struct SectorCase {
    Vec2 offset;    // knob offset from home, range 108
    Vec2 commands;  // joint 1, joint 2
};

void PrintTo(const SectorCase& c, std::ostream* os) { *os << "offset (" << c.offset.x << ", " << c.offset.y << ")"; }

class JoystickSectors : public testing::TestWithParam<SectorCase> {};

TEST_P(JoystickSectors, DeflectionGivesTheSectorsCommands) {
    const SectorCase c = GetParam();
    Panel p(1920, 1080, AxisOption::Both, true);
    p.push(c.offset);
    p.t.frames(2, kStep);  // the first step still used the resting angle
    EXPECT_EQ(p.commands(), c.commands) << "offset " << c.offset.x << ", " << c.offset.y
                                        << ", angle " << p.joystick->angle;
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, JoystickSectors,
    testing::Values(
        // Straight right is angle 0 exactly (whole-pixel offsets) and counts as right.
        SectorCase{{100, 0}, {0, 1}}, SectorCase{{100, 20}, {0, 1}}, SectorCase{{100, -20}, {0, 1}},
        SectorCase{{60, 60}, {1, 1}}, SectorCase{{20, 100}, {1, 0}}, SectorCase{{0, 100}, {1, 0}},
        SectorCase{{-60, 60}, {1, -1}}, SectorCase{{-100, 0}, {0, -1}}, SectorCase{{-100, -20}, {0, -1}},
        SectorCase{{-60, -60}, {-1, -1}}, SectorCase{{0, -100}, {-1, 0}}, SectorCase{{60, -60}, {-1, 1}},
        // Deflection 50/108: inside the dead zone, joints told 0.
        SectorCase{{30, 40}, {0, 0}},
        // Around 0.6 of the range (65 pixels of 108): 0.593 rests, 0.611 acts.
        SectorCase{{0, 64}, {0, 0}}, SectorCase{{0, 66}, {1, 0}}),
    test::PrintedName());

TEST(JoystickCommands, ExactBoundsIssueNoCommand) {
    Panel p(1920, 1080, AxisOption::Both, true);
    p.push({80, 80});  // held well outside the dead zone
    // For each bound, first a sector that is neither neighbour, then the bound itself: the
    // commands of the first stay.
    struct Bound {
        float angle, primer;
        Vec2 primed;
    };
    const Bound bounds[] = {{30, 225, {-1, -1}},  {60, 270, {-1, 0}},  {120, 315, {-1, 1}},
                            {150, 0, {0, 1}},     {210, 45, {1, 1}},   {240, 90, {1, 0}},
                            {300, 135, {1, -1}},  {330, 180, {0, -1}}};
    for (const Bound& b : bounds) {
        p.joystick->angle = b.primer;
        p.t.frames(1, kStep);
        ASSERT_EQ(p.commands(), b.primed) << "primer " << b.primer;
        p.joystick->angle = b.angle;
        p.t.frames(1, kStep);
        EXPECT_EQ(p.commands(), b.primed) << "bound " << b.angle;
    }
}

TEST(JoystickCommands, ReleaseStopsBothJoints) {
    Panel p(1920, 1080, AxisOption::Both, true);
    p.push({-60, 60});
    p.t.frames(2, kStep);
    ASSERT_EQ(p.commands(), Vec2(1, -1));
    p.up(p.knob());
    p.t.frames(2, kStep);
    EXPECT_EQ(p.commands(), Vec2(0, 0));
}

}  // namespace
}  // namespace hh

namespace hh {
namespace {

TEST(JoystickCommands, APushFromRestSendsNoRightTwitch) {
    // At home the stored angle is atan2(0, 0) = 0, which the first step of a push reads.
    Panel p(1920, 1080, AxisOption::Both, true);
    p.t.frames(3, kStep);
    p.push({0, 100});
    p.t.frames(1, kStep);
    EXPECT_EQ(p.commands(), Vec2(0, 0)) << "the resting 0 is not a push to the right";
    p.t.frames(1, kStep);
    EXPECT_EQ(p.commands(), Vec2(1, 0));
}

}  // namespace
}  // namespace hh
