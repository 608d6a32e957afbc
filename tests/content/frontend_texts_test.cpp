// The front-end scenes and the level UI speak all eight languages: every text that shows words carries its
// variants, each drawable with the fonts the game ships, and the region map follows a
// change of language in the very next frame.
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text.h"
#include "game/game_scripts.h"
#include "localisation/button_language.h"
#include "localisation/change_button_language.h"
#include "support/test_engine.h"

namespace {

std::array<const std::string*, hh::language_count> variants(const hh::button_language& b) {
    return {&b.englishtext, &b.portugesetext, &b.spanishtext,  &b.germantext,
            &b.indonesiantext, &b.russiantext, &b.koreantext, &b.japanesetext};
}

// Decodes one UTF-8 character; a malformed byte gives U+FFFD, which no font here provides.
char32_t next_code_point(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i++);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) return U'\uFFFD';
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return U'\uFFFD';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// Texts that read the same in every language.
bool is_wordless(const hh::Object& o, const std::string& text) {
    std::string lower;
    for (unsigned char c : text) lower += static_cast<char>(std::tolower(c));
    if (lower == "hook & haul") return true;  // the game's name
    if (std::all_of(text.begin(), text.end(),
                    [](unsigned char c) { return std::isdigit(c) || std::isspace(c) || c == ':' || c == '.'; }))
        return true;  // level numbers, clocks and times (and the empty text a script fills in)
    // Each language's name, written in that language, so a player lost in a foreign menu can
    // still find their own.
    static const std::vector<std::string> own_names = {
        "English", "Português", "Español", "Deutsch", "Bahasa Indonesia", "Русский", "한국어", "日本語"};
    return o.path().find("Language Menu/") != std::string::npos &&
           std::find(own_names.begin(), own_names.end(), text) != own_names.end();
}

class FrontEndScene : public testing::TestWithParam<std::string> {
protected:
    FrontEndScene() : engine(hh::test::shipped_assets_config("fetexts")) {
        hh::register_game_scripts(engine.registry());
    }

    // The characters of `text` that the face the text would be drawn with (its own font,
    // or the CJK collection it falls back to) cannot draw: those come out as boxes.
    std::string missing_glyphs(const hh::Text& t, const std::string& text) {
        hh::Text probe;  // the same font, showing `text`
        probe.font = t.font;
        probe.text = text;
        const hh::Text::FontChoice choice = probe.font_choice();
        TTF_Font* font = open(choice);
        if (!font) return "no font " + choice.path;
        std::string missing;
        for (size_t i = 0; i < text.size();) {
            const size_t start = i;
            const char32_t cp = next_code_point(text, i);
            if (cp == U'\n' || cp == U' ') continue;
            if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp))) missing += text.substr(start, i - start);
        }
        return missing;
    }

    TTF_Font* open(const hh::Text::FontChoice& c) {
        const std::string key = c.path + "#" + std::to_string(c.face);
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = nullptr;
        if (auto file = engine.resources().find(c.path, {".ttf", ".ttc", ".otf"}))
            f = TTF_OpenFontIndex(file->c_str(), 16, c.face);
        return fonts[key] = f;
    }

    ~FrontEndScene() override {
        for (auto& [key, f] : fonts)
            if (f) TTF_CloseFont(f);
    }

    static void SetUpTestSuite() { TTF_Init(); }  // counted: balanced below, whoever else uses it

    static void TearDownTestSuite() { TTF_Quit(); }

    hh::Engine engine;
    std::map<std::string, TTF_Font*> fonts;
};

TEST_P(FrontEndScene, EveryTextWithWordsHasEightDrawableVariants) {
    ASSERT_TRUE(engine.scenes().load_now(GetParam())) << engine.scenes().last_error();
    int localised = 0;
    engine.scene().for_each([&](hh::Object& o) {
        const hh::Text* text = o.get<hh::Text>();
        if (!text) return;
        if (o.get<hh::change_button_language>()) return;  // its labels are the game's own table
        const hh::button_language* b = o.get<hh::button_language>();
        if (!b) {
            EXPECT_TRUE(is_wordless(o, text->text)) << o.path() << " shows \"" << text->text << "\" in one language";
            EXPECT_TRUE(missing_glyphs(*text, text->text).empty()) << o.path();
            return;
        }
        ++localised;
        const auto v = variants(*b);
        // Until its first frame the text shows what the scene wrote: a region that retitles
        // an included text must retitle its variants with it.
        if (!text->text.empty()) {
            EXPECT_EQ(text->text, *v[0]) << o.path() << ": scene text and English differ";
        }
        for (int lang = 0; lang < hh::language_count; ++lang) {
            const std::string& s = *v[static_cast<size_t>(lang)];
            EXPECT_FALSE(s.empty()) << o.path() << " has no " << hh::language_words[static_cast<size_t>(lang)];
            const std::string missing = missing_glyphs(*text, s);
            EXPECT_TRUE(missing.empty()) << o.path() << " (" << hh::language_words[static_cast<size_t>(lang)]
                                         << "): cannot draw \"" << missing << "\" of \"" << s << "\"";
        }
    });
    // Boot shows nothing but the game's name.
    if (GetParam() != "Boot") {
        EXPECT_GT(localised, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(FrontEndTexts, FrontEndScene,
                         testing::Values("Boot", "Title", "Main_Menu", "City", "Nuclear", "Docks", "Jungle",
                                         "Desert", "City_Level_1"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

const std::string& text_of(hh::Engine& e, const char* path) {
    static const std::string none = "<missing>";
    hh::Object* o = e.scene().find_path(path);
    const hh::Text* t = o ? o->get<hh::Text>() : nullptr;
    return t ? t->text : none;
}

TEST(FrontEndTexts, TheRegionMapFollowsALanguageChangeInTheNextFrame) {
    hh::Engine engine(hh::test::shipped_assets_config("fetexts_switch"));
    hh::register_game_scripts(engine.registry());
    ASSERT_TRUE(engine.scenes().load_now("Main_Menu")) << engine.scenes().last_error();
    engine.frame(1.0f / 60.0f);
    const char* header = "Canvas/header/label";
    const char* city = "Canvas/Panel/holder/objects/map/city/label";
    ASSERT_EQ(text_of(engine, header), "Choose a region");

    const struct {
        int language;
        const char* header;
        const char* city;
    } cases[] = {
        {5, "Выберите регион", "Город"},
        {6, "지역을 선택하세요", "도시"},
        {7, "エリアを選んでください", "都市"},
        {3, "Wähle eine Region", "Stadt"},
        {0, "Choose a region", "City"},
        // Never stored by the game: every text keeps the language it showed last.
        {7, "エリアを選んでください", "都市"},
        {8, "エリアを選んでください", "都市"},
        {-1, "エリアを選んでください", "都市"},
    };
    for (const auto& c : cases) {
        engine.prefs().set_int("language", c.language);
        engine.frame(1.0f / 60.0f);
        EXPECT_EQ(text_of(engine, header), c.header) << "language " << c.language;
        EXPECT_EQ(text_of(engine, city), c.city) << "language " << c.language;
        if (c.language < 0 || c.language >= hh::language_count) continue;
        // Every other text on screen, shadows included, moved with them.
        engine.scene().for_each([&](hh::Object& o) {
            const hh::button_language* b = o.get<hh::button_language>();
            const hh::Text* t = o.get<hh::Text>();
            if (!b || !t || !o.active()) return;
            EXPECT_EQ(t->text, *variants(*b)[static_cast<size_t>(c.language)])
                << o.path() << ", language " << c.language;
        });
    }
}

}  // namespace
