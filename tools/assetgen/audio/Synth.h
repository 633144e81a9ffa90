#pragma once

// Building blocks of the sound synthesis: a stereo track, envelopes, a sine
// table, deterministic noise and simple filters. Everything is computed from
// fixed seeds, so the same program always renders the same samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::audio {

inline constexpr int sampleRate = 44100;
inline constexpr double pi = 3.14159265358979323846;

double midiToHz(double note);

// The frame nearest to `seconds` from the start of a track.
std::int64_t frameOf(double seconds);

// sin(2 pi cycles), from a table: fast, and identical on every run.
float sine(double cycles);

// Stereo float samples. A looping track wraps every write past its end back
// to its start, so the tail of a note that ends after the loop point is heard
// at the loop's beginning and the loop joins without a click.
class Track {
public:
    Track(std::size_t frames, bool looping);

    std::size_t frames() const { return left_.size(); }
    bool looping() const { return looping_; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }

    void add(std::int64_t frame, float left, float right);
    void mix(const Track& other, float gain);
    void scale(float gain);
    float peak() const;
    // Scales the track so that its highest sample reaches `target`.
    void normalize(float target);

    float left(std::size_t frame) const { return left_[frame]; }
    float right(std::size_t frame) const { return right_[frame]; }

private:
    std::vector<float> left_;
    std::vector<float> right_;
    bool looping_;
};

// Equal-power panning: -1 full left, 0 centre, 1 full right.
struct PanGains {
    float left;
    float right;
};
PanGains panGains(double pan);

// A silent, non-looping track `seconds` long.
Track silence(double seconds);

// Adds `voice(t)` (t in seconds from `start`) at full level to both sides, for
// the sound effects that are not notes.
template <typename Voice>
void addVoice(Track& track, double start, double length, Voice&& voice) {
    const std::int64_t first = frameOf(start);
    const std::int64_t count = frameOf(length);
    for (std::int64_t i = 0; i < count; ++i) {
        const float s = voice(static_cast<double>(i) / sampleRate);
        track.add(first + i, s, s);
    }
}

// Attack, decay to a sustain level, release after the note is let go. The
// attack is a raised cosine and the release ends at exactly zero, so neither
// end of a note clicks.
struct Envelope {
    double attack;  // seconds
    double decay;   // seconds, time constant of the fall to `sustain`
    double sustain; // 0..1
    double release; // seconds

    // Level `t` seconds after the note starts, for a note held `held` seconds.
    double at(double t, double held) const;
    double length(double held) const { return held + release; }
};

// xorshift32 white noise in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next();

private:
    std::uint32_t state_;
};

// One-pole low-pass filter; the high-pass output is the input minus it.
class OnePole {
public:
    explicit OnePole(double cutoffHz);
    float lowpass(float x);
    float highpass(float x) { return x - lowpass(x); }

private:
    float coefficient_;
    float state_ = 0.0f;
};

} // namespace assetgen::audio
