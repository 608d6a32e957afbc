#pragma once
// Temporary folders for tests. A TempDir is a new empty folder under the system's temporary
// folder, removed with everything in it when the TempDir goes; a test keeps one for as long
// as it writes and reads there. Engines' preference folders live as long as their engines,
// which may outlast a test, so they are made inside the one TempDir of the whole process.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace hh::test {

// A new empty folder "hh_test_<tag>_<pid>_<n>" under `parent`.
inline std::string new_folder(const std::filesystem::path& parent, const std::string& tag) {
    static int counter = 0;
    const auto dir = parent / ("hh_test_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

class TempDir {
public:
    explicit TempDir(const std::string& tag) : path_(new_folder(std::filesystem::temp_directory_path(), tag)) {}
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The folder of this test process, removed when the process ends.
inline const TempDir& process_dir() {
    static const TempDir dir("process");
    return dir;
}

// A new empty folder inside the process folder, for what lives as long as an engine.
inline std::string engine_dir(const std::string& tag) { return new_folder(process_dir().path(), tag); }

}  // namespace hh::test
