#pragma once
// Counting and cutting UTF-8 text by characters (code points), so text shown a letter at a
// time never splits a character.
#include <cstddef>
#include <string>
#include <string_view>

namespace hh::utf8 {

// Characters in `s`. A malformed byte counts as one character of its own.
size_t length(std::string_view s);
// The first `count` characters of `s` (all of it when it is shorter).
std::string_view prefix(std::string_view s, size_t count);

}  // namespace hh::utf8
