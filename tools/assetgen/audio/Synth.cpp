/*
 * Implements the synthesis primitives: pitch and time conversion, a table-based sine, the stereo
 * Track with wrap-around writes, equal-power panning, the envelope, xorshift noise and a one-pole
 * filter. Voices call sine, Envelope::at and the filters once per sample and write through
 * Track::add. Mix, scale and normalize then work on whole tracks.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen::audio {

// 69 gives 440 Hz and every 12 steps doubles it: 81 gives 880 Hz, 57 gives 220 Hz.
double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::int64_t frameOf(double seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * sampleRate));
}

namespace {

constexpr std::size_t sineTableSize = 8192;

// Built once, on first use. The extra entry at 8192 holds sin(2π), so interpolation at the last
// index can still read index + 1.
const std::array<float, sineTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, sineTableSize + 1> t{};
        for (std::size_t i = 0; i <= sineTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * pi * static_cast<double>(i) / sineTableSize));
        }
        return t;
    }();
    return table;
}

} // namespace

float sine(double cycles) {
    // Keeps only the fractional cycle, including for negative counts: −0.25 becomes 0.75.
    const double wrapped = cycles - std::floor(cycles);
    const double position = wrapped * sineTableSize;
    const auto index = static_cast<std::size_t>(position);
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const auto& table = sineTable();
    // Linear interpolation between neighbouring entries: 0.25 cycles gives position 2048, fraction
    // 0, value 1.
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

Track::Track(std::size_t frames, bool looping) : left_(frames, 0.0f), right_(frames, 0.0f), looping_(looping) {}

void Track::add(std::int64_t frame, float left, float right) {
    const auto size = static_cast<std::int64_t>(frames());
    if (size == 0) {
        return;
    }
    if (looping_) {
        // C++ % keeps the sign of the dividend, so a negative remainder is shifted up. With 100
        // frames, −3 becomes 97 and 103 becomes 3.
        frame %= size;
        if (frame < 0) {
            frame += size;
        }
    } else if (frame < 0 || frame >= size) {
        return;
    }
    left_[static_cast<std::size_t>(frame)] += left;
    right_[static_cast<std::size_t>(frame)] += right;
}

void Track::mix(const Track& other, float gain) {
    // Only frames present in both tracks are mixed.
    const std::size_t n = std::min(frames(), other.frames());
    for (std::size_t i = 0; i < n; ++i) {
        left_[i] += other.left_[i] * gain;
        right_[i] += other.right_[i] * gain;
    }
}

void Track::scale(float gain) {
    for (auto& s : left_) {
        s *= gain;
    }
    for (auto& s : right_) {
        s *= gain;
    }
}

float Track::peak() const {
    float result = 0.0f;
    for (std::size_t i = 0; i < frames(); ++i) {
        result = std::max({result, std::fabs(left_[i]), std::fabs(right_[i])});
    }
    return result;
}

void Track::normalize(float target) {
    const float p = peak();
    // A silent track is left as it is instead of dividing by zero.
    if (p > 0.0f) {
        scale(target / p);
    }
}

Track silence(double seconds) {
    return Track(static_cast<std::size_t>(frameOf(seconds)), false);
}

PanGains panGains(double pan) {
    // Pan −1..1 maps to an angle of 0..π/2, and cos and sin give left and right gains whose
    // squares sum to 1. Pan 0 gives 0.707 on each side.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * pi / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

double Envelope::at(double t, double held) const {
    if (t < 0.0) {
        return 0.0;
    }
    auto sustained = [this](double time) {
        if (time < attack) {
            return 0.5 - 0.5 * std::cos(pi * time / attack);
        }
        if (decay <= 0.0) {
            return sustain;
        }
        return sustain + (1.0 - sustain) * std::exp(-(time - attack) / decay);
    };
    if (t < held) {
        return sustained(t);
    }
    if (release <= 0.0 || t >= held + release) {
        return 0.0;
    }
    const double x = (t - held) / release;
    // The release starts from the level reached at `held`, so a note let go during its attack
    // releases from that lower level. The factor exp(−4x)·(1−x) reaches exactly 0 at x = 1.
    return sustained(held) * std::exp(-4.0 * x) * (1.0 - x);
}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

// For 900 Hz the coefficient is about 0.12, so each sample moves the state 12% of the way toward
// the input.
OnePole::OnePole(double cutoffHz)
    : coefficient_(static_cast<float>(1.0 - std::exp(-2.0 * pi * cutoffHz / sampleRate))) {}

float OnePole::lowpass(float x) {
    state_ += coefficient_ * (x - state_);
    return state_;
}

} // namespace assetgen::audio
