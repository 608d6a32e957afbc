#pragma once
// The per-user folders of the game, by the XDG rules on desktops (the app's folder on Android).
#include <string>

namespace hh {

// Where the preference store lives: $XDG_DATA_HOME/hookhaul or ~/.local/share/hookhaul.
// Empty when no home can be found.
std::string user_data_dir();
// Where files that can be made again are kept: $XDG_CACHE_HOME/hookhaul or ~/.cache/hookhaul.
// Empty when no home can be found.
std::string user_cache_dir();

}  // namespace hh
