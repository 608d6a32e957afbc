#include "engine/core/utf8.h"

namespace hh::utf8 {

namespace {
// Bytes of the character that starts at s[i]; a malformed lead or a cut-off sequence is one.
size_t char_bytes(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}
}  // namespace

size_t length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += char_bytes(s, i)) ++count;
    return count;
}

std::string_view prefix(std::string_view s, size_t count) {
    size_t i = 0;
    for (size_t taken = 0; i < s.size() && taken < count; ++taken) i += char_bytes(s, i);
    return s.substr(0, i);
}

}  // namespace hh::utf8
