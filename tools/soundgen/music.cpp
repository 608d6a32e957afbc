// The background music: a light, easy-going loop in C major at 100 beats a minute, 32 bars
// (76.8 s), mixed to sit under the menus' clicks at a moderate level. Four sections: A (whistled tune over off-beat keys), B (the tune answered,
// marimba arpeggios), A again (the tune on marimba), and a calmer bridge whose last bar
// leads back into the first. Every note's tail that runs past the end wraps to the start,
// and the reverb runs round the loop twice, so the loop has no seam.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sounds.h"

namespace soundgen {

namespace {

constexpr double kSr = kRate;
constexpr double kBpm = 100;
constexpr double kBeat = 60.0 / kBpm;
constexpr int kBars = 32;

struct Stereo {
    Buffer l, r;
};

// Adds a voice at a time in beats, panned with equal power (-1 left .. +1 right).
void place(Stereo& mix, const Buffer& voice, double beat, double pan, double gain) {
    const double a = (pan + 1) * kTau / 8;
    const long at = std::lround(beat * kBeat * kSr);
    mix_wrapped(mix.l, voice, at, static_cast<float>(gain * std::cos(a)));
    mix_wrapped(mix.r, voice, at, static_cast<float>(gain * std::sin(a)));
}

// --- instruments: each renders one note into its own buffer --------------------------------

// A soft whistle: nearly a sine, with a breath of noise and vibrato that grows on long notes.
Buffer whistle(double midi, double seconds, Random& rnd) {
    const double f = midi_freq(midi);
    Buffer out(samples(seconds + 0.12));
    Svf breath;
    breath.set(f * 2, 2.0, kSr);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        const double vib = 0.004 * std::sin(kTau * 5.2 * t) * smoothstep((t - 0.22) / 0.3);
        phase += f * (1 + vib) / kSr;
        breath.process(rnd.noise());
        const double v = std::sin(kTau * phase) + 0.14 * std::sin(2 * kTau * phase) + 0.04 * std::sin(3 * kTau * phase);
        const double env = smooth_gate(t, seconds + 0.06, 0.03) * (0.85 + 0.15 * std::exp(-t / 0.15));
        out[i] = static_cast<float>(env * (v + 0.05 * breath.band));
    }
    return out;
}

// A marimba-like bar: the fundamental rings, the fourth partial fades fast.
Buffer mallet(double midi, double decay) {
    const double f = midi_freq(midi);
    Buffer out(samples(decay * 4.5));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        const double v = std::sin(kTau * f * t) * attack_decay(t, 0.002, decay) +
                         0.22 * std::sin(kTau * 4 * f * t) * attack_decay(t, 0.001, decay * 0.12) +
                         0.1 * std::sin(kTau * 2 * f * t + 0.3) * attack_decay(t, 0.002, decay * 0.4);
        out[i] = static_cast<float>(v);
    }
    fade_edges(out, kSr, 0, 0.05);
    return out;
}

// A mellow electric piano: light FM whose brightness fades within the note.
Buffer keys(double midi, double seconds) {
    const double f = midi_freq(midi);
    Buffer out(samples(seconds + 0.15));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        const double index = 1.1 * std::exp(-t / 0.08);
        const double v = std::sin(kTau * f * t + index * std::sin(kTau * f * t));
        const double env = attack_decay(t, 0.003, 0.3) * smooth_gate(t, seconds + 0.12, 0.04);
        out[i] = static_cast<float>(env * v);
    }
    return out;
}

// A warm pad: a gently filtered, softened saw that swells in and fades out.
Buffer pad(double midi, double seconds, double detune_cents) {
    const double f = midi_freq(midi) * std::pow(2.0, detune_cents / 1200);
    const double release = 0.6;
    Buffer out(samples(seconds + release));
    static const Harmonics saw = soft_saw(0.5, 16);  // the filter leaves little above that
    Svf lp;
    lp.set(1000, 0.6, kSr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        lp.process(saw(f * t, f, kSr));
        const double env = t < seconds ? smoothstep(t / 0.3) : smoothstep(1 - (t - seconds) / release);
        out[i] = static_cast<float>(env * lp.low);
    }
    return out;
}

// A round bass: fundamental with two overtones so it carries on small speakers.
Buffer bass(double midi, double seconds) {
    const double f = midi_freq(midi);
    Buffer out(samples(seconds + 0.06));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        const double v = std::sin(kTau * f * t) + 0.35 * std::sin(2 * kTau * f * t) + 0.12 * std::sin(3 * kTau * f * t);
        const double env = attack_decay(t, 0.006, 0.5) * smooth_gate(t, seconds + 0.05, 0.03);
        out[i] = static_cast<float>(env * v);
    }
    return out;
}

Buffer kick() {
    Buffer out(samples(0.3));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        phase += (48 + 70 * std::exp(-t / 0.03)) / kSr;
        out[i] = static_cast<float>(std::sin(kTau * phase) * attack_decay(t, 0.002, 0.12));
    }
    fade_edges(out, kSr, 0, 0.05);
    return out;
}

// A soft rim and hand-clap mix: woody, never a hard snare.
Buffer rim(Random& rnd) {
    Buffer out(samples(0.18));
    Svf band;
    band.set(1700, 1.0, kSr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        band.process(rnd.noise());
        out[i] = static_cast<float>(0.8 * band.band * attack_decay(t, 0.001, 0.045) +
                                    0.5 * std::sin(kTau * 330 * t) * attack_decay(t, 0.001, 0.02));
    }
    fade_edges(out, kSr, 0, 0.04);
    return out;
}

Buffer shaker(Random& rnd) {
    Buffer out(samples(0.09));
    Svf hp;
    hp.set(6500, 0.7, kSr);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        hp.process(rnd.noise());
        out[i] = static_cast<float>(hp.high * attack_decay(t, 0.006, 0.022));
    }
    fade_edges(out, kSr, 0, 0.02);
    return out;
}

// A little "ting" of a hammer on a bar, now and then: the building-site touch.
Buffer ting() {
    Buffer out(samples(0.5));
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = i / kSr;
        out[i] = static_cast<float>(std::sin(kTau * 1568 * t) * attack_decay(t, 0.001, 0.12) +
                                    0.3 * std::sin(kTau * 4230 * t) * attack_decay(t, 0.001, 0.04));
    }
    fade_edges(out, kSr, 0, 0.1);
    return out;
}

// --- the score -------------------------------------------------------------------------------

struct Chord {
    int root;                // pitch class, 0 = C
    std::vector<int> notes;  // voicing around middle C
};
const Chord C{0, {60, 64, 67}}, Am{9, {57, 60, 64}}, F{5, {57, 60, 65}}, G{7, {55, 59, 62}},
    Dm{2, {57, 62, 65}}, Em{4, {55, 59, 64}}, G7{7, {55, 59, 62, 65}};

// Chords of one bar: one for the whole bar, or two of two beats.
struct Bar {
    std::vector<Chord> chords;
};

enum class Section { a, b, a2, bridge };

struct Note {
    int midi;  // 0: rest
    double beats;
};

std::vector<Bar> progression() {
    const std::vector<Bar> a = {{{C}}, {{Am}}, {{F}}, {{G}}, {{C}}, {{Am}}, {{Dm, G}}, {{C}}};
    const std::vector<Bar> b = {{{F}}, {{G}}, {{Em}}, {{Am}}, {{Dm}}, {{G}}, {{C}}, {{G7}}};
    const std::vector<Bar> bridge = {{{Am}}, {{F}}, {{C}}, {{G}}, {{Am}}, {{F}}, {{Dm}}, {{G}}};
    std::vector<Bar> all;
    for (const auto* part : {&a, &b, &a, &bridge}) all.insert(all.end(), part->begin(), part->end());
    return all;
}

Section section_of(int bar) { return static_cast<Section>(bar / 8); }

std::vector<Note> melody() {
    const std::vector<Note> a = {
        {76, 1}, {79, .5}, {76, .5}, {74, 1}, {72, 1},  // C
        {72, 1}, {76, 1}, {81, 1.5}, {79, .5},          // Am
        {77, 1}, {76, .5}, {74, .5}, {72, 1}, {69, 1},  // F
        {71, 1}, {74, 1}, {79, 2},                      // G
        {76, 1}, {79, .5}, {76, .5}, {74, 1}, {72, 1},  // C
        {72, 1}, {76, 1}, {81, 1}, {84, 1},             // Am
        {81, .5}, {79, .5}, {77, 1}, {74, 1}, {71, 1},  // Dm G
    };
    const std::vector<Note> b = {
        {81, 1.5}, {79, .5}, {77, 1}, {72, 1},          // F
        {74, 1}, {79, 1}, {83, 1}, {81, .5}, {79, .5},  // G
        {79, 1.5}, {76, .5}, {79, 1}, {71, 1},          // Em
        {72, 1}, {76, 1}, {81, 2},                      // Am
        {77, 1.5}, {76, .5}, {74, 1}, {77, 1},          // Dm
        {79, 1}, {74, 1}, {71, 1}, {74, 1},             // G
        {76, 1}, {72, 1}, {79, 1.5}, {76, .5},          // C
        {74, 2}, {0, 1}, {67, .5}, {71, .5},            // G7, leading back in
    };
    const std::vector<Note> bridge = {
        {76, 2}, {72, 1}, {69, 1},                      // Am
        {69, 1}, {72, 1}, {77, 2},                      // F
        {76, 2}, {79, 1}, {76, 1},                      // C
        {74, 3}, {0, 1},                                // G
        {72, 1}, {76, 1}, {81, 1.5}, {79, .5},          // Am
        {77, 1}, {81, 1}, {84, 2},                      // F
        {81, 1}, {77, 1}, {74, 1}, {77, 1},             // Dm
        {79, 1.5}, {77, .5}, {74, 1}, {71, 1},          // G, into the top again
    };
    std::vector<Note> all = a;
    all.push_back({72, 3});
    all.push_back({0, 1});
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), a.begin(), a.end());
    all.push_back({72, 2});
    all.push_back({76, 1});
    all.push_back({79, 1});
    all.insert(all.end(), bridge.begin(), bridge.end());
    return all;
}

void reverb(Stereo& mix, double wet) {
    // Four damped combs and two all-passes per side (the right side's delays are spread),
    // run round the loop twice so the tail at the start is the end's.
    struct Line {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    const int comb_len[4] = {1116, 1188, 1277, 1356};
    const int ap_len[2] = {556, 441};
    const float feedback = 0.78f, damp = 0.3f, ap_gain = 0.5f;
    const Buffer in_l = mix.l, in_r = mix.r;  // both sides hear the dry mix only
    for (int side = 0; side < 2; ++side) {
        Buffer& out = side == 0 ? mix.l : mix.r;
        std::vector<Line> combs(4), aps(2);
        for (int i = 0; i < 4; ++i) combs[i].buf.assign(comb_len[i] + side * 23, 0.0f);
        for (int i = 0; i < 2; ++i) aps[i].buf.assign(ap_len[i] + side * 23, 0.0f);
        auto step = [&](float x) {
            float y = 0;
            for (Line& c : combs) {
                const float d = c.buf[c.pos];
                c.store = d * (1 - damp) + c.store * damp;
                c.buf[c.pos] = x + c.store * feedback;
                c.pos = (c.pos + 1) % c.buf.size();
                y += d;
            }
            for (Line& a : aps) {
                const float d = a.buf[a.pos];
                a.buf[a.pos] = y + d * ap_gain;
                a.pos = (a.pos + 1) % a.buf.size();
                y = d - y;
            }
            return y;
        };
        Buffer send(in_l.size());
        for (size_t i = 0; i < send.size(); ++i) send[i] = 0.5f * (in_l[i] + in_r[i]) * 0.03f;
        const Buffer tail = process_looped(send, step);
        for (size_t i = 0; i < out.size(); ++i) out[i] += static_cast<float>(wet * tail[i]);
    }
}

}  // namespace

Sound make_music() {
    const std::vector<Bar> bars = progression();
    const std::vector<Note> tune = melody();
    {
        double beats = 0;
        for (const Note& n : tune) beats += n.beats;
        if (bars.size() != kBars || std::fabs(beats - 4.0 * kBars) > 1e-9) {
            std::fprintf(stderr, "music: score is %zu bars, tune %.2f beats\n", bars.size(), beats);
            std::abort();
        }
    }
    const size_t n = samples(kBars * 4 * kBeat);
    Stereo mix{Buffer(n, 0.0f), Buffer(n, 0.0f)};
    Random rnd(909);

    // Chords, bass and arpeggios, bar by bar.
    for (int bar = 0; bar < kBars; ++bar) {
        const Section sec = section_of(bar);
        const double bar_beat = bar * 4.0;
        const size_t parts = bars[bar].chords.size();
        const double span = 4.0 / static_cast<double>(parts);
        for (size_t p = 0; p < parts; ++p) {
            const Chord& ch = bars[bar].chords[p];
            const double at = bar_beat + p * span;
            for (int m : ch.notes) {
                place(mix, pad(m, span * kBeat, -5), at, -0.7, 0.05);
                place(mix, pad(m, span * kBeat, +5), at, +0.7, 0.05);
            }
            // Bass: root and fifth, walking up to the octave on full bars.
            // Roots between E2 and D#3: low enough to carry, high enough for small speakers.
            const int r = ch.root >= 4 ? 36 + ch.root : 48 + ch.root;
            struct Step { double beat; int note; double len; double amp; };
            std::vector<Step> line;
            if (span == 2)
                line = {{0, r, 1, 1.0}, {1, r + 7, 1, 0.8}};
            else if (sec == Section::bridge)
                line = {{0, r, 1.5, 1.0}, {1.5, r, 0.5, 0.6}, {2, r + 7, 2, 0.85}};
            else
                line = {{0, r, 1, 1.0}, {1.5, r, 0.5, 0.6}, {2, r + 7, 1, 0.9}, {3, r + 12, 0.5, 0.7}, {3.5, r + 7, 0.5, 0.6}};
            for (const Step& s : line)
                if (s.beat < span) place(mix, bass(s.note, s.len * kBeat * 0.9), at + s.beat, 0, 0.3 * s.amp);
            // Off-beat keys in the A sections.
            if (sec == Section::a || sec == Section::a2)
                for (double off = 0.5; off < span; off += 1)
                    for (int m : ch.notes) place(mix, keys(m, 0.22), at + off, -0.3, 0.045);
            // Marimba arpeggio in eighths elsewhere.
            if (sec != Section::a) {
                const int order[8] = {0, 2, 1, 2, 0, 2, 1, 2};
                const double level = sec == Section::b ? 0.1 : (sec == Section::a2 ? 0.075 : 0.085);
                for (int e = 0; e < static_cast<int>(span * 2); ++e) {
                    const int m = ch.notes[static_cast<size_t>(order[e % 8]) % ch.notes.size()];
                    place(mix, mallet(m, 0.28), at + e * 0.5, 0.35, level * (e % 2 ? 0.8 : 1.0));
                }
            }
        }
    }

    // The tune.
    double beat = 0;
    for (const Note& nt : tune) {
        if (nt.midi > 0) {
            const Section sec = section_of(static_cast<int>(beat / 4));
            const double secs = nt.beats * kBeat * 0.92;
            if (sec == Section::a2) {
                place(mix, mallet(nt.midi, 0.55), beat, 0.1, 0.2);
                place(mix, whistle(nt.midi, secs, rnd), beat, -0.1, 0.07);
            } else {
                place(mix, whistle(nt.midi, secs, rnd), beat, -0.05, sec == Section::bridge ? 0.13 : 0.15);
            }
        }
        beat += nt.beats;
    }

    // Percussion.
    const Buffer k = kick(), t = ting();
    for (int bar = 0; bar < kBars; ++bar) {
        const Section sec = section_of(bar);
        const double b0 = bar * 4.0;
        place(mix, k, b0, 0, 0.4);
        if (sec != Section::bridge) {
            place(mix, k, b0 + 2, 0, 0.36);
            place(mix, rim(rnd), b0 + 1, -0.2, 0.16);
            place(mix, rim(rnd), b0 + 3, -0.2, 0.16);
        }
        for (int e = 0; e < 8; ++e) {
            // Kept low: bright noise on every eighth tires the ear over minutes.
            const double level = (e % 2 ? 0.04 : 0.024) * (sec == Section::bridge ? 0.7 : 1.0);
            place(mix, shaker(rnd), b0 + e * 0.5, 0.45, level);
        }
        if (bar % 8 == 3) place(mix, t, b0 + 3.5, 0.5, 0.05);
        if (bar == kBars - 1)  // a little fill back to the top
            for (double f : {2.0, 2.5, 3.0, 3.25, 3.5, 3.75})
                place(mix, rim(rnd), b0 + f, -0.2, 0.07 + 0.03 * (f - 2));
    }

    reverb(mix, 1.0);
    Svf lp_l, lp_r;
    lp_l.set(9000, 0.707, kSr);
    lp_r.set(9000, 0.707, kSr);
    auto fl = [&](float x) { lp_l.process(x); return static_cast<float>(lp_l.low); };
    auto fr = [&](float x) { lp_r.process(x); return static_cast<float>(lp_r.low); };
    mix.l = process_looped(mix.l, fl);
    mix.r = process_looped(mix.r, fr);
    remove_dc(mix.l);
    remove_dc(mix.r);
    // Background level: well under full scale, so it never competes with the cues.
    normalise(mix.l, mix.r, 0.6f);
    return Sound{std::move(mix.l), std::move(mix.r)};
}

}  // namespace soundgen
