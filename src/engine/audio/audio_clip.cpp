#include "engine/audio/audio_clip.h"

namespace hh {

namespace {

std::uint32_t u32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
std::uint16_t u16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

std::optional<AudioClip> parse_wav(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    AudioClip clip;
    bool have_format = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(pos, 4);
        const std::size_t declared = u32(bytes.data() + pos + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = bytes.size() - body;
        const std::size_t size = declared < available ? declared : available;
        const char* p = bytes.data() + body;

        if (id == "fmt ") {
            if (size < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            std::uint16_t tag = u16(p);
            const int channels = u16(p + 2);
            const std::uint32_t rate = u32(p + 4);
            const int bits = u16(p + 14);
            if (tag == kFormatExtensible && size >= 26) tag = u16(p + 24);  // sub-format GUID starts with the tag
            if (tag != kFormatPcm) {
                error = "not PCM (format " + std::to_string(tag) + ")";
                return std::nullopt;
            }
            if (bits != 16) {
                error = std::to_string(bits) + "-bit samples (16-bit expected)";
                return std::nullopt;
            }
            if (channels != 1 && channels != 2) {
                error = std::to_string(channels) + " channels (mono or stereo expected)";
                return std::nullopt;
            }
            if (rate == 0 || rate > 384000) {
                error = "sample rate " + std::to_string(rate);
                return std::nullopt;
            }
            clip.channels = channels;
            clip.sample_rate = static_cast<int>(rate);
            have_format = true;
        } else if (id == "data") {
            if (!have_format) {
                error = "data before the format chunk";
                return std::nullopt;
            }
            const std::size_t frame_bytes = 2 * static_cast<std::size_t>(clip.channels);
            const std::size_t count = size / frame_bytes * clip.channels;
            clip.samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<std::int16_t>(u16(p + 2 * i));
            return clip;
        }
        // Chunks are padded to an even size.
        if (declared >= bytes.size()) break;
        pos = body + declared + (declared & 1);
    }
    error = have_format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

}  // namespace hh
