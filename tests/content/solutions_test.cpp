// Every level ships a recorded solution: an input script that, replayed headless on a first
// run, reaches the mission-successful menu. Replayed through the real binary, as a player's
// tool would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/input_script.h"
#include "support/param_name.h"
#include "support/dump_file.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path solutions_dir() { return fs::path(HH_ASSETS_DIR) / "solutions"; }

std::vector<std::string> solved_levels() {
    std::vector<std::string> names;
    if (fs::exists(solutions_dir()))
        for (const auto& e : fs::directory_iterator(solutions_dir()))
            // The yard's script tries every vehicle; it has no mission to finish.
            if (e.path().extension() == ".txt" && e.path().stem().string().find("_Level_") != std::string::npos)
                names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string read(const fs::path& file) { return hh::test::read_text_file(file.string()); }

const json* find_object(const json& dump, const std::string& path) { return hh::test::dumped_object(dump, path); }

class Solution : public testing::TestWithParam<std::string> {};

TEST_P(Solution, ReplayedHeadlessReachesMissionSuccessful) {
    const std::string level = GetParam();
    const fs::path script = solutions_dir() / (level + ".txt");
    const auto parsed = hh::app::load_input_script(script.string());
    ASSERT_FALSE(parsed.commands.empty());
    const double seconds = parsed.commands.back().at + 1.0;

    const hh::test::TempDir folder("solution");
    const std::string& dir = folder.path();
    const std::string dump_file = dir + "/end.json";
    std::ostringstream cmd;
    cmd << HH_BINARY << " --headless --scene " << level << " --size 1280x720 --seconds " << seconds
        << " --input '" << script.string() << "' --prefs " << dir << "/prefs --dump " << dump_file
        << " >" << dir << "/out.txt 2>&1";
    const int status = std::system(cmd.str().c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(dir + "/out.txt");

    const json dump = json::parse(read(dump_file));
    ASSERT_EQ(dump["scene"], level) << "the solution stays in its level";
    const json* menu = find_object(dump, "Canvas/Mission Successful Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE((*menu)["active_self"].get<bool>()) << "mission-successful menu open at the end of " << script;
    const json* gameover = find_object(dump, "Canvas/Gameover Menu");
    ASSERT_NE(gameover, nullptr);
    EXPECT_FALSE((*gameover)["active_self"].get<bool>());

    // Completing the level unlocked the next one in the progress store.
    const json& controller = (*find_object(dump, "Main Camera"))["components"]["game_script"];
    // Each region's reward flag names the key that holds its unlocked level.
    const std::pair<const char*, const char*> region_keys[] = {
        {"cityreward", "citylevelstatus"},       {"nuclearreward", "nuclearlevelstatus"},
        {"dockreward", "dockslevelstatus"},      {"junglereward", "junglelevelstatus"},
        {"desertreward", "desertlevelstatus"},
    };
    int flags_set = 0;
    for (const auto& [flag, key] : region_keys) {
        if (!controller[flag].get<bool>()) continue;
        ++flags_set;
        EXPECT_EQ(dump["prefs"].value(key, 0), controller["rewardlevel"].get<int>()) << key;
    }
    EXPECT_EQ(flags_set, 1) << level << " names exactly one region to reward";

    // The next-level button goes on to the next level, where this build has it.
    const std::string next = controller["leveltoload"];
    if (!fs::exists(fs::path(HH_ASSETS_DIR) / "scenes" / (next + ".json"))) return;
    const std::string go_on = dir + "/next.txt";
    std::ofstream(go_on) << read(script) << "at " << seconds << " click Canvas/Mission Successful Menu/next_level\n"
                         << "at " << seconds + 1.5 << " dump " << dir << "/next.json\n";
    std::ostringstream again;
    again << HH_BINARY << " --headless --scene " << level << " --size 1280x720 --input " << go_on << " --prefs "
          << dir << "/prefs2 >" << dir << "/out2.txt 2>&1";
    std::system(again.str().c_str());
    const std::string after = read(dir + "/next.json");
    ASSERT_FALSE(after.empty()) << read(dir + "/out2.txt");
    const json next_dump = json::parse(after);
    EXPECT_EQ(next_dump["scene"], next);
    EXPECT_EQ(next_dump["timescale"], 1) << "the next level runs";
}

// A failed level offers the rewarded video; watching it unlocks and loads the next level.
// Offline, the offer never shows and the load failure is logged.
struct VideoRun {
    json dump;
    std::string output;
};

VideoRun fail_city_level_1(const std::string& extra_args, const std::string& tag) {
    const hh::test::TempDir folder(tag);
    const std::string& dir = folder.path();
    hh::test::write_file(dir + "/input.txt", "at 0.3 click Canvas/Mission Box/mission box/close\n"
                                             "at 241 dump " + dir + "/failed.json\n"
                                             "at 241.5 click Canvas/Gameover Menu/video\n"
                                             "at 245 dump " + dir + "/after.json\n");
    std::ostringstream cmd;
    cmd << HH_BINARY << " --headless --scene City_Level_1 --size 1280x720 --seconds 246 --input " << dir
        << "/input.txt --prefs " << dir << "/prefs " << extra_args << " >" << dir << "/out.txt 2>&1";
    std::system(cmd.str().c_str());
    VideoRun r;
    r.output = read(dir + "/out.txt");
    const std::string failed = read(dir + "/failed.json");
    if (failed.empty()) return r;
    r.dump = json::parse(failed);
    const std::string after = read(dir + "/after.json");
    if (!after.empty()) r.dump["after"] = json::parse(after);
    return r;
}

TEST(CityLevelVideo, WatchedAfterTheClockRanOutUnlocksAndLoadsTheNextLevel) {
    VideoRun run = fail_city_level_1("", "video");
    ASSERT_FALSE(run.dump.is_null()) << run.output;
    EXPECT_TRUE((*find_object(run.dump, "Canvas/Gameover Menu"))["active_self"].get<bool>()) << "the clock ran out";
    EXPECT_TRUE((*find_object(run.dump, "Canvas/Gameover Menu/video"))["active_self"].get<bool>());
    EXPECT_EQ(run.dump["timescale"], 0);
    ASSERT_TRUE(run.dump.contains("after")) << run.output;
    const json& after = run.dump["after"];
    EXPECT_EQ(after["scene"], "City_Level_2");
    EXPECT_EQ(after["prefs"].value("citylevelstatus", 0), 2);
    EXPECT_EQ(after["timescale"], 1);
    EXPECT_NE(run.output.find("Rewarded ad loaded with response : "), std::string::npos);
}

TEST(CityLevelVideo, OfflineTheOfferNeverShowsAndTheFailureIsLogged) {
    VideoRun run = fail_city_level_1("--ads no_network", "novideo");
    ASSERT_FALSE(run.dump.is_null()) << run.output;
    EXPECT_TRUE((*find_object(run.dump, "Canvas/Gameover Menu"))["active_self"].get<bool>());
    EXPECT_FALSE((*find_object(run.dump, "Canvas/Gameover Menu/video"))["active_self"].get<bool>());
    EXPECT_NE(run.output.find("Loading the rewarded ad."), std::string::npos);
    EXPECT_NE(run.output.find("Rewarded ad failed to load an ad with error : "), std::string::npos);
    ASSERT_TRUE(run.dump.contains("after"));
    EXPECT_EQ(run.dump["after"]["scene"], "City_Level_1") << "nothing to click: the menu stays";
}

INSTANTIATE_TEST_SUITE_P(Levels, Solution, testing::ValuesIn(solved_levels()),
                         [](const auto& info) { return hh::test::param_name(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Solution);

TEST(Solutions, EveryCityLevelOfThisBuildHasOne) {
    for (const char* level : {"City_Level_1", "City_Level_2"})
        EXPECT_TRUE(fs::exists(solutions_dir() / (std::string(level) + ".txt"))) << level;
}

}  // namespace
