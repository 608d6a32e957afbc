#pragma once
// Reading what a headless run of the real binary wrote: whole files and dumped objects.
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace hh::test {

inline std::string read_text_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The dumped object at a scene path, or null.
inline const nlohmann::json* dumped_object(const nlohmann::json& dump, const std::string& path) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

}  // namespace hh::test
