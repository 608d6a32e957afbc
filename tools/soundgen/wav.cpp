/*
 * Builds a complete WAV image in memory, a 44-byte header followed by interleaved 16-bit samples,
 * then writes it to disk in one call. Both public overloads wrap their buffers in an array of
 * channel pointers and share one writer.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>

namespace soundgen {

namespace {

// Low byte first, whatever the host's byte order, as RIFF requires.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}
// Clamping is symmetric, so -32768 is never produced; 0.5 gives 16383.5, which rounds to 16384.
std::int16_t to16(float x) {
    const double v = std::lround(static_cast<double>(x) * 32767.0);
    return static_cast<std::int16_t>(v > 32767 ? 32767 : (v < -32767 ? -32767 : v));
}

bool write(const std::string& file, int sample_rate, int channels, const Buffer* const* ch, size_t frames) {
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(frames * channels * 2);
    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    put32(out, 36 + data_bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, static_cast<std::uint32_t>(sample_rate));
    put32(out, static_cast<std::uint32_t>(sample_rate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out += "data";
    put32(out, data_bytes);
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) put16(out, static_cast<std::uint16_t>(to16((*ch[c])[i])));
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // Closing comes first so the file is closed even after a short write; buffered data may fail
    // only here.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

bool write_wav(const std::string& file, int sample_rate, const Buffer& mono) {
    const Buffer* ch[] = {&mono};
    return write(file, sample_rate, 1, ch, mono.size());
}

bool write_wav(const std::string& file, int sample_rate, const Buffer& left, const Buffer& right) {
    const Buffer* ch[] = {&left, &right};
    // The longer channel's tail is dropped, keeping every index valid in both.
    return write(file, sample_rate, 2, ch, std::min(left.size(), right.size()));
}

}  // namespace soundgen
