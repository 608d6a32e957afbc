// Every level ships a recorded solution: an input script that, replayed headless on a first
// run, reaches the mission-successful menu. Replayed through the real binary, as a player's
// tool would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/ui/input_script.h"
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
    const auto parsed = hh::load_input_script(script.string());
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

    const json& controller = (*find_object(dump, "Main Camera"))["components"]["game_script"];
    // The level rates wins by time, with bands that its own solution meets for three stars;
    // the result is kept under the level's name.
    EXPECT_GT(controller["threestartime"].get<float>(), 0) << level << " sets no star bands";
    EXPECT_GT(controller["twostartime"].get<float>(), controller["threestartime"].get<float>());
    EXPECT_EQ(dump["prefs"].value("stars_" + level, 0), 3);
    EXPECT_EQ(dump["prefs"].value("best_" + level, 0), controller["resulttenths"].get<int>());
    // Completing the level unlocked the next one in the progress store. The first reward flag
    // set names the region; a region's last level also opens the next one.
    struct Reward {
        const char* flag;
        const char* region;
    };
    for (const Reward r : {Reward{"cityreward", "city"}, Reward{"nuclearreward", "nuclear"}, Reward{"dockreward", "docks"},
                           Reward{"junglereward", "jungle"}, Reward{"desertreward", "desert"}}) {
        if (!controller[r.flag].get<bool>()) continue;
        const std::string region = r.region;
        EXPECT_EQ(dump["prefs"].value(region + "levelstatus", 0), controller["rewardlevel"].get<int>()) << region;
        if (region != "city" && controller["currentlevel"].get<int>() == 15) {
            EXPECT_EQ(dump["prefs"].value(region + "lockstatus", 0), 1) << region << " opened";
        }
        break;
    }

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

// "Show me how" from the pause menu plays the very frames of the replay above: at its win
// the shown level stands exactly where the replay's did, nothing was written, and a moment
// later the player gets the level fresh.
TEST_P(Solution, ShownFromThePauseMenuPlaysTheReplaysFramesAndWritesNothing) {
    const std::string level = GetParam();
    const fs::path script = solutions_dir() / (level + ".txt");
    const double last = hh::load_input_script(script.string()).commands.back().at;
    const hh::test::TempDir folder("showing");
    const std::string& dir = folder.path();
    auto run = [&](const std::string& name, const std::string& input, double seconds) {
        std::ostringstream cmd;
        cmd << HH_BINARY << " --headless --scene " << level << " --size 1280x720 --seconds " << seconds
            << " --input '" << input << "' --prefs " << dir << "/" << name << " >" << dir << "/" << name
            << ".txt 2>&1";
        const int status = std::system(cmd.str().c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read(dir + "/" + name + ".txt");
    };
    const std::string replay_input = dir + "/replay_input.txt";
    std::ofstream(replay_input) << read(script) << "at " << last + 1 << " dump " << dir << "/replay.json\n";
    run("replay", replay_input, last + 1.5);
    const json replay = json::parse(read(dir + "/replay.json"));
    const double won_at = replay["time"].get<double>();  // scaled time stands still from the win on

    // The player pauses and asks; the showing starts when the click has played (under 1.5 s)
    // and holds its win on screen for 3 s.
    const double asked = 1.5, at_win = asked + won_at + 1.5, given_back = asked + won_at + 6;
    const std::string show_input = dir + "/show_input.txt";
    std::ofstream(show_input) << "at 0.3 click Canvas/Mission Box/mission box/close\n"
                              << "at 1.0 key back\n"
                              << "at " << asked << " click Canvas/Pause Menu/showme\n"
                              << "at " << at_win << " dump " << dir << "/shown.json\n"
                              << "at " << given_back << " dump " << dir << "/back.json\n";
    run("show", show_input, given_back + 0.5);
    const json shown = json::parse(read(dir + "/shown.json"));
    ASSERT_NE(find_object(shown, "Showing"), nullptr) << "still showing";
    EXPECT_TRUE((*find_object(shown, "Canvas/Mission Successful Menu"))["active_self"].get<bool>());
    EXPECT_EQ(shown["time"], replay["time"]) << "won at the same frame";
    // Every body of the world, by a path that names one object: scenery that drifts on real
    // time and hints for the player are no part of the run.
    std::map<std::string, int> paths;
    for (const json& o : replay["objects"]) ++paths[o["path"].get<std::string>()];
    int compared = 0;
    for (const json& o : replay["objects"]) {
        if (!o["components"].contains("RigidBody") || paths[o["path"].get<std::string>()] != 1) continue;
        const json* same = find_object(shown, o["path"]);
        if (!same) continue;
        ++compared;
        EXPECT_EQ((*same)["position"], o["position"]) << o["path"];
        EXPECT_EQ((*same)["rotation"], o["rotation"]) << o["path"];
    }
    EXPECT_GT(compared, 3);
    // Only what the player's own start wrote: the level count and the key hint seen.
    for (const auto& [key, value] : shown["prefs"].items())
        EXPECT_TRUE(key == "gamecount" || key.rfind("hinted_", 0) == 0) << key << " written by a showing";
    EXPECT_EQ(shown["prefs"].value("gamecount", 0), 1);

    const json back = json::parse(read(dir + "/back.json"));
    EXPECT_EQ(back["scene"], level);
    EXPECT_EQ(find_object(back, "Showing"), nullptr);
    EXPECT_TRUE((*find_object(back, "Canvas/Mission Box"))["active_self"].get<bool>()) << "the level from its start";
    EXPECT_EQ(back["prefs"].value("gamecount", 0), 1);
    EXPECT_EQ(back["prefs"].size(), shown["prefs"].size());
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

TEST(Solutions, EveryLevelOfThisBuildHasOne) {
    int levels = 0;
    for (const auto& e : fs::directory_iterator(fs::path(HH_ASSETS_DIR) / "scenes")) {
        const std::string level = e.path().stem().string();
        if (e.path().extension() != ".json" || level.find("_Level_") == std::string::npos) continue;
        ++levels;
        EXPECT_TRUE(fs::exists(solutions_dir() / (level + ".txt"))) << level << " has no recorded solution";
    }
    EXPECT_GT(levels, 0);
}

}  // namespace
