#pragma once
// How the game's levels are counted: each region is a course of levels numbered 1 to 15,
// whose buttons, progress keys and unlocks all follow this one number.
#include <array>
#include <string>
#include <string_view>

namespace hh {

inline constexpr int kLevelsPerRegion = 15;

// The words that begin level scene names, in the order the regions open ("City_Level_3").
inline constexpr std::array<const char*, 5> kRegionWords = {"City", "Nuclear", "Docks", "Jungle", "Desert"};

inline std::string level_scene_name(std::string_view region_word, int level) {
    return std::string(region_word) + "_Level_" + std::to_string(level);
}

// A level's best result in the preference store: its stars (0 none yet, 1 to 3) and its
// best time in tenths of a second (0 none yet).
inline std::string stars_key(std::string_view level) { return "stars_" + std::string(level); }
inline std::string best_key(std::string_view level) { return "best_" + std::string(level); }

}  // namespace hh
