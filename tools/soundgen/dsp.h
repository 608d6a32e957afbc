#pragma once
// Small building blocks for synthesising our sounds: a deterministic random source,
// band-limited oscillators, filters, envelopes and loop helpers. Everything is plain
// float math, so a run gives the same samples on every run of the same build.
#include <cmath>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<float>;

// xorshift64*: the same sequence everywhere, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }  // white, [-1, 1)

private:
    std::uint64_t state_;
};

// Sum of harmonics up to just below Nyquist: no aliasing at any pitch we use.
// `shape(k)` gives the amplitude of harmonic k. sin(k x) comes from the Chebyshev
// recurrence, so each harmonic costs a multiply-add rather than a sine.
template <class Shape>
double additive(double phase_cycles, double freq, double sample_rate, Shape shape, int max_harmonics = 64) {
    const double limit = 0.45 * sample_rate;
    const double x = kTau * (phase_cycles - std::floor(phase_cycles));
    const double c2 = 2 * std::cos(x);
    double prev = 0, cur = std::sin(x), s = 0;
    for (int k = 1; k <= max_harmonics && k * freq < limit; ++k) {
        s += shape(k) * cur;
        const double next = c2 * cur - prev;
        prev = cur;
        cur = next;
    }
    return s;
}
// A fixed harmonic recipe, evaluated band-limited at any frequency.
class Harmonics {
public:
    explicit Harmonics(std::vector<double> amplitudes) : amp_(std::move(amplitudes)) {}
    double operator()(double phase_cycles, double freq, double sample_rate) const {
        return additive(phase_cycles, freq, sample_rate, [this](int k) { return amp_[static_cast<size_t>(k - 1)]; },
                        static_cast<int>(amp_.size()));
    }

private:
    std::vector<double> amp_;
};
// Softened saw (1/k) and square (odd 1/k) series with an extra roll-off, so they sound
// round rather than buzzy.
inline Harmonics soft_saw(double rolloff, int count = 40) {
    std::vector<double> a(static_cast<size_t>(count));
    for (int k = 1; k <= count; ++k) a[static_cast<size_t>(k - 1)] = 1.0 / std::pow(k, 1.0 + rolloff);
    return Harmonics(std::move(a));
}
inline Harmonics soft_square(double rolloff, int count = 40) {
    std::vector<double> a(static_cast<size_t>(count));
    for (int k = 1; k <= count; ++k) a[static_cast<size_t>(k - 1)] = (k & 1) ? 1.0 / std::pow(k, 1.0 + rolloff) : 0.0;
    return Harmonics(std::move(a));
}

// Topology-preserving state-variable filter (Zavalishin): stable when the cutoff moves.
class Svf {
public:
    void set(double cutoff, double q, double sample_rate) {
        if (cutoff > 0.49 * sample_rate) cutoff = 0.49 * sample_rate;
        g_ = std::tan(kTau / 2 * cutoff / sample_rate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
    }
    void process(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        low = v2;
        band = v1;
        high = x - k_ * v1 - v2;
    }
    double low = 0, band = 0, high = 0;

private:
    double g_ = 0, k_ = 1, a1_ = 0, ic1_ = 0, ic2_ = 0;
};

// One-pole low-pass for smoothing.
class OnePole {
public:
    void set(double cutoff, double sample_rate) { a_ = 1.0 - std::exp(-kTau * cutoff / sample_rate); }
    double process(double x) { return y_ += a_ * (x - y_); }

private:
    double a_ = 1, y_ = 0;
};

// Attack then exponential decay; the attack is a raised cosine so it never clicks.
inline double attack_decay(double t, double attack, double decay_time) {
    if (t < 0) return 0;
    if (t < attack) return 0.5 - 0.5 * std::cos(kTau / 2 * t / attack);
    return std::exp(-(t - attack) / decay_time);
}
// 0 → 1 → 0 with raised-cosine ramps; flat in between.
inline double smooth_gate(double t, double length, double ramp) {
    if (t < 0 || t > length) return 0;
    if (t < ramp) return 0.5 - 0.5 * std::cos(kTau / 2 * t / ramp);
    if (t > length - ramp) return 0.5 - 0.5 * std::cos(kTau / 2 * (length - t) / ramp);
    return 1;
}
inline double smoothstep(double x) {
    x = x < 0 ? 0 : (x > 1 ? 1 : x);
    return x * x * (3 - 2 * x);
}

inline double midi_freq(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Adds `src` into `dst` starting at `at`, wrapping past the end: for loops, the tail of an
// event that runs past the loop's end sounds at its start.
inline void mix_wrapped(Buffer& dst, const Buffer& src, long at, float gain = 1) {
    const long n = static_cast<long>(dst.size());
    for (size_t i = 0; i < src.size(); ++i) {
        long j = (at + static_cast<long>(i)) % n;
        if (j < 0) j += n;
        dst[static_cast<size_t>(j)] += gain * src[i];
    }
}
// Adds `src` into `dst` at `at`, dropping what falls outside.
inline void mix_at(Buffer& dst, const Buffer& src, long at, float gain = 1) {
    for (size_t i = 0; i < src.size(); ++i) {
        const long j = at + static_cast<long>(i);
        if (j >= 0 && j < static_cast<long>(dst.size())) dst[static_cast<size_t>(j)] += gain * src[i];
    }
}

// Turns a rendering of `loop + fade` samples into a seamless loop of `loop` samples: the
// overrun is cross-faded into the start, so the end runs into the beginning. Noise fades
// with equal power; signals that are alike on both sides fade linearly.
inline Buffer fold_loop(const Buffer& in, size_t loop, bool equal_power = true) {
    Buffer out(in.begin(), in.begin() + static_cast<long>(loop));
    const size_t fade = in.size() - loop;
    for (size_t i = 0; i < fade; ++i) {
        const double a = static_cast<double>(i) / static_cast<double>(fade);
        const double fin = equal_power ? std::sin(kTau / 4 * a) : a;
        const double fout = equal_power ? std::cos(kTau / 4 * a) : 1 - a;
        out[i] = static_cast<float>(in[i] * fin + in[loop + i] * fout);
    }
    return out;
}

// Runs a stateful effect over a loop twice and keeps the second pass, so the effect's
// memory at the loop's start is what its end leaves behind.
template <class Effect>
Buffer process_looped(const Buffer& in, Effect& fx) {
    for (float x : in) fx(x);
    Buffer out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = fx(in[i]);
    return out;
}

inline float peak(const Buffer& b) {
    float p = 0;
    for (float x : b) p = std::fmax(p, std::fabs(x));
    return p;
}
// Scales to the given peak (linear, so nothing is clipped or distorted).
inline void normalise(Buffer& b, float target) {
    const float p = peak(b);
    if (p > 0)
        for (float& x : b) x *= target / p;
}
inline void normalise(Buffer& l, Buffer& r, float target) {
    const float p = std::fmax(peak(l), peak(r));
    if (p > 0) {
        for (float& x : l) x *= target / p;
        for (float& x : r) x *= target / p;
    }
}
// Removes a DC offset (sounds built from one-sided pulses have some).
inline void remove_dc(Buffer& b) {
    double m = 0;
    for (float x : b) m += x;
    m /= static_cast<double>(b.size());
    for (float& x : b) x -= static_cast<float>(m);
}
// Raised-cosine fades at both ends of a one-shot: no click when it starts or stops.
inline void fade_edges(Buffer& b, double sample_rate, double in_seconds, double out_seconds) {
    const size_t fi = static_cast<size_t>(in_seconds * sample_rate), fo = static_cast<size_t>(out_seconds * sample_rate);
    for (size_t i = 0; i < fi && i < b.size(); ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * i / fi));
    for (size_t i = 0; i < fo && i < b.size(); ++i)
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kTau / 2 * i / fo));
}

}  // namespace soundgen
