// A machine's running sound: it plays while its object moves, holds once the object has
// stood still for a quarter of a second, and is muted by the sound switch, the pause and
// distance from the camera.
#include <gtest/gtest.h>

#include <string>

#include "audio/machine_sound.h"
#include "controller/game_script.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/platform/prefs.h"
#include "support/test_engine.h"

namespace hh {
namespace {

struct MachineSound : ::testing::Test {
    test::TestEngine t{test::shipped_assets_config("machine_sound")};
    Object& camera = t.scene().create("Main Camera");
    game_script& gs = camera.add<game_script>([](game_script& g) { g.set_enabled(false); });
    Object& machine = t.scene().create("crane");
    AudioSource& source = machine.add<AudioSource>([](AudioSource& s) {
        s.set_play_on_awake(false);
        s.set_clip({"Sounds/crane_travel"});
        s.set_loop(true);
    });
    machine_sound& script = machine.add<machine_sound>([](machine_sound& m) { m.range = 10; });

    // Frames in which the machine moves `dx` each.
    void run(int frames, float dx = 0) {
        for (int i = 0; i < frames; ++i) {
            Vec3 p = machine.transform().position();
            p.x += dx;
            machine.transform().set_position(p);
            t.frames(1);
        }
    }
};

TEST_F(MachineSound, PlaysWhileItsObjectMovesAndHoldsWhenItHasStoodAQuarterSecond) {
    run(3);
    EXPECT_FALSE(source.is_playing()) << "standing from the start";
    run(2, 0.05f);
    EXPECT_TRUE(source.is_playing());
    // Physics moves it in steps that some frames lack: a still frame or two changes nothing.
    run(1);
    run(1, 0.05f);
    run(2);
    EXPECT_TRUE(source.is_playing());
    run(15);
    EXPECT_FALSE(source.is_playing());
    EXPECT_TRUE(source.paused()) << "held, to go on where it was";
    run(1, 0.05f);
    EXPECT_TRUE(source.is_playing());
}

TEST_F(MachineSound, IsMutedBySwitchPauseAndDistance) {
    struct Case {
        const char* what;
        int soundstatus;
        bool paused;
        float camera_x;
        bool muted;
    };
    run(1);
    for (const Case& c : {Case{"heard", 0, false, 5, false}, Case{"sound off", 1, false, 5, true},
                          Case{"paused", 0, true, 5, true}, Case{"camera far", 0, false, 12, true},
                          Case{"camera far behind", 0, false, -12, true}}) {
        t.engine.prefs().set_int("soundstatus", c.soundstatus);
        gs.pausestate = c.paused;
        camera.transform().set_position({c.camera_x, 0, -10});
        run(1, 0.01f);
        EXPECT_TRUE(source.is_playing()) << c.what;
        EXPECT_EQ(source.mute(), c.muted) << c.what;
    }
    script.range = 0;  // heard anywhere
    t.engine.prefs().set_int("soundstatus", 0);
    gs.pausestate = false;
    camera.transform().set_position({500, 0, -10});
    run(1, 0.01f);
    EXPECT_FALSE(source.mute());
}

}  // namespace
}  // namespace hh
