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
    std::size_t frame_count = 0;
    // Interleaved, channels per frame; empty when the clip was read for its format alone.
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return frame_count; }
    // Seconds at the natural rate (pitch 1).
    double length() const { return sample_rate > 0 ? static_cast<double>(frames()) / sample_rate : 0.0; }
};

// Parses a RIFF/WAVE file holding 16-bit PCM with one or two channels (plain or
// WAVE_FORMAT_EXTENSIBLE). Unknown chunks are skipped. A data chunk that claims more bytes
// than the file holds keeps the whole frames that are there: a cut-off file still plays
// what it has. On failure returns nullopt and says why in `error`.
std::optional<AudioClip> parse_wav(std::string_view bytes, std::string& error);

// The clip in a WAV file without its samples (channels, rate and frames as parse_wav gives
// them), reading only the chunks before the samples. Fails as parse_wav does, and with
// "cannot be read" for a file that cannot be read.
std::optional<AudioClip> read_wav_format(const std::string& file, std::string& error);

}  // namespace hh
