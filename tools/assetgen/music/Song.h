#pragma once

#include "audio/Synth.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace assetgen::music {

// Bars and beats to seconds, and the length of a loop in samples. Tempos are
// chosen so that one bar is a whole number of samples, which keeps every bar
// line of the loop on an exact sample.
struct Tempo {
    double bpm;
    int beatsPerBar;

    double beat() const { return 60.0 / bpm; }
    double seconds(double beats) const { return beats * beat(); }
    std::size_t loopFrames(int bars) const {
        return static_cast<std::size_t>(std::llround(bars * beatsPerBar * beat() * audio::sampleRate));
    }
};

// One chord of a progression, from `start` for `length` beats.
struct ChordSpan {
    double start;             // beats from the start of the loop
    double length;            // beats
    int bass;                 // MIDI note of the bass
    std::vector<int> voicing; // MIDI notes of the chord, low to high
};

// One melody note, in beats.
struct MelodyNote {
    double start;
    double length;
    int pitch;
};

// Expands chords given one per `beatsEach` beats into spans.
std::vector<ChordSpan> progression(const std::vector<std::pair<int, std::vector<int>>>& chords, double beatsEach);

} // namespace assetgen::music
