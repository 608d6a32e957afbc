/*
 * Turns the stored preference into an index that can subscript the per-language arrays.
 */
#include "localisation/language.h"

#include "engine/core/engine.h"
#include "engine/platform/prefs.h"

namespace hh {

const std::array<const char*, language_count> language_words = {
    "english", "portugese", "spanish", "german", "indonesian", "russian", "korean", "japanese"};

std::optional<int> chosen_language() {
    const int i = engine().prefs().get_int("language");
    // The pick helpers subscript without a check of their own: 7 passes, 8 and -1 give nothing.
    if (i < 0 || i >= language_count) return std::nullopt;
    return i;
}

}  // namespace hh
