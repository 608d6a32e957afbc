// The city's scenery preview, played through the real binary with its tour script: it runs
// with no content error, the car's drive takes the camera to both ends of its range, and
// every moving piece of the city (cloud rows, parallax layers, balloon, plane, traffic light,
// road-works lamps) is seen to move in the dumps taken along the way.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/dump_file.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One finished run of the binary: its parsed dumps, its captured output and the raw status from
// std::system, which stays -1 until the command has been run. The lookups build on each other: x()
// and lit() go through object(), which goes through at().
struct Tour {
    // Looking up by a double works because the keys come from kTimes, whose values are exact in
    // binary, and the tests ask with the same literals.
    std::map<double, json> dumps;  // by run time
    std::string output;
    int status = -1;

    // Throws std::out_of_range for a time with no dump, so each test first asserts that all the
    // dumps are there.
    const json& at(double t) const { return dumps.at(t); }
    const json& object(double t, const std::string& path) const {
        const json* o = hh::test::dumped_object(at(t), path);
        if (!o) {
            ADD_FAILURE() << "no " << path << " at " << t << " s";
            // The failure above doesn't stop the test, so callers still need something to read:
            // x() then gives 0 and lit() gives false.
            static const json none = {{"position", {0, 0, 0}}, {"active_self", false}, {"components", json::object()}};
            return none;
        }
        return *o;
    }
    float x(double t, const std::string& path) const { return object(t, path)["position"][0].get<float>(); }
    bool lit(double t, const std::string& path) const { return object(t, path)["active_self"].get<bool>(); }
    // The x of every object at `path` (a row's clouds share one), in dump order.
    std::vector<float> xs(double t, const std::string& path) const {
        std::vector<float> out;
        for (const auto& o : at(t)["objects"])
            if (o["path"] == path) out.push_back(o["position"][0].get<float>());
        return out;
    }
};

// The checks work on pairs and triples of these times: 3 and 6 for balloon and plane, 3.25 and
// 3.75 for the lamps, 3, 9 and 11 for the traffic lights, 11 and 32 for the camera and its layers,
// 3 and 32 for the clouds.
const std::vector<double> kTimes = {3, 3.25, 3.75, 6, 9, 11, 32};

Tour play_tour() {
    const hh::test::TempDir folder("scenery_city");
    const std::string& dir = folder.path();
    // The dump commands are appended with no separator, so the script has to end in a newline.
    std::string script = hh::test::read_text_file((fs::path(HH_ASSETS_DIR) / "solutions" / "Scenery_City.txt").string());
    std::ostringstream dumps;
    for (double t : kTimes) dumps << "at " << t << " dump " << dir << "/" << t << ".json\n";
    hh::test::write_file(dir + "/tour.txt", script + dumps.str());
    std::ostringstream cmd;
    // The run goes half a second past the last dump at 32. The balloon check depends on the 1280
    // width: 180 * 1280 / 1200 = 192 units.
    cmd << HH_BINARY << " --headless --scene Scenery_City --size 1280x720 --seconds 32.5 --input " << dir
        << "/tour.txt --prefs " << dir << "/prefs >" << dir << "/out.txt 2>&1";
    Tour tour;
    tour.status = std::system(cmd.str().c_str());
    tour.output = hh::test::read_text_file(dir + "/out.txt");
    for (double t : kTimes) {
        std::ostringstream name;
        name << dir << "/" << t << ".json";
        const std::string text = hh::test::read_text_file(name.str());
        // A dump that was never written leaves its time out of the map, which the size checks in
        // the tests then report.
        if (!text.empty()) tour.dumps[t] = json::parse(text);
    }
    return tour;
}

class SceneryCity : public testing::Test {
protected:
    // The tour is played once and shared by the whole suite; the tests only read it.
    static void SetUpTestSuite() { tour_ = new Tour(play_tour()); }
    static void TearDownTestSuite() {
        delete tour_;
        tour_ = nullptr;
    }
    const Tour& tour() const { return *tour_; }
    static Tour* tour_;
};
Tour* SceneryCity::tour_ = nullptr;

TEST_F(SceneryCity, RunsWithoutContentErrorsAndTheCameraReachesBothEnds) {
    // The exit code means something only if the process ended normally, hence WIFEXITED first.
    ASSERT_TRUE(WIFEXITED(tour().status) && WEXITSTATUS(tour().status) == 0) << tour().output;
    EXPECT_EQ(tour().output.find(".json: object"), std::string::npos) << tour().output;
    ASSERT_EQ(tour().dumps.size(), kTimes.size()) << tour().output;
    EXPECT_NEAR(tour().x(11, "Main Camera"), -9, 1e-3) << "the left end of its range";
    EXPECT_NEAR(tour().x(32, "Main Camera"), 50, 1e-3) << "the right end";
}

TEST_F(SceneryCity, ParallaxLayersFollowTheirShareOfTheCamera) {
    ASSERT_EQ(tour().dumps.size(), kTimes.size());
    // Between the ends checked above this is 50 - (-9) = 59, so the layers below should move 59,
    // 29.5 and 14.75.
    const float camera = tour().x(32, "Main Camera") - tour().x(11, "Main Camera");
    struct Layer {
        const char* path;
        float share;
    };
    for (const Layer l : {Layer{"City Backdrop/clouds", 1.0f}, Layer{"City Backdrop/skyline", 0.5f},
                          Layer{"City Backdrop/buildings", 0.25f}}) {
        EXPECT_NEAR(tour().x(32, l.path) - tour().x(11, l.path), l.share * camera, 1e-2) << l.path;
    }
    EXPECT_NEAR(tour().x(32, "City Backdrop/clouds"), tour().x(32, "Main Camera"), 1e-3) << "the clouds keep to the view";
    EXPECT_NEAR(tour().x(32, "City Backdrop/sky") - tour().x(11, "City Backdrop/sky"), 0, 1e-6) << "the sky stays";
}

TEST_F(SceneryCity, CloudsDriftAndWrapRoundTheirRow) {
    ASSERT_EQ(tour().dumps.size(), kTimes.size());
    // Positions within the cloud layer, which keeps to the view.
    const float layer_3 = tour().x(3, "City Backdrop/clouds"), layer_32 = tour().x(32, "City Backdrop/clouds");
    const std::string clouds = "City Backdrop/clouds/Cloud/cloud(Clone)";
    // Clouds are paired by index, which relies on both dumps listing them in the same order.
    const std::vector<float> before = tour().xs(3, clouds), after = tour().xs(32, clouds);
    ASSERT_EQ(before.size(), 8u) << "count 7 makes eight clouds";
    ASSERT_EQ(before.size(), after.size());
    int drifted = 0, wrapped = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // Taking the layer's own x away leaves out the camera's travel. Over the 29 s a cloud that
        // never wrapped moves -14.5; one that went round ends up to the right of where it began.
        const float moved = (after[i] - layer_32) - (before[i] - layer_3);
        if (std::abs(moved + 0.5f * 29) < 0.1f) ++drifted;
        else if (moved > 0) ++wrapped;
    }
    EXPECT_GT(wrapped, 0) << "some reached the cloudbuster and went round";
    // A cloud that stood still or drifted at another speed counts as neither, and the sum falls
    // short.
    EXPECT_EQ(drifted + wrapped, static_cast<int>(before.size()));

    // The far row is art with no bodies: a strip that drifts a quarter unit a second and comes
    // round by one cloud's spacing, so it always spans the view.
    const std::string far = "City Backdrop/clouds/far clouds";
    const float far_3 = tour().x(3, far) - layer_3, far_32 = tour().x(32, far) - layer_32;
    // 0.25 * 29 = 7.25, one spacing and 0.15 more. A strip that never moved would give 0, outside
    // the 0.05 tolerance.
    const float spacing = 7.1f, drift = std::fmod(0.25f * 29, spacing);
    // fmod keeps the sign of its first argument, so a spacing is added first: a difference of
    // -6.95 after wrapping becomes 0.15, as does an unwrapped 7.25.
    EXPECT_NEAR(std::fmod(far_3 - far_32 + spacing, spacing), drift, 0.05f);
}

TEST_F(SceneryCity, BalloonPlaneTrafficLightAndLampsMove) {
    ASSERT_EQ(tour().dumps.size(), kTimes.size());
    // 180 frames: the balloon W / 1200 a frame, the plane 0.4 right and down.
    EXPECT_NEAR(tour().x(6, "Sky Canvas/balloon") - tour().x(3, "Sky Canvas/balloon"), 180 * 1280 / 1200.0f, 0.5f);
    // The plane is measured by its anchored position, where down is negative: 180 * 0.4 = 72 on
    // each axis.
    const json& plane_3 = tour().object(3, "Sky Canvas/plane")["components"]["RectTransform"]["anchored_position"];
    const json& plane_6 = tour().object(6, "Sky Canvas/plane")["components"]["RectTransform"]["anchored_position"];
    EXPECT_NEAR(plane_6[0].get<float>() - plane_3[0].get<float>(), 72, 0.1f);
    EXPECT_NEAR(plane_6[1].get<float>() - plane_3[1].get<float>(), -72, 0.1f);

    struct Lamps {
        double at;
        bool red, yellow, green;
    };
    // Both lights are held to the same times, and all three lamps are checked at each, so a lamp
    // that stays on into the next phase fails too.
    for (const char* light : {"traffic light", "City Backdrop/traffic light"})
        for (const Lamps l : {Lamps{3, true, false, false}, Lamps{9, false, true, false}, Lamps{11, false, false, true}}) {
            const std::string p(light);
            EXPECT_EQ(tour().lit(l.at, p + "/red"), l.red) << p << " at " << l.at;
            EXPECT_EQ(tour().lit(l.at, p + "/yellow"), l.yellow) << p << " at " << l.at;
            EXPECT_EQ(tour().lit(l.at, p + "/green"), l.green) << p << " at " << l.at;
        }
    // Both samples lie a quarter second from the half-second marks, so a frame more or less
    // doesn't change the result.
    for (const char* lamp : {"road works lamp 1/orange_light", "road works lamp 2/orange_light"}) {
        EXPECT_TRUE(tour().lit(3.25, lamp)) << lamp << " in the lit half of the second";
        EXPECT_FALSE(tour().lit(3.75, lamp)) << lamp;
    }
}

}  // namespace
