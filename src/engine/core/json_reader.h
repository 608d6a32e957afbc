#pragma once
// A reader for well-formed JSON text, several times cheaper than nlohmann's parser (which
// keeps every character it reads for its error messages). It gives the value nlohmann's
// parser gives, or nothing for text it does not take: a syntax error, a number beyond a
// double, a "\u" escape, nesting deeper than 512 levels. Such text goes to nlohmann's
// parser, which reads what it can and says what is wrong.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hh {

std::optional<nlohmann::json> read_well_formed_json(std::string_view text);

}  // namespace hh
