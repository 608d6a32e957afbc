#pragma once
// The hookhaul program: a real window, or a headless run driven by an input script.
#include <optional>
#include <string>

namespace hh::app {

struct Options {
    bool headless = false;
    std::string scene = "Boot";  // the boot scene opens the game
    std::string scene_file;      // a scene from a file outside the asset folders, instead
    int width = 1280, height = 720;
    bool size_given = false;     // --size: else a window takes the size it had last time
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::string input, dump, screenshot, prefs, record;
    std::string ads_mode;   // overrides the settings' simulated ad behaviour
    bool offline = false;   // the device reports no network
};

// Parses the command line; exits the process on --help or a usage error.
Options parse_options(int argc, char** argv);

int run_headless(const Options& o);
int run_window(const Options& o);
int main(int argc, char** argv);

}  // namespace hh::app
