/*
 * Builds the 16-bar looping battle track with Tempo{140, 4}. The chord spans drive the pads, the
 * saw bass in eighths, the brass stabs and, in the second half, a plucked sixteenth arpeggio. The
 * melody drives the brass lead, and drumBar adds drums one bar at a time. Every part renders into
 * its own looping Track of the same frame count, so tails that run past the end wrap to the start.
 * The lead also feeds a ping-pong delay, and mixDown sums all seven stems with their reverb sends
 * and scales the result to a peak of 0.89.
 */
#include "music/Song.h"
#include "music/Themes.h"
#include "audio/Effects.h"
#include "audio/Instruments.h"

namespace assetgen::music {

using namespace audio;

namespace {

// Two bars a chord: | Am | F | C | G | Am | F | Dm | E |; the E major at the
// end leads back into the A minor of the loop's start.
std::vector<ChordSpan> battleChords() {
    // The voicings are MIDI notes in close inversions, so each chord change moves every voice by
    // at most three semitones.
    const std::vector<int> aMin = {57, 60, 64};
    const std::vector<int> fMaj = {57, 60, 65};
    return progression(
        {
            {33, aMin}, {29, fMaj}, {36, {55, 60, 64}}, {31, {55, 59, 62}},
            {33, aMin}, {29, fMaj}, {38, {57, 62, 65}}, {28, {56, 59, 64}},
        },
        8.0);
}

// The heroic line over the progression; the last bar climbs back to A.
const std::vector<MelodyNote>& battleMelody() {
    // Each entry is a start beat, a length in beats and a MIDI pitch. The last note, 68, ends at
    // beat 64 and leads into the 69 that opens the loop.
    static const std::vector<MelodyNote> melody = {
        {0, 1.5, 69},    {1.5, 0.5, 72},  {2, 1, 76},     {3, 0.5, 74},    {3.5, 0.5, 72},  {4, 1, 71},
        {5, 1, 72},      {6, 2, 69},      {8, 1.5, 69},   {9.5, 0.5, 72},  {10, 1, 77},     {11, 0.5, 76},
        {11.5, 0.5, 72}, {12, 3, 69},     {16, 1.5, 67},  {17.5, 0.5, 72}, {18, 1, 76},     {19, 1, 79},
        {20, 1, 76},     {21, 1, 74},     {22, 2, 72},    {24, 1.5, 71},   {25.5, 0.5, 74}, {26, 1, 79},
        {27, 0.5, 77},   {27.5, 0.5, 74}, {28, 2, 74},    {30, 1, 71},     {31, 1, 67},     {32, 1.5, 76},
        {33.5, 0.5, 81}, {34, 1, 79},     {35, 1, 76},    {36, 1, 72},     {37, 1, 74},     {38, 2, 76},
        {40, 1.5, 77},   {41.5, 0.5, 76}, {42, 1, 72},    {43, 1, 69},     {44, 2, 72},     {46, 1, 77},
        {47, 1, 76},     {48, 1.5, 74},   {49.5, 0.5, 77}, {50, 2, 81},    {52, 1, 79},     {53, 1, 77},
        {54, 2, 74},     {56, 1.5, 76},   {57.5, 0.5, 74}, {58, 1, 71},    {59, 1, 68},     {60, 1.5, 71},
        {61.5, 0.5, 72}, {62, 1, 71},     {63, 1, 68},
    };
    return melody;
}

void drumBar(Track& drums, const Tempo& tempo, int bar, Noise& noise) {
    // b is the bar's first beat; at() converts a beat within the bar into seconds.
    const double b = bar * tempo.beatsPerBar;
    auto at = [&](double beat) { return tempo.seconds(b + beat); };
    kick(drums, at(0.0), 1.0f);
    kick(drums, at(2.0), 0.9f);
    kick(drums, at(2.5), 0.7f);
    // Bars 7 and 15, the last bar of each eight-bar phrase, get the fill.
    const bool fill = bar % 8 == 7;
    snare(drums, at(1.0), 0.75f, noise);
    if (fill) {
        // A rising roll into the next phrase.
        for (int i = 0; i < 4; ++i) {
            // Four sixteenths from beat 3.0, with velocity rising from 0.45 to 0.81 and pan moving
            // from −0.2 to 0.19.
            snare(drums, at(3.0 + 0.25 * i), 0.45f + 0.12f * i, noise, -0.2 + 0.13 * i);
        }
    } else {
        snare(drums, at(3.0), 0.75f, noise);
    }
    for (int eighth = 0; eighth < 8; ++eighth) {
        const bool open = eighth == 7 && bar % 2 == 1 && !fill;
        const float velocity = eighth % 2 == 0 ? 0.34f : 0.2f;
        // Every hit shares one Noise, so the order of these calls fixes the samples each hit gets.
        hiHat(drums, at(0.5 * eighth), open ? 0.3f : velocity, open, noise, 0.35);
    }
    if (bar % 8 == 0) {
        hiHat(drums, at(0.0), 0.5f, true, noise, -0.3);
    }
}

} // namespace

Track battleTheme() {
    const Tempo tempo{140.0, 4};
    const int bars = 16;
    // All six tracks have the same length and loop, so note tails past the loop end land at its
    // start.
    const std::size_t frames = tempo.loopFrames(bars);
    Track bass(frames, true);
    Track stabs(frames, true);
    Track pads(frames, true);
    Track lead(frames, true);
    Track plucks(frames, true);
    Track drums(frames, true);

    for (const ChordSpan& chord : battleChords()) {
        for (std::size_t i = 0; i < chord.voicing.size(); ++i) {
            const double pan = -0.4 + 0.4 * static_cast<double>(i);
            // Pads sound an octave below the voicing; a three-note voicing pans −0.4, 0 and 0.4.
            pad(pads, {tempo.seconds(chord.start), tempo.seconds(chord.length), chord.voicing[i] - 12.0, 0.3f, pan});
        }
        for (double bar = 0; bar < chord.length; bar += tempo.beatsPerBar) {
            const double b = chord.start + bar;
            // Bass in driving eighths, jumping an octave on the off-beats of 2 and 4.
            const int octave[8] = {0, 0, 12, 0, 0, 0, 12, 0};
            for (int eighth = 0; eighth < 8; ++eighth) {
                const float velocity = eighth % 2 == 0 ? 0.9f : 0.7f;
                // Each bass note is held for 0.42 beat, a little under its eighth, so consecutive
                // notes stay apart.
                sawBass(bass, {tempo.seconds(b + 0.5 * eighth), tempo.seconds(0.42),
                               static_cast<double>(chord.bass + octave[eighth]), velocity, 0.0});
            }
            // Syncopated chord hits.
            const double hits[3][2] = {{0.0, 0.35}, {1.5, 0.35}, {3.0, 0.8}};
            // Hits on beat 0 and beat 1.5 last 0.35 beat; the hit on beat 3 is held for 0.8.
            for (const auto& hit : hits) {
                for (std::size_t i = 0; i < chord.voicing.size(); ++i) {
                    const double pan = -0.3 + 0.3 * static_cast<double>(i);
                    brassStab(stabs, {tempo.seconds(b + hit[0]), tempo.seconds(hit[1]),
                                      static_cast<double>(chord.voicing[i]), 0.5f, pan});
                }
            }
            // The second half of the loop adds a sixteenth-note arpeggio.
            if (b >= 32.0) {
                // Tones follow voicing order 0, 1, 2, 1 an octave up, with an accent on each beat
                // and the pan swapping between ±0.45.
                const int order[4] = {0, 1, 2, 1};
                for (int step = 0; step < 16; ++step) {
                    const int tone = chord.voicing[static_cast<std::size_t>(order[step % 4])] + 12;
                    const float velocity = step % 4 == 0 ? 0.3f : 0.2f;
                    pluck(plucks, {tempo.seconds(b + 0.25 * step), tempo.seconds(0.25), static_cast<double>(tone),
                                   velocity, step % 2 == 0 ? 0.45 : -0.45});
                }
            }
        }
    }

    for (const MelodyNote& note : battleMelody()) {
        // Each melody note is held for 90% of its written length, leaving a short gap before the
        // next.
        brassLead(lead, {tempo.seconds(note.start), tempo.seconds(note.length) * 0.9,
                         static_cast<double>(note.pitch), 0.6f, 0.0});
    }

    // A fixed seed, so the drums render the same samples on every run.
    Noise noise(0xBA771u);
    for (int bar = 0; bar < bars; ++bar) {
        drumBar(drums, tempo, bar, noise);
    }

    // The echoes are spaced 0.75 beat apart, a dotted eighth.
    const Track echoes = pingPongDelay(lead, tempo.seconds(0.75), 0.3f);
    // The bass and echo stems send nothing to the shared room, and the drums send only a little.
    return mixDown(
        {
            {&bass, 0.55f, 0.0f},
            {&stabs, 0.28f, 0.4f},
            {&pads, 0.4f, 0.5f},
            {&lead, 0.45f, 0.5f},
            {&echoes, 0.15f, 0.0f},
            {&plucks, 0.35f, 0.5f},
            {&drums, 0.8f, 0.15f},
        },
        {0.6f, 0.4f, 0.8f}, 0.89f);
}

} // namespace assetgen::music
