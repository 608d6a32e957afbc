#pragma once
// The player's language: the index stored under "language" (0 English, 1 Portuguese,
// 2 Spanish, 3 German, 4 Indonesian, 5 Russian, 6 Korean, 7 Japanese). A localised element
// holds one variant per language in that order and picks by the index; any other stored
// value picks nothing, so the element keeps what it has.
#include <array>
#include <optional>
#include <string>

namespace hh {

inline constexpr int language_count = 8;
// The words that start per-language names, in index order ("english" ... "japanese").
extern const std::array<const char*, language_count> language_words;

// The stored index when it is 0 to 7; nothing for any other value.
std::optional<int> chosen_language();

// The variant of the chosen language, or nothing.
template <class T>
std::optional<T> pick_language(const std::array<T, language_count>& variants) {
    if (auto i = chosen_language()) return variants[static_cast<size_t>(*i)];
    return std::nullopt;
}

// Sets `target` to the variant of the chosen language, and leaves it for any other index.
template <class T>
void apply_language(T& target, const std::array<const T*, language_count>& variants) {
    if (auto i = chosen_language()) target = *variants[static_cast<size_t>(*i)];
}

}  // namespace hh
