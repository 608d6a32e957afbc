// Resource paths: which are accepted, where they are looked up, and that no path (or
// symlink) reaches outside an asset root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/resources.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace hh {
namespace {

namespace fs = std::filesystem;

using test::write_file;

struct PathCase {
    std::string path;
    bool safe;
};

TEST(PlatformResources, SafeRelativePaths) {
    const PathCase cases[] = {
        {"Sprites/Crane", true},
        {"a", true},
        {"Templates/Vehicles/Crane.v2", true},
        {"..hidden/x", true},          // dots inside a name are fine
        {"name with spaces", true},
        {"Polski/żuraw", true},        // non-ASCII names
        {"", false},
        {"..", false},
        {"../x", false},
        {"a/../b", false},
        {"a/..", false},
        {".", false},
        {"./a", false},
        {"a/./b", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a/", false},
        {"a\\b", false},
        {"..\\x", false},
        {"C:x", false},
        {"C:/x", false},
        {"a/b:c", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {"a\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::safe_relative_path(c.path), c.safe) << '"' << c.path << '"';
}

// Two roots (the first wins) and a file outside both.
class PlatformResourcesFind : public ::testing::Test {
protected:
    void SetUp() override {
        first = base / "first";
        second = base / "second";
        write_file(first / "Resources/Sprites/Crane.svg", "first svg");
        write_file(first / "Resources/Sprites/Hook.png", "first png");
        write_file(second / "Resources/Sprites/Crane.svg", "second svg");
        write_file(second / "Resources/Sprites/Only.png", "second png");
        write_file(second / "Resources/Sprites/Hook.svg", "second hook svg");
        write_file(first / "scenes/Title.json", "{}");
        write_file(first / "settings.json", "{}");
        write_file(base / "outside/secret.json", "secret");
        fs::create_directories(first / "Resources/Folder.json");
        // Links: one leaving the root, one staying inside it, one dangling.
        fs::create_symlink(base / "outside/secret.json", first / "Resources/Escape.json");
        fs::create_symlink(base / "outside", first / "Resources/Out");
        fs::create_symlink(first / "Resources/Sprites/Hook.png", first / "Resources/Alias.png");
        fs::create_symlink(first / "Resources/None.json", first / "Resources/Dangling.json");
    }
    Resources res() const { return Resources({first.string(), second.string()}); }

    test::TempDir folder{"resources"};
    fs::path base = folder.path(), first, second;
};

TEST_F(PlatformResourcesFind, ExtensionsTriedInOrderWithinEachRootBeforeTheNext) {
    const Resources r = res();
    // In the first root, .svg is tried before .png.
    EXPECT_EQ(r.find("Sprites/Crane", {".svg", ".png"}), (first / "Resources/Sprites/Crane.svg").string());
    // The first root's .png beats the second root's .svg: roots are the outer loop.
    EXPECT_EQ(r.find("Sprites/Hook", {".svg", ".png"}), (first / "Resources/Sprites/Hook.png").string());
    EXPECT_EQ(r.find("Sprites/Only", {".svg", ".png"}), (second / "Resources/Sprites/Only.png").string());
    EXPECT_EQ(r.find("Sprites/Hook.png"), (first / "Resources/Sprites/Hook.png").string());
    EXPECT_EQ(r.find("Sprites/Missing", {".svg", ".png"}), std::nullopt);
    EXPECT_EQ(r.find("Sprites/Crane"), std::nullopt);  // "" only: the name as written
}

TEST_F(PlatformResourcesFind, NothingOutsideTheRootsIsFound) {
    const Resources r = res();
    struct Case {
        const char* path;
        std::initializer_list<std::string_view> ext;
    };
    const Case refused[] = {
        {"../outside/secret", {".json"}},
        {"Sprites/../../../outside/secret.json", {""}},
        {"Escape", {".json"}},        // symlink to a file outside
        {"Out/secret.json", {""}},    // symlinked folder outside
        {"Dangling", {".json"}},
        {"Folder", {".json"}},        // a directory is not a resource
        {"Sprites/Crane", {"/../../../outside/secret.json"}},  // an unsafe extension
        {"Sprites", {""}},
    };
    for (const auto& c : refused) EXPECT_EQ(r.find(c.path, c.ext), std::nullopt) << c.path;
    // A link that stays inside the root is an ordinary resource.
    EXPECT_EQ(r.find("Alias", {".png"}), (first / "Resources/Alias.png").string());
}

TEST_F(PlatformResourcesFind, AssetsUnderTheRootItself) {
    const Resources r = res();
    EXPECT_EQ(r.find_asset("scenes/Title.json"), (first / "scenes/Title.json").string());
    EXPECT_EQ(r.find_asset("settings.json"), (first / "settings.json").string());
    EXPECT_EQ(r.find_asset("Resources/Sprites/Only.png"), (second / "Resources/Sprites/Only.png").string());
    for (const char* bad : {"../outside/secret.json", "/etc/hostname", "scenes", "Resources/Escape.json",
                            "scenes\\Title.json", "scenes/Missing.json"})
        EXPECT_EQ(r.find_asset(bad), std::nullopt) << bad;
}

TEST_F(PlatformResourcesFind, MissingRootsAreSkipped) {
    const Resources r({(base / "no_such_root").string(), first.string()});
    EXPECT_EQ(r.find_asset("settings.json"), (first / "settings.json").string());
}

TEST_F(PlatformResourcesFind, ReadFile) {
    EXPECT_EQ(Resources::read_file((first / "Resources/Sprites/Hook.png").string()), "first png");
    const std::string binary("a\0\xff\n", 4);
    write_file(base / "bin", binary);
    EXPECT_EQ(Resources::read_file((base / "bin").string()), binary);
    EXPECT_EQ(Resources::read_file((base / "missing").string()), std::nullopt);
    EXPECT_EQ(Resources::read_file((first / "Resources/Folder.json").string()), std::nullopt);
}

}  // namespace
}  // namespace hh
