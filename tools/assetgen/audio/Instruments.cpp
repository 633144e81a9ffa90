/*
 * Renders each instrument voice sample by sample into a Track. Every public voice builds a
 * fixed-shape Envelope and a per-sample lambda, then hands it to renderMono or renderStereo. These
 * call the lambda once per frame, in time order, and write the result through Track::add, so a
 * looping track wraps the write and any other track drops what falls outside it. Lambdas that keep
 * a running phase or a OnePole filter depend on that one-call-per-frame order. Noise generators
 * come from the caller and advance with every sample drawn, so the order in which notes are
 * rendered decides which noise each note gets.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace assetgen::audio {

namespace {

// Harmonics at or above 0.45 × 44100 = 19845 Hz are skipped, a margin below the 22050 Hz Nyquist
// limit, so the band-limited voices do not alias.
constexpr double nyquistGuard = 0.45 * sampleRate;

// Adds `length` seconds of a mono voice, panned; `voice(t)` gives the sample
// at t seconds into the note.
template <typename Voice>
void renderMono(Track& track, double start, double length, double pan, Voice&& voice) {
    // The voice's t restarts at 0 on the first frame, so `start` only shifts where the samples
    // land. frameOf rounds both `start` and `length` to the nearest frame.
    const PanGains gains = panGains(pan);
    const std::int64_t first = frameOf(start);
    const std::int64_t count = frameOf(length);
    for (std::int64_t i = 0; i < count; ++i) {
        // Called exactly once per frame, in order; a stateful voice advances its phase or filter
        // by one sample on each call.
        const float s = voice(static_cast<double>(i) / sampleRate);
        track.add(first + i, s * gains.left, s * gains.right);
    }
}

// The same for a voice that makes its own stereo pair.
template <typename Voice>
void renderStereo(Track& track, double start, double length, Voice&& voice) {
    // Same loop as renderMono, but the voice returns left and right itself and so does its own
    // panning.
    const std::int64_t first = frameOf(start);
    const std::int64_t count = frameOf(length);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::pair<float, float> s = voice(static_cast<double>(i) / sampleRate);
        track.add(first + i, s.first, s.second);
    }
}

// Band-limited sawtooth made of its harmonics; `brightness` scales how fast
// the upper harmonics fall off.
float additiveSaw(double phase, double frequency, int maxHarmonics, double brightness) {
    float sum = 0.0f;
    // Stops at maxHarmonics or at the first harmonic past nyquistGuard. At 2000 Hz, harmonic 10
    // would be 20000 Hz, so only nine are summed.
    for (int n = 1; n <= maxHarmonics && n * frequency < nyquistGuard; ++n) {
        // Harmonic n gets exp(−brightness·(n−1))/n. Brightness 0 gives a plain saw's 1/n; at 0.32
        // the second harmonic is about 0.73/2 ≈ 0.36. The sum is not normalized.
        const double amplitude = std::exp(-brightness * (n - 1)) / n;
        sum += static_cast<float>(amplitude) * sine(phase * n);
    }
    return sum;
}

// A vibrato that fades in after `delay` seconds, as a frequency factor.
double vibrato(double t, double delay, double rate, double depth) {
    if (t < delay) {
        return 1.0;
    }
    // Depth ramps in linearly over 0.3 s. The wobble runs on t rather than t − delay, but the fade
    // is 0 at that moment, so the factor starts at exactly 1. A depth of 0.004 swings the pitch
    // about ±7 cents.
    const double fade = std::min(1.0, (t - delay) / 0.3);
    return 1.0 + depth * fade * sine(rate * t);
}

} // namespace

void pad(Track& track, const Note& note) {
    const Envelope env{0.9, 1.2, 0.75, 1.6};
    const double f = midiToHz(note.pitch);
    // The outer voices are about 0.45% flat and 0.42% sharp of the centre voice, and they sit 0.7
    // to either side of note.pan.
    const double detune[3] = {-0.0045, 0.0, 0.0042};
    const double spread[3] = {-0.7, 0.0, 0.7};
    PanGains gains[3];
    for (int v = 0; v < 3; ++v) {
        gains[v] = panGains(std::clamp(note.pan + spread[v], -1.0, 1.0));
    }
    // Start phases differ per voice so the three saws never line up into a buzz.
    const double startPhase[3] = {0.13, 0.57, 0.81};
    renderStereo(track, note.start, env.length(note.held), [&](double t) {
        const double level = env.at(t, note.held) * note.velocity;
        // A slow ±8% swell at 0.31 cycles per second. The pitch offset puts each note at a
        // different point of its swell, so the notes of a chord do not pulse together.
        const double shimmer = 1.0 + 0.08 * sine(0.31 * t + note.pitch * 0.07);
        float l = 0.0f;
        float r = 0.0f;
        for (int v = 0; v < 3; ++v) {
            const double fv = f * (1.0 + detune[v]);
            // Phase is in cycles, so each saw reads startPhase + fv·t.
            const float s = additiveSaw(startPhase[v] + fv * t, fv, 10, 0.32) * static_cast<float>(level * shimmer);
            l += s * gains[v].left;
            r += s * gains[v].right;
        }
        return std::pair{l * 0.33f, r * 0.33f};
    });
}

void electricPiano(Track& track, const Note& note) {
    // Sustain is 0, so the note dies away with its 1.4 s decay even while it is held.
    const Envelope env{0.003, 1.4, 0.0, 0.35};
    const double f = midiToHz(note.pitch);
    renderMono(track, note.start, env.length(note.held), note.pan, [&](double t) {
        const double level = env.at(t, note.held) * note.velocity;
        // The FM index falls from 1.82 toward 0.22 with a 0.3 s time constant, so the tone darkens
        // as it rings.
        const double index = 1.6 * std::exp(-t / 0.3) + 0.22;
        // The index is in radians; dividing by 2π turns it into the cycles that sine() takes.
        const float body = sine(f * t + index * sine(f * t) / (2.0 * pi));
        // A tine at 7× the fundamental, fading with a 35 ms time constant.
        const float tine = sine(f * 7.0 * t) * static_cast<float>(0.18 * std::exp(-t / 0.035));
        return static_cast<float>(level) * (body + tine);
    });
}

void flute(Track& track, const Note& note, Noise& breath) {
    const Envelope env{0.07, 0.4, 0.85, 0.25};
    const double f = midiToHz(note.pitch);
    // A new low-pass for each note, cut off at 2.5× the note frequency, so the breath brightens
    // with pitch. Its state starts at zero.
    OnePole breathTone(f * 2.5);
    double phase = 0.0;
    renderMono(track, note.start, env.length(note.held), note.pan, [&](double t) {
        const double level = env.at(t, note.held) * note.velocity;
        // The frequency moves with the vibrato, so the phase is summed sample by sample rather
        // than computed as f·t.
        phase += f * vibrato(t, 0.25, 5.0, 0.004) / sampleRate;
        const float tone = sine(phase) + 0.22f * sine(2.0 * phase) + 0.07f * sine(3.0 * phase);
        const float air = breathTone.lowpass(breath.next()) * 0.35f;
        return static_cast<float>(level) * (tone + air);
    });
}

void softBass(Track& track, const Note& note) {
    const Envelope env{0.012, 0.9, 0.6, 0.22};
    const double f = midiToHz(note.pitch);
    renderMono(track, note.start, env.length(note.held), note.pan, [&](double t) {
        const double level = env.at(t, note.held) * note.velocity;
        const double p = f * t;
        return static_cast<float>(level) * (sine(p) + 0.3f * sine(2.0 * p) + 0.08f * sine(3.0 * p));
    });
}

void sawBass(Track& track, const Note& note) {
    const Envelope env{0.004, 0.22, 0.55, 0.06};
    const double f = midiToHz(note.pitch);
    renderMono(track, note.start, env.length(note.held), note.pan, [&](double t) {
        const double level = env.at(t, note.held) * note.velocity;
        // The harmonics fall off faster as the note goes on: a closing filter.
        const double brightness = 0.18 + 0.5 * (1.0 - std::exp(-t / 0.09));
        const double p = f * t;
        // An extra sine at the fundamental keeps the low end full as the harmonics fade.
        const float s = 0.55f * additiveSaw(p, f, 16, brightness) + 0.6f * sine(p);
        return static_cast<float>(level) * s;
    });
}

namespace {

float brassVoice(double phase, double index) {
    // FM with the modulator at the carrier's own frequency, which keeps the partials harmonic. The
    // index in radians is converted to cycles.
    return sine(phase + index * sine(phase) / (2.0 * pi));
}

} // namespace

void brassLead(Track& track, const Note& note) {
    const Envelope env{0.035, 0.25, 0.8, 0.14};
    const double f = midiToHz(note.pitch);
    // The two voices sit 0.25 to either side of note.pan; panGains clamps anything past ±1.
    const PanGains a = panGains(note.pan - 0.25);
    const PanGains b = panGains(note.pan + 0.25);
    double phaseA = 0.0;
    // Voice B starts 0.37 cycles ahead and runs 0.3% sharp, which gives a slow beating between the
    // two voices.
    double phaseB = 0.37;
    renderStereo(track, note.start, env.length(note.held), [&](double t) {
        const double shape = env.at(t, note.held);
        const double level = shape * note.velocity;
        const double wobble = vibrato(t, 0.18, 5.5, 0.005);
        phaseA += f * wobble / sampleRate;
        phaseB += f * 1.003 * wobble / sampleRate;
        // The index follows the envelope shape alone, not velocity: 0.6 in silence, 3.0 at the
        // attack peak.
        const double index = 0.6 + 2.4 * shape; // brighter when louder, as a horn is
        const float sa = brassVoice(phaseA, index) * static_cast<float>(level) * 0.5f;
        const float sb = brassVoice(phaseB, index) * static_cast<float>(level) * 0.5f;
        return std::pair{sa * a.left + sb * b.left, sa * a.right + sb * b.right};
    });
}

void brassStab(Track& track, const Note& note) {
    const Envelope env{0.006, 0.16, 0.3, 0.1};
    const double f = midiToHz(note.pitch);
    renderMono(track, note.start, env.length(note.held), note.pan, [&](double t) {
        const double shape = env.at(t, note.held);
        const double level = shape * note.velocity;
        // The index falls from 3.0 at the peak to 0.4 + 2.6·0.3 = 1.18 at sustain. There is no
        // vibrato, so the phase is simply f·t.
        const double index = 0.4 + 2.6 * shape;
        return brassVoice(f * t, index) * static_cast<float>(level);
    });
}

void pluck(Track& track, const Note& note) {
    // With sustain 1.0 the envelope stays flat after the attack; all the fading comes from each
    // harmonic's own decay.
    const Envelope env{0.002, 10.0, 1.0, 0.12};
    const double f = midiToHz(note.pitch);
    // Ringing is capped at 1.2 s however long the note is held.
    const double length = std::min(note.held, 1.2);
    renderMono(track, note.start, env.length(length), note.pan, [&](double t) {
        const double level = env.at(t, length) * note.velocity;
        float sum = 0.0f;
        for (int n = 1; n <= 8 && n * f < nyquistGuard; ++n) {
            // Harmonic n decays at 2.5 + 3n per second from 1/n^1.2. The fundamental falls to 1/e
            // in about 0.18 s, the eighth harmonic in about 38 ms.
            const double amplitude = std::exp(-t * (2.5 + 3.0 * n)) / std::pow(n, 1.2);
            sum += static_cast<float>(amplitude) * sine(f * n * t);
        }
        return static_cast<float>(level) * sum;
    });
}

void bell(Track& track, const Note& note) {
    const Envelope env{0.002, 0.9, 0.0, 0.3};
    const double f = midiToHz(note.pitch);
    renderMono(track, note.start, env.length(note.held), note.pan, [&](double t) {
        const double level = env.at(t, note.held) * note.velocity;
        const double index = 2.2 * std::exp(-t / 0.18) + 0.3;
        // A modulator at 3.5× the carrier, a non-integer ratio, moves the partials off the
        // harmonic series. The index falls from 2.5 to 0.3 with a 0.18 s time constant.
        const float body = sine(f * t + index * sine(f * 3.5 * t) / (2.0 * pi));
        // A second partial at 2.76× f, fading with a 0.25 s time constant.
        const float partial = 0.3f * sine(f * 2.76 * t) * static_cast<float>(std::exp(-t / 0.25));
        return static_cast<float>(level) * (body + partial);
    });
}

void kick(Track& track, double start, float velocity, double pan) {
    double phase = 0.0;
    const double length = 0.42;
    renderMono(track, start, length, pan, [&](double t) {
        // Pitch drops from 151 Hz to 46 Hz with a 40 ms time constant, which is why the phase is
        // accumulated.
        const double frequency = 46.0 + 105.0 * std::exp(-t / 0.04);
        phase += frequency / sampleRate;
        // Exponential decay, times a linear fade that hits zero exactly at `length`, times a 1.5
        // ms fade-in, so the hit starts and stops at zero.
        const double amplitude = std::exp(-t / 0.2) * (1.0 - t / length) * std::min(1.0, t / 0.0015);
        // A 1200 Hz click, gone within a few milliseconds.
        const double click = 0.25 * std::exp(-t / 0.004) * sine(1200.0 * t);
        return static_cast<float>(velocity * (amplitude * sine(phase) + click));
    });
}

void snare(Track& track, double start, float velocity, Noise& noise, double pan) {
    // Noise is high-passed at 900 Hz and then low-passed at 7500 Hz. The filters are new for each
    // hit, so their state starts at zero.
    OnePole lowCut(900.0);
    OnePole highCut(7500.0);
    const double length = 0.32;
    renderMono(track, start, length, pan, [&](double t) {
        const double fade = (1.0 - t / length) * std::min(1.0, t / 0.001);
        // The drum body: 185 Hz and 330 Hz tones fading with a 50 ms time constant.
        const double tone = std::exp(-t / 0.05) * (0.6 * sine(185.0 * t) + 0.35 * sine(330.0 * t));
        const float rattle = highCut.lowpass(lowCut.highpass(noise.next()));
        const double noisy = std::exp(-t / 0.09) * rattle * 1.1;
        return static_cast<float>(velocity * fade * (tone + noisy));
    });
}

void hiHat(Track& track, double start, float velocity, bool open, Noise& noise, double pan) {
    // Two high-passes in series cut below the band more steeply than one would.
    OnePole lowCut(6500.0);
    OnePole secondCut(5000.0);
    // An open hat decays with a 0.16 s time constant over 0.45 s; a closed one uses 28 ms over
    // 0.12 s.
    const double decay = open ? 0.16 : 0.028;
    const double length = open ? 0.45 : 0.12;
    renderMono(track, start, length, pan, [&](double t) {
        const double fade = (1.0 - t / length) * std::min(1.0, t / 0.0008);
        const float metal = secondCut.highpass(lowCut.highpass(noise.next()));
        return static_cast<float>(velocity * fade * std::exp(-t / decay) * metal);
    });
}

void shaker(Track& track, double start, float velocity, Noise& noise, double pan) {
    OnePole lowCut(3500.0);
    OnePole highCut(9000.0);
    // Sustain is 0, so the grain rises over 18 ms, falls at once, and ends 0.02 s after the 0.09 s
    // hold.
    const Envelope env{0.018, 0.035, 0.0, 0.02};
    const double held = 0.09;
    renderMono(track, start, env.length(held), pan, [&](double t) {
        const float grain = highCut.lowpass(lowCut.highpass(noise.next()));
        return static_cast<float>(velocity * env.at(t, held)) * grain;
    });
}

} // namespace assetgen::audio
