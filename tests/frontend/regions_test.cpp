// The region scenes: which level buttons open, the level loader's one load and its waits,
// levels that cannot be loaded, the back key, and the time scale a front-end scene starts at.
// The shipped region scenes run here on an asset root of the test's own placed first: a
// short click, the "loading" overlay, small level scenes and a region-map stand-in.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/level_back.h"
#include "frontend/level_selector.h"
#include "frontend/load_level.h"
#include "game/game_scripts.h"
#include "missions/progressbar.h"
#include "support/files.h"
#include "support/param_name.h"
#include "support/test_engine.h"
#include "support/wav_bytes.h"

namespace hh {
namespace {

// Each test builds a RegionRun with an engine of its own, which loads one region scene over the
// generated asset root and runs its first frame. Tests then tap buttons or call LoadLevel directly
// and step fixed frames until the scene, the overlay or the message changes. Preferences and the
// time scale go in before the load, because the scene acts on them as it starts. Timing checks
// rest on the length of the click clip, followed by the time a ready level is held back.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kClickSeconds = 0.25f;  // the click clip written below
constexpr float kHoldSeconds = 2.1f;    // a ready level is held back this long

using test::write_file;

// Adding 0.5 before the cast rounds to the nearest whole sample: 0.25 s at 8000 per second gives
// 2000.
std::string silent_wav(double seconds) { return test::pcm16_wav(static_cast<std::uint32_t>(seconds * 8000 + 0.5), 8000, 1); }

// Writes the small asset root and returns its path. It is placed before the shipped roots, so the
// files here win over shipped ones of the same name.
std::string region_test_root() {
    const std::filesystem::path root = test::engine_dir("regions_assets");
    write_file(root / "settings.json",
               R"({"network_reachable": true, "links": {"store_page": "https://hookhaul.example/store"}})");
    // "obj" is stored at half scale, so a test that finds it at 1 knows the loader has enlarged
    // it. The names below it form the path obj/white/green, where the bar script sits.
    write_file(root / "Resources/loading.json",
               R"({"name": "loading", "components": [{"type": "RectTransform"}],
                   "children": [{"name": "obj", "scale": [0.5, 0.5, 0.5], "children": [{"name": "white",
                   "children": [{"name": "green", "components": [{"type": "progressbar"}]}]}]}]})");
    write_file(root / "Resources/Sounds/click.wav", silent_wav(kClickSeconds));
    write_file(root / "scenes/Tiny_Level.json", R"({"objects": [{"name": "Level marker"}]})");
    write_file(root / "scenes/Other_Level.json", R"({"objects": [{"name": "Other marker"}]})");
    // Takes the place of the real region map, so going back needs nothing from that scene.
    write_file(root / "scenes/Main_Menu.json", R"({"objects": [{"name": "Map marker"}]})");
    // Cut off in mid-array, so it already fails while being parsed.
    write_file(root / "scenes/Bad_Syntax_Level.json", R"({"objects": [)");
    // Valid JSON that names an unknown component type, so it is read without trouble and fails
    // only when its objects are built.
    write_file(root / "scenes/Bad_Content_Level.json", R"({"objects": [{"name": "x", "components": [{"type": "no_such_script"}]}]})");
    return root.string();
}

// The shipped region scene `region`, live, with its first frame run.
struct RegionRun {
    explicit RegionRun(const std::string& region, const std::map<std::string, int>& prefs = {},
                       float time_scale = 1) {
        // The order of the roots decides which file is used, so the test's own comes first.
        EngineConfig c = test::test_config({region_test_root(), HH_ASSETS_DIR, HH_GENERATED_DIR});
        c.screen_width = 1280;
        c.screen_height = 720;
        engine = std::make_unique<Engine>(c);
        register_game_scripts(engine->registry());
        // Set before the load so that its errors are collected too. The callback keeps `this`, so
        // a RegionRun has to stay where it was built.
        engine->scenes().on_error = [this](const ContentError& e) { errors.push_back(e.what()); };
        for (const auto& [k, v] : prefs) engine->prefs().set_int(k, v);
        // Set before the load to imitate coming from a level that left time frozen or slowed.
        engine->time().time_scale = time_scale;
        // ADD_FAILURE only records the failure, which makes it usable in a constructor, where
        // ASSERT_TRUE is not.
        if (!engine->scenes().load_now(region)) ADD_FAILURE() << engine->scenes().last_error();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kFrame);
    }
    // Rounds to whole frames: 0.1 s becomes 6 frames.
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Runs frames until `done` holds, at most `limit` seconds; false when it never did.
    template <class F>
    bool frames_until(F done, float limit = 5) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. The default limit comes to about 300 frames.
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            engine->frame(kFrame);
        }
        return done();
    }
    Scene& scene() { return engine->scene(); }
    const std::string& scene_name() { return engine->scene().name(); }
    // Throws on a missing path, which GoogleTest reports as a failed test that names the path,
    // instead of crashing on a null pointer.
    Object& obj(const std::string& path) {
        Object* o = scene().find_path(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    Load_Level& loader() { return *obj("Loader").get<Load_Level>(); }
    // Null while no overlay is up, which tests use as the sign of it. "(Clone)" is part of the
    // name the instantiated overlay carries.
    Object* overlay() { return scene().find_path("Canvas/loading(Clone)"); }
    // Buttons are named by number, starting at 1. Null when there is none.
    Object* button(int k) { return scene().find_path("Canvas/Panel/Buttons/" + std::to_string(k)); }
    bool paused() { return engine->audio().paused(); }
    void press_back() {
        engine->input().press_back();
        frames(1);
    }
    // Down and up go into separate frames, so the button sees a press and then a release. A tap
    // therefore moves time on by two frames, which counts in the timing checks.
    void tap(Object& ui) {
        const Vec2 at = ui.get<RectTransform>()->screen_rect().center();
        engine->input().push_pointer({PointerEvent::Kind::down, at, 0});
        frames(1);
        engine->input().push_pointer({PointerEvent::Kind::up, at, 0});
        frames(1);
    }
    // A missing message object counts as not shown.
    bool message_shown() {
        Object* m = scene().find_path("Canvas/message");
        return m && m->active();
    }

    std::unique_ptr<Engine> engine;
    std::vector<std::string> errors;
};

// --- which level buttons open -----------------------------------------------------------

struct UnlockCase {
    std::string name, region;
    std::map<std::string, int> prefs;
    // Also the highest open level; 0 means that all are locked.
    int open;   // buttons 1..open are open, the rest locked
    int pulse;  // the one pulsing button, 0 for none
};
std::ostream& operator<<(std::ostream& o, const UnlockCase& c) { return o << c.name; }

class RegionUnlock : public testing::TestWithParam<UnlockCase> {};

TEST_P(RegionUnlock, OpensTheStoredLevelsAndPulsesTheHighest) {
    const UnlockCase& c = GetParam();
    RegionRun run(c.region, c.prefs);
    // Goes through all 15 buttons rather than only those at the boundary, so a gap or a second
    // pulsing button would show up.
    for (int k = 1; k <= 15; ++k) {
        SCOPED_TRACE("button " + std::to_string(k));
        Object* b = run.button(k);
        ASSERT_NE(b, nullptr);
        const bool open = k <= c.open;
        EXPECT_EQ(b->get<Button>()->interactable, open);
        EXPECT_EQ(b->find("lock")->active_self(), !open);
        Component* pulse = b->get("growingbutton");
        ASSERT_NE(pulse, nullptr);
        // With c.pulse at 0 no button number matches, so none may pulse.
        EXPECT_EQ(pulse->enabled(), k == c.pulse);
    }
}

// Only the city opens level 1 with nothing stored. A button is open when its number does not
// exceed the stored one and pulses when it equals it: INT_MAX opens all 15 but equals none, and -3
// opens none.
INSTANTIATE_TEST_SUITE_P(
    Prefs, RegionUnlock,
    testing::Values(
        UnlockCase{"CityFirstRunOpensLevel1", "City", {}, 1, 1},
        UnlockCase{"CityAt7", "City", {{"citylevelstatus", 7}}, 7, 7},
        UnlockCase{"CityAt15OpensAll", "City", {{"citylevelstatus", 15}}, 15, 15},
        UnlockCase{"CityNegativeOpensNothing", "City", {{"citylevelstatus", -3}}, 0, 0},
        UnlockCase{"CityDamagedHugeValueOpensAllPulsesNone", "City", {{"citylevelstatus", INT_MAX}}, 15, 0},
        UnlockCase{"NuclearFirstRunAllLocked", "Nuclear", {}, 0, 0},
        UnlockCase{"DocksIgnoresTheCitysProgress", "Docks", {{"citylevelstatus", 15}, {"nuclearlevelstatus", 4}}, 0, 0},
        UnlockCase{"JungleAt3", "Jungle", {{"junglelevelstatus", 3}}, 3, 3},
        UnlockCase{"DesertAt1", "Desert", {{"desertlevelstatus", 1}}, 1, 1}),
    [](const auto& i) { return test::param_name(i.param.name); });

TEST(RegionScenes, EachLevelShowsItsBestStarsUnderItsButton) {
    // Stars of other regions' levels and damaged values: each button shows only its own
    // level's, clamped to the three slots.
    RegionRun run("Nuclear", {{"nuclearlevelstatus", 4},
                              {"stars_Nuclear_Level_1", 3},
                              {"stars_Nuclear_Level_2", 1},
                              {"stars_Nuclear_Level_3", 7},
                              {"stars_City_Level_4", 2},
                              {"stars_Nuclear_Level_5", -1}});
    // Level 3's stored 7 is cut to 3 and level 5's -1 counts as none. Level 4 stays at 0 because
    // the stored 2 belongs to the city's level 4.
    const int filled[] = {3, 1, 3, 0, 0};
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE("button " + std::to_string(k));
        Object* stars = run.button(k)->find("stars");
        if (filled[k - 1] == 0) {
            EXPECT_EQ(stars, nullptr) << "a level never won shows no stars";
            continue;
        }
        ASSERT_NE(stars, nullptr);
        // Slots fill from the left: one star fills slot 1 and leaves 2 and 3 empty.
        for (int slot = 1; slot <= 3; ++slot)
            EXPECT_EQ(stars->find(std::to_string(slot) + "/fill")->active_self(), slot <= filled[k - 1]) << slot;
    }
}

TEST(RegionScenes, EachButtonLoadsItsOwnRegionsLevelAndTheBackLeadsToTheMap) {
    for (const std::string region : {"City", "Nuclear", "Docks", "Jungle", "Desert"}) {
        SCOPED_TRACE(region);
        RegionRun run(region);
        EXPECT_TRUE(run.errors.empty());
        for (int k = 1; k <= 15; ++k) {
            // Reads the button's stored click handler instead of pressing it, so all 15 can be
            // checked, locked ones included, without leaving the scene.
            const auto& clicks = run.button(k)->get<Button>()->on_click;
            // Exactly one handler, so that a press makes one request.
            ASSERT_EQ(clicks.size(), 1u);
            EXPECT_EQ(clicks[0].method, "LoadLevel");
            EXPECT_EQ(clicks[0].argument, region + "_Level_" + std::to_string(k));
        }
        EXPECT_EQ(run.obj("Loader").get<Level_back>()->level, "Main_Menu");
    }
}

// --- layout -----------------------------------------------------------------------------

TEST(LevelSelector, FirstRowIsOffsetFromTheOthersAndFollowsTheScreenSize) {
    RegionRun run("City");
    // The expected place as fractions of the screen's width and height.
    struct Place {
        int button;
        float fx, fy;
    };
    // The first, last and some inner buttons of the three rows. At 1280 by 720, button 1 belongs
    // at x = 256 and y = 514.3, and button 6 at x = 160 and y = 360.
    const Place places[] = {{1, 0.2f, 3 / 4.2f}, {2, 0.3f, 3 / 4.2f}, {5, 0.75f, 3 / 4.2f},
                            {6, 0.125f, 0.5f},   {10, 0.625f, 0.5f},  {11, 0.125f, 0.25f}, {15, 0.625f, 0.25f}};
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{800, 480}}) {
        // Changes the size under the running scene. One frame has to be enough for the buttons to
        // move, so the layout cannot be worked out just once at the start.
        run.engine->device().set_screen_size(w, h);
        run.frames(1);
        for (const Place& p : places) {
            SCOPED_TRACE("button " + std::to_string(p.button) + " at " + std::to_string(w));
            const Vec3 at = run.button(p.button)->transform().position();
            EXPECT_NEAR(at.x, p.fx * static_cast<float>(w), 1.0f);
            EXPECT_NEAR(at.y, p.fy * static_cast<float>(h), 1.0f);
        }
    }
}

// --- the level loader -------------------------------------------------------------------

TEST(LevelLoader, ClickThenOverlayThenHeldLoadThenTheLevelWithAudioPaused) {
    RegionRun run("City", {{"citylevelstatus", 3}});
    run.loader().LoadLevel("Tiny_Level");
    EXPECT_TRUE(run.loader().loadingstarted);
    EXPECT_TRUE(run.scene().find("click")->get<AudioSource>()->is_playing());
    // Two frames are about 0.03 s, well inside the 0.25 s click.
    run.frames(2);
    EXPECT_EQ(run.overlay(), nullptr);  // still the click
    EXPECT_FALSE(run.paused());

    ASSERT_TRUE(run.frames_until([&] { return run.overlay() != nullptr; }, kClickSeconds + 0.1f));
    EXPECT_TRUE(run.loader().loadingdisplayed);
    EXPECT_TRUE(run.paused());
    // The prefab stores this at 0.5, so 1 shows that the loader has set it.
    EXPECT_EQ(run.overlay()->find("obj")->transform().local_scale().x, 1.0f);

    // The bar shows the load's own share until the ready scene is handed to the bar script.
    Object* bar = run.overlay()->find("obj/white/green");
    // `start` turning true marks the moment the level is ready and the hold begins, so the waits
    // below are counted from here.
    ASSERT_TRUE(run.frames_until([&] { return bar->get<progressbar>()->start; }, 2));
    EXPECT_FLOAT_EQ(bar->transform().local_scale().x, 0.225f);

    // Checks both sides of the 2.1 s hold: at 1.9 s the region is still there, at 2.2 s the level
    // has taken over.
    run.seconds(kHoldSeconds - 0.2f);
    EXPECT_EQ(run.scene_name(), "City");  // held back
    run.seconds(0.3f);
    EXPECT_EQ(run.scene_name(), "Tiny_Level");
    // Tiny_Level holds only a marker object, so nothing in it resumes the audio and the loader's
    // pause can still be seen.
    EXPECT_TRUE(run.paused());  // the level's controller lifts the pause
    EXPECT_TRUE(run.errors.empty());
}

TEST(LevelLoader, AMutedClickStillHoldsTheOverlayForTheClipsLength) {
    RegionRun run("City", {{"soundstatus", 1}});
    run.loader().LoadLevel("Tiny_Level");
    run.frames(1);
    EXPECT_TRUE(run.scene().find("click")->get<AudioSource>()->mute());
    // Together with the frame above this makes about 0.22 s, just short of the clip. The next 0.1
    // s passes its end.
    run.seconds(kClickSeconds - 0.05f);
    EXPECT_EQ(run.overlay(), nullptr);
    run.seconds(0.1f);
    EXPECT_NE(run.overlay(), nullptr);
}

TEST(LevelLoader, OnlyTheFirstAcceptedLoadCounts) {
    RegionRun run("City", {{"citylevelstatus", 15}});
    run.tap(*run.button(1));  // City_Level_1, a real level
    EXPECT_TRUE(run.loader().loadingstarted);
    // Both this call and the second tap arrive while loadingstarted is set, so neither may replace
    // the level already chosen.
    run.loader().LoadLevel("Tiny_Level");
    run.tap(*run.button(2));
    ASSERT_TRUE(run.frames_until([&] { return run.scene_name() != "City"; }, 6));
    EXPECT_EQ(run.scene_name(), "City_Level_1");
}

// Whatever goes wrong with the named level, the region scene stays usable: a message, no
// overlay, audio running, the back key working, and the next good button loads.
struct MissCase {
    std::string name, level;
    // False when the request is turned down at once, with no overlay to wait for.
    bool overlay_first;  // the load is accepted and fails later
};
std::ostream& operator<<(std::ostream& o, const MissCase& c) { return o << c.name; }

class LevelLoaderMiss : public testing::TestWithParam<MissCase> {};

TEST_P(LevelLoaderMiss, ShowsAMessageAndLeavesTheSceneUsable) {
    const MissCase& c = GetParam();
    // A language other than the default, so the message text also proves that it was translated.
    RegionRun run("City", {{"language", 3}});
    run.loader().LoadLevel(c.level);
    if (c.overlay_first) {
        ASSERT_TRUE(run.frames_until([&] { return run.overlay() != nullptr; }, 1));
        EXPECT_TRUE(run.paused());
    }
    // Allows for the click, the full hold and one second more, 3.35 s in all, as a level may fail
    // at any point along the way.
    ASSERT_TRUE(run.frames_until([&] { return run.message_shown(); }, kClickSeconds + kHoldSeconds + 1));
    run.frames(2);
    EXPECT_EQ(run.scene_name(), "City");
    EXPECT_EQ(run.overlay(), nullptr);
    EXPECT_FALSE(run.paused());
    // Both flags have to be cleared, since a set loadingstarted makes the loader ignore later
    // requests.
    EXPECT_FALSE(run.loader().loadingstarted);
    EXPECT_FALSE(run.loader().loadingdisplayed);
    EXPECT_EQ(run.obj("Canvas/message/text").get<Text>()->text, "Dieses Level kommt bald!");

    // The message goes away by itself within this time, without a tap.
    run.seconds(3.5f);
    EXPECT_FALSE(run.message_shown());
    // The same loader has to take a good level after the failure, which shows that nothing of the
    // failed load is left in its way.
    run.loader().LoadLevel("Tiny_Level");
    ASSERT_TRUE(run.frames_until([&] { return run.scene_name() == "Tiny_Level"; }, 4));
}

// The city ends at level 15, so level 16 has no scene and is refused straight away. The two bad
// files do exist, so they are accepted and fail behind the overlay.
INSTANTIATE_TEST_SUITE_P(Loads, LevelLoaderMiss,
                         testing::Values(MissCase{"NoSuchScene", "City_Level_16", false},
                                         MissCase{"UnreadableFile", "Bad_Syntax_Level", true},
                                         MissCase{"ContentErrorOnBuilding", "Bad_Content_Level", true}),
                         [](const auto& i) { return test::param_name(i.param.name); });

TEST(LevelLoader, TappingALevelThatIsNotBuiltYetShowsTheMessageInEnglishByDefault) {
    RegionRun run("Desert", {{"desertlevelstatus", 1}});  // the region whose levels come last
    // The stored 1 is what opens this button; a locked one would not react to the tap.
    run.tap(*run.button(1));
    EXPECT_TRUE(run.message_shown());
    EXPECT_EQ(run.obj("Canvas/message/text").get<Text>()->text, "This level is coming soon!");
    run.tap(run.obj("Canvas/message"));  // a tap puts it away
    EXPECT_FALSE(run.message_shown());
    EXPECT_EQ(run.scene_name(), "Desert");
}

// --- back key and back button -----------------------------------------------------------

struct BackCase {
    std::string name;
    // Measured from the LoadLevel call: 0.1 s falls within the click and kClickSeconds + 0.1 s
    // after the overlay has come up.
    float after_load;  // seconds after LoadLevel the back key goes down; < 0: no load
    std::string lands;
};
std::ostream& operator<<(std::ostream& o, const BackCase& c) { return o << c.name; }

class RegionBack : public testing::TestWithParam<BackCase> {};

TEST_P(RegionBack, LeadsToTheMapUntilTheOverlayIsUp) {
    const BackCase& c = GetParam();
    RegionRun run("Docks");
    if (c.after_load >= 0) {
        run.loader().LoadLevel("Tiny_Level");
        run.seconds(c.after_load);
    }
    run.press_back();
    run.frames(1);
    // Waits for whichever scene comes next. When the back key is ignored, this has to outlast the
    // 2.1 s hold, hence the 4 s limit.
    ASSERT_TRUE(run.frames_until([&] { return run.scene_name() != "Docks"; }, 4));
    EXPECT_EQ(run.scene_name(), c.lands);
}

// In DuringTheClickWait a level has already been asked for, yet the map has to win and the level
// must not arrive.
INSTANTIATE_TEST_SUITE_P(Keys, RegionBack,
                         testing::Values(BackCase{"Idle", -1, "Main_Menu"},
                                         BackCase{"DuringTheClickWait", 0.1f, "Main_Menu"},
                                         BackCase{"OverlayUpIsIgnored", kClickSeconds + 0.1f, "Tiny_Level"}),
                         [](const auto& i) { return test::param_name(i.param.name); });

TEST(RegionBack, OnScreenButtonLeadsToTheMap) {
    RegionRun run("Jungle");
    run.tap(run.obj("Canvas/back"));
    run.frames(1);
    EXPECT_EQ(run.scene_name(), "Main_Menu");
}

TEST(RegionRateUs, WindowOpensAndClosesAndRatingWaitsForTheClick) {
    RegionRun run("City");
    Level_Selector_Ad& ad = *run.obj("Loader").get<Level_Selector_Ad>();
    // Opened by a direct call, so no start count or stored answer plays a part.
    ad.displayrateuswindow();
    EXPECT_TRUE(run.obj("Canvas/rate_window").active());
    run.tap(run.obj("Canvas/rate_window/rate"));
    EXPECT_TRUE(run.engine->device().opened_urls().empty());  // the click plays first
    // The page opens only once the click clip has run its length, counted from the tap.
    run.seconds(kClickSeconds);
    ASSERT_EQ(run.engine->device().opened_urls().size(), 1u);
    EXPECT_EQ(run.engine->device().opened_urls()[0], "https://hookhaul.example/store");
    // Rating from this window leaves the preference at 0, unlike the region map's window, which
    // sets it to 1.
    EXPECT_EQ(run.engine->prefs().get_int("rateusshown"), 0);
    run.tap(run.obj("Canvas/rate_window/close"));
    // Closing is a separate step here, as the rate button is not expected to hide the window.
    EXPECT_FALSE(run.obj("Canvas/rate_window").active_self());
}

// --- time scale -------------------------------------------------------------------------

TEST(RegionTime, AFrozenLevelsTimeScaleDoesNotReachTheRegionScene) {
    RegionRun run("City", {}, /*time_scale=*/0);
    // The run began with a scale of 0, so it is the scene's own start that has put it back to 1.
    // At 0 the loader's scaled waits would never end.
    EXPECT_EQ(run.engine->time().time_scale, 1.0f);
    EXPECT_EQ(run.engine->device().target_frame_rate(), 60);
    // The loader's scaled waits run, so the level arrives.
    run.loader().LoadLevel("Tiny_Level");
    ASSERT_TRUE(run.frames_until([&] { return run.scene_name() == "Tiny_Level"; }, 4));
}

}  // namespace
}  // namespace hh
