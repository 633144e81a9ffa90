#pragma once

// The voices of the generated music and sounds. Each renders one note into a
// track, adding to what is there.

#include "Synth.h"

#include <cstdint>

namespace assetgen::audio {

struct Note {
    double start;   // seconds from the start of the track
    double held;    // seconds until the note is let go
    double pitch;   // MIDI note number (69 = A 440 Hz)
    float velocity; // 0..1
    double pan;     // -1 left .. 1 right
};

// Soft string-like pad: three detuned band-limited saws spread in stereo.
void pad(Track& track, const Note& note);
// Electric-piano: two-operator FM with a short metallic tine at the attack.
void electricPiano(Track& track, const Note& note);
// Breathy flute: a few harmonics, delayed vibrato and filtered breath noise.
void flute(Track& track, const Note& note, Noise& breath);
// Round bass: sine with a little second and third harmonic.
void softBass(Track& track, const Note& note);
// Driving bass: a saw whose upper harmonics die away faster, like a closing filter.
void sawBass(Track& track, const Note& note);
// Brass-like lead: FM whose brightness follows the loudness, with vibrato.
void brassLead(Track& track, const Note& note);
// Short chord hit with the brass timbre.
void brassStab(Track& track, const Note& note);
// Plucked string: harmonics that decay faster the higher they are.
void pluck(Track& track, const Note& note);
// Bell: inharmonic FM, long ring.
void bell(Track& track, const Note& note);

// Drums. `start` in seconds; `velocity` 0..1.
void kick(Track& track, double start, float velocity, double pan = 0.0);
void snare(Track& track, double start, float velocity, Noise& noise, double pan = 0.0);
void hiHat(Track& track, double start, float velocity, bool open, Noise& noise, double pan = 0.0);
void shaker(Track& track, double start, float velocity, Noise& noise, double pan = 0.0);

} // namespace assetgen::audio
