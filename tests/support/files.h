#pragma once
// Whole files in tests: written with the folders they need, and read back.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hh::test {

inline void write_file(const std::filesystem::path& file, const std::string& bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

inline std::string read_text_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace hh::test
