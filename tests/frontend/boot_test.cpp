// The boot scene's splash and logo elements, the scene cover, and the music that crosses
// the menu scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/background_music.h"
#include "frontend/carry_music.h"
#include "frontend/load_start_menu.h"
#include "frontend/logo_scaling_effect.h"
#include "frontend/scene_entry.h"
#include "frontend/splash.h"
#include "game/game_scripts.h"
#include "support/files.h"
#include "support/test_engine.h"
#include "support/wav_bytes.h"

namespace hh {
namespace {

using test::write_file;

// Plays the splash, the logo pop-in, the scene cover and the menu music in a running engine,
// advancing in steps of 1/60 s and checking what shows or sounds at chosen times. Small behaviours
// defined here are attached to fixture scenes to carry the music on, remove it, or watch it being
// removed. BootTest writes those scenes, owns the engine and replaces it through restart() when a
// case needs a fresh one. Tests load a scene or build objects by hand, then step frames until the
// scene changes. The last test uses no engine: it parses the generated music file and measures its
// length, level and loop join.
constexpr float kDt = 1.0f / 60.0f;

// Runs the carrying rule on creation, as the title screen and the region map do.
class music_carrier : public Behaviour {
public:
    // The rule runs while the scene is being created, so it is in force before that scene's first
    // frame.
    void on_create() override { carry_music(scene()); }
    HH_INLINE_COMPONENT(music_carrier)
    static void describe(TypeBuilder<music_carrier>&) {}
};

// Removes the carried music on creation, as a level's controller does.
class music_remover : public Behaviour {
public:
    void on_create() override {
        // A scene reached without carried music has no such object, and then nothing is done.
        if (Object* m = scene().find("LoadedMusic")) scene().destroy(*m);
    }
    HH_INLINE_COMPONENT(music_remover)
    static void describe(TypeBuilder<music_remover>&) {}
};

// Notes whether a music object that is being removed was heard in its last frame.
class music_probe : public Behaviour {
public:
    // Static, so a sighting in one scene is still there after that scene and its probe are gone.
    // It is only ever raised here; make_engine() lowers it.
    static inline bool removed_music_sounded = false;
    void on_frame() override {
        scene().for_each([](Object& o) {
            auto* a = o.get<AudioSource>();
            // An object waiting to be destroyed is still visited by for_each, which is what lets
            // the probe catch it. The null check on the source must come before is_playing().
            if (o.get<background_music>() && o.destroy_pending() && a && a->is_playing()) removed_music_sounded = true;
        });
    }
    HH_INLINE_COMPONENT(music_probe)
    static void describe(TypeBuilder<music_probe>&) {}
};

// A quiet mono tone, long enough that it never ends within a test.
std::string tone_wav(double seconds) {
    // At 8000 samples a second, 60 seconds makes 480000 samples. The peak of 800 is small against
    // the 16-bit limit of 32767.
    return test::pcm16_wav(static_cast<std::uint32_t>(seconds * 8000), 8000, 1,
                           [](std::uint32_t i) { return static_cast<int>(800 * std::sin(i * 0.1)); });
}

// The script name is pasted into the JSON as a component type, so it must be the name of a
// registered component and must not need escaping.
std::string menu_scene(bool with_music, const char* script) {
    std::string objects = std::string(R"({"name": "Controller", "components": [{"type": "music_probe"}, {"type": ")") + script +
                          R"("}]})";
    // The clip does not play on awake, so when a test finds this music playing, a script has
    // started it.
    if (with_music)
        objects += R"(, {"name": "Music", "components": [
            {"type": "AudioSource", "clip": "Sounds/tune", "loop": true, "play_on_awake": false},
            {"type": "background_music"}]})";
    return R"({"objects": [)" + objects + "]}";
}

// Fixture menu scenes ("Title", "Main_Menu" with their music, a level that removes it) in
// a root of their own, searched before the game's assets so the real boot scene can run.
class BootTest : public ::testing::Test {
protected:
    // The caller takes ownership of the returned engine; restart() hands it straight to the
    // unique_ptr.
    static test::TestEngine* make_engine(const std::string& tag) {
        const std::filesystem::path root = test::engine_dir(tag);
        write_file(root / "Resources/Sounds/tune.wav", tone_wav(60));
        write_file(root / "scenes/Title.json", menu_scene(true, "music_carrier"));
        write_file(root / "scenes/Main_Menu.json", menu_scene(true, "music_carrier"));
        write_file(root / "scenes/City_Level_1.json", menu_scene(false, "music_remover"));
        EngineConfig c = test::test_config({root.string(), HH_ASSETS_DIR, HH_GENERATED_DIR});
        c.screen_width = 1280;
        c.screen_height = 720;
        auto* t = new test::TestEngine(std::move(c));
        // The fixture scenes name their components by string, so the game's scripts and the three
        // behaviours above are registered before a test loads a scene.
        register_game_scripts(t->engine.registry());
        t->engine.registry().add<music_carrier>();
        t->engine.registry().add<music_remover>();
        t->engine.registry().add<music_probe>();
        // The flag outlives an engine, so a sighting from an earlier test must be cleared here.
        music_probe::removed_music_sounded = false;
        return t;
    }
    void SetUp() override { restart("boot"); }
    // One engine at a time: the old one goes first.
    void restart(const std::string& tag) {
        // The separate reset matters: in the next line the argument is evaluated first, so without
        // this the new engine would be built while the old one still exists.
        t.reset();
        t.reset(make_engine(tag));
    }

    Engine& e() { return t->engine; }
    Scene& scene() { return t->scene(); }
    Prefs& prefs() { return e().prefs(); }
    // Frames until the scene changes or `limit` seconds pass; the scaled time at the change.
    float run_until_scene_changes(float limit) {
        // A copy, so that the name can still be compared after the old scene has been replaced.
        const std::string start = scene().name();
        float elapsed = 0;
        // The change is detected by name, so loading a scene with the same name would not end the
        // loop. On a timeout the result is the limit or up to about a frame more.
        while (scene().name() == start && elapsed < limit) {
            t->frames(1, kDt);
            elapsed += kDt;
        }
        return elapsed;
    }
    // The load is requested, and one frame later the new scene must be current; the second frame
    // lets it run once before the caller looks. A failed ASSERT returns from this helper, not from
    // the calling test.
    void go_to(const std::string& name) {
        e().scenes().load(name);
        t->frames(1, kDt);
        ASSERT_EQ(scene().name(), name);
        t->frames(1, kDt);
    }
    // The live music objects (renamed or not), with the one found.
    int music_objects(AudioSource** found = nullptr) {
        int n = 0;
        scene().for_each([&](Object& o) {
            // Matching by component finds the music under either name. Objects waiting for
            // destruction are still visited, so they are left out of the count. With several
            // matches the last one visited is returned, which is why callers assert a count of 1.
            if (o.get<background_music>() && !o.destroy_pending()) {
                ++n;
                if (found) *found = o.get<AudioSource>();
            }
        });
        return n;
    }

    std::unique_ptr<test::TestEngine> t;
};

// --- Splash -----------------------------------------------------------------------------

TEST_F(BootTest, BootSceneFadesTheLogoInHoldsItAndChangesToTitleBeforeTheFadeEnds) {
    // Starting from 30 makes the later check for 60 meaningful: the value must have been changed
    // while the splash ran.
    e().device().set_target_frame_rate(30);
    ASSERT_TRUE(e().scenes().load_now("Boot"));
    const SpriteRenderer* logo = scene().find("Logo")->get<SpriteRenderer>();
    const Text* name = scene().find_path("Canvas/Name")->get<Text>();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(name, nullptr);

    struct Sample {
        float at;
        float alpha;
    };
    // Fading in over 1 s, holding about 1 s, fading out from 2 s.
    const Sample samples[] = {{0.5f, 0.5f}, {1.5f, 1.0f}, {1.95f, 1.0f}, {2.5f, 0.5f}, {2.9f, 0.1f}};
    float elapsed = 0, last_alpha = -1;
    for (const Sample& s : samples) {
        // Elapsed is a running sum of rounded steps, so half a frame of slack makes the loop stop
        // at the nearest frame instead of taking one more by chance.
        while (elapsed + kDt / 2 < s.at) {
            t->frames(1, kDt);
            elapsed += kDt;
        }
        ASSERT_EQ(scene().name(), "Boot") << "at " << s.at;
        EXPECT_NEAR(logo->color.a, s.alpha, 0.025) << "at " << s.at;
        EXPECT_FLOAT_EQ(name->color.a, logo->color.a) << "the name fades with the logo";
        last_alpha = logo->color.a;
    }
    EXPECT_EQ(e().device().target_frame_rate(), 60);
    // The time limit ends the loop if the scene never changes, and the name check after it then
    // fails.
    while (scene().name() == "Boot" && elapsed < 5) {
        // Read before the step, because the logo goes away with its scene and the pointer must not
        // be followed after the change.
        last_alpha = logo->color.a;
        t->frames(1, kDt);
        elapsed += kDt;
    }
    EXPECT_EQ(scene().name(), "Title");
    // One second of fading in, one of holding and 0.92 of fading out. The alpha is then about
    // 0.08, which the two bounds below enclose.
    EXPECT_NEAR(elapsed, 2.92f, 0.03f);
    EXPECT_GT(last_alpha, 0.05f) << "the change comes while the logo still shows";
    EXPECT_LT(last_alpha, 0.12f);
}

TEST_F(BootTest, EachStartCountsInMasterGameCountAndClearsOnceshown) {
    struct Case {
        const char* what;
        int before;  // -1: never written
        int after;
    };
    const Case cases[] = {{"first start of a fresh install", -1, 1}, {"a later start", 4, 5}, {"after a zero", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counting happens when the splash scene starts, so each case needs an engine and a start
        // of its own.
        restart("count");
        // The case with -1 leaves the key unwritten, which is a different state from a stored 0.
        if (c.before >= 0) prefs().set_int("MasterGameCount", c.before);
        // Set to 1 first, so that reading 0 afterwards proves it was cleared and not merely
        // absent.
        prefs().set_int("onceshown", 1);
        ASSERT_TRUE(e().scenes().load_now("Boot"));
        t->frames(1, kDt);
        EXPECT_EQ(prefs().get_int("MasterGameCount"), c.after);
        EXPECT_EQ(prefs().get_int("onceshown"), 0);
        EXPECT_EQ(scene().find("Splash")->get<Splash>()->gamecount, c.after);
        t->frames(10, kDt);
        EXPECT_EQ(prefs().get_int("MasterGameCount"), c.after) << "counted once per start, not per frame";
    }
}

TEST_F(BootTest, FromTheSecondStartATouchOrAKeySkipsToTheTitle) {
    struct Case {
        const char* what;
        // The count before this start, which adds one itself: 1 here means the second start, and 0
        // the first ever.
        int starts_before;
        void (*act)(Input&);
        bool skips;
    } cases[] = {
        {"a touch", 1, [](Input& in) { in.push_pointer({PointerEvent::Kind::down, {300, 200}}); }, true},
        {"a key", 6, [](Input& in) { in.key_down("space"); }, true},
        {"the back key", 2, [](Input& in) { in.press_back(); }, true},
        {"a touch on the first start ever", 0, [](Input& in) { in.push_pointer({PointerEvent::Kind::down, {300, 200}}); },
         false},
        {"a finger lifted, not put down", 3, [](Input& in) { in.push_pointer({PointerEvent::Kind::up, {300, 200}}); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart("skip");
        prefs().set_int("MasterGameCount", c.starts_before);
        ASSERT_TRUE(e().scenes().load_now("Boot"));
        // A third of a second in, the splash is far from its own end at about 2.92 s, so a change
        // on the very next frame can come only from the input.
        t->frames(20, kDt);
        c.act(e().input());
        t->frames(1, kDt);
        EXPECT_EQ(scene().name(), c.skips ? "Title" : "Boot");
        if (!c.skips) {
            // About 168 more frames on top of the 21 already run come to roughly 3.15 s, just past
            // the normal end of the splash.
            t->frames(static_cast<int>(2.8f / kDt), kDt);
            EXPECT_EQ(scene().name(), "Title") << "the splash plays to its end";
        }
    }
}

TEST_F(BootTest, SplashPhasesOfNoLengthShowTheirEndAtOnce) {
    // A zero-length phase would divide zero by zero; it shows its end state instead.
    struct Case {
        float grow, fade;
        float change_at;  // grow + 1 + max(fade - 0.08, 0)
    };
    // By the formula above: 0 + 1 + 0.92, then 1 + 1 + 0, then 0 + 1 + 0. The fade term is held at
    // zero, so a fade of no length does not bring the change forward.
    const Case cases[] = {{0, 1, 1.92f}, {1, 0, 2.0f}, {0, 0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grow " << c.grow << " fade " << c.fade);
        restart("zero");
        Object& logo = scene().create("Logo");
        auto& sprite = logo.add<SpriteRenderer>();
        scene().create("Splash").add<Splash>([&](Splash& s) {
            s.logo = &logo;
            s.timeItTakesToGrow = c.grow;
            s.timeItTakesToFade = c.fade;
        });
        float elapsed = 0;
        while (scene().name() == "Test" && elapsed < 4) {
            t->frames(1, kDt);
            elapsed += kDt;
            if (scene().name() != "Test") break;  // the logo went with its scene
            ASSERT_FALSE(std::isnan(sprite.color.a)) << "at " << elapsed;
            // With no growth the logo must be opaque from the first frame. The fade begins after
            // the one-second hold, and stopping at 0.9 keeps the check clear of it.
            if (c.grow == 0 && elapsed < 0.9f) {
                EXPECT_FLOAT_EQ(sprite.color.a, 1.0f);
            }
        }
        EXPECT_EQ(scene().name(), "Title");
        EXPECT_NEAR(elapsed, c.change_at, 0.05f);
    }
}

// --- LoadStartMenu and LogoScalingEffect ---------------------------------------------------

struct LogoScene {
    // These pointers do not own anything: they point into the scene and must not be used after it
    // changes.
    LogoScalingEffect* first = nullptr;
    LogoScalingEffect* second = nullptr;
    AudioSource* logo_sound = nullptr;
    AudioSource* appear = nullptr;
};

// Without elements the logo objects are still created, but the controller's list stays empty, so
// only the controller's behaviour differs.
LogoScene build_logo_scene(Scene& s, bool with_elements) {
    LogoScene out;
    // The sources have a clip but do not start by themselves, so a playing source shows that a
    // script started it.
    auto quiet = [](AudioSource& a) {
        a.set_play_on_awake(false);
        a.set_clip({"Sounds/tune"});
    };
    out.logo_sound = &s.create("Logo_Sound").add<AudioSource>(quiet);
    out.appear = &s.create("Appear").add<AudioSource>(quiet);
    // The first element overshoots its curve (clamped to full size); the second waits 0.5 s.
    out.first = &s.create("Hook").add<LogoScalingEffect>([&](LogoScalingEffect& l) {
        // Halfway through, the curve reaches 1.4, which would give a scale of 2.8 with the
        // multiplier of 2 if it were not held at 1.
        l.scalingCurve.keys = {{0, 0}, {0.5f, 1.4f}, {1, 1}};
        l.scaleMultiplier = 2;
        l.LogoAppearSound = out.appear;
    });
    out.second = &s.create("Truck").add<LogoScalingEffect>([&](LogoScalingEffect& l) {
        l.scalingCurve.keys = {{0, 0}, {1, 1}};
        l.scaleMultiplier = 1.5f;
        l.startDelay = 0.5f;
        l.endDelay = 0.2f;
    });
    // Created last, because its callback copies the two element pointers, which must be filled in
    // by then.
    s.create("Controller").add<LoadStartMenu>([&](LoadStartMenu& m) {
        if (with_elements) m.logoScaleEffect = {out.first, out.second};
    });
    return out;
}

TEST_F(BootTest, LogoElementsPopInAfterTheirDelaysAndTheSceneChangesAt195) {
    LogoScene ls = build_logo_scene(scene(), true);
    Transform& hook = ls.first->transform();
    Transform& truck = ls.second->transform();
    EXPECT_EQ(hook.local_scale().x, 0) << "invisible until its entry";
    EXPECT_EQ(truck.local_scale().x, 0);
    // No frame has run yet, so the count must be taken while the component is added, after the
    // callback has filled the list.
    EXPECT_EQ(scene().find("Controller")->get<LoadStartMenu>()->totalElements, 2);

    float elapsed = 0, hook_max = 0;
    bool sound_before_entry = false;
    // Advances to an absolute time since the start of the test, not by a duration. It also keeps
    // the largest hook scale seen, so an overshoot between two checks is not missed.
    auto run_to = [&](float at) {
        while (elapsed + kDt / 2 < at) {
            t->frames(1, kDt);
            elapsed += kDt;
            hook_max = std::fmax(hook_max, hook.local_scale().x);
            if (elapsed < 0.24f && ls.appear->is_playing()) sound_before_entry = true;
        }
    };
    run_to(0.24f);
    EXPECT_EQ(hook.local_scale().x, 0) << "the elements wait 0.25 s";
    EXPECT_FALSE(sound_before_entry);
    run_to(0.45f);
    EXPECT_TRUE(ls.appear->is_playing()) << "the appear sound plays as the entry begins";
    EXPECT_GT(hook.local_scale().x, 0);
    run_to(0.6f);
    EXPECT_FLOAT_EQ(hook.local_scale().x, 2) << "full size after 0.25 s of growth";
    EXPECT_FLOAT_EQ(hook.local_scale().z, 2);
    EXPECT_LE(hook_max, 2.0f) << "the curve's overshoot is clamped";
    EXPECT_EQ(truck.local_scale().x, 0) << "the second element waits its own 0.5 s";
    // The second element starts at 0.25 + 0.5 = 0.75 s and is full after another 0.25 s, so 0.9
    // falls inside its growth and 1.1 after it.
    run_to(0.9f);
    EXPECT_GT(truck.local_scale().x, 0);
    EXPECT_LT(truck.local_scale().x, 1.5f);
    run_to(1.1f);
    EXPECT_FLOAT_EQ(truck.local_scale().x, 1.5f);

    // Nothing starts the exit effect in the game; it shrinks linearly after its delay.
    ls.second->start_sequence(ls.second->ExitEffect());
    run_to(1.28f);
    EXPECT_FLOAT_EQ(truck.local_scale().x, 1.5f);
    run_to(1.42f);
    EXPECT_NEAR(truck.local_scale().x, 0.75f, 0.1f);
    run_to(1.6f);
    EXPECT_FLOAT_EQ(truck.local_scale().x, 0);

    // The helper counts from zero, so the time already run is added to get the moment since the
    // scene was built.
    EXPECT_NEAR(run_until_scene_changes(3) + elapsed, 1.95f, 0.03f);
    EXPECT_EQ(scene().name(), "Title");
}

TEST_F(BootTest, LoadStartMenuWithNoElementsStillChangesAt195) {
    build_logo_scene(scene(), false);
    EXPECT_EQ(scene().find("Controller")->get<LoadStartMenu>()->totalElements, 0);
    // The same time as with two elements, so the change does not depend on how many there are.
    EXPECT_NEAR(run_until_scene_changes(3), 1.95f, 0.03f);
    EXPECT_EQ(scene().name(), "Title");
}

TEST_F(BootTest, LogoSoundFollowsTheSoundSwitchOnCreation) {
    struct Case {
        int soundstatus;
        bool muted;
    };
    // Here 2 mutes just as 1 does, unlike the music switch tested further down, where values other
    // than 0 and 1 change nothing. The check comes straight after creation, with no frame run.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SCOPED_TRACE(c.soundstatus);
        restart("logo_sound");
        prefs().set_int("soundstatus", c.soundstatus);
        LogoScene ls = build_logo_scene(scene(), true);
        EXPECT_EQ(ls.logo_sound->mute(), c.muted);
    }
}

// --- scene_Entry ------------------------------------------------------------------------

TEST_F(BootTest, SceneCoverFadesFromOpaqueToClearOverTwoSeconds) {
    Object& cover = scene().create("Cover");
    const Image& image = cover.add<Image>();
    scene().create("Entry").add<scene_Entry>([&](scene_Entry& s) { s.logo = &cover; });
    // Sixty frames are one second, half of the fade. The next 70 bring the total to about 2.17 s,
    // past its end, where a fade that kept going would drop below zero.
    t->frames(60, kDt);
    EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
    t->frames(70, kDt);
    EXPECT_LT(image.color.a, 0.02f);
    EXPECT_GE(image.color.a, 0.0f) << "never below clear";
}

// --- background music -------------------------------------------------------------------

TEST_F(BootTest, OneMusicCrossesTheMenusAndALevelRemovesIt) {
    ASSERT_TRUE(e().scenes().load_now("Boot"));
    // The limit of 4 s leaves room for the whole splash, which changes scene at about 2.92 s.
    run_until_scene_changes(4);
    ASSERT_EQ(scene().name(), "Title");
    t->frames(2, kDt);
    AudioSource* music = nullptr;
    ASSERT_EQ(music_objects(&music), 1);
    ASSERT_NE(scene().find("LoadedMusic"), nullptr);
    EXPECT_TRUE(music->is_playing());
    t->frames(60, kDt);

    // Title -> Main_Menu -> Title: the same music, never restarted.
    for (const char* next : {"Main_Menu", "Title", "Main_Menu"}) {
        SCOPED_TRACE(next);
        const float before = music->playback_time();
        go_to(next);
        AudioSource* now = nullptr;
        ASSERT_EQ(music_objects(&now), 1);
        // Comparing addresses tells the carried source from the new scene's own one, which has the
        // same components and clip.
        EXPECT_EQ(now, music) << "the surviving music, not this scene's own";
        EXPECT_EQ(scene().find("Music"), nullptr);
        EXPECT_TRUE(music->is_playing());
        EXPECT_GT(music->playback_time(), before);
        t->frames(30, kDt);
    }

    // The flag gathers over the three menu changes above, so one audible frame in any of them
    // fails this check.
    EXPECT_FALSE(music_probe::removed_music_sounded) << "a scene's own music, once removed, stays silent";

    // A level removes it; coming back starts a new one from the beginning.
    go_to("City_Level_1");
    EXPECT_EQ(music_objects(), 0);
    t->frames(60, kDt);
    go_to("Main_Menu");
    AudioSource* fresh = nullptr;
    ASSERT_EQ(music_objects(&fresh), 1);
    EXPECT_TRUE(fresh->is_playing());
    // go_to() runs two frames, about 0.03 s, while the old music had been playing for seconds, so
    // a small time shows a new start.
    EXPECT_LT(fresh->playback_time(), 0.1f);
}

TEST_F(BootTest, MusicMutesWithMusicstatusEveryFrameAndKeepsPlaying) {
    ASSERT_TRUE(e().scenes().load_now("Title"));
    t->frames(2, kDt);
    AudioSource* music = nullptr;
    ASSERT_EQ(music_objects(&music), 1);
    EXPECT_FALSE(music->mute());

    // Values other than 0 and 1 leave the mute state as it was.
    struct Step {
        int musicstatus;
        bool muted;
    };
    // The order matters: 7 follows a muted state and -1 an unmuted one, so both states are shown
    // to survive an unknown value.
    const Step steps[] = {{1, true}, {7, true}, {0, false}, {-1, false}, {1, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.musicstatus);
        // The clip lasts 60 s and the test far less, so it does not wrap and a later time must be
        // larger.
        const float before = music->playback_time();
        prefs().set_int("musicstatus", s.musicstatus);
        t->frames(1, kDt);
        EXPECT_EQ(music->mute(), s.muted);
        EXPECT_TRUE(music->is_playing()) << "the switch mutes, it never stops";
        EXPECT_GT(music->playback_time(), before);
    }

    // Muted in the title, it stays muted in the region map without a restart.
    const float before = music->playback_time();
    go_to("Main_Menu");
    EXPECT_TRUE(music->mute());
    EXPECT_GT(music->playback_time(), before);
    prefs().set_int("musicstatus", 0);
    t->frames(1, kDt);
    EXPECT_FALSE(music->mute());
    // The time compared was taken before the scene change, so a restart at the change or at the
    // unmuting would show up as a smaller value.
    EXPECT_GT(music->playback_time(), before) << "unmuted where the clip has reached";
}

TEST_F(BootTest, MusicSwitchAppliesOnCreation) {
    prefs().set_int("musicstatus", 1);
    ASSERT_TRUE(e().scenes().load_now("Title"));
    AudioSource* music = nullptr;
    // No frame has been stepped since the load, so the mute must have been applied while the scene
    // was created.
    ASSERT_EQ(music_objects(&music), 1);
    EXPECT_TRUE(music->mute()) << "muted before the first frame is heard";
}

// --- the music clip --------------------------------------------------------------------

struct Pcm {
    // Zeros mean that nothing was read. The reader returns them for a missing file or a wrong
    // header, and the caller asserts on them before dividing by the rate.
    int rate = 0, channels = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

Pcm read_pcm16(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Builds a little-endian number byte by byte. Going through unsigned char matters: where char
    // is signed, a byte such as 0xff would otherwise extend its sign over the higher bits.
    auto u32 = [&](size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
    };
    Pcm out;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return out;
    // Walks the chunks that follow the 12-byte header and stops when fewer than 8 bytes, a chunk's
    // id and length, remain.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t len = u32(at + 4);
        if (id == "fmt " && len >= 16) {
            // The chunk's data starts 8 bytes in: the format code takes two bytes, then comes the
            // channel count, of which the low byte is enough here, and then the rate at offset 12.
            out.channels = static_cast<unsigned char>(bytes[at + 10]);
            out.rate = static_cast<int>(u32(at + 12));
        } else if (id == "data") {
            // A length larger than what is left of the file is cut to the remaining bytes, so the
            // copy below stays inside the buffer. An odd last byte is dropped.
            out.samples.resize(std::min(len, bytes.size() - at - 8) / 2);
            std::memcpy(out.samples.data(), bytes.data() + at + 8, out.samples.size() * 2);
        }
        // RIFF chunks are padded to an even length and the pad byte is not part of len: a chunk of
        // 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    return out;
}

TEST(MusicClip, IsALongModerateLoopThatJoinsWithoutAClick) {
    const Pcm pcm = read_pcm16(std::string(HH_GENERATED_DIR "/Resources/Sounds/music.wav"));
    ASSERT_EQ(pcm.channels, 2);
    ASSERT_GT(pcm.rate, 0);
    const size_t frames = pcm.samples.size() / 2;
    const double seconds = static_cast<double>(frames) / pcm.rate;
    EXPECT_GT(seconds, 60) << "long enough not to wear thin in the menus";
    EXPECT_LT(seconds, 120);

    double peak = 0, sum_sq = 0;
    for (std::int16_t v : pcm.samples) {
        peak = std::max(peak, std::abs(v) / 32768.0);
        sum_sq += (v / 32768.0) * (v / 32768.0);
    }
    // This is the mean of the squares, so the factor is 10 and no square root is needed. The
    // bounds of -28 and -14 dB correspond to an RMS of about 0.04 and 0.2 of full scale.
    const double rms_db = 10 * std::log10(sum_sq / static_cast<double>(pcm.samples.size()));
    EXPECT_LT(peak, 0.8) << "background level, with room for the cues";
    EXPECT_GT(peak, 0.3);
    EXPECT_GT(rms_db, -28);
    EXPECT_LT(rms_db, -14);

    // The step from the last frame to the first is no bigger than the steps inside the loop,
    // and the level runs on across the join.
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        // The frame number wraps, so at(frames) is at(0) and a window can run across the join. The
        // samples are interleaved, hence times 2 plus the channel.
        auto at = [&](size_t frame) { return static_cast<double>(pcm.samples[(frame % frames) * 2 + ch]); };
        std::vector<double> steps;
        // Every seventh step is enough for the distribution. Starting at 1 keeps the step across
        // the join out of the values it is compared with.
        for (size_t i = 1; i < frames; i += 7) steps.push_back(std::abs(at(i) - at(i - 1)));
        std::sort(steps.begin(), steps.end());
        // The 99.9th percentile and not the maximum, so a few extreme steps inside the loop cannot
        // excuse a large one at the join.
        const double typical_big_step = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::abs(at(0) - at(frames - 1)), typical_big_step);

        // A click is a burst of high-frequency energy: the join's short window has no more
        // of it than the loop's busiest moments (its note onsets).
        const size_t half = static_cast<size_t>(pcm.rate) / 1000;  // 1 ms each side
        auto hf_energy = [&](size_t centre) {
            double e = 0;
            // Adding frames keeps the unsigned index from going below zero when the centre is 0;
            // at() wraps it back.
            for (size_t i = centre + frames - half; i < centre + frames + half; ++i) {
                // The second difference is zero on a flat or straight stretch and large at a
                // break: a lone jump of height h gives h and then -h, adding 2h² to the sum.
                const double d2 = at(i + 1) - 2 * at(i) + at(i - 1);
                e += d2 * d2;
            }
            return e;
        };
        std::vector<double> energies;
        // Centres lie 10 ms apart and stay four half-windows from both ends, so no window in the
        // comparison touches the join.
        for (size_t c = half * 4; c + half * 4 < frames; c += static_cast<size_t>(pcm.rate) / 100)
            energies.push_back(hf_energy(c));
        std::sort(energies.begin(), energies.end());
        // The busiest half percent of the windows is left out of the limit, so the join must stay
        // below the level of the very strongest onsets.
        EXPECT_LE(hf_energy(0), energies[energies.size() * 995 / 1000]);
    }
}

}  // namespace
}  // namespace hh
