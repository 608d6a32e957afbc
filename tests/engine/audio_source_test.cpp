// Audio sources through small scenes: timing on the engine's clock, loop, pause, mute and
// pitch, the global pause, live state, missing clips, and the same answers with a device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/wav_bytes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace hh {
namespace {

constexpr float kFrame = 1.0f / 60.0f;


// A sine clip of `seconds` (a whole number of frames at `rate`) as a WAV file.
std::string tone_wav(double seconds, int rate, int channels) {
    // Rounded, not cut off, so a product that lands just under a whole number loses no sample:
    // 0.24 s at 8000 gives 1920 frames. The sine peaks at 8000, well inside 16 bits.
    return test::pcm16_wav(static_cast<std::uint32_t>(std::lround(seconds * rate)), rate, channels,
                           [](std::uint32_t i) { return static_cast<int>(8000 * std::sin(i * 0.05)); });
}

using test::write_file;

// An asset root with a few clips: "Sounds/short" is 0.24 s, a length that falls between
// frames at 60 per second, so every expectation below has a frame of margin.
std::string audio_root() {
    // Runs for every engine a test builds, so each starts from freshly written clips, even after
    // the test that overwrites short.wav.
    const std::filesystem::path root = test::engine_dir("audio");
    write_file(root / "Resources/Sounds/short.wav", tone_wav(0.24, 8000, 1));
    write_file(root / "Resources/Sounds/stereo.wav", tone_wav(0.48, 22050, 2));
    write_file(root / "Resources/Sounds/broken.wav", "RIFF\x10\0\0\0WAVEjunkjunk");
    return root.string();
}

EngineConfig audio_config(bool device) {
    EngineConfig c = test::test_config({audio_root()});
    c.audio = device;
    return c;
}

// The device flag goes in through the constructor because the engine is a member built from its
// config; the derived fixture at the end passes true to get the same helpers with a device.
struct AudioTest : ::testing::Test {
    explicit AudioTest(bool device = false) : t(audio_config(device)) {}
    test::TestEngine t;

    // A stopped source on a new object (play_on_awake off unless asked).
    AudioSource& source(const std::string& name, const std::string& clip = "Sounds/short", bool loop = false,
                        Object* parent = nullptr) {
        Object& o = t.scene().create(name, parent);
        // Everything is set inside the callback, play_on_awake first: it is on by default, and a
        // source on a live object would otherwise start by itself.
        return o.add<AudioSource>([&](AudioSource& s) {
            s.set_play_on_awake(false);
            s.set_clip({clip});
            s.set_loop(loop);
        });
    }
    // Frames run until the source stops (at most `limit`).
    int frames_until_stopped(AudioSource& s, int limit = 1000) {
        // Gives 0 for a source that is already stopped. A looping or held source would never end
        // the loop, so a result equal to the limit means it did not stop. Every other source in
        // the scene advances by the same frames, which several tests count on.
        int n = 0;
        while (s.is_playing() && n < limit) {
            t.frames(1, kFrame);
            ++n;
        }
        return n;
    }
};

// --- timing ------------------------------------------------------------------------------

TEST_F(AudioTest, OneShotPlaysForItsLengthOverItsRate) {
    // 0.24 s at 60 frames a second: ceil(0.24 * 60 * rate) frames.
    struct Case {
        float pitch;
        int frames;
    } cases[] = {
        {1.0f, 15},   // 14.4 frames of sound
        {2.0f, 8},    // 7.2
        {0.5f, 29},   // 28.8
        {3.0f, 5},    // 4.8
        {7.0f, 5},    // faster than 3 plays at 3
    };
    // A clip of 0.24 s is 14.4 frames at pitch 1. The expected count is 14.4 divided by the rate
    // and rounded up: at 0.5 that is 28.8, so 29; at 2 it is 7.2, so 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource& s = source("one shot");
        s.set_pitch(c.pitch);
        // Pitch 7 must read back as 7 although it plays at 3. Played at a true 7 the clip would
        // stop after 3 frames (14.4 / 7 is about 2.06), not the 5 expected.
        EXPECT_FLOAT_EQ(s.pitch(), c.pitch);  // kept as set, whatever the rate
        s.play();
        EXPECT_EQ(frames_until_stopped(s), c.frames);
        EXPECT_FLOAT_EQ(s.playback_time(), 0.0f);
        t.scene().destroy(s.object());
        t.frames(1);
    }
}

TEST_F(AudioTest, MuteAndVolumeChangeNothingButLoudness) {
    AudioSource& plain = source("plain");
    AudioSource& muted = source("muted");
    AudioSource& quiet = source("quiet");
    muted.set_mute(true);
    quiet.set_volume(0.1f);
    for (AudioSource* s : {&plain, &muted, &quiet}) s->play();
    t.frames(7, kFrame);
    EXPECT_TRUE(muted.is_playing());
    EXPECT_FLOAT_EQ(muted.playback_time(), plain.playback_time());
    muted.set_mute(false);  // unmuting goes on from where the clip has got to
    EXPECT_FLOAT_EQ(muted.playback_time(), plain.playback_time());
    // 7 frames have gone, so 8 more make the full 15. Only the plain source is watched, but all
    // three advance together, so the other two must have ended by then as well.
    EXPECT_EQ(frames_until_stopped(plain), 8);
    EXPECT_FALSE(muted.is_playing());
    EXPECT_FALSE(quiet.is_playing());
}

TEST_F(AudioTest, PitchChangedWhilePlayingChangesTheRateFromThen) {
    AudioSource& s = source("ramp");
    s.play();
    t.frames(6, kFrame);  // 0.1 s
    s.set_pitch(2);
    t.frames(3, kFrame);  // + 0.1 s
    // 6 frames at pitch 1 and 3 at pitch 2 each add 0.1 s. A rate applied to the whole time played
    // would give 0.3 s and end the clip.
    EXPECT_NEAR(s.playback_time(), 0.2, 1e-5);
    s.set_pitch(0);  // holds still, still playing
    // Only 0.04 s of sound is left, so 60 frames would finish the clip if any time still counted.
    t.frames(60, kFrame);
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.playback_time(), 0.2, 1e-5);
    // A negative pitch holds the place just as 0 does; it does not play backwards.
    s.set_pitch(-1);
    t.frames(60, kFrame);
    EXPECT_NEAR(s.playback_time(), 0.2, 1e-5);
}

// Started in a frame hook or before any frame, a clip counts from the next frame's time.
class plays_in_first_frame : public Behaviour {
public:
    // Not owned, and to be set before the first frame, since the hook uses it without a check.
    AudioSource* target = nullptr;
    HH_INLINE_COMPONENT(plays_in_first_frame)
    static void describe(TypeBuilder<plays_in_first_frame>& t) { t.field("target", &plays_in_first_frame::target); }
    void on_frame() override {
        // Plays once only. Calling play on a playing source restarts it, so without the flag the
        // clip would go back to its start every frame and never end.
        if (!done_) target->play();
        done_ = true;
    }

private:
    bool done_ = false;
};

TEST_F(AudioTest, ClipStartedInAFrameCountsFromTheNextFrame) {
    AudioSource& before = source("before");
    AudioSource& in_hook = source("in hook");
    t.scene().create("driver").add<plays_in_first_frame>([&](plays_in_first_frame& p) { p.target = &in_hook; });
    before.play();
    // One frame tells the two apart: the source started before it has counted the whole frame, the
    // one started in its hook has counted nothing.
    t.frames(1, kFrame);
    EXPECT_TRUE(in_hook.is_playing());
    EXPECT_FLOAT_EQ(in_hook.playback_time(), 0.0f);
    EXPECT_NEAR(before.playback_time(), kFrame, 1e-6);
    // The hook's source still needs its full 15 frames. The other one is a frame ahead, so it is
    // sure to have stopped too.
    EXPECT_EQ(frames_until_stopped(in_hook), 15);
    EXPECT_FALSE(before.is_playing());
}

TEST_F(AudioTest, LoopWrapsUntilTurnedOffThenEnds) {
    AudioSource& s = source("loop", "Sounds/short", true);
    s.play();
    t.frames(100, kFrame);
    EXPECT_TRUE(s.is_playing());
    // 100 frames are about 1.667 s: six full rounds take 1.44 s and leave about 0.227 s into the
    // seventh.
    EXPECT_NEAR(s.playback_time(), std::fmod(100.0 * kFrame, 0.24), 1e-4);
    s.set_loop(false);
    // The round under way is played out, not cut short. About 0.013 s is left, less than a frame,
    // so the source stops after one.
    const double left = 0.24 - s.playback_time();
    EXPECT_EQ(frames_until_stopped(s), static_cast<int>(std::ceil(left / kFrame)));
}

TEST_F(AudioTest, StopRewindsAndPlayRestarts) {
    AudioSource& s = source("s");
    s.play();
    t.frames(5, kFrame);
    s.stop();
    EXPECT_FALSE(s.is_playing());
    EXPECT_FLOAT_EQ(s.playback_time(), 0.0f);
    // A stopped source must not go on counting, so its place is still 0 after more frames.
    t.frames(5, kFrame);
    EXPECT_FLOAT_EQ(s.playback_time(), 0.0f);

    s.play();
    t.frames(10, kFrame);
    s.play();  // again while playing: from the start
    EXPECT_FLOAT_EQ(s.playback_time(), 0.0f);
    // All 15 frames again. Had the second play merely gone on, only 5 would be left.
    EXPECT_EQ(frames_until_stopped(s), 15);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndPlayGoesOn) {
    AudioSource& s = source("s");
    s.play();
    t.frames(6, kFrame);
    s.pause();
    // A source paused by itself reports that it is not playing, unlike one held by the global
    // pause, which still does.
    EXPECT_FALSE(s.is_playing());
    EXPECT_TRUE(s.paused());
    const float held = s.playback_time();
    t.frames(30, kFrame);
    EXPECT_FLOAT_EQ(s.playback_time(), held);
    s.play();
    EXPECT_FLOAT_EQ(s.playback_time(), held);
    // 14.4 - 6 leaves 8.4 frames of sound, so 9 more; the 30 paused frames count for nothing.
    EXPECT_EQ(frames_until_stopped(s), 15 - 6);
}

TEST_F(AudioTest, GlobalPauseHoldsEverySourceAndLetsThemGoOn) {
    AudioSystem& audio = t.engine.audio();
    AudioSource& once = source("once");
    AudioSource& loop = source("loop", "Sounds/short", true);
    AudioSource& later = source("later");
    once.play();
    loop.play();
    t.frames(5, kFrame);
    audio.set_paused(true);
    EXPECT_TRUE(audio.paused());
    later.play();  // started while paused: waits at its start
    const float once_at = once.playback_time(), loop_at = loop.playback_time();
    // Eight times the length of the clip, so a source that kept counting would have ended or moved
    // on.
    t.frames(120, kFrame);
    for (AudioSource* s : {&once, &loop, &later}) EXPECT_TRUE(s->is_playing()) << s->object().name();
    EXPECT_FLOAT_EQ(once.playback_time(), once_at);
    EXPECT_FLOAT_EQ(loop.playback_time(), loop_at);
    EXPECT_FLOAT_EQ(later.playback_time(), 0.0f);

    audio.set_paused(false);
    EXPECT_EQ(frames_until_stopped(once), 15 - 5);
    EXPECT_TRUE(loop.is_playing());
    // The 10 frames just run for the first source also advanced this one, which began counting
    // only when the pause was lifted. That leaves 5 of its 15.
    EXPECT_EQ(frames_until_stopped(later), 15 - 10);
}

// --- live state ----------------------------------------------------------------------------

TEST_F(AudioTest, SourceStopsWhenItStopsBeingLive) {
    Object& parent = t.scene().create("parent");
    // Looping, so the source cannot end by itself and any stop seen below comes from the switch
    // under test.
    AudioSource& s = source("child", "Sounds/short", true, &parent);
    struct Case {
        const char* what;
        std::function<void(bool)> set_live;
    } cases[] = {
        {"own object", [&](bool on) { s.object().set_active(on); }},
        {"parent", [&](bool on) { parent.set_active(on); }},
        {"component", [&](bool on) { s.set_enabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.play();
        t.frames(3, kFrame);
        c.set_live(false);
        EXPECT_FALSE(s.is_playing());
        EXPECT_FLOAT_EQ(s.playback_time(), 0.0f);
        s.play();  // refused while not live
        EXPECT_FALSE(s.is_playing());
        // Brought back to life for the next case too, which starts with a play that would be
        // refused otherwise.
        c.set_live(true);
        EXPECT_FALSE(s.is_playing()) << "play_on_awake is off";
    }
}

TEST_F(AudioTest, PlayOnAwakeStartsWheneverItBecomesLive) {
    Object& o = t.scene().create("jingle");
    // Inactive before the source is added, so adding it cannot start the clip and the activation
    // below is what does.
    o.set_active(false);
    AudioSource& s = o.add<AudioSource>([](AudioSource& a) { a.set_clip({"Sounds/short"}); });
    EXPECT_TRUE(s.play_on_awake());  // the default
    EXPECT_FALSE(s.is_playing());
    o.set_active(true);
    EXPECT_TRUE(s.is_playing());
    // Longer than the 15 frames the clip needs, so it has run out by itself before the object is
    // switched off and on.
    t.frames(20, kFrame);
    EXPECT_FALSE(s.is_playing());
    o.set_active(false);
    o.set_active(true);
    EXPECT_TRUE(s.is_playing()) << "each activation plays it again";
}

TEST_F(AudioTest, NewClipStopsTheSourceAndBringsItsLength) {
    AudioSource& s = source("s");
    EXPECT_NEAR(s.clip_length(), 0.24, 1e-6);
    s.play();
    t.frames(2, kFrame);
    s.set_clip({"Sounds/stereo"});
    EXPECT_FALSE(s.is_playing());
    EXPECT_NEAR(s.clip_length(), 0.48, 1e-6);
    s.play();
    // The new length counts from the start: 0.48 s is 28.8 frames, so 29.
    EXPECT_EQ(frames_until_stopped(s), 29);
}

TEST_F(AudioTest, ClipsAreDecodedOnceAndShared) {
    AudioSystem& audio = t.engine.audio();
    const AudioClip* first = audio.clip("Sounds/short");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->channels, 1);
    EXPECT_EQ(first->sample_rate, 8000);
    // Replacing the file changes nothing for this engine: the decoded clip is kept.
    write_file(std::filesystem::path(t.engine.config().asset_roots[0]) / "Resources/Sounds/short.wav",
               tone_wav(1.0, 8000, 1));
    // The same pointer shows that the clip was not decoded again. The new source confirms it by
    // length: 0.24 s, where the replaced file holds a full second.
    EXPECT_EQ(audio.clip("Sounds/short"), first);
    EXPECT_NEAR(source("s").clip_length(), 0.24, 1e-6);
}

// --- missing clips -------------------------------------------------------------------------

TEST_F(AudioTest, MissingOrBrokenClipIsReportedAndStaysSilent) {
    struct Case {
        const char* clip;
        // Text the report must contain: the clip's own name where it cannot be found, the reason
        // where the file is there but cannot be decoded.
        const char* says;
    } cases[] = {
        {"Sounds/nothing", "Sounds/nothing"},
        {"Sounds/broken", "not a RIFF/WAVE"},
        {"../outside", "../outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // A parent is used so that the report has to give the speaker's whole path, not just its
        // name.
        Object& parent = t.scene().create("Holder");
        // Capture starts before the source exists, so the report is caught whether it comes when
        // the clip is set or when it is first played. Each capture is closed before the next
        // opens, as gtest allows only one at a time.
        testing::internal::CaptureStderr();
        AudioSource& s = source("speaker", c.clip, false, &parent);
        s.play();
        t.frames(2, kFrame);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("Holder/speaker"), std::string::npos) << err;
        EXPECT_FALSE(s.is_playing());
        EXPECT_FLOAT_EQ(s.clip_length(), 0.0f);
        // Reported once, not at every use.
        testing::internal::CaptureStderr();
        s.play();
        s.clip_length();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
    // No clip at all is no error.
    testing::internal::CaptureStderr();
    AudioSource& none = source("none", "");
    none.play();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(none.is_playing());
}

// --- scene files and the dump ------------------------------------------------------------------

TEST_F(AudioTest, SceneFileSetsEveryFieldAndDumpShowsState) {
    const std::string root = t.engine.config().asset_roots[0];
    // Written into the root this engine already searches, so the scene can be loaded by its name
    // alone.
    write_file(std::filesystem::path(root) / "scenes/Audio_Scene.json", R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "Sounds/short", "loop": true,
                                          "pitch": 0.5, "volume": 0.4, "mute": true}]},
        {"name": "Jingle", "active": false,
         "components": [{"type": "AudioSource", "clip": "Sounds/short"}]},
        {"name": "Click", "components": [{"type": "AudioSource", "clip": "Sounds/short", "play_on_awake": false}]}
    ]})");
    ASSERT_TRUE(t.engine.scenes().load_now("Audio_Scene")) << t.engine.scenes().last_error();
    Scene& scene = t.engine.scene();
    auto* music = scene.find_path("Music")->get<AudioSource>();
    auto* jingle = scene.find_path("Jingle")->get<AudioSource>();
    auto* click = scene.find_path("Click")->get<AudioSource>();
    ASSERT_TRUE(music && jingle && click);
    EXPECT_TRUE(music->is_playing());
    EXPECT_TRUE(music->loop());
    EXPECT_TRUE(music->mute());
    EXPECT_FLOAT_EQ(music->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    // Silent for two different reasons: Jingle would play on awake but its object is inactive,
    // while Click is live with play_on_awake off.
    EXPECT_FALSE(jingle->is_playing());
    EXPECT_FALSE(click->is_playing());

    t.frames(12, kFrame);
    Json dump;
    music->dump_state(dump);
    EXPECT_EQ(dump["playing"], true);
    EXPECT_EQ(dump["muted"], true);
    EXPECT_EQ(dump["clip"], "Sounds/short");
    EXPECT_FLOAT_EQ(dump["pitch"].get<float>(), 0.5f);
    // 12 frames at half pitch are 0.1 s of the clip, counted although the source is muted.
    EXPECT_NEAR(dump["time"].get<double>(), 12 * kFrame * 0.5, 1e-5);
    Json quiet;
    click->dump_state(quiet);
    EXPECT_EQ(quiet["playing"], false);
}

TEST_F(AudioTest, RemovedSourcesLeaveTheSystem) {
    AudioSystem& audio = t.engine.audio();
    // Counts are compared with this one, so the test does not depend on the system starting empty.
    const size_t before = audio.source_count();
    AudioSource& a = source("a");
    source("b").play();
    EXPECT_EQ(audio.source_count(), before + 2);
    t.scene().destroy(a.object());
    t.frames(1, kFrame);
    EXPECT_EQ(audio.source_count(), before + 1);
    // Replacing the scene must take out the remaining source as well, although it was told to play
    // and never stopped.
    t.engine.scenes().set_active(std::make_unique<Scene>("Next"));
    EXPECT_EQ(audio.source_count(), before);
}

// --- backends -------------------------------------------------------------------------------

TEST(AudioBackend, SilentWhenNoDeviceIsAsked) {
    test::TestEngine t(audio_config(false));
    EXPECT_FALSE(t.engine.audio().has_device());
}

// With a device (OpenAL's null driver in tests, or none when even that fails), every
// answer is the one the silent backend gives.
struct AudioWithDevice : AudioTest {
    AudioWithDevice() : AudioTest(true) {}
};

TEST_F(AudioWithDevice, SameStateAsTheSilentBackend) {
    // Recorded, not checked: a machine may offer no device, and the expectations below must hold
    // either way.
    RecordProperty("device", t.engine.audio().has_device() ? "yes" : "no");
    AudioSource& once = source("once");
    AudioSource& loop = source("loop", "Sounds/stereo", true);
    once.set_pitch(2);
    loop.set_mute(true);
    once.play();
    loop.play();
    t.frames(3, kFrame);
    t.engine.audio().set_paused(true);
    t.frames(30, kFrame);
    EXPECT_TRUE(once.is_playing());
    t.engine.audio().set_paused(false);
    loop.pause();
    loop.play();
    // At pitch 2 the clip needs 7.2 frames, so 8. Three ran before the global pause and the 30
    // held frames add nothing, which leaves 5.
    EXPECT_EQ(frames_until_stopped(once), 8 - 3);
    EXPECT_TRUE(loop.is_playing());
    // 3 frames before the pause and 5 after it. Pausing and playing again with no frame between
    // costs no time, and 8 frames are far short of the 0.48 s at which the loop wraps.
    EXPECT_NEAR(loop.playback_time(), 8 * kFrame, 1e-5);
    loop.object().set_active(false);
    EXPECT_FALSE(loop.is_playing());
}

}  // namespace
}  // namespace hh
