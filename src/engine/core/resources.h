#pragma once
// Resources by path, confined to the asset roots. A resource path is relative, uses "/",
// and never leaves its root ("..", absolute paths, drive letters and backslashes are refused).
// In core, under the platform services, because the scene loader reads scenes and templates
// through it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

class Resources {
public:
    // Each root holds scenes/ and Resources/; earlier roots win.
    explicit Resources(std::vector<std::string> roots);

    const std::vector<std::string>& roots() const { return roots_; }
    static bool safe_relative_path(std::string_view path);

    // The file for a resource path under Resources/, trying each extension in turn
    // ("" for the path as written). nullopt when absent or unsafe.
    std::optional<std::string> find(std::string_view resource_path,
                                    std::initializer_list<std::string_view> extensions = {""}) const;
    // A file under an asset root itself (scenes/X.json, settings.json).
    std::optional<std::string> find_asset(std::string_view relative_path) const;
    // Whole file contents; nullopt when absent or unreadable.
    static std::optional<std::string> read_file(const std::string& file);

private:
    std::vector<std::string> roots_;
};

}  // namespace hh
