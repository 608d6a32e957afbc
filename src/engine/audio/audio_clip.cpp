/*
 * Reads 16-bit PCM WAV data by walking its RIFF chunks. One walker, find_layout, serves both entry
 * points: parse_wav gives it the whole file and then copies out the samples, while read_wav_format
 * gives it the first 4096 bytes and keeps only the format. When the walker needs bytes beyond
 * those it was given it raises `more`, and read_wav_format then loads the whole file and walks it
 * again. Chunk sizes are checked against the file's length, not the head's, so both routes arrive
 * at the same frame count.
 */
#include "engine/audio/audio_clip.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/core/resources.h"

namespace hh {

namespace {

std::uint32_t u32(const char* p) {
    // Going through unsigned char keeps bytes of 0x80 and above from sign-extending, and building
    // the value bytewise works at any alignment and on either byte order.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}
std::uint16_t u16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Where a file's samples start, with the clip's format and frame count, from its chunks.
// `head` holds the file's first bytes and `size` is the whole file's length; when a chunk
// header or the format lies past `head`, `more` is set and nothing else is said.
struct Layout {
    AudioClip format;  // without samples
    std::size_t data_at = 0;
};

std::optional<Layout> find_layout(std::string_view head, std::size_t size, std::string& error, bool& more) {
    if (size < 12 || head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return std::nullopt;
    }
    Layout layout;
    AudioClip& clip = layout.format;
    bool have_format = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        // When `head` is the whole file its size equals `size`, so the loop condition rules this
        // out; parse_wav can therefore ignore `more`.
        if (pos + 8 > head.size()) {
            more = true;
            return std::nullopt;
        }
        const std::string_view id = head.substr(pos, 4);
        const std::size_t declared = u32(head.data() + pos + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = size - body;
        // Cut to what the file holds: a chunk declaring 1000 bytes with 400 left counts as 400.
        const std::size_t chunk = declared < available ? declared : available;

        if (id == "fmt ") {
            if (chunk < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            // Nothing past byte 26, the end of the sub-format tag, is read, so a longer format
            // chunk need not lie wholly within `head`.
            if (body + (chunk < 26 ? chunk : 26) > head.size()) {
                more = true;
                return std::nullopt;
            }
            const char* p = head.data() + body;
            std::uint16_t tag = u16(p);
            const int channels = u16(p + 2);
            const std::uint32_t rate = u32(p + 4);
            const int bits = u16(p + 14);
            if (tag == kFormatExtensible && chunk >= 26) tag = u16(p + 24);  // sub-format GUID starts with the tag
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
            // The division drops a partial frame: 10 bytes of stereo give 10 / 4 = 2 frames. It
            // cannot divide by zero, because have_format means channels is 1 or 2.
            clip.frame_count = chunk / (2 * static_cast<std::size_t>(clip.channels));
            layout.data_at = body;
            return layout;
        }
        // Chunks are padded to an even size.
        if (declared >= size) break;
        // Steps by the declared size, not the cut one, so a chunk running past the end moves pos
        // beyond `size` and ends the walk. A declared 5 advances by 6.
        pos = body + declared + (declared & 1);
    }
    error = have_format ? "no data chunk" : "no format chunk";
    return std::nullopt;
}

}  // namespace

std::optional<AudioClip> parse_wav(std::string_view bytes, std::string& error) {
    bool more = false;
    auto layout = find_layout(bytes, bytes.size(), error, more);
    if (!layout) return std::nullopt;
    AudioClip clip = std::move(layout->format);
    // frame_count was rounded down from the bytes present, so 2 * count bytes from data_at stay
    // inside `bytes`.
    const std::size_t count = clip.frame_count * static_cast<std::size_t>(clip.channels);
    clip.samples.resize(count);
    const char* p = bytes.data() + layout->data_at;
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(clip.samples.data(), p, 2 * count);
    else
        for (std::size_t i = 0; i < count; ++i) clip.samples[i] = static_cast<std::int16_t>(u16(p + 2 * i));
    return clip;
}

std::optional<AudioClip> read_wav_format(const std::string& file, std::string& error) {
    // The chunks before the samples are a few dozen bytes in any file we write.
    constexpr std::size_t kHead = 4096;
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = "cannot be read";
        return std::nullopt;
    }
    std::string head(kHead, '\0');
    head.resize(std::fread(head.data(), 1, kHead, f));
    bool failed = std::ferror(f) != 0;
    std::size_t size = head.size();
    // A short read means the head is the entire file and its length is already known. Only a full
    // head, including a file of exactly 4096 bytes, needs the seek to the end.
    if (!failed && size == kHead) {
        const long end = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
        failed = end < 0;
        size = failed ? 0 : static_cast<std::size_t>(end);
    }
    std::fclose(f);
    if (failed) {
        error = "cannot be read";
        return std::nullopt;
    }
    bool more = false;
    if (auto layout = find_layout(head, size, error, more)) return std::move(layout->format);
    // Without `more`, the head was enough to reject the file and `error` already holds the reason.
    if (!more) return std::nullopt;
    // Long chunks before the samples: walk the whole file.
    auto bytes = Resources::read_file(file);
    if (!bytes) {
        error = "cannot be read";
        return std::nullopt;
    }
    auto layout = find_layout(*bytes, bytes->size(), error, more);
    if (!layout) return std::nullopt;
    return std::move(layout->format);
}

}  // namespace hh
