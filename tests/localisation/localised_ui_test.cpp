// The localised menu elements in a small scene run frame by frame: the per-frame texts,
// images, labels and font sizes follow a language chosen through the language menu in the
// same frame, keep what they have for an index outside the eight, and stand beside an
// element that chooses once.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "localisation/button_language.h"
#include "localisation/change_button_language.h"
#include "localisation/change_language.h"
#include "localisation/diff_font.h"
#include "localisation/switchbutton.h"
#include "localisation/title_language.h"
#include "support/test_engine.h"

namespace hh {
namespace {

constexpr int kSceneFontSize = 21;  // what the scene gives every sized text

struct LanguageMenu {
    LanguageMenu(int stored_language = 0) {
        t.engine.prefs().set_int("language", stored_language);
        Object& canvas = t.scene().create("Canvas");
        canvas.add<Canvas>();
        menu = &canvas.add<change_language>();
        words = &ui(canvas, "words").add<button_language>([](button_language& b) {
            b.englishtext = "Play";
            b.portugesetext = "Jogar";
            b.spanishtext = "Jugar";
            b.germantext = "Spielen";
            b.indonesiantext = "Main";
            b.russiantext = "Играть";
            b.koreantext = "플레이";
            b.japanesetext = "プレイ";
        });
        label = &ui(canvas, "label").add<change_button_language>();
        Object& title_object = ui(canvas, "title", /*text=*/false);
        title_object.get<Image>()->sprite = SpriteRef{"Sprites/GUI/scene_title"};
        title = &title_object.add<title_language>([](title_language& l) {
            l.englishimage = {"en"};
            l.portugeseimage = {"pt"};
            l.spanishimage = {"es"};
            l.germanimage = {"de"};
            l.indonesianimage = {"id"};
            l.russianimage = {"ru"};
            l.koreanimage = {"ko"};
            l.japaneseimage = {"ja"};
        });
        ui(canvas, "font").add<diff_font>();
        ui(canvas, "font1").add<diff_font1>();
        ui(canvas, "font2").add<diff_font2>();
    }

    Object& ui(Object& parent, const std::string& name, bool text = true) {
        Object& o = t.scene().create(name, &parent);
        o.add<RectTransform>();
        if (text) o.add<Text>([](Text& x) { x.font_size = kSceneFontSize; });
        else o.add<Image>();
        return o;
    }
    Text& text(const char* name) { return *t.scene().find_path(std::string("Canvas/") + name)->get<Text>(); }
    std::string title_sprite() { return t.scene().find_path("Canvas/title")->get<Image>()->sprite.path; }
    std::array<int, 3> sizes() { return {text("font").font_size, text("font1").font_size, text("font2").font_size}; }

    test::TestEngine t;
    change_language* menu;
    button_language* words;
    change_button_language* label;
    title_language* title;
};

struct LanguageCase {
    int index;
    const char* words;
    const char* label;
    const char* sprite;
    std::array<int, 3> sizes;  // diff_font, diff_font1, diff_font2
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << "language " << c.index; }

class PerFrameElements : public ::testing::TestWithParam<LanguageCase> {};

// The menu's choice shows on the next frame, i.e. in the frame the button is pressed.
TEST_P(PerFrameElements, FollowTheLanguageMenuInTheSameFrame) {
    const LanguageCase& c = GetParam();
    LanguageMenu m(c.index == 0 ? 3 : 0);  // start elsewhere so every element has to change
    m.t.frames(1);
    m.menu->changelanguage(c.index);
    EXPECT_EQ(m.t.engine.prefs().get_int("language"), c.index);
    m.t.frames(1);
    EXPECT_EQ(m.text("words").text, c.words);
    EXPECT_EQ(m.text("label").text, c.label);
    EXPECT_EQ(m.title_sprite(), c.sprite);
    EXPECT_EQ(m.sizes(), c.sizes);
}

// Korean and Japanese keep the scene's font sizes; a size from an earlier language stays
// when the language moves to them in the same scene, as no script resets it.
INSTANTIATE_TEST_SUITE_P(
    AllLanguages, PerFrameElements,
    ::testing::Values(LanguageCase{0, "Play", "CHANGE", "en", {55, 40, 39}},
                      LanguageCase{1, "Jogar", "ALTERAR", "pt", {45, 37, 30}},
                      LanguageCase{2, "Jugar", "CAMBIO", "es", {45, 32, 30}},
                      LanguageCase{3, "Spielen", "WECHSELN", "de", {55, 32, 30}},
                      LanguageCase{4, "Main", "GANTI", "id", {45, 37, 30}},
                      LanguageCase{5, "Играть", "ИЗМЕНЕНИЕ", "ru", {50, 35, 30}},
                      LanguageCase{6, "플레이", "변경", "ko", {55, 40, 39}},
                      LanguageCase{7, "プレイ", "変更", "ja", {55, 40, 39}}),
    [](const auto& info) { return "language_" + std::to_string(info.param.index); });

TEST(LocalisedUi, KoreanAndJapaneseFromTheStartKeepTheScenesFontSizes) {
    for (int lang : {6, 7}) {
        LanguageMenu m(lang);
        m.t.frames(3);
        EXPECT_EQ(m.sizes(), (std::array<int, 3>{kSceneFontSize, kSceneFontSize, kSceneFontSize})) << lang;
    }
}

// A stored index the game never writes: nothing has been chosen, so the texts are empty
// and the image shows none; the font sizes stay the scene's.
TEST(LocalisedUi, AnIndexOutsideTheEightChoosesNothing) {
    for (int lang : {8, -1, 100}) {
        LanguageMenu m(lang);
        m.t.frames(2);
        EXPECT_EQ(m.text("words").text, "") << lang;
        EXPECT_EQ(m.text("label").text, "") << lang;
        EXPECT_EQ(m.title_sprite(), "") << lang;
        EXPECT_EQ(m.sizes(), (std::array<int, 3>{kSceneFontSize, kSceneFontSize, kSceneFontSize})) << lang;
    }
}

TEST(LocalisedUi, AnIndexOutsideTheEightKeepsTheVariantChosenLast) {
    LanguageMenu m(2);
    m.t.frames(1);
    for (int lang : {8, -1}) {
        m.menu->changelanguage(lang);
        m.t.frames(2);
        EXPECT_EQ(m.text("words").text, "Jugar") << lang;
        EXPECT_EQ(m.text("label").text, "CAMBIO") << lang;
        EXPECT_EQ(m.title_sprite(), "es") << lang;
        EXPECT_EQ(m.sizes(), (std::array<int, 3>{45, 32, 30})) << lang;
    }
}

// The language menu's per-frame elements change at once, an element that chooses on
// creation keeps its choice until the next scene.
TEST(LocalisedUi, PerFrameElementsChangeWhileOnceElementsKeepTheirChoice) {
    LanguageMenu m(1);
    Object& panel = m.t.scene().create("Control button", m.t.scene().find("Canvas"));
    Object& sw = m.t.scene().create("Switch", &panel);
    sw.add<RectTransform>();
    sw.add<Image>();
    m.t.scene().find("Canvas")->add<switchbutton>();
    m.t.frames(1);
    ASSERT_EQ(sw.get<Image>()->sprite.path, "Sprites/GUI/switch_portugese");

    m.menu->changelanguage(5);
    m.t.frames(1);
    EXPECT_EQ(m.text("words").text, "Играть");
    EXPECT_EQ(sw.get<Image>()->sprite.path, "Sprites/GUI/switch_portugese");
}

// The buttons of the language menu reach the store through their scene binding.
TEST(LocalisedUi, TheLanguageMenuIsBoundByName) {
    LanguageMenu m;
    const MethodInfo* method = change_language::static_type().method("changelanguage");
    ASSERT_NE(method, nullptr);
    method->call(*m.menu, Json(4));
    EXPECT_EQ(m.t.engine.prefs().get_int("language"), 4);
}

}  // namespace
}  // namespace hh
