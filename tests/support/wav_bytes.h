#pragma once
// WAV files for tests: little-endian byte writers, and whole 16-bit PCM files.
#include <cstdint>
#include <functional>
#include <string>

namespace hh::test {

inline void put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

// A 16-bit PCM file of `frames` frames at `rate`, every channel of frame i holding sample(i);
// silent without a sample function.
inline std::string pcm16_wav(std::uint32_t frames, int rate, int channels,
                             const std::function<int(std::uint32_t)>& sample = {}) {
    const auto ch = static_cast<std::uint32_t>(channels);
    const std::uint32_t bytes = frames * 2 * ch;
    std::string w = "RIFF";
    put32(w, 36 + bytes);
    w += "WAVEfmt ";
    put32(w, 16);
    put16(w, 1);
    put16(w, ch);
    put32(w, static_cast<std::uint32_t>(rate));
    put32(w, static_cast<std::uint32_t>(rate) * ch * 2);
    put16(w, ch * 2);
    put16(w, 16);
    w += "data";
    put32(w, bytes);
    if (!sample) {
        w.append(bytes, '\0');
        return w;
    }
    for (std::uint32_t i = 0; i < frames; ++i) {
        const unsigned v = static_cast<unsigned>(sample(i)) & 0xFFFF;
        for (std::uint32_t c = 0; c < ch; ++c) put16(w, v);
    }
    return w;
}

}  // namespace hh::test
