/*
 * Keeps the window's size and fullscreen flag between runs in a small JSON file in the preference
 * folder. Loading checks the whole file before using any of it, so a damaged one gives the
 * defaults rather than a mix.
 */
#include "app/window_state.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/durable_file.h"

namespace hh::app {

namespace {

constexpr const char* kFileName = "/window.json";
// A window smaller than this cannot show the controls; one larger than any screen is a
// damaged file.
constexpr int kSmallest = 320, kLargest = 8192;
// Larger than any state this program writes.
constexpr std::streamoff kMaxBytes = 4096;

bool size_in_range(const nlohmann::json& v) {
    // The type is tested first because get throws on a value that is not a number. Reading as long
    // long rejects 4294968296, which would wrap to 1000 as an int.
    return v.is_number_integer() && v.get<long long>() >= kSmallest && v.get<long long>() <= kLargest;
}

}  // namespace

WindowState load_window_state(const std::string& dir) {
    WindowState state;
    if (dir.empty()) return state;
    const std::string file = dir + kFileName;
    std::ifstream in(file, std::ios::binary);
    // A missing file is normal on a first run, so no message is printed.
    if (!in) return state;
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > static_cast<size_t>(kMaxBytes)) {
        std::fprintf(stderr, "%s: too large for a window state; the defaults are used\n", file.c_str());
        return state;
    }
    // Without exceptions, bad JSON gives a discarded value, which fails the object test below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_object() || !j.contains("fullscreen") || !j["fullscreen"].is_boolean() || !j.contains("width") ||
        !size_in_range(j["width"]) || !j.contains("height") || !size_in_range(j["height"])) {
        std::fprintf(stderr, "%s: expected {\"fullscreen\": bool, \"width\": %d..%d, \"height\": %d..%d}; the defaults are used\n",
                     file.c_str(), kSmallest, kLargest, kSmallest, kLargest);
        return state;
    }
    state.fullscreen = j["fullscreen"].get<bool>();
    state.width = j["width"].get<int>();
    state.height = j["height"].get<int>();
    return state;
}

bool save_window_state(const std::string& dir, const WindowState& state) {
    // With no folder there is nothing to save; this counts as success because run_window turns
    // false into a failed exit code.
    if (dir.empty()) return true;
    const nlohmann::json j = {{"fullscreen", state.fullscreen}, {"width", state.width}, {"height", state.height}};
    return replace_file(dir, dir + kFileName, j.dump(2) + "\n");
}

}  // namespace hh::app
