#pragma once
// Decoded sound clips: 16-bit PCM samples, mono or stereo, read from WAV files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

struct AudioClip {
    int channels = 0;     // 1 or 2
    int sample_rate = 0;  // frames per second
    std::vector<std::int16_t> samples;  // interleaved, channels per frame

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Seconds at the natural rate (pitch 1).
    double length() const { return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0; }
};

// Parses a RIFF/WAVE file holding 16-bit PCM with one or two channels (plain or
// WAVE_FORMAT_EXTENSIBLE). Unknown chunks are skipped. A data chunk that claims more bytes
// than the file holds keeps the whole frames that are there: a cut-off file still plays
// what it has. On failure returns nullopt and says why in `error`.
std::optional<AudioClip> parse_wav(std::string_view bytes, std::string& error);

}  // namespace hh
