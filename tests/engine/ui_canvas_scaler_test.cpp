// The canvas scaler: UI sizes, margins and font sizes follow the screen from the 1280 x 720
// reference, while world positions stay screen pixels; texts fit their rects without cutting
// words; a resize is taken in at the next layout.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/render/painter.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render_support.h"

namespace hh {
namespace {

// The factor is the smaller of width / 1280 and height / 720, so the whole reference always fits.
// 2400 x 1080 gives 1.875 and 1.5, hence 1.5; 800 x 600 gives 0.625 and 0.833, hence 0.625.
TEST(CanvasScaler, FactorIsTheSmallerRatioToTheReference) {
    const struct {
        float w, h, factor;
    } cases[] = {
        {1280, 720, 1},      {1920, 1080, 1.5f}, {2400, 1080, 1.5f},  // wide phone: by height
        {800, 480, 0.625f},  {800, 600, 0.625f},                      // 4:3 window: by width
        {3200, 1440, 2},     {640, 360, 0.5f},   {1600, 900, 1.25f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Canvas::scale_factor({c.w, c.h}), c.factor) << c.w << "x" << c.h;
}

// The screen is 1920 x 1080 and the canvas opts in to scaling, so one UI unit is 1.5 pixels in
// these tests until one of them resizes the screen. Sizes handed to `element` are units; expected
// rects are pixels.
struct Scaled : ::testing::Test {
    Scaled() {
        d.engine().resize_screen(1920, 1080);
        canvas = &d.scene().create("Canvas");
        canvas->add<Canvas>([](Canvas& c) { c.scale_with_screen = true; });
    }
    RectTransform& element(const std::string& name, Vec2 amin, Vec2 amax, Vec2 pivot, Vec2 pos, Vec2 size,
                           Object* parent = nullptr) {
        return d.element(name, parent ? *parent : *canvas, amin, amax, pivot, pos, size);
    }
    test::DrawEngine d;
    Object* canvas = nullptr;
};

TEST_F(Scaled, SizesAndMarginsScaleWhileStretchedRectsStillCoverTheirShare) {
    EXPECT_EQ(canvas->get<Canvas>()->rect_size(), Vec2(1280, 720)) << "the canvas is the reference in units";
    const struct {
        const char* what;
        Vec2 amin, amax, pivot, pos, size;
        Rect expected;  // screen pixels on 1920 x 1080
    } cases[] = {
        {"bottom-left, margins scale", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{15, 30}, {165, 105}}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-4, -4}, {40, 40}, {{1854, 1014}, {1914, 1074}}},
        {"stretched, inset by 10 units", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {{15, 15}, {1905, 1065}}},
        {"a fifth of the width, fixed height", {0.4f, 0}, {0.6f, 0}, {0.5f, 0}, {0, 0}, {0, 40}, {{768, 0}, {1152, 60}}},
    };
    // Anchors take their share of the real screen, while positions and sizes are multiplied by
    // 1.5. The stretched case loses 20 units, which is 30 px, split by the centred pivot into 15
    // on each side. The fifth runs from 0.4 x 1920 = 768 to 0.6 x 1920 = 1152 and is 40 x 1.5 = 60
    // high.
    for (const auto& c : cases) {
        RectTransform& r = element(c.what, c.amin, c.amax, c.pivot, c.pos, c.size);
        const Rect got = r.screen_rect();
        EXPECT_NEAR(got.min.x, c.expected.min.x, 1e-3) << c.what;
        EXPECT_NEAR(got.min.y, c.expected.min.y, 1e-3) << c.what;
        EXPECT_NEAR(got.max.x, c.expected.max.x, 1e-3) << c.what;
        EXPECT_NEAR(got.max.y, c.expected.max.y, 1e-3) << c.what;
    }
}

TEST_F(Scaled, PositionsPlacedInScreenPixelsStayAndTheHitAreaIsTheScaledRect) {
    RectTransform& button = element("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // A layout rule places the element in screen pixels.
    button.transform().set_position({300, 200, 0});
    // The layout must keep the position just written; if it worked the position out again from the
    // anchors, the button would go back to the middle of the screen.
    layout_ui(d.scene());
    EXPECT_EQ(button.transform().position().xy(), Vec2(300, 200));
    const Rect r = button.screen_rect();
    EXPECT_NEAR(r.size().x, 150, 1e-3);
    // 100 units are 150 px, so the button reaches 75 px either side of x = 300: 74 is inside and
    // 76 outside. An unscaled hit area would end at 50 and fail the first check.
    EXPECT_TRUE(button.contains({300 + 74, 200}));
    EXPECT_FALSE(button.contains({300 + 76, 200}));
}

TEST_F(Scaled, AResizeTakesEffectAtTheNextLayout) {
    RectTransform& r = element("Corner", {0, 0}, {0, 0}, {0, 0}, {16, 16}, {160, 80});
    d.engine().resize_screen(800, 600);  // by width: 0.625
    layout_ui(d.scene());
    // At 0.625 the 16-unit margin becomes 10 px and 160 x 80 units become 100 x 50 px.
    EXPECT_EQ(r.screen_rect(), (Rect{{10, 10}, {110, 60}}));
    // The width rules the factor, so the spare height shows up as more units: 600 / 0.625 = 960
    // rather than 720. The canvas itself stays centred on the screen, at (400, 300).
    EXPECT_EQ(canvas->get<Canvas>()->rect_size(), Vec2(1280, 960));
    EXPECT_EQ(canvas->transform().position().xy(), Vec2(400, 300));
}

TEST_F(Scaled, ImagesAreDrawnAtTheirScaledSize) {
    d.write_box("Sprites/white", "#ffffff");
    RectTransform& r = element("Box", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 100});
    r.object().add<Image>([](Image& i) { i.sprite = SpriteRef{"Sprites/white"}; });
    d.render();
    // 150 px on screen: from 150 to 300 across.
    EXPECT_GT(d.renderer().pixel(152, 200).r, 200);
    EXPECT_GT(d.renderer().pixel(297, 200).r, 200);
    EXPECT_LT(d.renderer().pixel(303, 200).r, 50);
}

TEST_F(Scaled, FontSizesScaleWithTheScreen) {
    RectTransform& r = element("Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {600, 200});
    Text& t = r.object().add<Text>([](Text& x) {
        x.text = "Go";
        x.font_size = 20;
    });
    // 20 units at a factor of 1.5. After the resize to the reference size the factor is 1, and the
    // same label must draw at 20 without being touched.
    EXPECT_EQ(t.drawn_pixel_size(), 30);
    d.engine().resize_screen(1280, 720);
    layout_ui(d.scene());
    EXPECT_EQ(t.drawn_pixel_size(), 20);
}

// Adds texts whose `min_size` of 6 leaves plenty of room to shrink, so the fitting and not the
// lower limit decides the size drawn.
struct Fit : Scaled {
    Text& text(const std::string& s, Vec2 size, int font_size) {
        RectTransform& r = element("Text", {0, 0}, {0, 0}, {0, 0}, {0, 0}, size);
        return r.object().add<Text>([&](Text& t) {
            t.text = s;
            t.font_size = font_size;
            t.min_size = 6;
        });
    }
    // Measures `s` through the painter at a given pixel size, apart from the text's own fitting,
    // so a test can check the size that was chosen. The result is in screen pixels and must be
    // compared with a scaled rect width.
    int width_at(const Text& t, const std::string& s, int px) {
        Painter& p = d.renderer().painter();
        int w = 0, h = 0;
        p.measure_text(s, p.face_for(s, p.font_file(t.font.path)), px, 0, w, h);
        return w;
    }
};

TEST_F(Fit, ALongWordShrinksTheTextRatherThanBreakInTwo) {
    Text& t = text("Die Signalschränke", {120, 200}, 40);  // 180 x 300 px
    const int px = t.drawn_pixel_size();
    EXPECT_LT(px, 60);
    EXPECT_LE(width_at(t, "Signalschränke", px), 180) << "the long word stays on one line";
    // Together with the line above this pins the size from both sides: the word fits at `px` and
    // overflows at one pixel more, so the text shrank exactly as far as needed.
    EXPECT_GT(width_at(t, "Signalschränke", px + 1), 180) << "and the text is no smaller than that needs";
}

TEST_F(Fit, JapaneseWrapsBetweenCharactersAtItsOwnSize) {
    // No spaces: each character may start a line, so wrapping alone makes it fit.
    Text& t = text("新しい地下鉄線が今日開業する", {120, 200}, 20);
    EXPECT_EQ(t.drawn_pixel_size(), 30);
    // Each of the four Japanese characters is a run of its own, and the space only separates
    // without counting as a run. The Korean sentence below has one space and so two runs.
    EXPECT_EQ(unbreakable_runs("新しい 線").size(), 4u);
    EXPECT_EQ(unbreakable_runs("지역을 선택하세요").size(), 2u) << "Korean breaks at its spaces";
}

TEST_F(Fit, ATypedMessageKeepsTheSizeOfItsWholeText) {
    const std::string whole = "Drive the pickup left under the crane's jib and stop there, then lift the boxes";
    Text& t = text(whole, {200, 60}, 20);
    const int whole_px = t.drawn_pixel_size();
    ASSERT_LT(whole_px, 30) << "the whole message needs a smaller size";
    t.text = "Drive";
    EXPECT_EQ(t.drawn_pixel_size(), 30) << "alone, the first word would show at full size";
    // The size now comes from the whole message while only "Drive" is drawn, so the letters do not
    // change size as more of the message appears.
    t.set_fit_text(whole);
    EXPECT_EQ(t.drawn_pixel_size(), whole_px);
}

TEST(CanvasScaler, ACanvasMadeInCodeKeepsOneUnitToOnePixel) {
    test::DrawEngine d;
    d.engine().resize_screen(1920, 1080);
    Object& canvas = d.scene().create("Canvas");
    canvas.add<Canvas>();
    Object& o = d.scene().create("Box", &canvas);
    RectTransform& r = o.add<RectTransform>([](RectTransform& x) {
        x.set_anchors({0, 0}, {0, 0});
        x.set_pivot({0, 0});
        x.set_size_delta({100, 50});
    });
    // Without `scale_with_screen` the 1920 x 1080 screen has no effect on sizes: 100 x 50 units
    // stay 100 x 50 px.
    EXPECT_EQ(r.screen_rect(), (Rect{{0, 0}, {100, 50}}));
}

}  // namespace
}  // namespace hh
