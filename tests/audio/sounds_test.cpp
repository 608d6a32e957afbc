// The level's sound scripts in small scenes: the pitch ramps of engines and joints, who is
// heard, the siren and locomotive distance rule, and the jingles that only obey the switch.
//
// The level controller sits on "Main Camera" for the scripts to read, switched off so that
// its own hooks stay out of these scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "audio/eartquake_sound.h"
#include "audio/engine_sound.h"
#include "audio/flow_sound.h"
#include "audio/gameover_sound.h"
#include "audio/joint_sound.h"
#include "audio/locomotive.h"
#include "audio/missionsuccessfulsound.h"
#include "audio/pitch_ramp.h"
#include "audio/police_sound.h"
#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "engine/render/particle_emitter.h"
#include "support/test_engine.h"

namespace hh {
namespace {

// One ramp step per frame: repeating calls run at most once a frame, so frames of the
// ramp's own period give its 100 steps a second.
constexpr float kStep = 0.01f;
constexpr float kFrame = 1.0f / 60.0f;

struct SoundScene : ::testing::Test {
    test::TestEngine t{test::shipped_assets_config("sounds")};
    Object& camera = t.scene().create("Main Camera");
    game_script& gs = camera.add<game_script>([](game_script& g) { g.set_enabled(false); });

    // A vehicle root named as its kind, with its "body" at x.
    Object& vehicle(const std::string& kind, float body_x = 0) {
        Object& root = t.scene().create(kind);
        t.scene().create("body", &root).transform().set_position({body_x, 0, 0});
        gs.vehicles.push_back(&root);
        return root;
    }
    AudioSource& sound(Object& parent, const std::string& name, const std::string& clip = "Sounds/engine",
                       bool loop = true) {
        Object& o = t.scene().create(name, &parent);
        return o.add<AudioSource>([&](AudioSource& s) {
            s.set_play_on_awake(false);
            s.set_clip({clip});
            s.set_loop(loop);
        });
    }
    void make_current(const Object& v) {
        for (size_t i = 0; i < gs.vehicles.size(); ++i)
            if (gs.vehicles[i] == &v) gs.vehicleindex = static_cast<int>(i);
    }
    void set_soundstatus(int v) { t.engine.prefs().set_int("soundstatus", v); }
    void camera_x(float x) { camera.transform().set_position({x, 0, -10}); }
};

// --- pitch ramps ---------------------------------------------------------------------------

using RampFactory = std::function<pitch_ramp&(Object& root, AudioSource& s)>;
struct RampKind {
    const char* name;
    RampFactory add;
};
template <class T, auto field>
RampFactory ramp_on() {
    return [](Object& root, AudioSource& s) -> pitch_ramp& {
        return root.add<T>([&](T& r) { r.*field = &s; });
    };
}
const RampKind kRamps[] = {
    {"EngineSound", ramp_on<EngineSound, &EngineSound::vehiclesound>()},
    {"joint_sound1", ramp_on<joint_sound1, &joint_sound1::jointsound>()},
    {"joint_sound2", ramp_on<joint_sound2, &joint_sound2::jointsound>()},
    {"joint_sound3", ramp_on<joint_sound3, &joint_sound3::jointsound>()},
};

TEST_F(SoundScene, RampClimbsWhileHeldAndFallsBackWhenReleased) {
    for (const RampKind& k : kRamps) {
        SCOPED_TRACE(k.name);
        Object& v = vehicle("Excavator");
        AudioSource& s = sound(v, "sound");
        pitch_ramp& ramp = k.add(v, s);
        make_current(v);

        ramp.increase = true;
        t.frames(99, kStep);  // one second held: steps at 0, 0.01, ..., 0.99
        EXPECT_NEAR(s.pitch(), 1.5f, 1e-3f);

        ramp.increase = false;
        t.frames(12, kStep);
        EXPECT_GT(s.pitch(), 0.5f) << "12 falling steps of 0.08 leave 0.54";
        t.frames(1, kStep);
        EXPECT_FLOAT_EQ(s.pitch(), 0.5f) << "back at the bottom on the 13th step";
        EXPECT_NEAR(ramp.pitch, 0.46f, 1e-3f) << "the working pitch rests one step below";

        // The next rise starts from 0.46, so the source stays at the bottom for a few steps.
        ramp.increase = true;
        t.frames(4, kStep);
        EXPECT_FLOAT_EQ(s.pitch(), 0.5f);

        t.frames(300, kStep);  // held long past the top
        EXPECT_FLOAT_EQ(s.pitch(), 3.0f);
        EXPECT_LE(ramp.pitch, 3.0f + ramp.rate + 1e-4f) << "stops rising once the source is at the top";
        t.scene().destroy(v);
        t.frames(1, kStep);
        gs.vehicles.clear();
    }
}

// Who hears the engine: only the current vehicle, with sound on and the game not paused.
TEST_F(SoundScene, OnlyTheCurrentVehicleIsHeardWithSoundOnAndNoPause) {
    Object& a = vehicle("Car");
    Object& b = vehicle("Tipper");
    AudioSource& sa = sound(a, "engine");
    AudioSource& sb = sound(b, "engine");
    EngineSound& ea = a.add<EngineSound>([&](EngineSound& e) { e.vehiclesound = &sa; });
    b.add<EngineSound>([&](EngineSound& e) { e.vehiclesound = &sb; });

    struct Case {
        const char* what;
        int soundstatus;
        bool paused;
        int current;
        bool a_muted, b_muted;
    } cases[] = {
        {"sound on, a current", 0, false, 0, false, true},
        {"switched to b", 0, false, 1, true, false},
        {"sound off", 1, false, 0, true, true},
        {"any other switch value is off", 2, false, 0, true, true},
        {"paused", 0, true, 0, true, true},
        {"no vehicle at the index", 0, false, 5, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_soundstatus(c.soundstatus);
        gs.pausestate = c.paused;
        gs.vehicleindex = c.current;
        t.frames(1, kFrame);
        EXPECT_EQ(sa.mute(), c.a_muted);
        EXPECT_EQ(sb.mute(), c.b_muted);
    }

    // Silenced by the switch, the ramp still moves.
    set_soundstatus(1);
    gs.pausestate = false;
    gs.vehicleindex = 0;
    ea.increase = true;
    const float before = ea.pitch;
    t.frames(10, kStep);
    EXPECT_TRUE(sa.mute());
    EXPECT_NEAR(ea.pitch, before + 10 * ea.rate, 1e-4f);
}

TEST_F(SoundScene, APausedLevelFreezesTheRampsAndMutesAllButTheLocomotiveAndJingles) {
    Object& v = vehicle("Police Car");
    AudioSource& engine_sound = sound(v, "engine");
    EngineSound& e = v.add<EngineSound>([&](EngineSound& r) { r.vehiclesound = &engine_sound; });
    AudioSource& siren = sound(v, "siren", "Sounds/siren");
    v.add<police_sound>([&](police_sound& p) { p.policesound = &siren; });
    Object& loco = vehicle("Locomotive");
    AudioSource& loco_sound = sound(loco, "sound", "Sounds/locomotive");
    loco_sound.object().add<locomotive>();
    Object& jingle = t.scene().create("jingle");
    AudioSource& jingle_sound = jingle.add<AudioSource>();
    jingle.add<gameover_sound>();
    make_current(v);

    e.increase = true;
    t.frames(10, kStep);
    t.engine.time().time_scale = 0;
    gs.pausestate = true;
    t.frames(1, kStep);  // a step already due still runs
    const float before = engine_sound.pitch();
    t.frames(30, kStep);
    EXPECT_FLOAT_EQ(engine_sound.pitch(), before) << "ramps run on scaled time";
    EXPECT_TRUE(engine_sound.mute());
    EXPECT_TRUE(siren.mute());
    EXPECT_FALSE(loco_sound.mute());
    EXPECT_FALSE(jingle_sound.mute());
}

// --- siren and locomotive --------------------------------------------------------------------

// Both start their sound only with the camera within 5 units of the current vehicle's
// "body", each x taken to the nearest tenth with halves to even.
TEST_F(SoundScene, SirenAndLocomotiveStartOnlyWithTheCameraNear) {
    struct Case {
        float camera, body;
        bool starts;
    } cases[] = {
        {2.25f, 7.2f, false},   // 2.25 counts as 2.2: exactly 5 apart
        {2.25f, 7.1f, true},
        {2.75f, -2.2f, false},  // 2.75 counts as 2.8: exactly 5 apart
        {2.75f, -2.1f, true},
        {10.0f, 15.0f, false},  // exactly 5 is not below 5
        {10.0f, 14.96f, false}, // 14.96 counts as 15.0
        {10.0f, 14.94f, true},
        {10.0f, 5.06f, true},
    };
    for (const char* kind : {"Police Car", "Locomotive"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + " camera " + std::to_string(c.camera) + " body " +
                         std::to_string(c.body));
            Object& v = vehicle(kind, c.body);
            AudioSource* s = nullptr;
            if (std::string(kind) == "Police Car") {
                s = &sound(v, "siren", "Sounds/siren");
                v.add<police_sound>([&](police_sound& p) { p.policesound = s; });
            } else {
                s = &sound(v, "sound", "Sounds/locomotive");
                s->object().add<locomotive>();
            }
            make_current(v);
            camera_x(c.camera);
            t.frames(2, kFrame);
            EXPECT_EQ(s->is_playing(), c.starts);
            t.scene().destroy(v);
            t.frames(1, kFrame);
            gs.vehicles.clear();
        }
    }
}

// A short one-shot: the siren starts it again whenever it has ended; the locomotive plays it
// once per turn as the current vehicle. Both stop at once when another vehicle is current.
TEST_F(SoundScene, SirenRestartsLocomotivePlaysOncePerTurn) {
    Object& police = vehicle("Police Car");
    AudioSource& siren = sound(police, "siren", "Sounds/click", false);
    police.add<police_sound>([&](police_sound& p) {
        p.policesound = &siren;
        p.pitch = 1.25f;
    });
    Object& loco = vehicle("Locomotive");
    AudioSource& loco_sound = sound(loco, "sound", "Sounds/click", false);
    locomotive& l = loco_sound.object().add<locomotive>();
    Object& car = vehicle("Car");
    ASSERT_GT(siren.clip_length(), 0.0f);
    ASSERT_LT(siren.clip_length(), 1.0f);
    const int past_the_end = 2 * 60;  // two seconds of frames

    make_current(police);
    t.frames(1, kFrame);
    EXPECT_TRUE(siren.is_playing());
    EXPECT_FLOAT_EQ(siren.pitch(), 1.25f);
    t.frames(past_the_end, kFrame);
    EXPECT_TRUE(siren.is_playing()) << "restarted after it ended";
    make_current(car);
    t.frames(1, kFrame);
    EXPECT_FALSE(siren.is_playing());
    EXPECT_TRUE(siren.mute());

    make_current(loco);
    t.frames(1, kFrame);
    EXPECT_TRUE(loco_sound.is_playing());
    t.frames(past_the_end, kFrame);
    EXPECT_FALSE(loco_sound.is_playing()) << "not started again while it stays current";
    EXPECT_TRUE(l.played());
    make_current(car);
    t.frames(1, kFrame);
    EXPECT_FALSE(l.played());
    make_current(loco);
    t.frames(1, kFrame);
    EXPECT_TRUE(loco_sound.is_playing()) << "armed again by the switch away";

    // Away while it plays: stopped at the next frame.
    make_current(car);
    t.frames(1, kFrame);
    EXPECT_FALSE(loco_sound.is_playing());
}

// --- jingles and rumble ------------------------------------------------------------------------

TEST_F(SoundScene, JinglesAndRumbleFollowOnlyTheSoundSwitch) {
    using Adder = std::function<void(Object&)>;
    const std::pair<const char*, Adder> scripts[] = {
        {"gameover_sound", [](Object& o) { o.add<gameover_sound>(); }},
        {"missionsuccessfulsound", [](Object& o) { o.add<missionsuccessfulsound>(); }},
        {"eartquake_sound", [](Object& o) { o.add<eartquake_sound>(); }},
    };
    gs.pausestate = true;  // has no say over these
    for (const auto& [name, add] : scripts) {
        SCOPED_TRACE(name);
        Object& o = t.scene().create(name);
        add(o);
        set_soundstatus(1);
        t.frames(1, kFrame);  // no source yet: nothing to do
        // Taken anew every frame, so a source added later is found.
        AudioSource& s = o.add<AudioSource>();
        t.frames(1, kFrame);
        EXPECT_TRUE(s.mute());
        set_soundstatus(0);
        t.frames(1, kFrame);
        EXPECT_FALSE(s.mute());
    }
}

// --- streams ---------------------------------------------------------------------------------

TEST_F(SoundScene, AStreamSoundsWhileItsEmitterEmitsAndIsSilencedByPauseAndSwitch) {
    Object& nozzle = t.scene().create("water");
    auto& spray = nozzle.add<ParticleEmitter>([](ParticleEmitter& e) { e.rate = 0; });
    AudioSource& elsewhere = sound(nozzle, "child");  // a child's source is not the stream's
    nozzle.add<AudioSource>([](AudioSource& s) {
        s.set_play_on_awake(false);
        s.set_clip({"Sounds/spray"});
        s.set_loop(true);
    });
    nozzle.add<flow_sound>();
    AudioSource& own = *nozzle.get<AudioSource>();
    t.frames(2, kFrame);
    EXPECT_FALSE(own.is_playing()) << "no flow, no sound";

    spray.rate = 1000;
    t.frames(2, kFrame);
    EXPECT_TRUE(own.is_playing());
    EXPECT_FALSE(own.mute());
    EXPECT_FALSE(elsewhere.is_playing());

    gs.pausestate = true;
    t.frames(1, kFrame);
    EXPECT_TRUE(own.mute()) << "paused";
    gs.pausestate = false;
    set_soundstatus(1);
    t.frames(1, kFrame);
    EXPECT_TRUE(own.mute()) << "sound switched off";
    set_soundstatus(0);

    spray.rate = 0;
    t.frames(1, kFrame);
    EXPECT_FALSE(own.is_playing()) << "the flow stopped";
}

}  // namespace
}  // namespace hh
