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
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path solutions_dir() { return fs::path(HH_ASSETS_DIR) / "solutions"; }

std::vector<std::string> solved_levels() {
    std::vector<std::string> names;
    if (fs::exists(solutions_dir()))
        for (const auto& e : fs::directory_iterator(solutions_dir()))
            if (e.path().extension() == ".txt") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const json* find_object(const json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

class Solution : public testing::TestWithParam<std::string> {};

TEST_P(Solution, ReplayedHeadlessReachesMissionSuccessful) {
    const std::string level = GetParam();
    const fs::path script = solutions_dir() / (level + ".txt");
    const auto parsed = hh::app::load_input_script(script.string());
    ASSERT_FALSE(parsed.commands.empty());
    const double seconds = parsed.commands.back().at + 1.0;

    const std::string dir = hh::test::fresh_dir("solution");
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
}

INSTANTIATE_TEST_SUITE_P(Levels, Solution, testing::ValuesIn(solved_levels()),
                         [](const auto& info) { return hh::test::param_name(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Solution);

TEST(Solutions, EveryCityLevelOfThisBuildHasOne) {
    for (const char* level : {"City_Level_1", "City_Level_2"})
        EXPECT_TRUE(fs::exists(solutions_dir() / (std::string(level) + ".txt"))) << level;
}

}  // namespace
