// Rect transform layout: anchors, pivot, anchored position, size delta, nesting, scale and
// rotation, moves made through the transform, and screen resizes.
#include <cstdint>
#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "render_support.h"

namespace hh {
namespace {

// Checks where UI elements land on the screen, how they follow their parents, and when the layout
// has work to do again. The fixture puts one canvas into the engine's scene, and the tests build
// their elements below it through element(). Some checks read screen_rect(), anchored_position()
// or the transform straight after a change; others run layout_ui() first, so that the pass itself
// has to write the transforms. After a screen resize, layout_ui() is run before positions are
// read. Expected values are pixels counted from the bottom-left corner, with y growing upwards.
struct Layout : ::testing::Test {
    Layout() { canvas = &d.scene().create("Canvas"); canvas->add<Canvas>(); }
    // A null parent puts the element directly under the canvas.
    RectTransform& element(const std::string& name, Object* parent, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos,
                           Vec2 size) {
        return d.element(name, parent ? *parent : *canvas, amin, amax, pivot, pos, size);
    }
    test::DrawEngine d;  // 640 x 360
    // The constructor body assigns this after both members are initialised, so the scene in d
    // exists by then and the null here does not overwrite the canvas.
    Object* canvas = nullptr;
};

// The expected rect is two corners, min and max, not a corner and a size: {270, 155} to {370, 205}
// is a 100 by 50 box.
struct LayoutCase {
    const char* what;
    Vec2 amin, amax, pivot, pos, size;
    Rect expected;
};

TEST_F(Layout, AnchorsPivotPositionAndSizeAgainstTheScreen) {
    // The last row, traced: the anchors span x 160 to 480 at y 180. Pivot x 0 picks 160 and the
    // position adds 7, giving 167. The width is the span of 320 plus a size delta of 0, so the
    // right edge is 487. The height is 0 plus 20, centred on 180.
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{270, 155}, {370, 205}}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {{585, 305}, {635, 355}}},
        {"stretched, inset by size delta", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{10, 10}, {630, 350}}},
        {"bottom band", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {{0, 0}, {640, 40}}},
        {"pivot top-left at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {{320, 80}, {420, 180}}},
        {"stretch box moved off-centre: pivot lerps the anchor box",
         {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0.5f}, {7, 0}, {0, 20}, {{167, 170}, {487, 190}}},
    };
    for (const auto& c : cases) {
        RectTransform& r = element(c.what, nullptr, c.amin, c.amax, c.pivot, c.pos, c.size);
        EXPECT_EQ(r.screen_rect(), c.expected) << c.what;
        EXPECT_EQ(r.rect_size(), c.expected.size()) << c.what;
        // The pivot is a fraction of the size measured from the min corner. For the top-right row
        // that is 585 + 50 and 305 + 50, or (635, 355), five pixels in from the screen's corner.
        const Vec2 pivot_at = c.expected.min + Vec2{c.pivot.x * c.expected.size().x, c.pivot.y * c.expected.size().y};
        EXPECT_EQ(r.transform().position().xy(), pivot_at) << c.what << ": world positions are screen pixels";
    }
}

TEST_F(Layout, ChildrenLayOutInTheirParentsRect) {
    RectTransform& panel = element("Panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100});
    RectTransform& fill = element("Fill", &panel.object(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& badge = element("Badge", &panel.object(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
    // A grandchild, so its place depends on two levels: fill spans x 100 to 300, its bottom centre
    // is (200, 100), and an offset of 10 up with width 40 gives x 180 to 220, y 110 to 120.
    RectTransform& inner = element("Inner", &fill.object(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {40, 10});
    EXPECT_EQ(fill.screen_rect(), (Rect{{100, 100}, {300, 200}}));
    EXPECT_EQ(badge.screen_rect(), (Rect{{280, 180}, {300, 200}}));
    EXPECT_EQ(inner.screen_rect(), (Rect{{180, 110}, {220, 120}}));

    // The parent grows: stretched and anchored children follow at once.
    panel.set_size_delta({300, 200});
    // No layout_ui() call comes between the setter and these reads, so screen_rect() itself has to
    // take in the parent's new size. The middle of the fill moves from x 200 to 250, and the inner
    // box with it.
    EXPECT_EQ(fill.screen_rect(), (Rect{{100, 100}, {400, 300}}));
    EXPECT_EQ(badge.screen_rect(), (Rect{{380, 280}, {400, 300}}));
    EXPECT_EQ(inner.screen_rect(), (Rect{{230, 110}, {270, 120}}));

    // Moving the parent carries the children.
    panel.set_anchored_position({0, 0});
    // The panel keeps its 300 by 200 size from the step before, so its top-right corner is now
    // (300, 200).
    EXPECT_EQ(badge.screen_rect(), (Rect{{280, 180}, {300, 200}}));
}

TEST_F(Layout, ScaleActsAboutThePivotAndRotationTurnsTheHitArea) {
    RectTransform& r = element("Box", nullptr, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50});
    r.transform().set_local_scale({2, 2, 1});
    EXPECT_EQ(r.screen_rect(), (Rect{{10, 20}, {210, 120}}));
    // This point is inside only because of the scale: unscaled, the box would end at (110, 70).
    EXPECT_TRUE(r.contains({200, 110}));
    EXPECT_FALSE(r.contains({215, 110}));

    // Centred on (320, 180), the bar covers x 270 to 370 before the turn. Turned by 90 degrees it
    // covers x 310 to 330 and y 130 to 230. The edges are compared with a tolerance because the
    // rotation goes through floating point.
    RectTransform& bar = element("Bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20});
    bar.transform().set_local_rotation(90);
    const Rect turned = bar.screen_rect();
    EXPECT_NEAR(turned.min.x, 310, 1e-3);
    EXPECT_NEAR(turned.max.y, 230, 1e-3);
    EXPECT_TRUE(bar.contains({320, 220})) << "along the turned length";
    EXPECT_FALSE(bar.contains({360, 180})) << "where the unturned bar was";

    // The tested point lies on the line the box collapses to, x 10 with y between 20 and 70, so a
    // zero width must be ruled out explicitly and not just by distance.
    r.transform().set_local_scale({0, 1, 1});
    EXPECT_FALSE(r.contains({10, 30})) << "a flattened element covers nothing";
}

TEST_F(Layout, MovesThroughTheTransformBecomeTheAnchoredPosition) {
    RectTransform& knob = element("Knob", nullptr, {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 100}, {40, 40});
    EXPECT_EQ(knob.transform().position().xy(), Vec2(540, 100));
    // A script puts the knob somewhere in screen pixels, as a joystick does.
    knob.transform().set_position({560, 130, 0});
    // The anchor is the bottom-right corner (640, 0), so position (560, 130) reads back as 560 -
    // 640 and 130 - 0.
    EXPECT_EQ(knob.anchored_position(), Vec2(-80, 130)) << "seen at once";
    layout_ui(d.scene());
    EXPECT_EQ(knob.transform().position().xy(), Vec2(560, 130)) << "the layout keeps the script's move";
    EXPECT_EQ(knob.anchored_position(), Vec2(-80, 130));

    // Setting the anchored position wins over an earlier transform move.
    knob.transform().set_position({0, 0, 0});
    knob.set_anchored_position({-10, 10});
    EXPECT_EQ(knob.transform().position().xy(), Vec2(630, 10));

    // On a new screen size the knob keeps its offset from the corner it is anchored to.
    d.renderer().resize(800, 600);
    layout_ui(d.scene());
    EXPECT_EQ(knob.transform().position().xy(), Vec2(790, 10));
    EXPECT_EQ(canvas->transform().position().xy(), Vec2(400, 300));
    EXPECT_EQ(screen_center(knob.object()), Vec2(790, 10));
}

TEST_F(Layout, ScreenCenterOfAnElementAndOfACanvas) {
    RectTransform& r = element("Button", nullptr, {0, 0}, {0, 0}, {0, 0}, {40, 60}, {100, 20});
    // The centre is that of the rect, not the pivot at (40, 60): 40 + 50 and 60 + 10.
    EXPECT_EQ(screen_center(r.object()), Vec2(90, 70));
    EXPECT_EQ(screen_center(*canvas), Vec2(320, 180));
}

// After a settled layout, each kind of change reaches the next layout, and a frame that
// changes nothing leaves the layout alone. The badge's place is read from its transform,
// which the layout writes (screen_rect() would lay its own chain out).
TEST_F(Layout, ALaidOutTreeIsLaidOutAgainExactlyWhenSomethingItReadsChanged) {
    using Change = std::function<void(Layout&, RectTransform& panel, RectTransform& badge, Object& group)>;
    struct Case {
        const char* what;
        Change change;
        Vec2 badge_at;  // the badge's pivot on the screen after the next layout
        bool changes;   // the layout has something to take in
    };
    // The panel's top-right corner is at 640 - 340 and 360 - 160, so the badge starts at (300,
    // 200). At 800 by 600 the same offsets give (460, 440). Under a group without a rect the badge
    // lands on the canvas's corner, (640, 360). A 50 by 20 group at the panel's bottom-left corner
    // (100, 100) puts it at (150, 120).
    const Case cases[] = {
        {"nothing", [](Layout&, RectTransform&, RectTransform&, Object&) {}, {300, 200}, false},
        {"setters and a pose given their own values",
         [](Layout&, RectTransform& panel, RectTransform& badge, Object&) {
             panel.set_size_delta({200, 100});
             panel.set_pivot({1, 1});
             badge.set_anchored_position({0, 0});
             badge.transform().set_local_position(badge.transform().local_position());
             badge.transform().set_local_scale({1, 1, 1});
         },
         {300, 200}, false},
        {"a script moves the badge through its transform",
         [](Layout&, RectTransform&, RectTransform& badge, Object&) { badge.transform().set_position({310, 190, 0}); },
         {310, 190}, true},
        {"the screen takes a new size (the panel is anchored top-right)",
         [](Layout& t, RectTransform&, RectTransform&, Object&) { t.d.renderer().resize(800, 600); }, {460, 440}, true},
        {"the badge moves to a group without a rect, keeping its local place",
         [](Layout&, RectTransform&, RectTransform& badge, Object& group) { badge.object().set_parent(&group, false); },
         {640, 360}, true},
        {"a group moved under the panel with the badge in it gains a rect",
         [](Layout&, RectTransform& panel, RectTransform& badge, Object& group) {
             group.set_parent(&panel.object(), false);
             badge.object().set_parent(&group, false);
             group.add<RectTransform>([](RectTransform& r) {
                 r.set_anchors({0, 0}, {0, 0});
                 r.set_pivot({0, 0});
                 r.set_size_delta({50, 20});
             });
         },
         {150, 120}, true},
    };
    for (const Case& c : cases) {
        // The resize case leaves the screen at 800 by 600, so each case sets the starting size
        // again.
        d.renderer().resize(640, 360);
        RectTransform& panel = element("Panel", nullptr, {1, 1}, {1, 1}, {1, 1}, {-340, -160}, {200, 100});
        RectTransform& badge = element("Badge", &panel.object(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
        Object& group = d.scene().create("Group", canvas);
        // Laying out before the count is read takes in the newly built elements, so the baseline
        // reflects a tree at rest. The counter is compared with this baseline, so totals from
        // earlier cases do not matter.
        layout_ui(d.scene());
        layout_ui(d.scene());
        const std::uint64_t settled = layout_count();
        c.change(*this, panel, badge, group);
        layout_ui(d.scene());
        EXPECT_EQ(badge.transform().position().xy(), c.badge_at) << c.what;
        const std::uint64_t after = layout_count();
        EXPECT_EQ(after != settled, c.changes) << c.what;
        // With no further change this pass must add nothing to the count, also in the cases where
        // the pass before it had work.
        layout_ui(d.scene());
        EXPECT_EQ(layout_count(), after) << c.what << ": one layout settles it";
    }
}

TEST_F(Layout, ACanvasPutAwayDuringAResizeIsLaidOutWhenItComesBack) {
    RectTransform& corner = element("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
    layout_ui(d.scene());
    canvas->set_active(false);
    d.renderer().resize(800, 600);
    // This pass runs at the new size while the canvas is inactive. If it marked the resize as
    // dealt with for the canvas too, the corner would still be at (640, 360) after the canvas
    // returns.
    layout_ui(d.scene());
    canvas->set_active(true);
    layout_ui(d.scene());
    EXPECT_EQ(corner.transform().position().xy(), Vec2(800, 600));
}

}  // namespace
}  // namespace hh
