// What the UI draws: images, preserve aspect, colour fades, texts in every script the game
// speaks (Korean and Japanese through the CJK faces), alignment and best fit.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "render_support.h"

namespace hh {
namespace {

// Where a frame differs from black inside a screen rect (origin bottom-left).
struct Ink {
    int count = 0;
    // Starts inside out so that the first lit pixel sets both corners. With no ink it stays that
    // way, so check `count` before using the box.
    Rect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    // One entry per pixel of the area, row by row from the bottom, lit or not. Two masks can only
    // be compared when they were taken from areas of the same size.
    std::vector<int> mask;
};

Ink ink(Renderer& r, Rect area) {
    Ink out;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y)
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
            const Rgba8 p = r.pixel(x, y);
            // The channels must add up to more than 96 of a possible 765, so faint edge pixels do
            // not count as ink.
            const bool on = p.r + p.g + p.b > 96;
            out.mask.push_back(on);
            if (!on) continue;
            ++out.count;
            out.box.min = {std::min(out.box.min.x, float(x)), std::min(out.box.min.y, float(y))};
            out.box.max = {std::max(out.box.max.x, float(x)), std::max(out.box.max.y, float(y))};
        }
    return out;
}

// The canvas does not scale, so the rects below are screen pixels with the origin at the bottom
// left, and can be compared directly with the pixels read back.
struct Graphics : ::testing::Test {
    Graphics() {
        canvas = &d.scene().create("Canvas");
        canvas->add<Canvas>();
    }
    Object& element(const std::string& name, Vec2 at, Vec2 size) {
        Object& o = d.scene().create(name, canvas);
        o.add<RectTransform>([&](RectTransform& r) {
            r.set_anchors({0, 0}, {0, 0});
            r.set_pivot({0, 0});
            r.set_anchored_position(at);
            r.set_size_delta(size);
        });
        return o;
    }
    Text& text(const std::string& s, Vec2 at = {20, 20}, Vec2 size = {600, 100}) {
        Object& o = element("Text", at, size);
        return o.add<Text>([&](Text& t) {
            t.text = s;
            t.font_size = 48;
        });
    }
    test::DrawEngine d;
    Object* canvas = nullptr;
};

TEST_F(Graphics, ImagesFillTheirRectAndKeepTheSpritesAspectWhenAsked) {
    d.write_box("Sprites/GUI/wide", "#00ff00", 200, 100);
    Object& o = element("Panel", {100, 100}, {200, 200});
    Image& img = o.add<Image>([](Image& i) { i.color = Color{1, 0, 0, 1}; });
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(110, 290), 255, 0, 0)) << "no sprite: a plain rectangle";
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(90, 290), 0, 0, 0));

    img.color = Color::white();
    img.sprite.path = "Sprites/GUI/wide";
    img.preserve_aspect = true;
    // `drawn_rect` is relative to the pivot. A 200 x 100 sprite in a 200 x 200 square keeps its
    // full width and half the height, and the pivot decides where the spare height goes: at (0, 0)
    // it is all above the sprite, at the centre it is shared between both sides.
    EXPECT_EQ(img.drawn_rect(), (Rect{{0, 0}, {200, 100}})) << "2:1 in a square, placed by the pivot (bottom)";
    o.get<RectTransform>()->set_pivot({0.5f, 0.5f});
    EXPECT_EQ(img.drawn_rect(), (Rect{{-100, -50}, {100, 50}}));
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(100, 100), 0, 255, 0));
    // With the pivot at the centre, the anchored position (100, 100) is now the middle of the
    // rect, so the sprite covers y from 50 to 150 and 160 lies just above it.
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(100, 160), 0, 0, 0)) << "above the fitted sprite";

    // Scaled about the pivot, and hidden when disabled.
    o.transform().set_local_scale({1.5f, 1.5f, 1});
    d.render();
    // Scaling by 1.5 makes the half extents 150 x 75. The offset (140, 70) is only inside when
    // scaled, and 80 above the centre is still outside.
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(100 + 140, 100 + 70), 0, 255, 0));
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(100, 100 + 80), 0, 0, 0));
    img.set_enabled(false);
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(100, 100), 0, 0, 0));
}

TEST_F(Graphics, ChildrenDrawOverParentsAndTextsOverImages) {
    Object& back = element("Back", {100, 100}, {100, 100});
    back.add<Image>([](Image& i) { i.color = Color{1, 0, 0, 1}; });
    Object& front = d.scene().create("Front", &back);
    // Anchors from (0, 0) to (1, 1) with no size delta make Front cover Back exactly, so only the
    // drawing order decides the colour in the middle.
    front.add<RectTransform>([](RectTransform& r) { r.set_anchors({0, 0}, {1, 1}); r.set_size_delta({0, 0}); });
    front.add<Image>([](Image& i) { i.color = Color{0, 0, 1, 1}; });
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(150, 150), 0, 0, 255));
    front.transform().set_local_scale({0.5f, 0.5f, 1});
    d.render();
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(150, 150), 0, 0, 255)) << "scaled about its centre";
    // At half scale Front shrinks to (125..175, 125..175), which uncovers Back's corner.
    EXPECT_TRUE(test::near_colour(d.renderer().pixel(105, 105), 255, 0, 0));
}

TEST_F(Graphics, CrossFadeOnRealOrScaledTime) {
    Object& o = element("Title", {0, 0}, {10, 10});
    Image& real = o.add<Image>();
    Image& scaled = element("Cover", {0, 0}, {10, 10}).add<Image>();
    d.engine().time().time_scale = 0;  // a paused game: only real time goes on
    real.cross_fade_color(Color{1, 1, 1, 0}, 1, true);
    scaled.cross_fade_color(Color{0, 0, 0, 1}, 1, false);
    // 30 frames are half a second here, so the real-time fade is halfway while the other has not
    // moved from its starting colour.
    d.frames(30);
    EXPECT_NEAR(real.color.a, 0.5f, 0.02f);
    EXPECT_EQ(scaled.color, Color::white());
    d.frames(40);
    EXPECT_EQ(real.color, (Color{1, 1, 1, 0}));
    EXPECT_FALSE(real.fading());
    d.engine().time().time_scale = 1;
    // The scaled fade only starts to advance now: the 70 frames spent at a time scale of 0 must
    // not count towards its one second. 61 frames leave one to spare for rounding.
    d.frames(61);
    EXPECT_EQ(scaled.color, Color::black());

    // Without alpha the alpha stays; zero seconds sets the colour at once.
    scaled.cross_fade_color(Color{1, 0, 0, 0}, 0, true, false);
    EXPECT_EQ(scaled.color, (Color{1, 0, 0, 1}));
}

// `expected` holds the font and the number of the face within it: the CJK font is used with face 1
// for Korean and face 0 for Japanese.
struct FaceCase {
    const char* what;
    const char* text;
    Text::FontChoice expected;
};

TEST_F(Graphics, TextsPickAFaceThatHasTheirCharacters) {
    const FaceCase cases[] = {
        {"English", "Mission complete!", {"RifficFree-Bold", 0}},
        {"Russian", "Миссия выполнена", {"RifficFree-Bold", 0}},
        {"Korean", "임무 완료", {"Fonts/NotoSansCJK-Bold", 1}},
        {"Japanese kana", "ミッション完了", {"Fonts/NotoSansCJK-Bold", 0}},
        {"kanji alone", "完了", {"Fonts/NotoSansCJK-Bold", 0}},
        {"Latin with Hangul", "Level 3 레벨", {"Fonts/NotoSansCJK-Bold", 1}},
    };
    Text& t = text("");
    for (const auto& c : cases) {
        t.text = c.text;
        // One face serves the whole text, so a single Hangul word moves the Latin letters beside
        // it to the CJK font as well. The same `Text` is reused, so the choice must follow each
        // change of `text`.
        EXPECT_EQ(t.font_choice(), c.expected) << c.what;
    }
}

TEST_F(Graphics, KoreanAndJapaneseRenderAsRealGlyphs) {
    // Different characters must give different ink: missing glyphs would all be the same box.
    const char* const samples[] = {"가", "나", "あ", "漢"};
    std::vector<Ink> inks;
    Text& t = text("", {20, 20}, {100, 100});
    for (const char* s : samples) {
        t.text = s;
        d.render();
        // The area is the same for each sample, which keeps the masks comparable.
        inks.push_back(ink(d.renderer(), {{20, 20}, {120, 120}}));
        EXPECT_GT(inks.back().count, 150) << s << " draws";
    }
    // Compares each pair once, six pairs for four samples. The ink count alone would not do, since
    // a placeholder box would also pass it.
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j)
            EXPECT_NE(inks[i].mask, inks[j].mask) << samples[i] << " and " << samples[j] << " differ";
}

TEST_F(Graphics, AlignmentPlacesTheTextInItsRect) {
    Text& t = text("Hi", {20, 20}, {600, 300});
    const Rect area{{20, 20}, {620, 320}};
    struct Case {
        const char* alignment;
        int h, v;  // -1, 0, 1: which third of the rect holds the ink's centre
    } cases[] = {{"upper_left", -1, 1},   {"upper_center", 0, 1}, {"middle_right", 1, 0},
                 {"lower_left", -1, -1},  {"lower_right", 1, -1}, {"middle_center", 0, 0}};
    for (const auto& c : cases) {
        t.alignment = c.alignment;
        d.render();
        const Ink i = ink(d.renderer(), area);
        // Has to come before the centre is taken, as an empty box has no meaningful one.
        ASSERT_GT(i.count, 0) << c.alignment;
        const Vec2 centre = i.box.center();
        // The rect is 600 x 300 from (20, 20), so its thirds meet at x = 220 and 420 and at y =
        // 120 and 220. Y grows upwards, so 1 means the top third.
        const int h = centre.x < 220 ? -1 : centre.x > 420 ? 1 : 0;
        const int v = centre.y < 120 ? -1 : centre.y > 220 ? 1 : 0;
        EXPECT_EQ(h, c.h) << c.alignment;
        EXPECT_EQ(v, c.v) << c.alignment;
    }
}

TEST_F(Graphics, BestFitShrinksLongTextsIntoTheirRect) {
    Text& t = text("Bring the crates to the marked zone before the clock runs out", {20, 20}, {300, 60});
    t.best_fit = true;
    t.min_size = 10;
    t.max_size = 40;
    // With `best_fit` on, the size is picked between `min_size` and `max_size`, and `font_size`
    // plays no part. The long text must land below 40, while "Go" further down gets the full 40.
    const int fitted = t.drawn_font_size();
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 10);
    const Vec2 extent = t.text_extent();
    EXPECT_LE(extent.x, 300);
    EXPECT_LE(extent.y, 60);
    t.text = "Go";
    EXPECT_EQ(t.drawn_font_size(), 40) << "short texts take the largest size";
    t.best_fit = false;
    t.font_size = 33;
    EXPECT_EQ(t.drawn_font_size(), 33);
    // Wrapping keeps the lines inside the rect's width; a text too tall for its rect at its
    // own size is drawn smaller until its lines fit (never below min_size).
    t.text = "one two three four five six seven eight nine ten";
    t.font_size = 30;
    EXPECT_LE(t.text_extent().x, 300);
    EXPECT_LE(t.text_extent().y, 60);
    EXPECT_LT(t.drawn_font_size(), 30);
    EXPECT_GE(t.drawn_font_size(), 10);
    // One line is about as tall as the font size, so an extent of more than 1.5 times that size
    // shows that the text wrapped instead of shrinking onto a single line.
    EXPECT_GT(t.text_extent().y, 1.5f * t.drawn_font_size()) << "still on more than one line";
}

}  // namespace
}  // namespace hh
