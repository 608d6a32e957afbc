// Real game processes killed at random moments while they save their preference store: the
// title screen counts its openings at start, and the script toggles the music switch every
// frame, each a save. After every kill the store on disk is a whole state, old or new.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/prefs.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

constexpr int kLanes = 10, kKillsPerLane = 30, kFiller = 200;

// One store, killed again and again; returns what went wrong, empty when nothing did.
std::string kill_lane(const std::string& dir, const std::string& input, unsigned seed) {
    const std::string prefs = dir + "/prefs", file = prefs + "/prefs.json";
    Values filler;
    for (int i = 0; i < kFiller; ++i) filler["filler_" + std::to_string(i)] = i;
    hh::test::write_file(file, hh::Prefs::serialize(filler));
    std::mt19937 random(seed);
    // From before the title has started to after the last toggle.
    std::uniform_int_distribution<int> delay_us(0, 500000);
    int openings = 0;
    for (int kill = 0; kill < kKillsPerLane; ++kill) {
        const pid_t pid = ::fork();
        if (pid < 0) return "fork failed";
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(HH_BINARY, HH_BINARY, "--headless", "--scene", "Title", "--prefs", prefs.c_str(), "--input",
                    input.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        const std::string where = "kill " + std::to_string(kill) + ": ";
        std::string warning;
        const Values v = hh::Prefs::parse(hh::test::read_text_file(file), warning);
        if (!warning.empty()) return where + "a damaged store: " + warning;
        for (const auto& [key, value] : filler) {
            auto it = v.find(key);
            if (it == v.end() || it->second != value) return where + "lost " + key;
        }
        const int now = v.count("gamemastercount") ? v.at("gamemastercount") : 0;
        if (now != openings && now != openings + 1)
            return where + "openings went from " + std::to_string(openings) + " to " + std::to_string(now);
        openings = now;
        if (v.count("musicstatus") && v.at("musicstatus") != 0 && v.at("musicstatus") != 1)
            return where + "musicstatus " + std::to_string(v.at("musicstatus"));
        if (v.size() > filler.size() + 2) return where + "keys from nowhere";
    }
    // A run left alone starts clean: no temporary of the killed ones is left.
    const std::string cmd = std::string(HH_BINARY) + " --headless --scene Title --frames 1 --prefs " + prefs + " >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return "the run after the kills failed";
    for (const char* left : {"/prefs.json.tmp", "/prefs.json.damaged", "/prefs.json.damaged.tmp"})
        if (fs::exists(prefs + left)) return std::string("left behind: ") + left;
    return {};
}

TEST(PrefsKill, GameProcessesKilledWhileSavingLeaveAWholeStore) {
    const hh::test::TempDir folder("prefs_kills");
    std::string script = "at 0.2 click Canvas/Settings\n";
    for (int frame = 0; frame < 600; ++frame) script += "at " + std::to_string(1.0 + frame / 60.0) + " click Canvas/music\n";
    const std::string input = folder.path() + "/input.txt";
    hh::test::write_file(input, script);

    std::vector<std::string> problems(kLanes);
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back([&, lane] {
            const std::string dir = folder.path() + "/lane" + std::to_string(lane);
            fs::create_directories(dir);
            problems[lane] = kill_lane(dir, input, 1234u + static_cast<unsigned>(lane));
        });
    for (auto& t : lanes) t.join();
    for (int lane = 0; lane < kLanes; ++lane) EXPECT_EQ(problems[lane], "") << "lane " << lane;
}

}  // namespace
