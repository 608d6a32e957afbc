// Two proofs every level scene must pass besides its solution: it is not won by doing nothing
// (the mission text read and closed, then no input for 300 s of game time), and a careless
// player (random taps, drags and keys for 120 s) neither crashes it nor drives anything to a
// non-finite position. Both replay through the real binary, as the solutions do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/dump_file.h"
#include "support/param_name.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> level_scenes() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(HH_ASSETS_DIR) / "scenes")) {
        const std::string stem = e.path().stem().string();
        if (e.path().extension() == ".json" && stem.find("_Level_") != std::string::npos) names.push_back(stem);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct Played {
    int status = -1;
    std::string output;
    std::vector<json> dumps;  // in the order the script wrote them
};

// Plays `script` on `level` headless for `seconds`, with dumps at the given times.
Played play(const std::string& level, const std::string& script, double seconds, const std::vector<double>& dump_times,
         const std::string& tag) {
    const hh::test::TempDir folder(tag);
    const std::string& dir = folder.path();
    std::ostringstream text;
    text << script;
    for (size_t i = 0; i < dump_times.size(); ++i) text << "at " << dump_times[i] << " dump " << dir << "/" << i << ".json\n";
    hh::test::write_file(dir + "/input.txt", text.str());
    std::ostringstream cmd;
    cmd << HH_BINARY << " --headless --scene " << level << " --size 1280x720 --seconds " << seconds << " --input "
        << dir << "/input.txt --prefs " << dir << "/prefs >" << dir << "/out.txt 2>&1";
    Played r;
    r.status = std::system(cmd.str().c_str());
    r.output = hh::test::read_text_file(dir + "/out.txt");
    for (size_t i = 0; i < dump_times.size(); ++i) {
        const std::string d = hh::test::read_text_file(dir + "/" + std::to_string(i) + ".json");
        if (!d.empty()) r.dumps.push_back(json::parse(d));
    }
    return r;
}

bool menu_open(const json& dump, const std::string& path) {
    const json* menu = hh::test::dumped_object(dump, path);
    return menu && (*menu)["active_self"].get<bool>();
}

class LevelProof : public testing::TestWithParam<std::string> {};

TEST_P(LevelProof, IsNotWonByDoingNothing) {
    const std::string level = GetParam();
    // A player who closes the mission text and then leaves the game alone.
    const Played r = play(level, "at 0.3 click Canvas/Mission Box/mission box/close\n", 300.5, {100, 200, 300}, "idle");
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 3u) << r.output;
    for (const json& d : r.dumps) {
        EXPECT_EQ(d["scene"], level);
        EXPECT_FALSE(menu_open(d, "Canvas/Mission Successful Menu")) << "won without input by t = " << d["time"];
    }
}

// Random input a careless player might give, the same for a level on every run: taps and
// drags anywhere (the menus included) and the vehicle keys.
std::string careless_script(const std::string& level, double seconds) {
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(level)));
    std::uniform_real_distribution<double> x(0, 1280), y(0, 720), gap(0.05, 0.6), hold(0.05, 1.5);
    const char* keys[] = {"left", "right", "w", "a", "s", "d", "up", "down", "space", "tab", "r", "f"};
    std::uniform_int_distribution<int> key(0, std::size(keys) - 1), kind(0, 8);
    std::ostringstream s;
    s << "at 0.3 click Canvas/Mission Box/mission box/close\n";
    for (double t = 0.5; t < seconds;) {
        const int k = kind(rng);
        if (k < 4) {
            s << "at " << t << " tap " << int(x(rng)) << " " << int(y(rng)) << "\n";
        } else if (k < 6) {
            const double end = t + hold(rng);
            s << "at " << t << " down " << int(x(rng)) << " " << int(y(rng)) << "\n";
            s << "at " << (t + end) / 2 << " drag " << int(x(rng)) << " " << int(y(rng)) << "\n";
            s << "at " << end << " up " << int(x(rng)) << " " << int(y(rng)) << "\n";
            t = end;
        } else {
            const char* name = keys[key(rng)];
            const double end = t + hold(rng);
            s << "at " << t << " keydown " << name << "\n" << "at " << end << " keyup " << name << "\n";
        }
        t += gap(rng);
    }
    return s.str();
}

bool finite_vector(const json& v) {
    if (!v.is_array()) return false;
    return std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number() && std::isfinite(n.get<double>()); });
}

TEST_P(LevelProof, SurvivesACarelessPlayer) {
    const std::string level = GetParam();
    const Played r = play(level, careless_script(level, 120), 120.5, {30, 60, 90, 120}, "careless");
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 4u) << r.output;
    for (const json& d : r.dumps)
        for (const json& o : d["objects"]) {
            ASSERT_TRUE(finite_vector(o["position"])) << o["path"] << " at t = " << d["time"] << " in " << d["scene"];
            ASSERT_TRUE(o["rotation"].is_number() && std::isfinite(o["rotation"].get<double>())) << o["path"];
        }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelProof, testing::ValuesIn(level_scenes()), hh::test::PrintedName{});

}  // namespace
