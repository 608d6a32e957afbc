// The folders of src/ form layers, and so do the engine's modules (README.md, "Layout"): an
// include that reaches up a rung builds and runs, so only a check on the sources themselves
// catches it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Bottom rung first; folders on one rung do not include each other.
const std::map<std::string, int> kRung = {
    {"engine", 0},
    {"controller", 1}, {"demo", 1},
    {"localisation", 2}, {"audio", 2}, {"props", 2}, {"presentation", 2},
    {"missions", 3}, {"level", 3},
    {"levels", 4},
    {"frontend", 5},
    {"game", 6},
    {"app", 7},
};

// The engine's modules, bottom rung first; a module and its internal/ folder are one. The
// wiring builds the engine's services and so sits on top of every module.
const std::map<std::string, int> kEngineRung = {
    {"core", 0},
    {"platform", 1}, {"physics", 1}, {"audio", 1},
    {"render", 2},
    {"ui", 3},
    {"wiring", 4},
};

// The engine's wiring, which may reach into every module's insides.
bool is_wiring(const std::string& file) {
    return file.rfind("engine/wiring/", 0) == 0;
}

struct Include {
    std::string file, header;  // both relative to src/
};

std::vector<Include> includes_under_src() {
    const fs::path src = fs::path(HH_ASSETS_DIR).parent_path() / "src";
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || (e.path().extension() != ".h" && e.path().extension() != ".cpp")) continue;
        std::ifstream in(e.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, include)) out.push_back({fs::relative(e.path(), src).generic_string(), m[1]});
    }
    return out;
}

std::string first_folder(const std::string& path) { return path.substr(0, path.find('/')); }

// "engine/render/internal/render_impl.h" -> "render"; "" outside the engine. A file right
// under engine/ keeps its own name, which is on no rung.
std::string engine_module(const std::string& path) {
    if (path.rfind("engine/", 0) != 0) return "";
    const std::string rest = path.substr(std::string("engine/").size());
    return rest.substr(0, rest.find('/'));
}

// "engine/render/internal/render_impl.h" -> "engine/render"; "" for a public header.
std::string private_module(const std::string& header) {
    const size_t at = header.find("/internal/");
    return header.rfind("engine/", 0) == 0 && at != std::string::npos ? header.substr(0, at) : "";
}

TEST(SourceLayers, NoFolderIncludesOneOnItsOwnRungOrAbove) {
    const std::vector<Include> all = includes_under_src();
    ASSERT_GT(all.size(), 100u);
    for (const Include& i : all) {
        const std::string from = first_folder(i.file), to = first_folder(i.header);
        if (from == to || i.header.find('/') == std::string::npos) continue;
        ASSERT_TRUE(kRung.count(from)) << "src/" << from << "/ is on no rung; add it to README.md and here";
        ASSERT_TRUE(kRung.count(to)) << i.file << " includes " << i.header << " from a folder on no rung";
        EXPECT_LT(kRung.at(to), kRung.at(from)) << i.file << " includes " << i.header;
    }
}

TEST(SourceLayers, NoEngineModuleIncludesOneOnItsOwnRungOrAbove) {
    int across_modules = 0;
    for (const Include& i : includes_under_src()) {
        const std::string from = engine_module(i.file), to = engine_module(i.header);
        if (from.empty() || to.empty() || from == to) continue;
        ++across_modules;
        ASSERT_TRUE(kEngineRung.count(from)) << "src/engine/" << from << " is on no rung; add it to README.md and here";
        ASSERT_TRUE(kEngineRung.count(to)) << i.file << " includes " << i.header << " from a module on no rung";
        EXPECT_LT(kEngineRung.at(to), kEngineRung.at(from)) << i.file << " includes " << i.header;
    }
    EXPECT_GT(across_modules, 0) << "the engine's modules have moved: update this check";
}

TEST(SourceLayers, AnEngineModulesInsidesAreIncludedByItselfAndTheWiringOnly) {
    int private_includes = 0;
    for (const Include& i : includes_under_src()) {
        const std::string module = private_module(i.header);
        if (module.empty()) continue;
        ++private_includes;
        EXPECT_TRUE(i.file.rfind(module + "/", 0) == 0 || is_wiring(i.file)) << i.file << " includes " << i.header;
    }
    EXPECT_GT(private_includes, 0) << "the private headers have moved: update this check";
}

}  // namespace
