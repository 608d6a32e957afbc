#pragma once
// The catalogue of our sounds: each one a function that synthesises it.
#include <string>
#include <vector>

#include "dsp.h"

namespace soundgen {

inline constexpr int kRate = 44100;

struct Sound {
    Buffer left, right;  // right is empty for mono
    bool stereo() const { return !right.empty(); }
};

struct SoundEntry {
    const char* name;
    const char* what;
    Sound (*make)();
};

// Every sound the game uses, by file name (Sounds/<name>.wav).
const std::vector<SoundEntry>& catalogue();

// In music.cpp.
Sound make_music();

inline size_t samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

}  // namespace soundgen
