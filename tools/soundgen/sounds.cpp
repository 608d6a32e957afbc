// Effects and loops. Loops are built to repeat without a seam: events that run past the
// end wrap to the start, steady tones complete whole cycles, noise beds are cross-faded.
// The engine and joint loops are heard at pitch 0.5 when idle and up to 3 when worked, so
// their natural pitch sits in the middle and little energy lies above 6 kHz. Steady
// sounds are normalised lower than short cues: they are heard for minutes on end.
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace soundgen {

namespace {

constexpr double kSr = kRate;

// A decaying sine partial with a soft attack.
double partial(double t, double freq, double attack, double decay, double phase = 0) {
    return std::sin(kTau * freq * t + phase) * attack_decay(t, attack, decay);
}

Buffer lowpass_looped(const Buffer& in, double cutoff, double q = 0.707) {
    Svf f;
    f.set(cutoff, q, kSr);
    auto fx = [&](float x) {
        f.process(x);
        return static_cast<float>(f.low);
    };
    return process_looped(in, fx);
}

Buffer lowpass(Buffer b, double cutoff, double q = 0.707) {
    Svf f;
    f.set(cutoff, q, kSr);
    for (float& x : b) {
        f.process(x);
        x = static_cast<float>(f.low);
    }
    return b;
}

Sound mono(Buffer b) { return Sound{std::move(b), {}}; }

// --- loops --------------------------------------------------------------------------------

// A four-cylinder diesel: 48 firing pulses a second (24 at the idle pitch of 0.5), each a
// low exhaust thump with a short injector clatter; the cylinders differ a little.
Sound engine_loop() {
    const size_t n = samples(1.0);
    Buffer out(n, 0.0f);
    Random rnd(101);
    const int pulses = 48;
    const double accent[4] = {1.0, 0.8, 0.92, 0.76};
    for (int p = 0; p < pulses; ++p) {
        const double a = accent[p % 4];
        Buffer ev(samples(0.09));
        Svf clatter, exhaust;
        clatter.set(2300, 1.6, kSr);
        exhaust.set(420, 0.9, kSr);
        for (size_t i = 0; i < ev.size(); ++i) {
            const double t = i / kSr;
            const double body = 0.9 * partial(t, 96, 0.0015, 0.016) + 0.45 * partial(t, 188, 0.001, 0.011, 0.6) +
                                0.18 * partial(t, 291, 0.001, 0.007, 1.1);
            const double w = rnd.noise();
            clatter.process(w);
            exhaust.process(w);
            const double ex = 1.4 * exhaust.low * attack_decay(t, 0.002, 0.018);
            const double tick = 0.22 * clatter.band * attack_decay(t, 0.0006, 0.0035);
            ev[i] = static_cast<float>(a * (body + ex) + tick * (0.6 + 0.4 * a));
        }
        const double t0 = p / static_cast<double>(pulses) + rnd.range(-0.0008, 0.0008);
        mix_wrapped(out, ev, std::lround(t0 * kSr));
    }
    // A faint rattle of the block between the pulses.
    Buffer bed(n + samples(0.08));
    Svf rattle;
    rattle.set(900, 0.8, kSr);
    for (float& x : bed) {
        rattle.process(rnd.noise());
        x = static_cast<float>(0.05 * rattle.band);
    }
    bed = fold_loop(bed, n);
    for (size_t i = 0; i < n; ++i) out[i] += bed[i];
    out = lowpass_looped(out, 3800);
    remove_dc(out);
    normalise(out, 0.6f);
    return mono(std::move(out));
}

// A hydraulic pump under load: a whine of whole-hertz harmonics with the ripple of its
// pistons, over the hiss of oil through the valves.
Sound joint_loop() {
    const size_t n = samples(1.0);
    Buffer out(n, 0.0f);
    const double f0 = 230;  // whole cycles in the one-second loop
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        // Slight wobble of the pump speed; 4 Hz keeps the loop whole.
        const double phase = f0 * t + 0.35 / (kTau * 4) * f0 / 230 * std::sin(kTau * 4 * t);
        const double whine = additive(phase, f0, kSr, [](int k) {
            static const double amp[] = {0, 1.0, 0.42, 0.2, 0.1, 0.05, 0.025};
            return k < 7 ? amp[k] : 0.0;
        });
        const double ripple = 1.0 - 0.22 * (0.5 + 0.5 * std::cos(kTau * 23 * t));
        const double hum = 0.35 * std::sin(kTau * 115 * t) + 0.12 * std::sin(kTau * 345 * t);
        out[i] = static_cast<float>(0.55 * whine * ripple + 0.4 * hum);
    }
    Random rnd(202);
    Buffer hiss(n + samples(0.1));
    Svf band, low;
    band.set(2600, 0.9, kSr);
    low.set(180, 0.7, kSr);
    for (float& x : hiss) {
        const double w = rnd.noise();
        band.process(w);
        low.process(w);
        x = static_cast<float>(0.1 * band.band + 0.45 * low.low);
    }
    hiss = fold_loop(hiss, n);
    for (size_t i = 0; i < n; ++i) out[i] += hiss[i];
    out = lowpass_looped(out, 5500);
    remove_dc(out);
    normalise(out, 0.45f);
    return mono(std::move(out));
}

// A two-tone horn, A4 and D5, 0.6 s each, with short glides between. Frequencies are
// scaled by a hair so that the loop holds whole cycles and repeats without a seam.
Sound siren_loop() {
    const double seconds = 1.2;
    const size_t n = samples(seconds);
    const double lo = 440, hi = 587.33, glide = 0.03;
    // How far towards the low tone: 0 on the high tone, 1 on the low one. The glide back
    // up straddles the loop's end, half before it and half after the start.
    auto low_ness = [&](double t) {
        const double down = smoothstep((t - (0.6 - glide / 2)) / glide);
        const double up_end = smoothstep((t - (seconds - glide / 2)) / glide);
        const double up_start = 1 - smoothstep((t + glide / 2) / glide);
        return down - up_end + up_start;
    };
    auto freq_at = [&](double t) { return std::exp(std::log(hi) + low_ness(t) * (std::log(lo) - std::log(hi))); };
    // Whole cycles over the loop: measure, then scale.
    double cycles = 0;
    for (size_t i = 0; i < n; ++i) cycles += freq_at(i / kSr) / kSr;
    const double scale = std::round(cycles) / cycles;
    Buffer out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double f = freq_at(t) * scale;
        const double v = additive(phase, f, kSr, [](int k) {
            static const double amp[] = {0, 1.0, 0.5, 0.33, 0.18, 0.1, 0.06, 0.035, 0.02};
            return k < 9 ? amp[k] : 0.0;
        });
        // The horn dips a little at each change of tone (two whole cycles per loop).
        const double swell = 0.9 - 0.1 * std::cos(kTau * t / 0.6);
        out[i] = static_cast<float>(v * swell);
        phase += f / kSr;
    }
    out = lowpass_looped(out, 3500);
    remove_dc(out);
    normalise(out, 0.5f);
    return mono(std::move(out));
}

// A steam locomotive at an easy pace: eight chuffs in two seconds, strong and weak in
// turn, a rail joint clicking under the wheels, a little steam hiss.
Sound locomotive_loop() {
    const size_t n = samples(2.0);
    Buffer out(n, 0.0f);
    Random rnd(303);
    const double accent[4] = {1.0, 0.55, 0.8, 0.5};
    for (int c = 0; c < 8; ++c) {
        const double a = accent[c % 4];
        Buffer ev(samples(0.3));
        Svf band, body;
        body.set(260, 0.8, kSr);
        for (size_t i = 0; i < ev.size(); ++i) {
            const double t = i / kSr;
            band.set(520 + 520 * std::exp(-t / 0.05), 1.1, kSr);
            const double w = rnd.noise();
            band.process(w);
            body.process(w);
            const double env = attack_decay(t, 0.012, 0.075);
            const double thump = 0.5 * partial(t, 68, 0.004, 0.04);
            ev[i] = static_cast<float>(a * (env * (0.9 * band.band + 1.1 * body.low) + thump * a));
        }
        mix_wrapped(out, ev, static_cast<long>(samples(c * 0.25)));
    }
    // Two clicks of a rail joint per loop.
    for (double t0 : {0.62, 0.74, 1.62, 1.74}) {
        Buffer ev(samples(0.06));
        for (size_t i = 0; i < ev.size(); ++i) {
            const double t = i / kSr;
            ev[i] = static_cast<float>(0.22 * partial(t, 740, 0.0008, 0.012) + 0.12 * partial(t, 1630, 0.0006, 0.007));
        }
        mix_wrapped(out, ev, static_cast<long>(samples(t0)));
    }
    Buffer hiss(n + samples(0.15));
    Svf high;
    high.set(3200, 0.7, kSr);
    for (float& x : hiss) {
        high.process(rnd.noise());
        x = static_cast<float>(0.04 * high.high);
    }
    hiss = fold_loop(hiss, n);
    for (size_t i = 0; i < n; ++i) out[i] += hiss[i];
    out = lowpass_looped(out, 6000);
    remove_dc(out);
    normalise(out, 0.8f);
    return mono(std::move(out));
}

// --- machinery loops ------------------------------------------------------------------------

// A rail clack: two wheels of a bogie over one rail joint, a bright tick and a dull knock.
Buffer rail_clack(double gain, double bright) {
    Buffer ev(samples(0.07));
    for (size_t i = 0; i < ev.size(); ++i) {
        const double t = i / kSr;
        ev[i] = static_cast<float>(gain * (bright * partial(t, 1150, 0.0006, 0.01) + partial(t, 180, 0.002, 0.03)));
    }
    return ev;
}

// A rumble bed: low-passed noise folded into a seamless loop of n samples.
Buffer rumble_bed(Random& rnd, size_t n, double cutoff, double gain) {
    Buffer bed(n + samples(0.12));
    Svf low;
    low.set(cutoff, 0.8, kSr);
    for (float& x : bed) {
        low.process(rnd.noise());
        x = static_cast<float>(gain * low.low);
    }
    return fold_loop(bed, n);
}

// Finishes a machine that runs on rails: its tone over a rumble bed, a bogie's clacks over
// the rail joints at `clacks` seconds, filtered and brought to `level`.
Sound on_rails(Buffer out, Random& rnd, double bed_cutoff, double bed_gain, std::initializer_list<double> clacks,
               double clack_gain, double bright, double cutoff, float level) {
    const Buffer bed = rumble_bed(rnd, out.size(), bed_cutoff, bed_gain);
    for (size_t i = 0; i < out.size(); ++i) out[i] += bed[i];
    for (double t0 : clacks) mix_wrapped(out, rail_clack(clack_gain, bright), static_cast<long>(samples(t0)));
    out = lowpass_looped(out, cutoff);
    remove_dc(out);
    normalise(out, level);
    return mono(std::move(out));
}

// A travelling crane's drive: the steady whine of electric motors (whole-hertz partials),
// their gear mesh, and the wheels ticking over the rail joints twice a loop.
Sound crane_travel_loop() {
    const size_t n = samples(2.0);
    Buffer out(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double whine = 0.5 * std::sin(kTau * 310 * t) + 0.2 * std::sin(kTau * 620 * t) + 0.08 * std::sin(kTau * 930 * t);
        const double gears = 0.25 * std::sin(kTau * 93 * t) * (0.7 + 0.3 * std::sin(kTau * 6 * t));
        out[i] = static_cast<float>(0.5 * whine + gears);
    }
    Random rnd(404);
    return on_rails(std::move(out), rnd, 140, 0.5, {0.3, 0.42, 1.3, 1.42}, 0.35, 0.6, 5000, 0.4f);
}

// A ship's slow marine diesel: five heavy beats a second under the deep throb of the hull
// and the wash of water along it.
Sound ship_engine_loop() {
    const size_t n = samples(2.0);
    Buffer out(n, 0.0f);
    Random rnd(505);
    for (int b = 0; b < 10; ++b) {
        Buffer ev(samples(0.18));
        Svf body;
        body.set(160, 0.9, kSr);
        const double a = b % 2 == 0 ? 1.0 : 0.75;
        for (size_t i = 0; i < ev.size(); ++i) {
            const double t = i / kSr;
            body.process(rnd.noise());
            ev[i] = static_cast<float>(a * (0.9 * partial(t, 42, 0.006, 0.07) + 0.6 * attack_decay(t, 0.01, 0.05) * body.low));
        }
        mix_wrapped(out, ev, static_cast<long>(samples(b * 0.2)));
    }
    for (size_t i = 0; i < n; ++i) out[i] += static_cast<float>(0.18 * std::sin(kTau * 21 * (i / kSr)));
    Buffer wash(n + samples(0.2));
    Svf band;
    band.set(900, 0.5, kSr);
    for (size_t i = 0; i < wash.size(); ++i) {
        band.process(rnd.noise());
        wash[i] = static_cast<float>(0.08 * band.band * (0.7 + 0.3 * std::sin(kTau * 0.5 * (i / kSr))));
    }
    wash = fold_loop(wash, n);
    for (size_t i = 0; i < n; ++i) out[i] += wash[i];
    out = lowpass_looped(out, 3000);
    remove_dc(out);
    normalise(out, 0.5f);
    return mono(std::move(out));
}

// A metro train running: the hum of its traction motors rising and falling a little, the
// rumble of the viaduct, and the four clacks of a car's bogies over a rail joint.
Sound metro_loop() {
    const size_t n = samples(2.0);
    Buffer out(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double phase = 180 * t + 2.0 / kTau * std::sin(kTau * 0.5 * t);
        out[i] = static_cast<float>(0.22 * std::sin(kTau * phase) + 0.1 * std::sin(kTau * 2 * phase) +
                                    0.05 * std::sin(kTau * 3 * phase));
    }
    Random rnd(606);
    return on_rails(std::move(out), rnd, 220, 0.7, {0.2, 0.32, 0.9, 1.02}, 0.45, 0.8, 5500, 0.5f);
}

// --- cues ---------------------------------------------------------------------------------

// A soft, round button click.
// A helicopter's rotor: two blades at six turns a second give twelve chopping blade passes a
// second (six at the idle pitch of 0.5, a buzz at full climb), each a low thump in a puff of
// air, over the soft whine of the turbine. Whole cycles in the one-second loop.
Sound rotor_loop() {
    const size_t n = samples(1.0);
    Buffer out(n, 0.0f);
    Random rnd(404);
    const int passes = 12;
    for (int p = 0; p < passes; ++p) {
        const double a = p % 2 ? 0.86 : 1.0;  // the two blades are not quite alike
        Buffer ev(samples(0.075));
        Svf air;
        air.set(700, 0.8, kSr);
        for (size_t i = 0; i < ev.size(); ++i) {
            const double t = i / kSr;
            air.process(rnd.noise());
            const double thump = partial(t, 62, 0.006, 0.03);
            ev[i] = static_cast<float>(a * (0.9 * thump + 0.7 * air.low * attack_decay(t, 0.008, 0.028)));
        }
        mix_wrapped(out, ev, static_cast<long>(samples(p / double(passes))));
    }
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double whine = 0.05 * std::sin(kTau * 880 * t) + 0.025 * std::sin(kTau * 1320 * t);
        out[i] += static_cast<float>(whine * (1.0 - 0.3 * (0.5 + 0.5 * std::cos(kTau * 12 * t))));
    }
    out = lowpass_looped(out, 4500);
    remove_dc(out);
    normalise(out, 0.5f);
    return mono(std::move(out));
}

// A fire hose's jet: a bright hiss of water under pressure with the patter of drops landing,
// a noise bed cross-faded into a seamless 1.5 s loop.
Sound spray_loop() {
    const size_t n = samples(1.5);
    Random rnd(505);
    Buffer bed(n + samples(0.2));
    Svf hiss, rush;
    hiss.set(5200, 0.6, kSr);
    rush.set(900, 0.5, kSr);
    for (float& x : bed) {
        const double w = rnd.noise();
        hiss.process(w);
        rush.process(w);
        x = static_cast<float>(0.35 * hiss.band + 0.5 * rush.band);
    }
    Buffer out = fold_loop(bed, n);
    for (int d = 0; d < 45; ++d) {
        Buffer drop(samples(0.02));
        const double f = 1800 + 2400 * rnd.uniform();
        for (size_t i = 0; i < drop.size(); ++i) drop[i] = static_cast<float>(0.25 * partial(i / kSr, f, 0.0005, 0.004));
        mix_wrapped(out, drop, static_cast<long>(samples(1.5 * rnd.uniform())));
    }
    out = lowpass_looped(out, 9000);
    remove_dc(out);
    normalise(out, 0.4f);
    return mono(std::move(out));
}

// Concrete sliding down a chute: a low, wet, gritty rumble with the odd slap of a lump, a
// seamless 1.5 s loop.
Sound pour_loop() {
    const size_t n = samples(1.5);
    Random rnd(606);
    Buffer bed(n + samples(0.2));
    Svf mud, grit;
    mud.set(220, 0.8, kSr);
    grit.set(1600, 0.9, kSr);
    for (float& x : bed) {
        const double w = rnd.noise();
        mud.process(w);
        grit.process(w);
        x = static_cast<float>(0.9 * mud.low + 0.12 * grit.band);
    }
    Buffer out = fold_loop(bed, n);
    for (int k = 0; k < 6; ++k) {
        Buffer slap(samples(0.12));
        Svf body;
        body.set(300, 0.9, kSr);
        for (size_t i = 0; i < slap.size(); ++i) {
            const double t = i / kSr;
            body.process(rnd.noise());
            slap[i] = static_cast<float>(0.8 * body.low * attack_decay(t, 0.004, 0.04));
        }
        mix_wrapped(out, slap, static_cast<long>(samples(0.25 * k + 0.1 * rnd.uniform())));
    }
    out = lowpass_looped(out, 3000);
    remove_dc(out);
    normalise(out, 0.5f);
    return mono(std::move(out));
}

Sound click() {
    Buffer out(samples(0.09));
    Random rnd(404);
    Svf band;
    band.set(3200, 1.2, kSr);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        const double f = 900 + 600 * std::exp(-t / 0.006);
        phase += f / kSr;
        band.process(rnd.noise());
        const double tone = std::sin(kTau * phase) * attack_decay(t, 0.0012, 0.011);
        const double knock = 0.5 * partial(t, 420, 0.001, 0.012);
        const double tick = 0.25 * band.band * attack_decay(t, 0.0004, 0.002);
        out[i] = static_cast<float>(tone + knock + tick);
    }
    fade_edges(out, kSr, 0.0, 0.02);
    normalise(out, 0.6f);
    return mono(std::move(out));
}

// One typewriter key: a light metal tick over a small wooden knock. Short enough to
// repeat many times a second.
Sound typing() {
    Buffer out(samples(0.04));
    Random rnd(505);
    Svf band;
    band.set(3800, 2.0, kSr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        band.process(rnd.noise());
        const double tick = 0.6 * band.band * attack_decay(t, 0.0004, 0.003);
        const double metal = 0.3 * partial(t, 1870, 0.0005, 0.006) + 0.15 * partial(t, 3130, 0.0005, 0.004);
        const double knock = 0.45 * partial(t, 260, 0.001, 0.008);
        out[i] = static_cast<float>(tick + metal + knock);
    }
    fade_edges(out, kSr, 0.0, 0.012);
    normalise(out, 0.5f);
    return mono(std::move(out));
}

// A clock's warning: one clear beep (C6) and the silence after it, so that playing it back
// to back gives two beeps a second.
Sound warning() {
    Buffer out(samples(0.5), 0.0f);
    const double f = 1046.5, len = 0.15;
    for (size_t i = 0; i < samples(len); ++i) {
        const double t = i / kSr;
        const double v = std::sin(kTau * f * t) + 0.22 * std::sin(kTau * 2 * f * t) + 0.06 * std::sin(kTau * 3 * f * t);
        out[i] = static_cast<float>(v * smooth_gate(t, len, 0.012) * (0.75 + 0.25 * std::exp(-t / 0.04)));
    }
    normalise(out, 0.55f);
    return mono(std::move(out));
}

// A mallet note: a warm fundamental with a quickly fading overtone, like a marimba bar.
void add_mallet(Buffer& out, double start, double midi, double amp, double decay = 0.5) {
    const double f = midi_freq(midi);
    const size_t at = samples(start);
    const size_t len = samples(decay * 5);
    for (size_t i = 0; i < len && at + i < out.size(); ++i) {
        const double t = i / kSr;
        const double v = partial(t, f, 0.002, decay) + 0.25 * partial(t, 2 * f, 0.002, decay * 0.35) +
                         0.12 * partial(t, 3.98 * f, 0.001, decay * 0.12);
        out[at + i] += static_cast<float>(amp * v);
    }
}

// Mission accomplished: a rising arpeggio into a bright held chord.
Sound success() {
    Buffer out(samples(2.4), 0.0f);
    const double step = 0.11;
    const double run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) add_mallet(out, i * step, run[i], 0.7, 0.35);
    const double chord_at = 4 * step;
    for (double m : {72.0, 76.0, 79.0, 84.0}) add_mallet(out, chord_at, m, m == 84 ? 0.8 : 0.45, 0.7);
    // A soft pad under the chord, swelling and fading.
    for (size_t i = samples(chord_at); i < out.size(); ++i) {
        const double t = i / kSr - chord_at;
        const double env = smooth_gate(t, 1.9, 0.5);
        double v = 0;
        for (double m : {60.0, 64.0, 67.0}) {
            const double f = midi_freq(m);
            v += std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t + 0.4);
        }
        out[i] += static_cast<float>(0.12 * env * v);
    }
    // A sparkle on top.
    for (int i = 0; i < 3; ++i) add_mallet(out, chord_at + 0.12 + i * 0.09, 91 + (i == 1 ? 4 : 0) + (i == 2 ? 7 : 0), 0.18, 0.15);
    fade_edges(out, kSr, 0.0, 0.25);
    normalise(out, 0.8f);
    return mono(std::move(out));
}

// A star of the result: a bright bell-like mallet pair (E6 over C6) with a short shimmer,
// played once per star as it lands.
Sound star() {
    Buffer out(samples(0.7), 0.0f);
    add_mallet(out, 0.0, 84, 0.55, 0.18);
    add_mallet(out, 0.035, 88, 0.7, 0.22);
    for (int i = 0; i < 3; ++i) add_mallet(out, 0.07 + i * 0.05, 96 + 3 * i, 0.14, 0.08);
    fade_edges(out, kSr, 0.0, 0.12);
    normalise(out, 0.6f);
    return mono(std::move(out));
}

// Mission failed: a friendly "wah wah wah waaah" on a muted horn, the last note wavering.
Sound failure() {
    Buffer out(samples(2.6), 0.0f);
    struct Note { double start, len, midi; };
    const Harmonics horn = soft_saw(0.4);
    const Note notes[] = {{0.0, 0.38, 67}, {0.42, 0.38, 66}, {0.84, 0.38, 65}, {1.26, 1.15, 64}};
    for (const Note& nt : notes) {
        Svf wah;
        double phase = 0;
        const size_t at = samples(nt.start);
        for (size_t i = 0; i < samples(nt.len + 0.1) && at + i < out.size(); ++i) {
            const double t = i / kSr;
            const bool last = nt.len > 1;
            const double vib = last ? 0.012 * std::sin(kTau * 5.5 * t) * smoothstep((t - 0.2) / 0.3) : 0;
            const double f = midi_freq(nt.midi) * (1 + vib) * (last ? 1 - 0.03 * smoothstep((t - 0.7) / 0.45) : 1);
            phase += f / kSr;
            // The mute opens and closes once per note: the "wah".
            const double open = std::sin(kTau / 2 * std::fmin(1.0, t / (last ? 0.5 : nt.len)));
            wah.set(350 + 1300 * open, 1.8, kSr);
            wah.process(horn(phase, f, kSr));
            const double env = smooth_gate(t, nt.len + 0.08, last ? 0.12 : 0.04);
            out[at + i] += static_cast<float>(env * (0.8 * wah.low + 0.5 * wah.band));
        }
    }
    out = lowpass(out, 3000);
    fade_edges(out, kSr, 0.0, 0.2);
    normalise(out, 0.45f);
    return mono(std::move(out));
}

// A knock of falling debris at `f` Hz: noise through a band-pass of quality `q`, with a faint
// tone at `tone_ratio` times `f` under it.
struct Knock {
    double seconds, q, band_gain, tone_ratio, attack, tone_decay, decay;
};
Buffer knock(Random& rnd, double f, double amp, const Knock& k) {
    Buffer ev(samples(k.seconds));
    Svf b;
    b.set(f, k.q, kSr);
    for (size_t i = 0; i < ev.size(); ++i) {
        b.process(rnd.noise());
        ev[i] = static_cast<float>(amp * (b.band * k.band_gain + partial(i / kSr, f * k.tone_ratio, k.attack, k.tone_decay)) *
                                   attack_decay(i / kSr, k.attack, k.decay));
    }
    return ev;
}

// A big, round blast: a short crack, a boom whose brightness falls away, a sub thump and a
// rumbling tail with falling debris.
Sound explosion() {
    const size_t n = samples(3.0);
    Buffer out(n, 0.0f);
    Random rnd(606);
    Svf crack, boom, rumble;
    rumble.set(140, 0.7, kSr);
    double sub_phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double w = rnd.noise();
        crack.set(1800, 0.7, kSr);
        crack.process(w);
        boom.set(90 + 1700 * std::exp(-t / 0.25), 0.75, kSr);
        boom.process(w);
        rumble.process(w);
        const double f_sub = 32 + 40 * std::exp(-t / 0.15);
        sub_phase += f_sub / kSr;
        double v = 0.35 * crack.high * attack_decay(t, 0.0008, 0.018);
        v += 1.2 * boom.low * attack_decay(t, 0.004, 0.55);
        v += 0.9 * std::sin(kTau * sub_phase) * attack_decay(t, 0.006, 0.35);
        v += 1.6 * rumble.low * attack_decay(t, 0.08, 1.1) * (0.8 + 0.2 * std::sin(kTau * 3.1 * t));
        out[i] = static_cast<float>(v);
    }
    // Debris: small knocks thinning out.
    for (int k = 0; k < 18; ++k) {
        const double t0 = 0.15 + 1.6 * std::pow(rnd.uniform(), 1.6);
        const double f = rnd.range(500, 1600), amp = 0.12 * std::exp(-t0 / 0.8);
        mix_at(out, knock(rnd, f, amp, {0.08, 3, 2.5, 0.7, 0.001, 0.015, 0.02}), static_cast<long>(samples(t0)));
    }
    out = lowpass(out, 7000);
    remove_dc(out);
    fade_edges(out, kSr, 0.0005, 0.4);
    normalise(out, 0.9f);
    return mono(std::move(out));
}

// Something heavy into water: the slap, spray, a deep plunge and bubbles coming up.
Sound splash() {
    const size_t n = samples(1.5);
    Buffer out(n, 0.0f);
    Random rnd(707);
    Svf slap, spray;
    spray.set(3500, 0.7, kSr);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double w = rnd.noise();
        const double sweep = t < 0.06 ? 700 + 2200 * (t / 0.06) : 900 + 2000 * std::exp(-(t - 0.06) / 0.12);
        slap.set(sweep, 0.9, kSr);
        slap.process(w);
        spray.process(w);
        double v = 0.9 * slap.band * attack_decay(t, 0.008, 0.22);
        v += 0.35 * spray.high * attack_decay(t, 0.03, 0.3);
        v += 0.6 * partial(t, 85, 0.004, 0.12);
        out[i] = static_cast<float>(v);
    }
    for (int k = 0; k < 28; ++k) {
        const double t0 = 0.05 + 1.0 * std::pow(rnd.uniform(), 1.4);
        const double f0 = rnd.range(500, 1400), rise = rnd.range(1.4, 2.1);
        const double amp = rnd.range(0.05, 0.16) * std::exp(-t0 / 0.7);
        Buffer ev(samples(0.06));
        double phase = 0;
        for (size_t i = 0; i < ev.size(); ++i) {
            const double t = i / kSr;
            const double f = f0 * (1 + (rise - 1) * (1 - std::exp(-t / 0.015)));
            phase += f / kSr;
            ev[i] = static_cast<float>(amp * std::sin(kTau * phase) * attack_decay(t, 0.002, 0.012));
        }
        mix_at(out, ev, static_cast<long>(samples(t0)));
    }
    out = lowpass(out, 8000);
    remove_dc(out);
    fade_edges(out, kSr, 0.001, 0.3);
    normalise(out, 0.85f);
    return mono(std::move(out));
}

// Metal hitting metal: a thud, ringing panels (inharmonic partials, each with a slightly
// detuned twin so it shimmers rather than whistles) and a short rattle.
Sound crash() {
    const size_t n = samples(1.6);
    Buffer out(n, 0.0f);
    Random rnd(808);
    struct Mode { double f, decay, amp; };
    const Mode modes[] = {{310, 0.55, 1.0}, {587, 0.42, 0.75}, {893, 0.33, 0.6}, {1341, 0.24, 0.45},
                          {1732, 0.18, 0.35}, {2430, 0.11, 0.25}, {3120, 0.07, 0.15}};
    Svf hit, crunch;
    hit.set(2000, 0.7, kSr);
    crunch.set(1400, 0.8, kSr);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double w = rnd.noise();
        hit.process(w);
        crunch.process(w);
        double v = 0.5 * hit.band * attack_decay(t, 0.0005, 0.02) + 0.5 * crunch.low * attack_decay(t, 0.002, 0.1);
        for (const Mode& m : modes)
            v += 0.22 * m.amp * (partial(t, m.f, 0.001, m.decay) + partial(t, m.f * 1.007, 0.001, m.decay * 0.8, 1.3));
        v += 0.5 * partial(t, 95, 0.002, 0.06);
        out[i] = static_cast<float>(v);
    }
    // Loose parts settling.
    for (double t0 : {0.09, 0.16, 0.27}) {
        const double amp = 0.35 * std::exp(-t0 / 0.2);
        Buffer ev(samples(0.25));
        for (size_t i = 0; i < ev.size(); ++i) {
            const double t = i / kSr;
            ev[i] = static_cast<float>(amp * (partial(t, 1210 + 400 * t0, 0.0008, 0.05) + 0.6 * partial(t, 2270, 0.0008, 0.03)));
        }
        mix_at(out, ev, static_cast<long>(samples(t0)));
    }
    out = lowpass(out, 7500);
    remove_dc(out);
    fade_edges(out, kSr, 0.0005, 0.3);
    normalise(out, 0.85f);
    return mono(std::move(out));
}

// The ground shaking: a deep rumble of filtered noise that swells and settles, with the odd
// dull knock of things shifting. A four-second loop (the swell's rates fit it whole).
Sound earthquake_loop() {
    const size_t n = samples(4.0);
    Buffer out(n + samples(0.25), 0.0f);
    Random rnd(707);
    Svf deep, grit;
    deep.set(70, 0.8, kSr);
    grit.set(420, 0.6, kSr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        const double w = rnd.noise();
        deep.process(w);
        grit.process(w);
        const double swell = 0.75 + 0.25 * std::sin(kTau * 0.5 * t) * std::sin(kTau * 1.25 * t + 0.7);
        out[i] = static_cast<float>(swell * (2.2 * deep.low + 0.25 * grit.band));
    }
    for (int k = 0; k < 7; ++k) {
        const double t0 = rnd.range(0.1, 3.8);
        Buffer ev(samples(0.3));
        for (size_t i = 0; i < ev.size(); ++i)
            ev[i] = static_cast<float>(0.3 * partial(i / kSr, rnd.range(45, 60), 0.004, 0.09));
        mix_wrapped(out, ev, static_cast<long>(samples(t0)));
    }
    out = fold_loop(out, n);
    out = lowpass_looped(out, 1200);
    remove_dc(out);
    normalise(out, 0.7f);
    return mono(std::move(out));
}

// The quake as a level's earthquake plays it once: the rumble swells in, holds through the
// six seconds of shaking and settles.
Sound earthquake_rumble() {
    const Buffer bed = earthquake_loop().left;
    constexpr double length = 6.8, attack = 0.4, release = 1.3;
    Buffer out(samples(length), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        const double envelope = std::min({1.0, t / attack, std::max(0.0, (length - t) / release)});
        out[i] = static_cast<float>(envelope * bed[i % bed.size()]);
    }
    return mono(std::move(out));
}

// --- hazards ------------------------------------------------------------------------------

// Concrete giving way: a hard, dry crack, a dull thud of the mass, then grit and chunks
// falling and skittering, thinning out. Short enough for a knock, full enough for a smash.
Sound concrete_crash() {
    const size_t n = samples(1.4);
    Buffer out(n, 0.0f);
    Random rnd(909);
    Svf crack, body, grit;
    crack.set(3200, 0.9, kSr);
    body.set(180, 0.8, kSr);
    grit.set(2600, 1.2, kSr);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / kSr;
        const double w = rnd.noise();
        crack.process(w);
        body.process(w);
        grit.process(w);
        double v = 0.9 * crack.band * attack_decay(t, 0.0003, 0.012);
        v += 1.4 * body.low * attack_decay(t, 0.002, 0.12);
        v += 0.6 * partial(t, 70, 0.002, 0.09);
        v += 0.18 * grit.band * attack_decay(t, 0.02, 0.45);
        out[i] = static_cast<float>(v);
    }
    // Chunks: short knocks at falling pitches, thinning out over the first second.
    for (int k = 0; k < 26; ++k) {
        const double t0 = 0.03 + 0.95 * std::pow(rnd.uniform(), 1.8);
        const double f = rnd.range(700, 2400), amp = 0.22 * std::exp(-t0 / 0.5) * rnd.range(0.5, 1.0);
        mix_at(out, knock(rnd, f, amp, {0.05, 4, 2.0, 0.5, 0.0005, 0.01, 0.012}), static_cast<long>(samples(t0)));
    }
    out = lowpass(out, 9000);
    remove_dc(out);
    fade_edges(out, kSr, 0.0003, 0.25);
    normalise(out, 0.85f);
    return mono(std::move(out));
}

}  // namespace

const std::vector<SoundEntry>& catalogue() {
    static const std::vector<SoundEntry> list = {
        {"engine", "diesel engine loop", engine_loop},
        {"joint", "hydraulic motor loop", joint_loop},
        {"siren", "police two-tone loop", siren_loop},
        {"locomotive", "steam locomotive loop", locomotive_loop},
        {"rotor", "helicopter rotor loop", rotor_loop},
        {"spray", "water cannon spray loop", spray_loop},
        {"pour", "concrete pour loop", pour_loop},
        {"click", "UI click", click},
        {"typing", "typewriter tick", typing},
        {"warning", "clock warning beep", warning},
        {"success", "mission successful jingle", success},
        {"failure", "mission failed jingle", failure},
        {"star", "result star chime", star},
        {"explosion", "explosion", explosion},
        {"splash", "splash", splash},
        {"crash", "metal impact", crash},
        {"earthquake", "earthquake rumble loop", earthquake_loop},
        {"earthquake_rumble", "earthquake rumble, once", earthquake_rumble},
        {"music", "background music loop", make_music},
        // hazards
        {"concrete_crash", "concrete cracking and crumbling", concrete_crash},
        // machinery
        {"crane_travel", "travelling crane drive loop", crane_travel_loop},
        {"ship_engine", "ship's diesel loop", ship_engine_loop},
        {"metro", "metro train loop", metro_loop},
    };
    return list;
}

}  // namespace soundgen
