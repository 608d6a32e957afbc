// The automation interface, run as a player's tool would: the real binary, headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/input_script.h"
#include "support/dump_file.h"
#include "support/test_engine.h"

namespace {

using nlohmann::json;

// Runs the game binary as a child process on small input scripts and judges it by its exit code
// and by the JSON dumps and PNG screenshots it leaves in a temporary folder. In those tests
// write_script puts the script on disk, run starts the game and waits for it, and read loads the
// results. The InputScript tests call the parser directly and check its sorted commands and its
// errors. Game time goes at 60 frames a second, so 4 s of play end at frame 240.
std::string read(const std::string& file) { return hh::test::read_text_file(file); }

// Blocks until the game has ended, so the files it wrote can be read right after. A wait status
// that shows no normal exit becomes -1, which cannot be mistaken for the codes 0, 1 and 2 that
// tests look for.
int run(const std::string& args) {
    const std::string cmd = std::string(HH_BINARY " --headless ") + args + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The file name is fixed, so a second script in the same folder replaces the first; the run that
// reads a script must be over before the next is written.
std::string write_script(const std::string& dir, const std::string& text) {
    const std::string file = dir + "/input.txt";
    hh::test::write_file(file, text);
    return file;
}

// The last command falls at 3.3 s, so a run of 4 s plays them all. Right is held for 2.3 s and the
// Left button for only 0.6 s, which leaves the truck to the right of its start.
const char* kDrive = R"(# drive right, work the boom, reel the cable, press an on-screen button
at 0.2 keydown right
at 1.0 keydown w
at 1.5 keyup w
at 1.6 keydown f
at 2.2 keyup f
at 2.5 keyup right
at 2.6 press Canvas/Controls/Left
at 3.2 release Canvas/Controls/Left
at 3.3 tap 10 10
)";

TEST(Automation, SameInputGivesTheSameDump) {
    const hh::test::TempDir folder("replay");
    const std::string& dir = folder.path();
    const std::string input = write_script(dir, kDrive);
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own preference folder, so the second cannot start from anything the
        // first one saved.
        const std::string args = "--scene Sandbox --seconds 4 --input " + input + " --prefs " + dir + "/prefs" +
                                 std::to_string(i) + " --dump " + dir + "/dump" + std::to_string(i) + ".json";
        ASSERT_EQ(run(args), 0) << args;
    }
    const std::string a = read(dir + "/dump0.json"), b = read(dir + "/dump1.json");
    // Two empty texts would compare equal, so the comparison below proves something only after
    // this.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);

    const json d = json::parse(a);
    EXPECT_EQ(d["scene"], "Sandbox");
    EXPECT_EQ(d["frame"], 240);
    EXPECT_EQ(d["screen"], json::array({1280, 720}));
    // Both start false, so a dump that lacks the truck or has no RigidBody at all fails too.
    bool truck_moved = false, has_body_state = false;
    for (const auto& o : d["objects"]) {
        EXPECT_TRUE(o.contains("path") && o.contains("active_self") && o.contains("position") && o.contains("components"));
        if (o["path"] == "Truck/body") truck_moved = o["position"][0].get<double>() > 1.0;
        if (o["components"].contains("RigidBody")) has_body_state = o["components"]["RigidBody"].contains("velocity");
    }
    EXPECT_TRUE(truck_moved) << "the truck drove right";
    EXPECT_TRUE(has_body_state);
}

// A window run that plays a script steps fixed frames too, so it ends where the headless run
// of the same script ends (the tests' video driver opens its windows off screen). With no
// length given it stops just past the script's last command, as headless does.
TEST(Automation, AWindowPlaysAScriptAsHeadlessDoes) {
    const hh::test::TempDir folder("window_replay");
    const std::string& dir = folder.path();
    const std::string input = write_script(dir, kDrive);
    const std::string common = " --scene Sandbox --input " + input + " --prefs " + dir + "/prefs";
    ASSERT_EQ(run(common + " --dump " + dir + "/headless.json"), 0);
    // The helper run would add --headless, so this command line is put together by hand from the
    // same arguments.
    const std::string window = std::string(HH_BINARY) + common + " --dump " + dir + "/window.json >/dev/null 2>&1";
    const int status = std::system(window.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    const json headless = json::parse(read(dir + "/headless.json")), windowed = json::parse(read(dir + "/window.json"));
    // With no --seconds given, equal frame numbers show that both modes chose the same place to
    // stop.
    EXPECT_EQ(windowed["frame"], headless["frame"]);
    EXPECT_EQ(windowed["objects"], headless["objects"]);
}

TEST(Automation, ButtonsPressedByPathAreHeldTogether) {
    const hh::test::TempDir folder("hold");
    const std::string& dir = folder.path();
    // Right is never released and BoomUp is let go at 2.0 s, so in the last half second of the 2.5
    // s run only the drive button is held.
    const std::string input = write_script(dir,
                                           "at 0.2 press Canvas/Controls/Right\n"
                                           "at 0.3 press Canvas/Controls/BoomUp\n"
                                           "at 2.0 release Canvas/Controls/BoomUp\n");
    ASSERT_EQ(run("--scene Sandbox --seconds 2.5 --input " + input + " --prefs " + dir + " --dump " + dir + "/d.json"), 0);
    // Zero fails each of the three checks below, so an object missing from the dump cannot pass
    // unseen.
    double truck_x = 0, boom_angle = 0, wheel_speed = 0;
    const json dump = json::parse(read(dir + "/d.json"));
    for (const auto& o : dump["objects"]) {
        if (o["path"] == "Truck/body") {
            truck_x = o["position"][0];
            wheel_speed = o["components"]["WheelJoint"]["motor_speed"];
        }
        if (o["path"] == "Truck/boom") boom_angle = o["components"]["HingeJoint"]["angle"];
    }
    EXPECT_GT(truck_x, 2.0) << "the drive button stayed held while the boom button was pressed";
    // Driving right turns the motor at a negative speed, hence below zero while x has grown.
    EXPECT_LT(wheel_speed, 0) << "still held at the end";
    EXPECT_GT(boom_angle, 20.0) << "the boom rose";
}

TEST(Automation, ScriptedDumpsAndScreenshotsAndFailures) {
    const hh::test::TempDir folder("cmds");
    const std::string& dir = folder.path();
    const std::string input =
        write_script(dir, "at 0.5 dump " + dir + "/mid.json\nat 0.5 screenshot " + dir + "/mid.png\n");
    // 40 frames reach about 0.67 s, past both commands at 0.5 s, which is frame 30.
    EXPECT_EQ(run("--scene Sandbox --frames 40 --input " + input + " --prefs " + dir), 0);
    EXPECT_EQ(json::parse(read(dir + "/mid.json"))["frame"], 30) << "the dump at 0.5 s comes before frame 31";
    // A PNG file starts with one byte that is no letter, then the letters PNG.
    EXPECT_EQ(read(dir + "/mid.png").substr(1, 3), "PNG");

    EXPECT_EQ(run("--scene Sandbox --frames 5 --input " + write_script(dir, "at 0 press Canvas/Nope\n") + " --prefs " + dir), 1)
        << "a missing UI object fails the run";
    // A script that does not parse gives 2, while one that parses but fails during play, as above,
    // gives 1.
    EXPECT_EQ(run("--scene Sandbox --frames 5 --input " + write_script(dir, "at x tap 1 2\n")), 2);
    EXPECT_EQ(run("--scene No_Such_Scene --frames 5 --prefs " + dir), 1);
    EXPECT_NE(run("--scene Sandbox --size 12by3"), 0);
}

TEST(InputScript, ParsesEveryCommandAndNamesBadLines) {
    const auto s = hh::parse_input_script(
        "# comment\n"
        "at 1.5 press Canvas/Control button/Right   # trailing comment\n"
        "at 0.25 down 10 20\n"
        "at 2 key back\n"
        "at 2 keydown left\n"
        "at 3 down 5 6 2\n");
    // The comment line yields no command. By time the rest become down at 0.25, press at 1.5, key
    // and keydown at 2, then down at 3, and the indices below follow that order.
    ASSERT_EQ(s.commands.size(), 5u);
    EXPECT_EQ(s.commands[4].finger, 2);
    // Times are written with four decimals and positions with one, whatever the script had.
    EXPECT_EQ(hh::format_command(s.commands[4]), "at 3.0000 down 5.0 6.0 2");
    EXPECT_EQ(s.commands[0].verb, "down") << "sorted by time";
    EXPECT_FLOAT_EQ(s.commands[0].y, 20);
    EXPECT_EQ(s.commands[1].text, "Canvas/Control button/Right") << "paths keep their spaces";
    EXPECT_EQ(s.commands[2].verb, "key");
    EXPECT_EQ(s.commands[3].text, "left") << "same time keeps file order";

    for (const char* bad : {"tap 1 2", "at -1 tap 1 2", "at 1 fly 1 2", "at 1 tap 1", "at 1 press", "at 1 key home",
                            "at 1 tap 1 2 x", "at 1 tap 1 2 3 4", "at 1 tap 1 2 -1"}) {
        try {
            hh::parse_input_script(std::string("\n") + bad + "\n", "f.txt");
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file name and the line.
            EXPECT_EQ(std::string(e.what()).rfind("f.txt:2:", 0), 0u) << e.what();
        }
    }
}

TEST(InputScript, ResizeTakesWholePixelSizes) {
    const auto s = hh::parse_input_script("at 1 resize 1600 900\n");
    ASSERT_EQ(s.commands.size(), 1u);
    EXPECT_EQ(s.commands[0].verb, "resize");
    // Sizes are written back as whole numbers, unlike the positions of a touch.
    EXPECT_EQ(hh::format_command(s.commands[0]), "at 1.0000 resize 1600 900");
    for (const char* bad : {"at 1 resize", "at 1 resize 800", "at 1 resize 0 600", "at 1 resize 800 -1",
                            "at 1 resize 800.5 600", "at 1 resize 99999 600", "at 1 resize 800 600 2", "at 1 resize w h"}) {
        EXPECT_THROW(hh::parse_input_script(std::string(bad) + "\n", "f.txt"), std::runtime_error) << bad;
    }
}

TEST(Automation, ResizeGivesTheScreenItsNewSizeFromThatMoment) {
    const hh::test::TempDir folder("resize_cmd");
    const std::string& dir = folder.path();
    // The resize and the second dump share the time 0.5 and run in file order, so that dump
    // already sees 800x600. The first dump, at frame 12, still sees the size from the command
    // line.
    const std::string input = write_script(dir, "at 0.2 dump " + dir + "/before.json\nat 0.5 resize 800 600\n"
                                                "at 0.5 dump " + dir + "/at.json\nat 0.6 screenshot " + dir + "/small.png\n");
    EXPECT_EQ(run("--scene Title --size 1280x720 --frames 60 --input " + input + " --prefs " + dir + " --dump " + dir +
                  "/end.json"), 0);
    EXPECT_EQ(json::parse(read(dir + "/before.json"))["screen"], json::array({1280, 720}));
    EXPECT_EQ(json::parse(read(dir + "/at.json"))["screen"], json::array({800, 600}));
    EXPECT_EQ(json::parse(read(dir + "/end.json"))["screen"], json::array({800, 600}));
    // The screenshot has the new size: a PNG's header gives width and height.
    const std::string png = read(dir + "/small.png");
    ASSERT_GT(png.size(), 24u);
    // PNG stores numbers with the high byte first. The casts matter where char is signed: a byte
    // from 0x80 up would turn negative and spoil the bits above it.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    // The width follows 8 bytes of signature, 4 of chunk length and 4 of chunk type; the bytes
    // 0x03 0x20 at its end give 3 * 256 + 32 = 800.
    EXPECT_EQ(be32(16), 800);
    EXPECT_EQ(be32(20), 600);
}

}  // namespace
