// The early city levels lock the vehicle-switch button: City_Level_2 opens it for the crane
// once the pickup's gates are done; City_Level_4, one car against the clock, keeps it locked
// and hidden all through while the clock beside the button shows. Played through the real
// binary with keys, as a player would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/dump_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Plays `script` in `level` and returns the dumps written by its `dump NAME` lines, by NAME.
json play(const std::string& level, const std::string& script, const std::vector<std::pair<double, std::string>>& dumps) {
    // Input, preferences, dumps and captured output are all kept under this folder, which has to
    // stay alive until the last dump has been read.
    const hh::test::TempDir folder("switchlock");
    const std::string& dir = folder.path();
    std::string input = script;
    // Dump lines go after the whole script whatever their time, so the input is not sorted: the
    // dump at 1.5 follows a key release at 8.7. The script must end in a newline, or the first
    // dump line would run into its last command.
    for (const auto& [at, name] : dumps) input += "at " + std::to_string(at) + " dump " + dir + "/" + name + ".json\n";
    hh::test::write_file(dir + "/input.txt", input);
    std::ostringstream cmd;
    cmd << HH_BINARY << " --headless --scene " << level << " --size 1280x720 --input " << dir << "/input.txt --prefs "
        << dir << "/prefs >" << dir << "/out.txt 2>&1";
    // std::system gives a wait status rather than an exit code, hence the unpacking below. The
    // check is an EXPECT because an ASSERT cannot leave a function that returns a value, so the
    // dumps are still read after a failed run.
    const int status = std::system(cmd.str().c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << hh::test::read_text_file(dir + "/out.txt");
    json out;
    for (const auto& [at, name] : dumps) {
        const std::string text = hh::test::read_text_file(dir + "/" + name + ".json");
        // json::parse throws on empty text, so an empty dump is kept as null, which the tests
        // assert against before looking inside.
        out[name] = text.empty() ? json() : json::parse(text);
    }
    return out;
}

// shown is the button's Image being enabled and active is the object's own state; the two differ
// when the image is off on an active object.
struct SwitchState {
    bool interactable, shown, active;
    int vehicle;
};

SwitchState switch_state(const json& dump) {
    const json* sw = hh::test::dumped_object(dump, "Canvas/Control button/Switch");
    const json* cam = hh::test::dumped_object(dump, "Main Camera");
    EXPECT_NE(sw, nullptr);
    EXPECT_NE(cam, nullptr);
    // The empty state is all false and vehicle 0, which looks just like a locked switch; only the
    // two checks above make a missing object fail the test.
    if (!sw || !cam) return {};
    return {(*sw)["components"]["Button"]["interactable"].get<bool>(), (*sw)["components"]["Image"]["enabled"].get<bool>(),
            (*sw)["active"].get<bool>(), (*cam)["components"]["game_script"]["vehicleindex"].get<int>()};
}

TEST(CitySwitchLock, Level2OpensTheSwitchForTheCraneOnlyAfterThePickupsGates) {
    // Tab early does nothing; the pickup drives through both gates; then Tab takes the crane.
    const std::string script =
        "at 0.3 click Canvas/Mission Box/mission box/close\n"
        "at 0.6 click Tutorial Canvas/tutorial\n"
        "at 0.8 keydown tab\nat 0.9 keyup tab\n"
        "at 1.0 keydown left\nat 3.2 keyup left\n"
        "at 3.6 click Canvas/Mission Box/mission box/close\n"
        "at 3.8 keydown left\nat 7.9 keyup left\n"
        "at 8.3 click Canvas/Mission Box/mission box/close\n"
        "at 8.6 keydown tab\nat 8.7 keyup tab\n";
    // early falls after the first Tab and during the first drive, gates_done between the last box
    // closing at 8.3 and the Tab at 8.6, and switched after that Tab is released at 8.7.
    const json d = play("City_Level_2", script, {{1.5, "early"}, {8.4, "gates_done"}, {9.5, "switched"}});
    ASSERT_FALSE(d["early"].is_null());
    const SwitchState early = switch_state(d["early"]);
    EXPECT_FALSE(early.interactable);
    EXPECT_FALSE(early.shown);
    EXPECT_EQ(early.vehicle, 0) << "Tab on the locked switch keeps the pickup";
    EXPECT_EQ(hh::test::dumped_object(d["early"], "Tutorial Canvas/tutorial"), nullptr) << "the tutorial card is put away";

    ASSERT_FALSE(d["gates_done"].is_null());
    const SwitchState open = switch_state(d["gates_done"]);
    EXPECT_TRUE(open.interactable);
    EXPECT_TRUE(open.shown);
    EXPECT_EQ(open.vehicle, 0);

    ASSERT_FALSE(d["switched"].is_null());
    EXPECT_EQ(switch_state(d["switched"]).vehicle, 1) << "the unlocked switch takes the telescopic crane";
}

TEST(CitySwitchLock, Level4ShowsItsClockAndTabKeepsItsOneCar) {
    const std::string script =
        "at 0.3 click Canvas/Mission Box/mission box/close\n"
        "at 0.6 keydown tab\nat 0.7 keyup tab\n"
        "at 1.0 keydown left\nat 4.6 keyup left\n"
        "at 8.0 click Canvas/Mission Box/mission box/close\n"
        "at 8.3 keydown tab\nat 8.4 keyup tab\n";
    // Both dumps come after a Tab press, at 0.6 and at 8.3, so each one shows what the key did to
    // the locked switch.
    const json d = play("City_Level_4", script, {{1.5, "start"}, {9.0, "after_gate"}});
    for (const char* name : {"start", "after_gate"}) {
        ASSERT_FALSE(d[name].is_null()) << name;
        const SwitchState s = switch_state(d[name]);
        EXPECT_TRUE(s.active) << name << ": the switch holds the clock display";
        EXPECT_FALSE(s.interactable) << name;
        EXPECT_FALSE(s.shown) << name;
        EXPECT_EQ(s.vehicle, 0) << name << ": Tab keeps the police car";
        // The timer is a child of the switch, so the lock has to turn off the button and its image
        // while leaving the object active.
        const json* timer = hh::test::dumped_object(d[name], "Canvas/Control button/Switch/Timer");
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE((*timer)["active"].get<bool>()) << name << ": the clock shows";
    }
}

}  // namespace
