// Every game script is found by its file name and listed in the one registry table: a
// script in the wrong file, or missing from the table, builds and runs until a scene names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(HH_ASSETS_DIR).parent_path() / "src";

std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// "LoadStartMenu" -> "load_start_menu", "GUI_script" -> "gui_script".
std::string snake_case(const std::string& type) {
    std::string out;
    for (size_t i = 0; i < type.size(); ++i) {
        const char c = type[i];
        const bool upper = c >= 'A' && c <= 'Z';
        if (upper && i > 0 && ((type[i - 1] >= 'a' && type[i - 1] <= 'z') || (type[i - 1] >= '0' && type[i - 1] <= '9')))
            out += '_';
        out += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// A script's file is its own name, or the name of its small family that the script's name
// starts or ends with ("joint_sound" for joint_sound1, "transparency_script" for
// special_transparency_script).
bool named_after(const std::string& file, const std::string& type) {
    const std::string name = snake_case(type);
    if (name == file) return true;
    if (name.size() <= file.size()) return false;
    const char after = name[file.size()];
    const bool prefix = name.compare(0, file.size(), file) == 0 && (after == '_' || (after >= '0' && after <= '9'));
    const size_t at = name.size() - file.size();
    const bool suffix = name.compare(at, file.size(), file) == 0 && name[at - 1] == '_';
    return prefix || suffix;
}

// Script types declared in headers of the game's folders, with the header that declares each.
std::map<std::string, fs::path> game_scripts() {
    const std::regex component(R"(HH_COMPONENT\((\w+)\))");
    std::map<std::string, fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(kSrc)) {
        const fs::path rel = fs::relative(e.path(), kSrc);
        if (e.path().extension() != ".h" || rel.begin()->string() == "engine") continue;
        const std::string text = read(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), component), end; m != end; ++m)
            out[(*m)[1]] = rel;
    }
    return out;
}

TEST(ScriptFiles, NamingAFileAfterItsScript) {
    struct Case {
        std::string file, type;
        bool named;
    };
    for (const Case& c : std::vector<Case>{{"load_start_menu", "LoadStartMenu", true},
                                           {"gui_script", "GUI_script", true},
                                           {"ui_anim", "UI_Anim", true},
                                           {"joint_sound", "joint_sound3", true},
                                           {"transparency_script", "special_transparency_script", true},
                                           {"level_selector", "Level_Selector_Ad", true},
                                           {"fire", "watercannon_script", false},
                                           {"sound", "joint_sound1", false}})
        EXPECT_EQ(named_after(c.file, c.type), c.named) << c.file << " for " << c.type;
}

TEST(ScriptFiles, EveryScriptLivesInAFileNamedAfterIt) {
    const auto scripts = game_scripts();
    ASSERT_GT(scripts.size(), 50u);
    for (const auto& [type, header] : scripts) {
        EXPECT_TRUE(named_after(header.stem().string(), type)) << type << " is declared in src/" << header.string();
        fs::path source = kSrc / header;
        source.replace_extension(".cpp");
        EXPECT_NE(read(source).find("HH_DEFINE_COMPONENT(" + type + ")"), std::string::npos)
            << type << "'s field table belongs in src/" << fs::relative(source, kSrc).string();
    }
}

TEST(ScriptFiles, TheRegistryTableListsEveryScriptWithItsHeader) {
    const std::string table = read(kSrc / "game" / "game_scripts.cpp");
    for (const auto& [type, header] : game_scripts()) {
        const std::regex added(R"(r\.add<(\w+::)*)" + type + R"(>\(\);)");
        EXPECT_TRUE(std::regex_search(table, added)) << type << " is not registered";
        EXPECT_NE(table.find("#include \"" + header.generic_string() + "\""), std::string::npos)
            << "the table does not include src/" << header.string();
    }
}

}  // namespace
