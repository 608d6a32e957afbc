// The well-formed JSON reader against nlohmann's parser: the same values, or nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/json_reader.h"
#include "engine/core/resources.h"

namespace hh {
namespace {

// Equal values of equal types all the way down (nlohmann's == holds 1 and 1.0 equal).
bool identical(const nlohmann::json& a, const nlohmann::json& b) {
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_object()) {
        for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
            if (i.key() != j.key() || !identical(*i, *j)) return false;
        return true;
    }
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!identical(a[i], b[i])) return false;
        return true;
    }
    // Bit for bit, so that -0.0 is not 0.0.
    return a.is_number_float() ? std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b : a == b;
}

TEST(JsonReader, ReadsWhatNlohmannReads) {
    const char* texts[] = {
        "{}", "[]", " \t\r\n[ ] ", "\xEF\xBB\xBF{\"a\": 1}", "true", "false", "null", "\"\"",
        "[0, -0, 7, -7, 0.0, -0.0, 1.5, -2.25e3, 1E2, 1e-2, 1e+2]",
        "[9223372036854775807, -9223372036854775808, 18446744073709551615]",
        // Past 64 bits: doubles.
        "[18446744073709551616, -9223372036854775809, 123456789012345678901234567890]",
        "[0.1, 3.141592653589793, 2.2250738585072014e-308, 1.7976931348623157e308]",
        "{\"b\": 1, \"a\": {\"c\": [1, {\"d\": null}]}, \"e\": \"x\"}",
        "{\"k\": 1, \"k\": [2]}",  // the last of a repeated key
        "\"tab\\t quote\\\" back\\\\ slash\\/ \\b\\f\\n\\r\"",
        "\"caf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x9A\x9A \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        auto mine = read_well_formed_json(t);
        ASSERT_TRUE(mine);
        EXPECT_TRUE(identical(*mine, nlohmann::json::parse(t))) << mine->dump();
    }
}

// Text it does not take is left to nlohmann's parser, for its value or its error.
TEST(JsonReader, LeavesTheRestToNlohmann) {
    const char* texts[] = {
        "", " ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1: 2}", "[1 2]", "01", "-", "1.", ".5", "1e", "+1",
        "tru", "nul", "[] []", "\"open", "\"\\x\"", "\"\\u0041\"", "\"a\x01\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xE4\xB8\"", "\"\x80\"", "1e400", "-1e400", "1e-400", "{\"a\": 1} x",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(read_well_formed_json(t));
    }
    EXPECT_FALSE(read_well_formed_json(std::string(600, '[') + std::string(600, ']'))) << "too deep";
    EXPECT_TRUE(read_well_formed_json(std::string(500, '[') + std::string(500, ']')));
}

TEST(JsonReader, ReadsEveryShippedFileAsNlohmannDoes) {
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(HH_ASSETS_DIR)) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().string());
        auto text = Resources::read_file(e.path().string());
        ASSERT_TRUE(text);
        auto mine = read_well_formed_json(*text);
        ASSERT_TRUE(mine);
        EXPECT_TRUE(identical(*mine, nlohmann::json::parse(*text)));
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace hh
