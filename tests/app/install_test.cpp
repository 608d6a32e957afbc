// `cmake --install` lays out a game that runs from wherever its tree is moved to, on the
// assets installed with it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/files.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

int shell(const std::string& cmd) {
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Install, TheInstalledGameRunsMovedOnItsOwnAssets) {
    const hh::test::TempDir dir("install");
    const std::string log = dir.path() + "/log.txt";
    ASSERT_EQ(shell("\"" HH_CMAKE_COMMAND "\" --install \"" HH_BUILD_DIR "\" --prefix " + dir.path() + "/prefix >" + log + " 2>&1"), 0)
        << hh::test::read_text_file(log);
    // Moved as a whole after installing, as a packager or a user may.
    fs::rename(dir.path() + "/prefix", dir.path() + "/moved");
    const fs::path root = dir.path() + "/moved";
    EXPECT_TRUE(fs::is_regular_file(root / "share/applications/hookhaul.desktop"));
    EXPECT_TRUE(fs::is_regular_file(root / "share/icons/hicolor/scalable/apps/hookhaul.svg"));
    EXPECT_NE(hh::test::read_text_file((root / "share/applications/hookhaul.desktop").string()).find("Exec=hookhaul"),
              std::string::npos);

    auto run = [&](const std::string& scene) {
        return shell((root / "bin/hookhaul").string() + " --headless --frames 30 --prefs " + dir.path() + "/prefs --scene " +
                     scene + " --screenshot " + dir.path() + "/shot.png >" + log + " 2>&1");
    };
    ASSERT_EQ(run("Title"), 0) << hh::test::read_text_file(log);
    EXPECT_GT(fs::file_size(dir.path() + "/shot.png"), 10000u) << "the title is drawn, fonts and art found";
    // The installed game reads the installed tree, not the build tree it came from.
    fs::remove(root / "share/hookhaul/assets/scenes/Sandbox.json");
    EXPECT_NE(run("Sandbox"), 0);
    EXPECT_NE(hh::test::read_text_file(log).find("Sandbox"), std::string::npos);
}

}  // namespace
