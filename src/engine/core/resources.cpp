#include "engine/core/resources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace hh {

namespace fs = std::filesystem;

namespace {

// True when `file` resolves (through every symlink) to a regular file inside `root`.
// A root that does not exist contains nothing.
bool resolves_inside(const fs::path& root, const fs::path& file) {
    std::error_code ec;
    const fs::path real_root = fs::canonical(root, ec);
    if (ec) return false;
    const fs::path real_file = fs::canonical(file, ec);
    if (ec) return false;
    if (!fs::is_regular_file(real_file, ec)) return false;
    // Component-wise prefix: "/a/bc" is not inside "/a/b".
    auto r = real_root.begin();
    auto f = real_file.begin();
    for (; r != real_root.end(); ++r, ++f)
        if (f == real_file.end() || *r != *f) return false;
    return f != real_file.end();
}

}  // namespace

Resources::Resources(std::vector<std::string> roots) : roots_(std::move(roots)) {}

bool Resources::safe_relative_path(std::string_view path) {
    if (path.empty()) return false;
    // Segments between slashes: none empty ("/x", "x/", "a//b"), none "." or "..".
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg) {
            // Backslashes and colons would mean other roots or streams on some systems
            // ("C:", "\\server"); control characters (NUL above all) never name a resource.
            const auto u = static_cast<unsigned char>(c);
            if (c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
        }
        if (end == path.size()) return true;
        start = end + 1;
    }
}

std::optional<std::string> Resources::find(std::string_view resource_path,
                                           std::initializer_list<std::string_view> extensions) const {
    if (!safe_relative_path(resource_path)) return std::nullopt;
    for (const auto& root : roots_) {
        for (std::string_view ext : extensions) {
            std::string rel(resource_path);
            rel += ext;
            // An extension must not turn a safe path into an unsafe one.
            if (!ext.empty() && !safe_relative_path(rel)) continue;
            const fs::path file = fs::path(root) / "Resources" / rel;
            if (resolves_inside(root, file)) return file.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::find_asset(std::string_view relative_path) const {
    if (!safe_relative_path(relative_path)) return std::nullopt;
    for (const auto& root : roots_) {
        const fs::path file = fs::path(root) / fs::path(std::string(relative_path));
        if (resolves_inside(root, file)) return file.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::read_file(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // A directory opens on some systems and then fails to read.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return text;
}

}  // namespace hh
