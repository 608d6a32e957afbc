// The title screen, loaded from the shipped scene and driven by taps and the back key.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/tilte_script.h"
#include "game/game_scripts.h"
#include "support/scene_driver.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// Drives the title scene in a test engine the way a player would and checks what then shows and
// what is stored. A Title writes the preferences first and loads the scene after them, because
// loading already counts an opening in "gamemastercount". From then on a test taps objects by
// their path or presses back, lets time pass, and reads visibility, preferences, texts and opened
// links. Preferences belong to the engine, not the scene, so calling open() again acts as a later
// opening with everything stored so far still in force.
constexpr float kFrame = test::SceneDriver::kFrame;

EngineConfig title_config() {
    // The shipped scenes come first; the stand-in region map is used only while the real
    // one is not there.
    EngineConfig c = test::test_config({HH_ASSETS_DIR, HH_GENERATED_DIR, std::string(HH_TEST_FIXTURES "/title")});
    // The macro and "/settings.json" are joined as adjacent string literals, so HH_ASSETS_DIR has
    // to be defined as a quoted literal.
    c.settings_file = std::string(HH_ASSETS_DIR "/settings.json");
    c.screen_width = 1280;
    c.screen_height = 720;
    return c;
}

struct Title : test::SceneDriver {
    struct Pref {
        // Not owned: the text has to outlive the constructor call, as key.c_str() does in
        // TitleSwitch.
        const char* key;
        int value;
    };
    // Stored values as the earlier runs left them, then the title screen opened.
    explicit Title(std::vector<Pref> prefs = {}) : SceneDriver(title_config()) {
        // Comes before open(), because the scene carries game scripts, such as the tilte_script on
        // its Main Camera, whose types must be known when it loads.
        register_game_scripts(t.engine.registry());
        for (const Pref& p : prefs) t.engine.prefs().set_int(p.key, p.value);
        open();
    }
    // ASSERT_TRUE returns from the enclosing function, which googletest allows only where that
    // function returns void, so the load cannot sit in the constructor itself. A failed load ends
    // open() alone; the calling test runs on. The frame after the load gives the new scripts a
    // turn before the first check.
    void open() {
        ASSERT_TRUE(t.engine.scenes().load_now("Title")) << t.engine.scenes().last_error();
        t.frames(1);
    }
    // Lets a window's pop-in settle so taps land where the art is.
    void settle() { seconds(1.0f); }
    // The object at the path must carry a Text.
    std::string label(const std::string& path) { return at(path).get<Text>()->text; }
    // The list grows over the engine's life and is not emptied by a tap, so tests compare it
    // whole.
    const std::vector<std::string>& opened() { return t.engine.device().opened_urls(); }
    std::string link(const char* name) { return t.engine.device().link(name); }
};

// Canvas/vantro is left out on purpose: it stays visible behind the exit dialog in these runs,
// while these four are hidden.
const std::vector<std::string> kMainButtons = {"Canvas/Buttons", "Canvas/Language", "Canvas/facebook", "Canvas/Settings"};

// --- the rate-us window --------------------------------------------------------------------

struct RateCase {
    const char* name;
    // openings_before is the count stored before the scene loads. Loading adds one, so 4 here
    // means the fifth opening.
    int openings_before, gamecount, dontrate;
    bool opens;
};
// googletest finds PrintTo through the argument's namespace, so it has to stay in the same
// namespace as RateCase.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class TitleRateUs : public testing::TestWithParam<RateCase> {};

// Three conditions meet here. With 4 stored, the count becomes 5, a multiple of five; gamecount 6
// is enough and dontrate 0 allows it, so the window opens. With 5 stored the count becomes 6 and
// it stays shut.
TEST_P(TitleRateUs, OpensOnEveryFifthOpeningOnceSixLevelsWereStartedUntilDeclined) {
    const RateCase& c = GetParam();
    Title title({{"gamemastercount", c.openings_before}, {"gamecount", c.gamecount}, {"dontrate", c.dontrate}});
    EXPECT_EQ(title.pref("gamemastercount"), c.openings_before + 1);
    // The two waits end at 1.4 s and 1.6 s, a tenth of a second either side of the delay, which
    // leaves room for whole frames.
    title.seconds(1.4f);
    EXPECT_FALSE(title.shown("Canvas/rate_window")) << "the window waits 1.5 s";
    title.seconds(0.2f);
    EXPECT_EQ(title.shown("Canvas/rate_window"), c.opens);
}

// Each case but the last four of the refusing ones differs in the count; "five_levels_only" and
// the two decline cases keep the fifth opening and spoil one other condition. A dontrate of 2 also
// refuses, so zero alone permits the window. The names become test name suffixes and must be
// unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Counters, TitleRateUs,
    testing::Values(RateCase{"fifth_opening", 4, 6, 0, true}, RateCase{"tenth_opening", 9, 6, 0, true},
                    RateCase{"many_levels", 14, 250, 0, true}, RateCase{"sixth_opening", 5, 6, 0, false},
                    RateCase{"first_opening", 0, 6, 0, false}, RateCase{"five_levels_only", 4, 5, 0, false},
                    RateCase{"declined", 4, 6, 1, false}, RateCase{"odd_decline_value", 4, 6, 2, false}),
    [](const testing::TestParamInfo<RateCase>& i) { return std::string(i.param.name); });

TEST(TitleRateUsWindow, NeverButtonDeclinesForGoodAndLaterOnlyCloses) {
    Title title({{"gamemastercount", 4}, {"gamecount", 8}});
    title.seconds(1.6f);
    title.settle();
    title.tap("Canvas/rate_window/panel/later");
    EXPECT_FALSE(title.shown("Canvas/rate_window"));
    EXPECT_EQ(title.pref("dontrate"), 0);

    // Storing 9 makes the next open() the tenth opening. It would stay shut had "later" stored a
    // refusal.
    title.t.engine.prefs().set_int("gamemastercount", 9);
    title.open();  // the tenth opening
    title.seconds(1.6f);
    ASSERT_TRUE(title.shown("Canvas/rate_window"));
    title.settle();
    title.tap("Canvas/rate_window/panel/never");
    EXPECT_FALSE(title.shown("Canvas/rate_window"));
    EXPECT_EQ(title.pref("dontrate"), 1);
    EXPECT_TRUE(title.opened().empty()) << "declining opens no page";

    title.t.engine.prefs().set_int("gamemastercount", 14);
    title.open();  // the fifteenth opening
    // Well past the 1.5 s delay, with 15 openings and gamecount 8, so dontrate 1 is the only thing
    // left to keep the window shut.
    title.seconds(2.0f);
    EXPECT_FALSE(title.shown("Canvas/rate_window"));
}

// --- music and sound switches --------------------------------------------------------------

struct SwitchCase {
    const char* name;
    // Zero means on and 1 means off. Values outside that pair survive a tap unchanged and show no
    // mark.
    int stored, after_toggle;
    bool mark_before, mark_after;  // the "cancel" mark on the switch
};
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// The preference key and the case; a string key, so that the case prints by its text.
class TitleSwitch : public testing::TestWithParam<std::tuple<std::string, SwitchCase>> {};

TEST_P(TitleSwitch, ToggleSwapsZeroAndOneAndLeavesOtherValues) {
    const auto& [key, c] = GetParam();
    const std::string sw = key == "musicstatus" ? "Canvas/music" : "Canvas/sound";
    Title title({{key.c_str(), c.stored}});
    // The switches are reached through the settings button, and they must finish sliding out
    // before a tap can hit them.
    title.tap("Canvas/Settings");
    title.settle();
    EXPECT_EQ(title.shown(sw + "/cancel"), c.mark_before);
    title.tap(sw);
    EXPECT_EQ(title.pref(key.c_str()), c.after_toggle);
    EXPECT_EQ(title.shown(sw + "/cancel"), c.mark_after);
}

// Two keys times four cases gives eight tests, with names such as musicstatus_on.
INSTANTIATE_TEST_SUITE_P(
    Values, TitleSwitch,
    testing::Combine(testing::Values(std::string("musicstatus"), std::string("soundstatus")),
                     testing::Values(SwitchCase{"on", 0, 1, false, true}, SwitchCase{"off", 1, 0, true, false},
                                     SwitchCase{"two", 2, 2, false, false}, SwitchCase{"minus_one", -1, -1, false, false})),
    [](const auto& i) { return std::get<0>(i.param) + "_" + std::get<1>(i.param).name; });

TEST(TitleSwitches, ClickMutesWhileSoundIsNotZero) {
    // A new Title per pass brings a new engine, so no stored value leaks into the next pass.
    for (int stored : {0, 1, 2}) {
        Title title({{"soundstatus", stored}});
        AudioSource* click = title.at("click").get<AudioSource>();
        EXPECT_EQ(click->mute(), stored != 0) << "soundstatus " << stored;
        // Moves 0 to 1, and both 1 and 2 to 0. The mute must follow within one frame, so reading
        // the preference only at load would not be enough.
        title.t.engine.prefs().set_int("soundstatus", stored == 0 ? 1 : 0);
        title.t.frames(1);
        EXPECT_EQ(click->mute(), stored == 0) << "after a change from " << stored;
    }
}

TEST(TitleSettings, ButtonTogglesTheSwitchesAndCloseLetsTheNextPressShowThemAtOnce) {
    Title title;
    auto x_of = [&](const char* path) { return title.at(path).get<RectTransform>()->anchored_position().x; };
    // The x position the switches start from, read from the script so that the test holds no
    // layout number of its own.
    const float start = title.scene().find("Main Camera")->get<tilte_script>()->initialsoundmusicx;
    title.tap("Canvas/Settings");
    ASSERT_TRUE(title.shown("Canvas/music"));
    ASSERT_TRUE(title.shown("Canvas/sound"));
    title.settle();
    const float music_end = x_of("Canvas/music"), sound_end = x_of("Canvas/sound");
    EXPECT_GT(music_end, start + 50) << "the switches slide out from the settings button";
    EXPECT_GT(sound_end, music_end + 50);

    // A second press hides both at once, with no wait for a slide back.
    title.tap("Canvas/Settings");
    EXPECT_FALSE(title.shown("Canvas/music"));
    EXPECT_FALSE(title.shown("Canvas/sound"));

    title.tap("Canvas/Settings");
    title.settle();
    // Closing here must also leave the settings button ready to open. If it still counted as open,
    // the next press would only hide the switches again.
    title.tap("Canvas/sound/close");
    EXPECT_FALSE(title.shown("Canvas/music"));
    EXPECT_FALSE(title.shown("Canvas/sound"));

    // One press after the close button, and they slide out again from the start.
    title.tap("Canvas/Settings");
    ASSERT_TRUE(title.shown("Canvas/music"));
    // Checked straight after the press: a switch left at its end position would fail, so this
    // proves the slide starts over.
    EXPECT_LT(x_of("Canvas/music"), music_end - 20);
    title.settle();
    EXPECT_NEAR(x_of("Canvas/music"), music_end, 0.5f);
    EXPECT_NEAR(x_of("Canvas/sound"), sound_end, 0.5f);
}

// --- back key and exit dialog --------------------------------------------------------------

TEST(TitleBackKey, OpensAndClosesTheExitDialogHidingTheMainButtonsMeanwhile) {
    Title title;
    title.back();
    ASSERT_TRUE(title.shown("Canvas/Exit"));
    for (const auto& b : kMainButtons) EXPECT_FALSE(title.shown(b)) << b;
    EXPECT_TRUE(title.shown("Canvas/vantro")) << "off Android the cross-promotion button is left as the scene built it";

    title.back();
    EXPECT_FALSE(title.shown("Canvas/Exit"));
    for (const auto& b : kMainButtons) EXPECT_TRUE(title.shown(b)) << b;

    // Reopened, the dialog pops in anew from its resting scale.
    title.back();
    title.settle();
    EXPECT_NEAR(title.at("Canvas/Exit").transform().local_scale().x, 1.0f, 0.1f);
    title.tap("Canvas/Exit/panel/no");
    EXPECT_FALSE(title.shown("Canvas/Exit"));
    // Checked before "yes" is tapped, so that the quit request seen at the end can come only from
    // that button.
    EXPECT_FALSE(title.t.engine.device().quit_requested());

    title.back();
    title.settle();
    title.tap("Canvas/Exit/panel/yes");
    EXPECT_TRUE(title.t.engine.device().quit_requested());
}

// One back press does two things, and the main buttons must not reappear between the menu closing
// and the dialog opening.
TEST(TitleBackKey, InTheLanguageMenuClosesItAndOpensTheExitDialogInOneStep) {
    Title title;
    title.tap("Canvas/Language");
    ASSERT_TRUE(title.shown("Canvas/Language Menu"));
    for (const auto& b : kMainButtons) EXPECT_FALSE(title.shown(b)) << b;
    title.back();
    EXPECT_FALSE(title.shown("Canvas/Language Menu"));
    EXPECT_TRUE(title.shown("Canvas/Exit"));
    for (const auto& b : kMainButtons) EXPECT_FALSE(title.shown(b)) << b;
}

// --- links -----------------------------------------------------------------------------------

TEST(TitleLinks, EachButtonOpensOnlyItsNamedLink) {
    // These values make this the fifth opening, so the rate window will come up later. The three
    // link buttons are tapped before its delay has run out.
    Title title({{"gamemastercount", 4}, {"gamecount", 6}});
    struct Case {
        const char* button;
        const char* link;
    };
    const Case cases[] = {{"Canvas/facebook", "social_page"},
                          {"Canvas/vantro", "other_app_page"},
                          {"Canvas/Buttons/more_games", "cross_promotion_page"}};
    std::vector<std::string> want;
    for (const Case& c : cases) {
        // An empty link would make the comparison below prove nothing.
        ASSERT_FALSE(title.link(c.link).empty()) << c.link;
        title.tap(c.button);
        want.push_back(title.link(c.link));
        // Comparing the whole list catches an extra page as well as a wrong one.
        EXPECT_EQ(title.opened(), want) << c.button;
    }
    title.seconds(1.6f);
    title.settle();
    title.tap("Canvas/rate_window/panel/rate");
    want.push_back(title.link("store_page"));
    EXPECT_EQ(title.opened(), want);
    EXPECT_FALSE(title.shown("Canvas/rate_window")) << "rating closes the window";
    EXPECT_EQ(title.pref("dontrate"), 0) << "rating does not stop the window coming back";
}

// --- language menu ---------------------------------------------------------------------------

TEST(TitleLanguage, EachButtonStoresItsIndexAndTheTitleTextsFollowAtOnce) {
    Title title;
    // The position in this array is the index stored under "language", from english at 0 to
    // japanese at 7; heading runs in the same order.
    const char* const buttons[] = {"english", "portugese", "spanish", "german",
                                   "indonesian", "russian", "korean", "japanese"};
    const char* const heading[] = {"LANGUAGE", "IDIOMA", "IDIOMA", "SPRACHE", "BAHASA", "ЯЗЫК", "언어", "言語"};
    title.tap("Canvas/Language");
    title.settle();
    // Portugese and spanish share the heading IDIOMA, so 1 and 2 are kept apart and each tap has
    // to change the text. Ending on 4 fixes the Indonesian labels expected at the end.
    for (int i : {3, 6, 1, 7, 0, 5, 2, 4}) {
        title.tap(std::string("Canvas/Language Menu/panel/") + buttons[i]);
        EXPECT_EQ(title.pref("language"), i);
        EXPECT_EQ(title.label("Canvas/Language Menu/panel/title"), heading[i]) << buttons[i];
    }
    EXPECT_TRUE(title.shown("Canvas/Language Menu")) << "choosing keeps the menu open";
    title.tap("Canvas/Language Menu/panel/close");
    EXPECT_FALSE(title.shown("Canvas/Language Menu"));
    // The main buttons, hidden under the menu, show the choice as they come back.
    EXPECT_EQ(title.label("Canvas/Buttons/Play/label"), "MAIN");
    EXPECT_EQ(title.label("Canvas/Language/label"), "GANTI");
}

// --- leaving, music, the title picture ---------------------------------------------------

TEST(TitlePlay, GoesToTheRegionMapCarryingTheMusic) {
    Title title;
    EXPECT_NE(title.scene().find("LoadedMusic"), nullptr);
    EXPECT_EQ(title.scene().find("Music"), nullptr);
    title.tap("Canvas/Buttons/Play");
    title.t.frames(1);
    EXPECT_EQ(title.scene().name(), "Main_Menu");
    int music = 0;
    // Each match adds one. Either name counts, so a map that started its own music beside the
    // carried one would give 2.
    title.scene().for_each([&](Object& o) { music += o.name() == "LoadedMusic" || o.name() == "Music"; });
    EXPECT_EQ(music, 1);
}

TEST(TitlePicture, FadesAfterOneScaledSecondOverOneRealSecond) {
    Title title;
    Image* picture = title.at("Canvas/title").get<Image>();
    // At scale zero the two seconds pass in real time only, so the wait for the fade must not
    // advance.
    title.t.engine.time().time_scale = 0;
    title.seconds(2.0f);
    EXPECT_FLOAT_EQ(picture->color.a, 1.0f) << "the wait is in scaled time";
    title.t.engine.time().time_scale = 1;
    // Just over one scaled second, enough to start the fade but not to get far into it.
    title.seconds(1.05f);
    title.t.engine.time().time_scale = 0;  // the fade itself goes on in real time
    // Roughly 0.55 s into the fade, so the alpha should be near the middle; the wide bounds allow
    // for frame steps.
    title.seconds(0.5f);
    EXPECT_GT(picture->color.a, 0.2f);
    EXPECT_LT(picture->color.a, 0.8f);
    // Brings the fade to about 1.15 s, past its end, where alpha must rest at exactly zero.
    title.seconds(0.6f);
    EXPECT_FLOAT_EQ(picture->color.a, 0.0f);
}

}  // namespace
}  // namespace hh
