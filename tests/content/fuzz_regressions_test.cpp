// Inputs the scene loader's fuzz target (and probes by hand) once broke the game with, kept in
// fuzz/regressions/: each now starts as a scene and is drawn, or is refused as content, and
// nothing it builds has a world pose that is not finite.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

bool finite_numbers(const nlohmann::json& j) {
    if (j.is_number()) return std::isfinite(j.get<double>());
    if (j.is_array())
        for (const auto& e : j)
            if (!finite_numbers(e)) return false;
    return !j.is_null();
}

TEST(FuzzRegressions, EveryKeptInputStartsOrIsRefusedAsContent) {
    const fs::path dir = fs::path(HH_TEST_FIXTURES).parent_path().parent_path() / "fuzz" / "regressions";
    const hh::test::TempDir folder("fuzz_regressions");
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        ++cases;
        const std::string name = entry.path().filename().string(), dump = folder.path() + "/dump.json";
        fs::remove(dump);
        const std::string cmd = std::string(HH_BINARY) + " --headless --frames 3 --size 320x180 --scene-file '" + entry.path().string() +
                                "' --prefs " + folder.path() + "/prefs --dump " + dump + " --screenshot " + folder.path() +
                                "/shot.png >/dev/null 2>" + folder.path() +
                                "/err.txt";
        const int status = std::system(cmd.c_str());
        const std::string err = hh::test::read_text_file(folder.path() + "/err.txt");
        ASSERT_TRUE(WIFEXITED(status)) << name << ": " << err;
        if (WEXITSTATUS(status) == 1) {
            EXPECT_NE(err.find(entry.path().string() + ":"), std::string::npos) << name << ": the error names the file\n" << err;
            continue;
        }
        ASSERT_EQ(WEXITSTATUS(status), 0) << name << ": " << err;
        for (const auto& o : nlohmann::json::parse(hh::test::read_text_file(dump))["objects"])
            for (const char* key : {"position", "rotation", "scale"})
                EXPECT_TRUE(finite_numbers(o[key])) << name << ": " << o["path"] << " " << key << " " << o[key];
    }
    EXPECT_GT(cases, 0) << "no inputs in " << dir;
}

}  // namespace
