#pragma once
// GoogleTest parameter names from display names ("Tower Crane" -> "Tower_Crane"): each run of
// other characters becomes one "_", and a minus sign before a digit the word "minus"
// ("offset (-60, 60)" -> "offset_minus_60_60"), so that names tell negative values apart.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace hh::test {

inline std::string param_name(const std::string& s) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (word(s[i])) {
            out += s[i];
            continue;
        }
        const bool minus = s[i] == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]));
        if (!out.empty() && out.back() != '_') out += '_';
        if (minus) out += "minus_";
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: the case's name is how it prints (its
// PrintTo), so the list of tests and the GetParam() note read alike.
struct PrintedName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return param_name(::testing::PrintToString(info.param));
    }
};

}  // namespace hh::test
