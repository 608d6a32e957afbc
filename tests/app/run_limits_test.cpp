// The automation interface at its edges: bad command lines, times no run reaches, unknown
// key names, signals, a store that cannot be saved.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/ui/input_script.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks how the game ends when something is off, by exit code and by what it prints to stderr: 2
// for a bad command line or script, 1 for a run that failed or was cut short. Most tests go
// through run, which waits for the game and returns both in a RunResult. The signal test forks the
// game itself, because it needs the process id while the game is still going. Script limits are
// also checked on the parser alone.
struct RunResult {
    // The exit code, or -1 when the wait status shows no normal exit.
    int status;
    std::string err;
};

// The store is the prefs folder inside dir, so a test can prepare it before the run. Each call
// overwrites err.txt, and the text is read back only after the game has ended.
RunResult run(const std::string& dir, const std::string& args) {
    const std::string cmd = std::string(HH_BINARY " --headless --prefs ") + dir + "/prefs " + args + " >/dev/null 2>" + dir + "/err.txt";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, hh::test::read_text_file(dir + "/err.txt")};
}

TEST(RunLimits, UsageErrorsExitTwoAndSaySo) {
    const hh::test::TempDir folder("usage");
    // A valid scene goes in front of each case, so the argument under test is what is wrong: a
    // missing or malformed value, a size or length out of range, two lengths at once, or a stray
    // word.
    for (const char* args : {"--bogus", "--scene", "--size 10x10junk", "--size 10x", "--size 0x10", "--size 9000x10",
                             "--size -5x10", "--seconds nan", "--seconds 1e300", "--seconds -1", "--frames 99999999999",
                             "--frames 5 --seconds 1", "extra"}) {
        const RunResult r = run(folder.path(), std::string("--scene Sandbox ") + args);
        EXPECT_EQ(r.status, 2) << args;
        // The message has to point the user to --help, whatever its other words are.
        EXPECT_NE(r.err.find("--help"), std::string::npos) << args << ": " << r.err;
    }
    EXPECT_EQ(run(folder.path(), "--help").status, 0);
    // A capital X separates the two numbers as well as a small one.
    EXPECT_EQ(run(folder.path(), "--scene Sandbox --size 64X48 --frames 1").status, 0);
}

TEST(RunLimits, TimesBeyondTheLongestRunAndUnknownKeysAreScriptErrors) {
    // The longest run is a day, 24 * 60 * 60 = 86400 s: half a second more is refused here, while
    // exactly 86400 is accepted below. Key names are matched by case, so LEFT is unknown although
    // left is a key.
    for (const char* bad : {"at 1e17 tap 10 10", "at 1e300 tap 1 1", "at nan tap 1 1", "at inf tap 1 1",
                            "at 86400.5 tap 1 1", "at 1 keydown lefty", "at 1 keyup LEFT", "at 1 keydown pad_zz",
                            "at 1 keydown stick_middle"}) {
        EXPECT_THROW(hh::parse_input_script(bad), std::runtime_error) << bad;
    }
    const auto ok = hh::parse_input_script(
        "at 86400 tap 1 1\nat 1 keydown left\nat 1 keydown a\nat 1 keydown space\nat 1 keydown pad_a\n"
        "at 1 keydown pad_dpup\nat 1 keydown stick_up\nat 1 keyup tab\n");
    EXPECT_EQ(ok.commands.size(), 8u);

    // A command the run could never reach was once a run of no frame that reported success.
    const hh::test::TempDir folder("late");
    hh::test::write_file(folder.path() + "/input.txt", "at 1e300 tap 10 10\n");
    // The same error now passes through the real program, which must name the script's file and
    // line.
    const RunResult r = run(folder.path(), "--scene Sandbox --input " + folder.path() + "/input.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("input.txt:1"), std::string::npos) << r.err;
}

// The run is started for a day of game time and stopped by the signal once it has begun.
TEST(RunLimits, SigtermAndSigintEndAHeadlessRun) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        const hh::test::TempDir folder("signal");
        const std::string dir = folder.path();
        // The dump's file appears only once the run has played six frames, so the signal does not
        // arrive while the game is still starting.
        hh::test::write_file(dir + "/input.txt", "at 0.1 dump " + dir + "/started.json\n");
        // These strings are built before the fork, so the child only redirects its output and
        // calls exec on pointers that are ready.
        const std::string prefs = dir + "/prefs", input = dir + "/input.txt";
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(HH_BINARY, HH_BINARY, "--headless", "--scene", "Sandbox", "--seconds", "86400", "--prefs", prefs.c_str(),
                    "--input", input.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits here are bounded only so that a run that ignores the signal fails the test
        // instead of holding it for a day.
        auto wait_until = [](auto done) {
            // 6000 waits of 10 ms make a limit of about a minute. The condition is asked once more
            // on the way out, so it must give the same answer again after it has come true.
            for (int i = 0; i < 6000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return done();
        };
        int status = 0;
        bool reaped = false;
        // Once waitpid has returned the child, asking again gives an error and not its pid. The
        // flag remembers the success, so the second question from wait_until does not undo it or
        // touch status.
        auto ended = [&] { return reaped = reaped || ::waitpid(pid, &status, WNOHANG) == pid; };
        const bool started = wait_until([&] { return fs::exists(dir + "/started.json"); });
        ::kill(pid, signal);
        // A game that never started is not waited for; it goes straight to the forced kill.
        const bool stopped = started && wait_until(ended);
        // This comes before the assertions, since a failing ASSERT leaves the function at once and
        // the child would go on running.
        if (!stopped) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(started);
        ASSERT_TRUE(stopped) << "the run went on after the signal";
        EXPECT_TRUE(WIFEXITED(status)) << "it ends by itself, not by the signal";
        EXPECT_EQ(WEXITSTATUS(status), 1) << "a run cut short is no success";
    }
}

TEST(RunLimits, AStoreThatCannotBeSavedFailsTheRun) {
    const hh::test::TempDir folder("unsaved");
    // A damaged store is written back at start; a folder where its temporary file goes stops that.
    hh::test::write_file(folder.path() + "/prefs/prefs.json", "damaged");
    // The inner folder keeps the outer one from being empty, so a plain remove cannot clear the
    // path.
    fs::create_directories(folder.path() + "/prefs/prefs.json.tmp/in_the_way");
    const RunResult r = run(folder.path(), "--scene Sandbox --frames 2");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
}

// A scene from outside the asset folders, with templates from them; errors name its file.
TEST(RunLimits, ASceneFileOutsideTheAssetsRunsLikeAScene) {
    const hh::test::TempDir folder("scene_file");
    const std::string dir = folder.path();
    hh::test::write_file(dir + "/My_Level.json",
                         R"({"objects": [{"name": "Ground"}, {"template": "Props/Crate", "name": "Box", "position": [1, 3]}]})");
    // 30 frames are half a second of falling from the start height of 3.
    ASSERT_EQ(run(dir, "--scene-file " + dir + "/My_Level.json --frames 30 --dump " + dir + "/d.json").status, 0);
    const auto dump = nlohmann::json::parse(hh::test::read_text_file(dir + "/d.json"));
    // The scene takes its name from the file, without folder or extension.
    EXPECT_EQ(dump["scene"], "My_Level");
    bool fell = false;
    for (const auto& o : dump["objects"])
        if (o["path"] == "Box") fell = o["position"][1].get<double>() < 3 && o["components"].contains("RigidBody");
    EXPECT_TRUE(fell) << "the crate template was found and its body fell";

    // 1e39 is a valid JSON number but is larger than a float can hold, about 3.4e38.
    hh::test::write_file(dir + "/Broken.json", R"({"objects": [{"name": "A", "position": [1e39, 0]}]})");
    const RunResult broken = run(dir, "--scene-file " + dir + "/Broken.json --frames 3");
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find(dir + "/Broken.json: object 'A': field 'position'"), std::string::npos) << broken.err;
    EXPECT_EQ(run(dir, "--scene-file " + dir + "/None.json --frames 3").status, 1);
    // Naming both a scene and a scene file is a usage error, hence 2, whereas a file that does not
    // exist fails the run with 1.
    EXPECT_EQ(run(dir, "--scene Sandbox --scene-file " + dir + "/My_Level.json").status, 2);
}

}  // namespace
