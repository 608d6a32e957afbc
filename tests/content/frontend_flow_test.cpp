// The way into the game, replayed through the real binary from its first scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/dump_file.h"
#include "support/test_engine.h"

namespace {

using nlohmann::json;

std::string read(const std::string& file) { return hh::test::read_text_file(file); }

const json* find_object(const json& dump, const std::string& path) { return hh::test::dumped_object(dump, path); }

// Counts exact name matches over the whole dump; each comparison adds 1 when true and 0 when
// false.
int count_named(const json& dump, const std::string& name) {
    int n = 0;
    for (const auto& o : dump["objects"]) n += o["name"] == name;
    return n;
}

TEST(FrontEndFlow, FromTheSplashThroughTitleAndMapIntoCityLevel1) {
    const hh::test::TempDir folder("flow");
    const std::string& dir = folder.path();
    // Every DIR in the recorded input becomes this run's folder, so its dumps land where they are
    // read below. The folder is used as a regex format string, in which a dollar sign would have a
    // special meaning.
    const std::string script = std::regex_replace(
        read(std::string(HH_TEST_FIXTURES "/inputs/boot_to_city_level_1.txt")), std::regex("DIR"), dir);
    hh::test::write_file(dir + "/input.txt", script);
    // No --scene: the game starts where a player's does.
    const std::string cmd = std::string(HH_BINARY " --headless --size 1280x720 --input ") + dir +
                            "/input.txt --prefs " + dir + "/prefs >" + dir + "/out.txt 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read(dir + "/out.txt");

    const struct {
        const char* file;
        // city and loading both expect City: the second is taken while the level is still loading
        // and the scene has not changed yet.
        const char* scene;
    } steps[] = {{"title", "Title"}, {"map", "Main_Menu"}, {"city", "City"}, {"loading", "City"},
                 {"level", "City_Level_1"}};
    json dumps;
    for (const auto& s : steps) {
        const std::string text = read(dir + "/" + s.file + ".json");
        // An ASSERT stops here at the first empty dump, before json::parse can throw on it.
        ASSERT_FALSE(text.empty()) << s.file << "\n" << read(dir + "/out.txt");
        dumps[s.file] = json::parse(text);
        EXPECT_EQ(dumps[s.file]["scene"], s.scene) << s.file;
    }
    // The prefs path lies in this run's own folder, so the count is expected to be exactly 1. A
    // missing key reads as 0 and fails too.
    EXPECT_EQ(dumps["title"]["prefs"].value("MasterGameCount", 0), 1) << "the splash counted the start";
    // The music object may go by either name, so the two counts are added: 0 means silence, 2
    // means a second one was started beside the first.
    EXPECT_EQ(count_named(dumps["map"], "LoadedMusic") + count_named(dumps["map"], "Music"), 1)
        << "one music object across the menus";
    const json* city_lock = find_object(dumps["map"], "Canvas/Panel/holder/objects/map/nuclearlock");
    ASSERT_NE(city_lock, nullptr);
    EXPECT_TRUE((*city_lock)["active_self"].get<bool>()) << "a first run opens only the city";
    const json* first = find_object(dumps["city"], "Canvas/Panel/Buttons/1/lock");
    const json* second = find_object(dumps["city"], "Canvas/Panel/Buttons/2/lock");
    // Both locks are checked before either pointer is followed.
    ASSERT_TRUE(first && second);
    EXPECT_FALSE((*first)["active_self"].get<bool>()) << "level 1 is open on a first run";
    EXPECT_TRUE((*second)["active_self"].get<bool>());
    EXPECT_NE(find_object(dumps["loading"], "Canvas/loading(Clone)"), nullptr) << "the level loads behind the overlay";
    EXPECT_EQ(count_named(dumps["level"], "LoadedMusic"), 0) << "levels have no menu music";
    // JSON numbers compare by value, so a dumped 1 and 1.0 both match.
    EXPECT_EQ(dumps["level"]["timescale"], 1);
}

}  // namespace
