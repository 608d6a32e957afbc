#pragma once
// GoogleTest parameter names from display names ("Tower Crane" -> "Tower_Crane").
#include <cctype>
#include <string>

namespace hh::test {

inline std::string param_name(std::string s) {
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

}  // namespace hh::test
