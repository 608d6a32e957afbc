#include <gtest/gtest.h>

#include "engine/core/utf8.h"

namespace {

TEST(Utf8, CountsAndCutsWholeCharacters) {
    struct Case {
        const char* text;
        size_t length;
        size_t cut;
        const char* prefix;
    };
    const Case cases[] = {
        {"", 0, 3, ""},
        {"crane", 5, 3, "cra"},
        {"grúa", 4, 3, "grú"},
        {"кран", 4, 1, "к"},
        {"크레인", 3, 2, "크레"},
        {"クレーン🚧", 5, 5, "クレーン🚧"},
        {"🚧x", 2, 1, "🚧"},
        {"a\xff" "b", 3, 2, "a\xff"},        // a stray byte is a character of its own
        {"a\xe3\x82", 3, 2, "a\xe3"},       // so is a cut-off sequence, byte by byte
        {"ok", 2, 99, "ok"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hh::utf8::length(c.text), c.length) << c.text;
        EXPECT_EQ(hh::utf8::prefix(c.text, c.cut), c.prefix) << c.text;
    }
}

}  // namespace
