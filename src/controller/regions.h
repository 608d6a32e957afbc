#pragma once
// How the game's levels are counted: each region is a course of levels numbered 1 to 15,
// whose buttons, progress keys and unlocks all follow this one number.
namespace hh {

inline constexpr int kLevelsPerRegion = 15;

}  // namespace hh
