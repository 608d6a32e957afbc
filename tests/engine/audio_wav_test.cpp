// WAV decoding, and the sounds our synthesiser writes at build time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/wav_bytes.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"

namespace hh {
namespace {

using test::put16;
using test::put32;
std::string chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    put32(c, static_cast<std::uint32_t>(body.size()));
    c += body;
    if (body.size() & 1) c += '\0';
    return c;
}
std::string fmt_body(unsigned tag, unsigned channels, std::uint32_t rate, unsigned bits) {
    std::string f;
    put16(f, tag);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * bits / 8);
    put16(f, channels * bits / 8);
    put16(f, bits);
    return f;
}
std::string samples16(std::initializer_list<int> v) {
    std::string d;
    for (int x : v) put16(d, static_cast<unsigned>(x) & 0xFFFF);
    return d;
}
std::string riff(const std::string& chunks) {
    std::string r = "RIFF";
    put32(r, static_cast<std::uint32_t>(4 + chunks.size()));
    return r + "WAVE" + chunks;
}
// The clip's format read from a file holding `bytes`, as a silent engine reads it.
std::optional<AudioClip> format_of(const std::string& bytes, std::string& error) {
    test::TempDir dir("wav");
    const std::string file = dir.path() + "/clip.wav";
    std::ofstream(file, std::ios::binary) << bytes;
    return read_wav_format(file, error);
}

TEST(AudioWav, DecodesPcmLayouts) {
    std::string extensible = fmt_body(0xFFFE, 2, 22050, 16);
    put16(extensible, 22);      // extension size
    put16(extensible, 16);      // valid bits
    put32(extensible, 3);       // channel mask
    put16(extensible, 1);       // sub-format: PCM (first two bytes of the GUID)
    extensible += std::string(14, '\x01');

    struct Case {
        const char* what;
        std::string file;
        int channels, rate;
        std::vector<std::int16_t> samples;
    } cases[] = {
        {"mono", riff(chunk("fmt ", fmt_body(1, 1, 8000, 16)) + chunk("data", samples16({0, 1000, -1000, 32767, -32768}))),
         1, 8000, {0, 1000, -1000, 32767, -32768}},
        {"stereo", riff(chunk("fmt ", fmt_body(1, 2, 44100, 16)) + chunk("data", samples16({1, 2, 3, 4}))), 2, 44100,
         {1, 2, 3, 4}},
        {"extensible", riff(chunk("fmt ", extensible) + chunk("data", samples16({5, 6}))), 2, 22050, {5, 6}},
        // An odd-sized chunk is padded; the parser must skip the pad byte to find "data".
        {"odd chunk before data",
         riff(chunk("fmt ", fmt_body(1, 1, 8000, 16)) + chunk("LIST", "abc") + chunk("data", samples16({7, 8}))), 1, 8000,
         {7, 8}},
        // Reading the format alone starts with the file's first bytes; this "data" lies past them.
        {"long chunk before data",
         riff(chunk("fmt ", fmt_body(1, 1, 8000, 16)) + chunk("LIST", std::string(9000, 'x')) +
              chunk("data", samples16({9, 10, 11}))),
         1, 8000, {9, 10, 11}},
        // A file cut short keeps the whole frames it holds.
        {"truncated data",
         [] {
             std::string d = chunk("fmt ", fmt_body(1, 2, 8000, 16)) + "data";
             put32(d, 400);
             return riff(d + samples16({1, 2, 3, 4, 5}));
         }(),
         2, 8000, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = parse_wav(c.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sample_rate, c.rate);
        EXPECT_EQ(clip->samples, c.samples);
        EXPECT_EQ(clip->frames(), c.samples.size() / c.channels);
        auto format = format_of(c.file, error);
        ASSERT_TRUE(format) << error;
        EXPECT_EQ(format->channels, c.channels);
        EXPECT_EQ(format->sample_rate, c.rate);
        EXPECT_EQ(format->frames(), clip->frames());
        EXPECT_TRUE(format->samples.empty());
    }
}

TEST(AudioWav, RejectsWhatItCannotPlay) {
    const std::string data = chunk("data", samples16({1, 2}));
    struct Case {
        const char* what;
        std::string file;
        const char* reason;
    } cases[] = {
        {"empty", "", "RIFF"},
        {"not a wave", "RIFF\x04\0\0\0AVI ", "RIFF"},
        {"8-bit", riff(chunk("fmt ", fmt_body(1, 1, 8000, 8)) + data), "8-bit"},
        {"float samples", riff(chunk("fmt ", fmt_body(3, 1, 8000, 32)) + data), "not PCM"},
        {"three channels", riff(chunk("fmt ", fmt_body(1, 3, 8000, 16)) + data), "3 channels"},
        {"zero rate", riff(chunk("fmt ", fmt_body(1, 1, 0, 16)) + data), "sample rate"},
        {"short format", riff(chunk("fmt ", "abcd") + data), "format chunk"},
        {"data first", riff(data + chunk("fmt ", fmt_body(1, 1, 8000, 16))), "before the format"},
        {"no data", riff(chunk("fmt ", fmt_body(1, 1, 8000, 16))), "no data"},
        {"chunk size past the end", riff(chunk("fmt ", fmt_body(1, 1, 8000, 16)) + "LIST\xff\xff\xff\x7f"), "no data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(parse_wav(c.file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        error.clear();
        EXPECT_FALSE(format_of(c.file, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(read_wav_format("/nonexistent/clip.wav", error));
    EXPECT_EQ(error, "cannot be read");
}

// --- the generated sounds ------------------------------------------------------------------

struct Generated {
    const char* name;
    double seconds;  // 0: the music, checked against its range
    bool loop;
    int channels;
};

const Generated kSounds[] = {
    {"engine", 1.0, true, 1},      {"joint", 1.0, true, 1},      {"siren", 1.2, true, 1},
    {"locomotive", 2.0, true, 1},  {"rotor", 1.0, true, 1},      {"click", 0.09, false, 1},
    {"typing", 0.04, false, 1},    {"warning", 0.5, false, 1},   {"success", 2.4, false, 1},
    {"failure", 2.6, false, 1},    {"explosion", 3.0, false, 1}, {"splash", 1.5, false, 1},
    {"crash", 1.6, false, 1},      {"spray", 1.5, true, 1},      {"pour", 1.5, true, 1},
    {"music", 0, true, 2},        {"concrete_crash", 1.4, false, 1},
};

std::optional<AudioClip> load_generated(const std::string& name) {
    const std::string file = std::string(HH_GENERATED_DIR "/Resources/Sounds/") + name + ".wav";
    auto bytes = Resources::read_file(file);
    if (!bytes) {
        ADD_FAILURE() << file << " is missing (built by the hh_sounds target)";
        return std::nullopt;
    }
    std::string error;
    auto clip = parse_wav(*bytes, error);
    if (!clip) ADD_FAILURE() << file << ": " << error;
    return clip;
}

// The mix of all channels of a frame.
double frame_value(const AudioClip& c, size_t i) {
    double v = 0;
    for (int ch = 0; ch < c.channels; ++ch) v += c.samples[i * c.channels + ch];
    return v / c.channels;
}

TEST(AudioGeneratedSounds, HaveTheirLengthAndHeadroom) {
    for (const Generated& g : kSounds) {
        SCOPED_TRACE(g.name);
        auto clip = load_generated(g.name);
        if (!clip) continue;
        EXPECT_EQ(clip->sample_rate, 44100);
        EXPECT_EQ(clip->channels, g.channels);
        if (g.seconds > 0)
            EXPECT_NEAR(clip->length(), g.seconds, 0.001);
        else {
            EXPECT_GE(clip->length(), 60.0);
            EXPECT_LE(clip->length(), 90.0);
        }
        int peak = 0;
        for (std::int16_t s : clip->samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(peak, 32767 / 4) << "too quiet to be heard beside the others";
    }
}

// Coefficients a[1..order] of the least-squares linear predictor of x (Levinson-Durbin on
// the loop's circular autocorrelation).
std::vector<double> predictor(const std::vector<double>& x, size_t order) {
    const size_t n = x.size();
    std::vector<double> r(order + 1, 0.0);
    for (size_t lag = 0; lag <= order; ++lag)
        for (size_t i = 0; i < n; ++i) r[lag] += x[i] * x[(i + lag) % n];
    r[0] *= 1.0 + 1e-9;  // keeps a pure tone well conditioned
    std::vector<double> a(order + 1, 0.0), prev;
    double err = r[0];
    for (size_t m = 1; m <= order && err > 0; ++m) {
        double acc = r[m];
        for (size_t k = 1; k < m; ++k) acc -= a[k] * r[m - k];
        const double refl = acc / err;
        prev = a;
        a[m] = refl;
        for (size_t k = 1; k < m; ++k) a[k] = prev[k] - refl * prev[m - k];
        err *= 1 - refl * refl;
    }
    return a;
}

// A loop must run from its last frame into its first as smoothly as it runs anywhere else;
// a one-shot must start and end at rest, or it clicks.
TEST(AudioGeneratedSounds, LoopsAreSeamlessAndOneShotsStartAndEndAtRest) {
    for (const Generated& g : kSounds) {
        SCOPED_TRACE(g.name);
        auto clip = load_generated(g.name);
        if (!clip || clip->frames() < 2) continue;
        const size_t n = clip->frames();
        if (g.loop) {
            // A click detector: a linear predictor fitted to the whole loop (read round it)
            // foretells each sample from the ones before; where the end meets the start, a
            // step, a kink or a jump of phase shows as a burst of prediction error.
            std::vector<double> x(n);
            for (size_t i = 0; i < n; ++i) x[i] = frame_value(*clip, i) / 32768.0;
            auto at = [&](long i) { return x[static_cast<size_t>((i % long(n) + long(n)) % long(n))]; };
            const std::vector<double> a = predictor(x, 16);
            auto error_energy = [&](long centre) {
                double e = 0;
                for (long i = centre - 48; i < centre + 48; ++i) {
                    double p = 0;
                    for (size_t k = 1; k < a.size(); ++k) p += a[k] * at(i - long(k));
                    e += (at(i) - p) * (at(i) - p);
                }
                return e;
            };
            std::vector<double> windows;
            for (long c = 97; c + 97 < long(n); c += 997) windows.push_back(error_energy(c));
            std::sort(windows.begin(), windows.end());
            const double typical = windows[windows.size() * 99 / 100];
            EXPECT_LE(error_energy(0), 2 * typical) << "the join from the end back to the start stands out";
        } else {
            EXPECT_LT(std::fabs(frame_value(*clip, 0)), 328) << "starts with a click";
            EXPECT_LT(std::fabs(frame_value(*clip, n - 1)), 328) << "ends with a click";
        }
    }
}

}  // namespace
}  // namespace hh
