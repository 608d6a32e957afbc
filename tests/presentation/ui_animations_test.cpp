// The menu animations on elements of a small canvas, run by engine frames at 60 a second:
// the pop-in's phases, the pulse's bounds, the rotation rate, the slide along its curve and
// the overlay fade, and which of them stand still at time scale 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/blackout.h"
#include "presentation/growingbutton.h"
#include "presentation/growingmoon.h"
#include "presentation/menu_animation.h"
#include "presentation/rotating_button.h"
#include "presentation/ui_anim.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// Tolerance for scale and position checks, a hundredth of the smallest step compared here (0.01),
// so float rounding passes but one step too many or too few fails.
constexpr float kEps = 1e-4f;

// One engine with one canvas for each test. The members are built before the constructor body
// runs, so t already has a scene when the canvas is created.
struct Menu {
    Menu() {
        canvas = &t.scene().create("Canvas");
        canvas->add<Canvas>();
    }
    Object& element(const std::string& name, Vec2 position = {0, 0}, float scale = 1) {
        Object& o = t.scene().create(name, canvas);
        o.add<RectTransform>([&](RectTransform& r) { r.set_anchored_position(position); });
        o.add<Image>();
        o.transform().set_local_scale({scale, scale, scale});
        return o;
    }
    void frames(int n) { t.frames(n); }
    void set_time_scale(float s) { t.engine.time().time_scale = s; }

    test::TestEngine t;
    Object* canvas;
};

// --- menu_animation -----------------------------------------------------------------------

enum class Phase { firstgrow, firstskrink, secondgrow, rest };
// The flags are tested in playing order, so if several are set the earliest phase wins. Rest means
// that none is set.
Phase phase_of(const menu_animation& a) {
    if (a.firstgrow) return Phase::firstgrow;
    if (a.firstskrink) return Phase::firstskrink;
    return a.secondgrow ? Phase::secondgrow : Phase::rest;
}

struct PopIn {
    std::vector<Phase> phases;  // in the order they were entered
    std::vector<float> scales;  // x scale after each frame
};
// Runs one frame at a time and samples after each, so a phase entered and left within a single
// frame would not be recorded.
PopIn run_pop_in(Menu& m, menu_animation& a, int frames) {
    PopIn p;
    // Sampled before any frame: after a reset at full scale, the first frame already leaves
    // firstgrow, and this entry is what records it.
    p.phases.push_back(phase_of(a));
    for (int f = 0; f < frames; ++f) {
        m.frames(1);
        if (phase_of(a) != p.phases.back()) p.phases.push_back(phase_of(a));
        p.scales.push_back(a.transform().local_scale().x);
    }
    return p;
}

menu_animation& add_pop_in(Object& o) {
    return o.add<menu_animation>([](menu_animation& a) {
        a.actualscale = 1;
        a.minscale = 0.8f;
        a.firstfactor = 0.07f;
        a.secondfactor = 0.03f;
    });
}

TEST(MenuAnimation, GrowsPastItsScaleDipsAndSettlesJustAbove) {
    Menu m;
    Object& window = m.element("window", {}, 0.1f);
    menu_animation& a = add_pop_in(window);
    const PopIn p = run_pop_in(m, a, 120);

    // The list ends at secondgrow, not rest: the flag stays set after the window has settled, so
    // stillness has to be checked through the scales.
    EXPECT_EQ(p.phases, (std::vector<Phase>{Phase::firstgrow, Phase::firstskrink, Phase::secondgrow}));
    // From 0.1 in steps of 0.07, the thirteenth frame gives 1.01, the first value past 1. A phase
    // that stops at the first value past its limit overshoots by less than one step.
    const float peak = *std::max_element(p.scales.begin(), p.scales.end());
    EXPECT_GE(peak, 1.0f);
    EXPECT_LT(peak, 1.0f + 0.07f);
    // The frame that reaches the dip already turns to the regrowth, so the lowest scale seen
    // is the last shrinking step's.
    const auto top = std::find_if(p.scales.begin(), p.scales.end(), [](float x) { return x >= 1.0f; });
    // Searched from the first scale at or above 1, because the opening growth starts at 0.1, well
    // below the dip.
    const float dip = *std::min_element(top, p.scales.end());
    EXPECT_LE(dip, 0.8f + kEps);
    EXPECT_GT(dip, 0.8f - 0.03f - kEps);
    // At rest: at or just above its scale, and still.
    EXPECT_GE(p.scales.back(), 1.0f);
    EXPECT_LT(p.scales.back(), 1.0f + 0.07f);
    // Entry 100 against entry 119 of the 120 samples: equal values show that the scale has stopped
    // changing although secondgrow is still set.
    EXPECT_FLOAT_EQ(p.scales[p.scales.size() - 20], p.scales.back());
    // All three axes move together.
    const Vec3 s = window.transform().local_scale();
    EXPECT_FLOAT_EQ(s.y, s.x);
    EXPECT_FLOAT_EQ(s.z, s.x);
}

TEST(MenuAnimation, AfterResetAWindowAtRestPlaysOnlyTheDipAndRegrowth) {
    Menu m;
    Object& window = m.element("window", {}, 0.1f);
    menu_animation& a = add_pop_in(window);
    run_pop_in(m, a, 120);
    const float rest = window.transform().local_scale().x;

    a.resetstate();
    const PopIn p = run_pop_in(m, a, 120);
    EXPECT_EQ(p.phases, (std::vector<Phase>{Phase::firstgrow, Phase::firstskrink, Phase::secondgrow}));
    EXPECT_FLOAT_EQ(p.scales.front(), rest);  // the first frame only turns to the dip
    EXPECT_LE(*std::min_element(p.scales.begin(), p.scales.end()), 0.8f + kEps);
    EXPECT_GE(p.scales.back(), 1.0f);
    // The resting scale is one of the samples, so it joins the limit in case it is the larger of
    // the two.
    EXPECT_LE(*std::max_element(p.scales.begin(), p.scales.end()), std::max(rest, 1.0f + 0.07f));
}

TEST(MenuAnimation, RunsAtTimeScaleZero) {
    Menu m;
    Object& window = m.element("window", {}, 0.1f);
    add_pop_in(window);
    m.set_time_scale(0);
    m.frames(5);
    // Five steps give 0.1 + 0.35 = 0.45, the same as at normal speed: the growth is counted in
    // frames, not in scaled time.
    EXPECT_NEAR(window.transform().local_scale().x, 0.1f + 5 * 0.07f, kEps);
}

// --- growingbutton / growingmoon ------------------------------------------------------------

struct PulseKind {
    const char* name;
    std::function<Behaviour&(Object&)> add;
};
// GoogleTest finds this by overload when it prints a parameter, so a failure shows the name
// instead of raw bytes.
void PrintTo(const PulseKind& k, std::ostream* os) { *os << k.name; }

class Pulse : public ::testing::TestWithParam<PulseKind> {};

TEST_P(Pulse, BreathesJustOutsideItsBoundsOnXAndYOnly) {
    Menu m;
    Object& button = m.element("button");
    GetParam().add(button);
    // Both start outside any scale the pulse can reach, so the first frame replaces them.
    float lo = 10, hi = -10;
    int reversals = 0;
    // last is the element's starting scale; a last_step of 0 means no step yet, which keeps the
    // first movement from counting as a reversal.
    float last = 1, last_step = 0;
    for (int f = 0; f < 600; ++f) {
        m.frames(1);
        const Vec3 s = button.transform().local_scale();
        ASSERT_FLOAT_EQ(s.y, s.x);
        ASSERT_FLOAT_EQ(s.z, 1.0f);
        lo = std::min(lo, s.x);
        hi = std::max(hi, s.x);
        const float step = s.x - last;
        // Below the minimum the pulse turns and grows in the same pass; above the maximum
        // the pass that turns it leaves the scale as it is.
        if (std::abs(step) < kEps) {
            // A frame without movement is accepted only above the maximum; anywhere else it would
            // mean that the pulse had stalled.
            ASSERT_GT(s.x, 1.0f) << "frame " << f;
        } else {
            ASSERT_NEAR(std::abs(step), 0.01f, kEps) << "frame " << f;
            if (last_step != 0 && (step > 0) != (last_step > 0)) ++reversals;
            // Updated by moving frames only, so the still frame at the top does not hide the
            // change of direction around it.
            last_step = step;
        }
        last = s.x;
    }
    EXPECT_LT(lo, 0.9f);
    EXPECT_GT(lo, 0.9f - 0.01f - kEps);
    EXPECT_GT(hi, 1.0f);
    EXPECT_LT(hi, 1.0f + 0.01f + kEps);
    // A full breath takes about 25 frames: some 12 down, 12 up and the still one. 600 frames hold
    // about 48 reversals, so 10 is a loose floor.
    EXPECT_GE(reversals, 10);
}

TEST_P(Pulse, AnElementBelowItsMinimumGrowsFirst) {
    Menu m;
    Object& button = m.element("button", {}, 0.5f);
    GetParam().add(button);
    m.frames(1);
    EXPECT_NEAR(button.transform().local_scale().x, 0.51f, kEps);
    // About 50 of these frames go into reaching the maximum, which leaves about ten for the way
    // back down. A longer run could end just under 0.9 and fail the next check.
    m.frames(60);
    EXPECT_GT(button.transform().local_scale().x, 0.9f);
}

TEST_P(Pulse, ADisabledPulseKeepsItsScaleAndRunsAtTimeScaleZero) {
    Menu m;
    Object& button = m.element("button");
    Behaviour& b = GetParam().add(button);
    m.set_time_scale(0);
    // Seven steps from 1 end at 0.93, short of the turn at 0.9, so the direction is still downward
    // when the pulse is disabled.
    m.frames(7);
    const float held = button.transform().local_scale().x;
    EXPECT_NEAR(held, 1.0f - 0.07f, kEps);
    b.set_enabled(false);
    m.frames(30);
    EXPECT_FLOAT_EQ(button.transform().local_scale().x, held);
    b.set_enabled(true);
    m.frames(1);
    // Going on downward shows that enabling it again keeps the direction as well as the scale.
    EXPECT_NEAR(button.transform().local_scale().x, held - 0.01f, kEps);
}

// Each lambda names Behaviour& as its return type; without it the result would be deduced as a
// value and not a reference. The last lambda makes the test names, which must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(BothPulses, Pulse,
                         ::testing::Values(PulseKind{"growingbutton", [](Object& o) -> Behaviour& { return o.add<growingbutton>(); }},
                                           PulseKind{"growingmoon", [](Object& o) -> Behaviour& { return o.add<growingmoon>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- rotating_button ----------------------------------------------------------------------

TEST(RotatingButton, TurnsClockwiseAtItsRateInScaledTime) {
    Menu m;
    Object& wheel = m.element("wheel");
    wheel.add<rotating_button>([](rotating_button& r) { r.factor = 90; });
    m.frames(60);
    EXPECT_NEAR(wheel.transform().local_rotation(), -90.0f, 0.01f);
    m.set_time_scale(0);
    m.frames(30);
    EXPECT_NEAR(wheel.transform().local_rotation(), -90.0f, 0.01f);
    m.set_time_scale(0.5f);
    m.frames(60);
    // Sixty frames at half speed are half a second, so 45 degrees are added to the 90 already
    // turned.
    EXPECT_NEAR(wheel.transform().local_rotation(), -135.0f, 0.01f);
}

// --- UI_Anim ------------------------------------------------------------------------------

Curve linear(float end_value = 1) {
    // Both slopes of each key equal end_value, the rise over a run of 1, which makes the curve
    // between them a straight line.
    return Curve{{{0, 0, end_value, end_value}, {1, end_value, end_value, end_value}}};
}

struct Slide {
    Slide(float waittime, float time, Curve curve = linear()) {
        Object& o = m.element("switch", {100, 50});
        // The setup captures the constructor's parameters by reference and moves the curve out, so
        // it has to run before add returns.
        anim = &o.add<UI_Anim>([&](UI_Anim& a) {
            a.slideCurve = std::move(curve);
            // The way from (100, 50) is 200 on both axes, which lets the tests compare x and y
            // offsets directly.
            a.finalPosition = {300, 250, 7};
            a.time = time;
            a.waittime = waittime;
        });
        rt = o.get<RectTransform>();
    }
    Vec2 at() const { return rt->anchored_position(); }
    Menu m;
    UI_Anim* anim;
    RectTransform* rt;
};

TEST(UiAnim, WaitsThenSlidesAlongItsCurveToTheEnd) {
    Slide s(0.5f, 1);
    s.m.frames(30);
    EXPECT_NEAR(s.at().x, 100, kEps);  // still waiting
    // Half of the one-second slide puts x near 200. At 200 / 60, about 3.3 a frame, the band of 50
    // either side allows some 15 frames of slack.
    s.m.frames(30);
    EXPECT_GT(s.at().x, 150);
    EXPECT_LT(s.at().x, 250);
    EXPECT_NEAR(s.at().y - 50, s.at().x - 100, 0.01f);  // straight towards the end
    s.m.frames(40);
    EXPECT_NEAR(s.at().x, 300, 0.01f);
    EXPECT_NEAR(s.at().y, 250, 0.01f);
    EXPECT_GE(s.anim->i, 1.0f);
    EXPECT_EQ(s.anim->running_sequences(), 0);
}

TEST(UiAnim, WithNoWaitItMovesInTheFirstFrame) {
    Slide s(0, 1);
    s.m.frames(1);
    EXPECT_NEAR(s.anim->i, 1.0f / 60, kEps);
    EXPECT_NEAR(s.at().x, 100 + 200.0f / 60, 0.01f);
}

TEST(UiAnim, StandsStillAtTimeScaleZero) {
    // With a wait of 0.3 the pause falls in the waiting, with 0 in the slide itself, so both parts
    // are shown to use scaled time.
    for (float wait : {0.0f, 0.3f}) {
        Slide s(wait, 1);
        s.m.set_time_scale(0);
        s.m.frames(120);
        EXPECT_NEAR(s.at().x, 100, kEps) << wait;
        EXPECT_FLOAT_EQ(s.anim->i, 0) << wait;
        s.m.set_time_scale(1);
        s.m.frames(static_cast<int>(wait * 60) + 31);
        EXPECT_GT(s.at().x, 150) << wait;
    }
}

TEST(UiAnim, ACurveBeyondTheWayIsHeldAtTheEnds) {
    Slide s(0, 0.5f, linear(2));  // reaches twice the way halfway through
    s.m.frames(20);
    // After 20 frames i is about 0.67 and the curve gives 1.33, which unclamped would put x near
    // 367. The check on i shows that the slide is not over yet.
    EXPECT_NEAR(s.at().x, 300, 0.01f);
    EXPECT_LT(s.anim->i, 1);
}

TEST(UiAnim, ASlideOfNoDurationEndsAtOnce) {
    // At scale 0 the frame's time is zero as well as the duration, so a plain division would be 0
    // / 0; hence the NaN check below.
    for (float scale : {1.0f, 0.0f}) {
        Slide s(0, 0);
        s.m.set_time_scale(scale);
        s.m.frames(1);
        EXPECT_NEAR(s.at().x, 300, 0.01f) << scale;
        EXPECT_NEAR(s.at().y, 250, 0.01f) << scale;
        EXPECT_FALSE(std::isnan(s.anim->i));
        EXPECT_EQ(s.anim->running_sequences(), 0);
    }
}

TEST(UiAnim, ResetSlidesAgainFromWhereTheCallerPutsIt) {
    Slide s(0, 0.5f);
    s.m.frames(40);
    ASSERT_NEAR(s.at().x, 300, 0.01f);
    s.anim->reset();
    EXPECT_NEAR(s.at().x, 300, 0.01f);  // not moved back by the reset itself
    // Placed after reset and still taken as the start: had reset itself read the position, the
    // slide would run from 300 to 300 and miss the band below.
    s.rt->set_anchored_position({100, 50});
    s.m.frames(15);
    EXPECT_GT(s.at().x, 150);
    EXPECT_LT(s.at().x, 250);
    s.m.frames(20);
    EXPECT_NEAR(s.at().x, 300, 0.01f);
}

TEST(UiAnim, AResetDuringASlideRunsASecondOneBesideIt) {
    Slide s(0, 1);
    s.m.frames(30);
    s.anim->reset();
    EXPECT_EQ(s.anim->running_sequences(), 2);
    s.m.frames(16);  // both advance i: twice the rate
    // Reset puts i back to 0, otherwise it would be past 1 by now. Two sequences for 16 frames add
    // 32 steps of 1 / 60; the tolerance is little more than one step.
    EXPECT_NEAR(s.anim->i, 32.0f / 60, 0.02f);
    s.m.frames(30);
    EXPECT_NEAR(s.at().x, 300, 0.01f);
}

// --- blackout -----------------------------------------------------------------------------

struct Fade {
    Fade() {
        cover = m.element("cover").get<Image>();
        // The fader drives an image on another object, so the cover must exist before its object
        // is handed over as logo.
        b = &m.element("fader").add<blackout>([&](blackout& x) { x.logo = &cover->object(); });
    }
    float alpha() const { return cover->color.a; }
    Menu m;
    Image* cover;
    blackout* b;
};

TEST(Blackout, FadesInByHundredthsAndStopsJustAboveOne) {
    Fade f;
    f.m.frames(30);  // half a second: about 50 calls at 0.01 s
    EXPECT_NEAR(f.alpha(), 0.5f, 0.03f);
    EXPECT_EQ(f.cover->color.r, 1);
    f.m.frames(60);
    EXPECT_GT(f.alpha(), 1.0f);
    // The step that passes 1 is kept, not clamped, so alpha may end up to 0.01 above it; the extra
    // 0.001 is for rounding.
    EXPECT_LT(f.alpha(), 1.0f + 0.011f);
}

TEST(Blackout, ClearingFadeInMidwayReversesFromTheCurrentAlpha) {
    Fade f;
    f.m.frames(30);
    const float mid = f.alpha();
    f.b->fadein = false;
    f.m.frames(6);  // about 10 calls
    EXPECT_NEAR(f.alpha(), mid - 0.1f, 0.025f);
    // About 100 calls, where some 40 are enough to bring the remaining 0.4 below zero, so the fade
    // has stopped by itself.
    f.m.frames(60);
    EXPECT_LT(f.alpha(), 0.0f);
    EXPECT_GT(f.alpha(), -0.011f);
}

TEST(Blackout, StandsStillAtTimeScaleZero) {
    Fade f;
    // About 20 calls leave alpha near 0.2, midway, so standing still later cannot be mistaken for
    // a finished fade.
    f.m.frames(12);
    const float held = f.alpha();
    f.m.set_time_scale(0);
    f.m.frames(60);
    EXPECT_FLOAT_EQ(f.alpha(), held);
}

TEST(Blackout, WithoutALogoItRunsWithoutAnImage) {
    Menu m;
    // No setup is passed, so logo keeps its default. The test passes if the frames run to the end
    // without a crash.
    m.element("fader").add<blackout>();
    m.frames(30);
    SUCCEED();
}

}  // namespace
}  // namespace hh
