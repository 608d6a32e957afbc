// A window resized in the middle of a level: the control panel, the joystick's home, ring and
// range and the menus are laid out for the new size in the next frame, and
// the recorded solution still wins. Played through the real binary with the automation's
// `resize W H`.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/dump_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Played {
    std::string dir;
    int status = -1;
};

// City_Level_1's own solution with `extra` lines added (resizes and dumps).
Played play_with(const hh::test::TempDir& folder, const std::string& extra, double seconds) {
    Played r{folder.path()};
    const fs::path solution = fs::path(HH_ASSETS_DIR) / "solutions" / "City_Level_1.txt";
    const std::string script = r.dir + "/script.txt";
    std::ofstream(script) << hh::test::read_text_file(solution.string()) << "\n" << extra;
    std::ostringstream cmd;
    cmd << HH_BINARY << " --headless --scene City_Level_1 --size 1280x720 --seconds " << seconds << " --input '"
        << script << "' --prefs " << r.dir << "/prefs --dump " << r.dir << "/end.json >" << r.dir
        << "/out.txt 2>&1";
    r.status = std::system(cmd.str().c_str());
    return r;
}

json read_dump(const std::string& file) { return json::parse(hh::test::read_text_file(file)); }

float x_of(const json& dump, const std::string& path) {
    return (*hh::test::dumped_object(dump, path))["position"][0].get<float>();
}
float y_of(const json& dump, const std::string& path) {
    return (*hh::test::dumped_object(dump, path))["position"][1].get<float>();
}

TEST(LevelResize, PanelJoystickAndMenusFollowAResizeInTheNextFrameAndTheSolutionStillWins) {
    const hh::test::TempDir folder("resize");
    const std::string d = folder.path();
    // The knob rests at 2 s and is held right by the key from 7.0 s to 8.33 s.
    const std::string extra = "at 2.0 resize 1600 900\n"
                              "at 2.02 dump " + d + "/wide.json\n"
                              "at 2.2 resize 800 600\n"
                              "at 2.22 dump " + d + "/small.json\n"
                              "at 2.4 resize 1280 720\n"
                              "at 7.5 resize 1600 900\n"
                              "at 7.56 dump " + d + "/held.json\n"
                              "at 7.6 resize 1280 720\n";
    const Played run = play_with(folder, extra, 40);
    ASSERT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << hh::test::read_text_file(d + "/out.txt");

    const struct {
        const char* file;
        int w, h;
    } sizes[] = {{"wide.json", 1600, 900}, {"small.json", 800, 600}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.file);
        const json dump = read_dump(d + "/" + s.file);
        ASSERT_EQ(dump["screen"], json::array({s.w, s.h}));
        const float u = static_cast<float>(s.w / 20), v = static_cast<float>(s.h / 20);
        const json& stick = (*hh::test::dumped_object(dump, "Canvas/Control button/head"))["components"]["Joystick"];
        EXPECT_FLOAT_EQ(stick["screenwidth"].get<float>(), u);
        EXPECT_EQ(stick["MovementRange"].get<int>(), static_cast<int>(2 * v));
        EXPECT_NEAR(stick["m_StartPos"][0].get<float>(), 17.7f * u, 1e-3);
        EXPECT_NEAR(stick["m_StartPos"][1].get<float>(), 4 * v, 1e-3);
        // The knob rests at its home, at the centre of its ring; the panel uses the new units.
        EXPECT_NEAR(x_of(dump, "Canvas/Control button/head"), 17.7f * u, 1e-3);
        EXPECT_NEAR(y_of(dump, "Canvas/Control button/head"), 4 * v, 1e-3);
        EXPECT_NEAR(x_of(dump, "Canvas/Control button/joystick"), 17.7f * u, 1e-3);
        EXPECT_NEAR(y_of(dump, "Canvas/Control button/joystick"), 4 * v, 1e-3);
        EXPECT_NEAR(x_of(dump, "Canvas/Control button/jointhook"), 17.7f * u, 1e-3);
        EXPECT_NEAR(y_of(dump, "Canvas/Control button/jointhook"), 10 * v, 1e-3);
        EXPECT_NEAR(x_of(dump, "Canvas/Control button/Left"), u, 1e-3);
        EXPECT_NEAR(y_of(dump, "Canvas/Pause Menu/background"), static_cast<float>(s.h / 2), 1e-3);
        EXPECT_NEAR(y_of(dump, "Canvas/Control button/Switch"), s.h - 0.5f * v, 1e-3);
    }

    // A knob held at the edge of its ring by a key is pushed to the edge of the new, larger
    // ring, the way the key pushes it.
    const json held = read_dump(d + "/held.json");
    const json& stick = (*hh::test::dumped_object(held, "Canvas/Control button/head"))["components"]["Joystick"];
    const float range = static_cast<float>(stick["MovementRange"].get<int>());
    EXPECT_EQ(range, 90);
    const float dx = x_of(held, "Canvas/Control button/head") - stick["m_StartPos"][0].get<float>();
    const float dy = y_of(held, "Canvas/Control button/head") - stick["m_StartPos"][1].get<float>();
    EXPECT_NEAR(std::hypot(dx, dy), range, 1.0f);
    EXPECT_GT(dx, 0.8f * range) << "still pushed right";

    const json end = read_dump(d + "/end.json");
    EXPECT_TRUE((*hh::test::dumped_object(end, "Canvas/Mission Successful Menu"))["active_self"].get<bool>());
}

}  // namespace
