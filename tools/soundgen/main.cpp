// Synthesises the game's sounds as 16-bit WAV files.
//
//   hh_soundgen OUT_DIR [NAME...]   writes OUT_DIR/<name>.wav for each name (all without names)
//   hh_soundgen --list              prints the names
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "sounds.h"
#include "wav.h"

// Renders the requested catalogue entries one by one and writes each as a WAV; a failed entry is
// reported and counted while the rest still run. Exits with 2 when arguments are missing, 1 when
// the directory, a name or a write fails.
int main(int argc, char** argv) {
    using namespace soundgen;
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& e : catalogue()) std::printf("%-12s %s\n", e.name, e.what);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...] | --list\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // Passing ec makes a failure land there instead of throwing; a directory that already exists
    // is no error.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    auto make = [&](const SoundEntry& e) {
        const Sound s = e.make();
        const std::string file = (dir / (std::string(e.name) + ".wav")).string();
        const bool ok = s.stereo() ? write_wav(file, kRate, s.left, s.right) : write_wav(file, kRate, s.left);
        if (!ok) std::fprintf(stderr, "%s: cannot write\n", file.c_str());
        return ok;
    };
    int failures = 0;
    if (argc == 2) {
        for (const auto& e : catalogue()) failures += !make(e);
    } else {
        for (int i = 2; i < argc; ++i) {
            // Used after the search loop ends, so catalogue() must return storage that outlives
            // it.
            const SoundEntry* found = nullptr;
            for (const auto& e : catalogue())
                if (e.name == std::string(argv[i])) found = &e;
            if (!found) {
                std::fprintf(stderr, "unknown sound '%s' (see --list)\n", argv[i]);
                ++failures;
            } else {
                failures += !make(*found);
            }
        }
    }
    // Not the raw count: POSIX keeps the low eight bits of an exit status, so 256 failures would
    // read as success.
    return failures ? 1 : 0;
}
