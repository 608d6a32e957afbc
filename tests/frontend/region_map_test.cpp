// The region map, loaded from the shipped scene with stored progress and driven by taps and
// the back key.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/rect_transform.h"
#include "frontend/main_menu.h"
#include "game/game_scripts.h"
#include "presentation/growingbutton.h"
#include "presentation/menu_animation.h"
#include "support/scene_driver.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// Each test builds a RegionMap, which stores its preferences and network state, loads Main_Menu,
// runs one frame and leaves the scene ready to read. Results are then taken from the live objects:
// which nodes are shown, which region pulses, what the menu script holds and what was written back
// to the preferences. Stored values have to be in place before the load, because the checks after
// the first frame already depend on them. Tests that change scenes go on with the same engine, so
// preferences carry over from one visit to the next.
constexpr float kFrame = test::SceneDriver::kFrame;
// Ends in a slash so that a region name can be appended: "docks" gives the button and "dockslock"
// its lock.
const std::string kMap = "Canvas/Panel/holder/objects/map/";
// The order matters: entry 0 is the city, which has no stored lock in these tests, and entries 1
// to 4 line up with the four lock preferences.
const std::array<const char*, 5> kRegions = {"city", "nuclear", "docks", "jungle", "desert"};

// One integer preference to store before the scene loads.
struct Pref {
    const char* key;
    int value;
};

struct RegionMap : test::SceneDriver {
    // Everything the scene reads at its start is set up before open(). A default RegionMap is a
    // first run: nothing stored, online, 1280 by 720.
    explicit RegionMap(std::vector<Pref> prefs = {}, bool online = true, int width = 1280, int height = 720)
        : SceneDriver(config(width, height)) {
        // Comes before the load, since a scene naming an unregistered component type cannot be
        // built.
        register_game_scripts(t.engine.registry());
        t.engine.device().set_network_reachable(online);
        for (const Pref& p : prefs) t.engine.prefs().set_int(p.key, p.value);
        open();
    }
    // Static because its result is passed to the base constructor, before this object exists.
    static EngineConfig config(int width, int height) {
        EngineConfig c = test::test_config({HH_ASSETS_DIR, HH_GENERATED_DIR});
        c.settings_file = std::string(HH_ASSETS_DIR "/settings.json");
        c.screen_width = width;
        c.screen_height = height;
        return c;
    }
    // Kept out of the constructor because ASSERT_TRUE returns from its function, which a
    // constructor does not allow. The one frame lets the scripts do their first update before a
    // test looks at them.
    void open() {
        ASSERT_TRUE(t.engine.scenes().load_now("Main_Menu")) << t.engine.scenes().last_error();
        t.frames(1);
    }
    // Looked up on each call rather than kept, so it still finds the current script after a test
    // has left the map and come back.
    Main_Menu& menu() { return *at("Main Camera").get<Main_Menu>(); }
    // Reads whether the pulse script is enabled, not the button's size, so the answer does not
    // depend on the moment within a pulse.
    bool pulsing(const char* region) { return at(kMap + region).get<growingbutton>()->enabled(); }
    std::string scene_name() { return scene().name(); }
};

// --- locks and the pulse ---------------------------------------------------------------------

TEST(RegionMapLocks, FirstRunShowsOnlyTheCityOpenAndPulsingAndScrollsToIt) {
    RegionMap map;
    EXPECT_TRUE(map.shown(kMap + "city"));
    for (const char* r : {"nuclear", "docks", "jungle", "desert"}) {
        EXPECT_FALSE(map.shown(kMap + r)) << r;
        EXPECT_TRUE(map.shown(kMap + r + "lock")) << r;
        EXPECT_FALSE(map.pulsing(r)) << r;
    }
    EXPECT_TRUE(map.pulsing("city"));
    // Compares addresses: the scroll target has to be the city object itself, not another object
    // of that name.
    EXPECT_EQ(map.menu().target, &map.at(kMap + "city"));
    EXPECT_EQ(map.scene_name(), "Main_Menu");
}

struct LockCase {
    const char* name;
    std::array<int, 4> stored;  // nuclear, docks, jungle, desert
    const char* pulses;         // the only region pulsing and the scroll target
};
// Lets GoogleTest print a failing case by its name instead of its raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class RegionMapLockStates : public testing::TestWithParam<LockCase> {};

TEST_P(RegionMapLockStates, ShowOpenRegionsAndPulseTheNewest) {
    const LockCase& c = GetParam();
    // Same order as LockCase::stored, so one index serves both arrays.
    const std::array<const char*, 4> keys = {"nuclearlockstatus", "dockslockstatus", "junglelockstatus",
                                             "desertlockstatus"};
    std::vector<Pref> prefs;
    for (size_t i = 0; i < keys.size(); ++i) prefs.push_back({keys[i], c.stored[i]});
    RegionMap map(prefs);

    for (size_t i = 0; i < keys.size(); ++i) {
        // The + 1 skips the city: i = 0 is nuclear and i = 3 is desert.
        const std::string region = kRegions[i + 1];
        const int v = c.stored[i];
        // 0 and 1 decide; any other value leaves the scene's own display (button, no lock).
        EXPECT_EQ(map.shown(kMap + region), v != 0) << region << " = " << v;
        EXPECT_EQ(map.shown(kMap + region + "lock"), v == 0) << region << " = " << v;
    }
    // Compared as std::string because both sides are char pointers, and equal text need not share
    // an address. Going through all five regions also proves that no second one pulses.
    for (const char* r : kRegions) EXPECT_EQ(map.pulsing(r), std::string(r) == c.pulses) << r;
    EXPECT_EQ(map.menu().target, &map.at(kMap + c.pulses));
    // The menu keeps the stored number as it is, so a damaged value such as -1 is expected here
    // unchanged.
    EXPECT_EQ(map.menu().nuclearlockstatus, c.stored[0]);
    EXPECT_EQ(map.menu().desertlockstatus, c.stored[3]);
}

// Being shown and pulsing are separate rules. In NegativeValues, -1 is not 0, so the nuclear and
// docks buttons show without locks, yet neither counts as newly opened and the pulse stays on the
// city.
INSTANTIATE_TEST_SUITE_P(
    Table, RegionMapLockStates,
    testing::Values(LockCase{"NuclearOpen", {1, 0, 0, 0}, "nuclear"},
                    LockCase{"DocksOpen", {1, 1, 0, 0}, "docks"},
                    LockCase{"JungleOpen", {1, 1, 1, 0}, "jungle"},
                    LockCase{"AllOpen", {1, 1, 1, 1}, "desert"},
                    // A desert opened out of order still pulses: the last test wins.
                    LockCase{"OnlyDesertStored", {0, 0, 0, 1}, "desert"},
                    // An unknown docks value blocks both the nuclear and the docks test.
                    LockCase{"DamagedDocksValue", {1, 2, 0, 0}, "city"},
                    LockCase{"NegativeValues", {-1, -1, 0, 0}, "city"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the scroll to the newest region --------------------------------------------------------

struct ScrollCase {
    const char* name;
    std::vector<Pref> prefs;
    // The region's name below kMap, which should follow from prefs.
    const char* target;
    int width, height;
};
void PrintTo(const ScrollCase& c, std::ostream* os) { *os << c.name; }

class RegionMapScroll : public testing::TestWithParam<ScrollCase> {};

TEST_P(RegionMapScroll, BringsTheTargetToTheMiddleOfTheScreen) {
    const ScrollCase& c = GetParam();
    RegionMap map(c.prefs, true, c.width, c.height);
    Object& holder = map.at("Canvas/Panel/holder");
    const RectTransform* content = holder.get<RectTransform>();
    // Read right after the first frame, while the content still sits at the offset the menu worked
    // out and the scroll view has had no time to move it.
    EXPECT_FLOAT_EQ(content->anchored_position().y, map.menu().localvar.y);
    EXPECT_FLOAT_EQ(content->anchored_position().x, 0) << "the map only scrolls vertically";
    map.seconds(1);  // the scroll view settles within its bounds
    const Rect r = map.at(kMap + c.target).get<RectTransform>()->screen_rect();
    const float h = static_cast<float>(c.height);
    // The button's centre may be off by a tenth of the height: 72 px on a 720 px screen, 48 px on
    // a 480 px one. This leaves room for regions near the ends of the map, where the scroll bounds
    // limit the movement.
    EXPECT_NEAR(r.center().y, h / 2, 0.1f * h) << c.target;
    // The whole button has to lie between the bottom and top edges, not just its centre.
    EXPECT_GE(r.min.y, 0);
    EXPECT_LE(r.max.y, h);
}

TEST(RegionMapScrollResize, TheRegionInViewStaysInViewWhenTheWindowIsResized) {
    RegionMap map;  // the city, near the map's lower end, in view
    map.seconds(1);
    // The sizes are applied one after another to the same scene, so any drift would add up. The
    // last one returns to the starting size.
    const struct {
        int w, h;
    } sizes[] = {{800, 600}, {2400, 1080}, {800, 480}, {1280, 720}};
    for (const auto& s : sizes) {
        map.t.engine.resize_screen(s.w, s.h);
        map.seconds(1);
        // Measured again for each size, because the view changes with the window. On a 720 px high
        // screen its top edge may reach 626.4 px at most, with y counted upwards.
        const Rect view = map.at("Canvas/Panel").get<RectTransform>()->screen_rect();
        const Rect r = map.at(kMap + "city").get<RectTransform>()->screen_rect();
        EXPECT_NEAR(r.center().y, view.center().y, 0.05f * view.size().y) << s.w << "x" << s.h;
        // Nothing of the map reaches under the header bar above the view.
        EXPECT_LE(view.max.y, 0.87f * static_cast<float>(s.h)) << s.w << "x" << s.h;
    }
}

// Opens all four lockable regions, which makes desert the newest and the one the map scrolls to.
const std::vector<Pref> kAllOpen = {
    {"nuclearlockstatus", 1}, {"dockslockstatus", 1}, {"junglelockstatus", 1}, {"desertlockstatus", 1}};

// City and desert cover the two ends of the scroll range, and the last two cases change the
// screen's shape and size. On the 800 px high portrait screen, nuclear's centre has to fall
// between 320 and 480.
INSTANTIATE_TEST_SUITE_P(
    Table, RegionMapScroll,
    testing::Values(ScrollCase{"CityAtTheBottom", {}, "city", 1280, 720},
                    ScrollCase{"DocksInTheMiddle", {{"nuclearlockstatus", 1}, {"dockslockstatus", 1}}, "docks", 1280, 720},
                    ScrollCase{"DesertAtTheTop", kAllOpen, "desert", 1280, 720},
                    ScrollCase{"NuclearOnAPortraitScreen", {{"nuclearlockstatus", 1}}, "nuclear", 480, 800},
                    ScrollCase{"JungleOnASmallScreen", {{"nuclearlockstatus", 1}, {"dockslockstatus", 1}, {"junglelockstatus", 1}},
                               "jungle", 800, 480}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the rate-us window -----------------------------------------------------------------------

struct RateCase {
    const char* name;
    // Stored as MasterGameCount, the number of starts the window's rule looks at.
    int starts;
    bool online;
    int onceshown, rateusshown;
    bool opens;
};
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }

class RegionMapRateUs : public testing::TestWithParam<RateCase> {};

TEST_P(RegionMapRateUs, OpensOnEveryFourthStartFromTheEighthWhenOnline) {
    const RateCase& c = GetParam();
    RegionMap map({{"MasterGameCount", c.starts}, {"onceshown", c.onceshown}, {"rateusshown", c.rateusshown}},
                  c.online);
    EXPECT_EQ(map.shown("Canvas/rate_window"), c.opens);
    // Opening the window sets "onceshown" to 1. Otherwise the stored value has to stay untouched,
    // so AlreadyShownThisRun still reads 1.
    EXPECT_EQ(map.pref("onceshown"), c.opens ? 1 : c.onceshown);
}

// The count has to be a multiple of 4 and not below 6: 4 fails the second test, 6 and 9 fail the
// first, 8 and 12 pass both. The last three cases start from a passing count and change one other
// condition each, so that condition alone keeps the window shut.
INSTANTIATE_TEST_SUITE_P(
    Table, RegionMapRateUs,
    testing::Values(RateCase{"FirstStart", 0, true, 0, 0, false},   // a multiple of 4, but below 6
                    RateCase{"FourthStart", 4, true, 0, 0, false},
                    RateCase{"SixthStart", 6, true, 0, 0, false},
                    RateCase{"EighthStart", 8, true, 0, 0, true},
                    RateCase{"NinthStart", 9, true, 0, 0, false},
                    RateCase{"TwelfthStart", 12, true, 0, 0, true},
                    RateCase{"Offline", 8, false, 0, 0, false},
                    RateCase{"AlreadyShownThisRun", 8, true, 1, 0, false},
                    RateCase{"AlreadyRated", 16, true, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionMapRateUsWindow, OpensOnlyOnceInARunAndItsButtonsEndItForGood) {
    RegionMap map({{"MasterGameCount", 8}});
    ASSERT_TRUE(map.shown("Canvas/rate_window"));
    map.tap("Canvas/rate_window/later");
    EXPECT_FALSE(map.shown("Canvas/rate_window"));
    EXPECT_EQ(map.pref("rateusshown"), 0) << "later only closes";

    // Leaves the map and returns with the start count still at 8, so only "onceshown" can keep the
    // window closed on the second visit.
    map.tap(kMap + "city");
    ASSERT_EQ(map.scene_name(), "City");
    map.t.engine.scenes().load("Main_Menu");
    // load() does not switch at once as load_now() does; after two frames the new scene is current
    // and has started.
    map.t.frames(2);
    ASSERT_EQ(map.scene_name(), "Main_Menu");
    EXPECT_FALSE(map.shown("Canvas/rate_window")) << "once per run";

    // The next run (the boot scene clears "onceshown") asks again; rating ends it.
    map.t.engine.prefs().set_int("onceshown", 0);
    map.t.engine.scenes().load("Main_Menu");
    map.t.frames(2);
    ASSERT_TRUE(map.shown("Canvas/rate_window"));
    map.tap("Canvas/rate_window/rate");
    EXPECT_EQ(map.pref("rateusshown"), 1);
    // The count is asserted first because the next line indexes the list.
    ASSERT_EQ(map.t.engine.device().opened_urls().size(), 1u);
    EXPECT_EQ(map.t.engine.device().opened_urls()[0], map.t.engine.device().link("store_page"));
}

// Declining for good sets the same preference as rating does, but opens no page.
TEST(RegionMapRateUsWindow, NeverClosesAndStopsTheQuestion) {
    RegionMap map({{"MasterGameCount", 8}});
    map.tap("Canvas/rate_window/never");
    EXPECT_FALSE(map.shown("Canvas/rate_window"));
    EXPECT_EQ(map.pref("rateusshown"), 1);
    EXPECT_TRUE(map.t.engine.device().opened_urls().empty());
}

// --- leaving the map -------------------------------------------------------------------------

TEST(RegionMapBackKey, GoesToTheTitleEvenOverTheRateUsWindow) {
    // A count of 0 leaves the window closed and 8 opens it, so the back key is tried both ways.
    for (int starts : {0, 8}) {
        RegionMap map({{"MasterGameCount", starts}});
        EXPECT_EQ(map.shown("Canvas/rate_window"), starts == 8);
        map.back();
        EXPECT_EQ(map.scene_name(), "Title") << "starts " << starts;
    }
}

TEST(RegionMapButtons, EachOpenRegionLeadsToItsRegionScene) {
    // Paired with kRegions by index.
    const std::array<const char*, 5> scenes = {"City", "Nuclear", "Docks", "Jungle", "Desert"};
    for (size_t i = 0; i < kRegions.size(); ++i) {
        // A new map for each region, since a tap leaves the scene. With everything open it starts
        // scrolled to desert, so the other buttons may be out of view.
        RegionMap map(kAllOpen);
        // Scrolled there first, as the player would drag the map.
        Object& button = map.at(kMap + kRegions[i]);
        map.menu().SnapTo(button.get<RectTransform>());
        // The scroll has to come to rest first, because the tap lands where the button is at that
        // moment.
        map.seconds(0.5f);
        map.tap(kMap + kRegions[i]);
        EXPECT_EQ(map.scene_name(), scenes[i]);
    }
}

TEST(RegionMapButtons, TheOnScreenBackButtonKeepsItsPlaceAndLeadsToTheTitle) {
    RegionMap map;
    Object& b = map.at("Canvas/back");
    // The button's x position equals its own width, which ties its place to its size.
    EXPECT_FLOAT_EQ(b.transform().position().x, b.get<RectTransform>()->rect_size().x);
    map.tap("Canvas/back");
    EXPECT_EQ(map.scene_name(), "Title");
}

TEST(RegionMapButtons, ClickMutesWhileSoundIsNotZero) {
    // Only 0 means sound on. The 2 shows that any other number mutes as well, not just 1.
    for (int stored : {0, 1, 2}) {
        RegionMap map({{"soundstatus", stored}});
        EXPECT_EQ(map.menu().click->mute(), stored != 0) << stored;
    }
}

// --- credits ---------------------------------------------------------------------------------

TEST(RegionMapCredits, TextScrollsOnlyWhileOpenWrapsAndClosingResetsPopInAndText) {
    RegionMap map;
    // Matches RegionMap's default height. It puts the text's start at 480 - 720 = -240 px and one
    // scroll step of H/600 at 1.2 px.
    const float h = 720;
    Object& text = map.at("Canvas/Credits/viewport/credits text");
    // Reads the position anew on each call, as the text moves between checks.
    auto y = [&] { return text.transform().position().y; };
    EXPECT_FALSE(map.shown("Canvas/Credits"));

    map.tap("Canvas/credits button");
    ASSERT_TRUE(map.shown("Canvas/Credits"));
    // It starts a third of the screen below the bottom edge.
    EXPECT_NEAR(y(), h / 1.5f - h, 5 * h / 600);
    // Taken from the live position, since a few steps may already have run since the tap. The next
    // second should add 120 px, give or take 12.
    const float start = y();
    map.seconds(1);
    // About 100 calls of H/600 a second: some 120 px up.
    EXPECT_NEAR(y() - start, 100 * h / 600, 0.1f * 100 * h / 600);

    // Far above the top it wraps to half a screen below the bottom edge.
    text.transform().set_position({text.transform().position().x, h * 1.5f + 10, 0});
    // One frame is enough for the wrap. The text was put at 1090 px and should now be near 360 -
    // 720 = -360 px, within five steps.
    map.t.frames(1);
    EXPECT_LT(y(), 0);
    EXPECT_NEAR(y(), h / 2 - h, 5 * h / 600);

    // Stays usable after the close, which hides the window rather than destroying it.
    auto* anim = map.at("Canvas/Credits/holder_anim").get<menu_animation>();
    EXPECT_FALSE(anim->firstgrow) << "the pop-in has played";
    map.tap("Canvas/Credits/close");
    EXPECT_FALSE(map.shown("Canvas/Credits"));
    // The three flags have to be back at their starting values, or the pop-in would not play at
    // the next opening.
    EXPECT_TRUE(anim->firstgrow);
    EXPECT_FALSE(anim->firstskrink);
    EXPECT_FALSE(anim->secondgrow);
    // Far tighter than the earlier checks: closing puts the text back at exactly -240 px and no
    // step may follow.
    EXPECT_NEAR(y(), h / 1.5f - h, 0.01f);
    const float closed = y();
    map.seconds(0.5f);
    EXPECT_FLOAT_EQ(y(), closed) << "no scrolling while closed";
}

}  // namespace
}  // namespace hh
