#include "music/Song.h"
#include "music/Themes.h"
#include "audio/Effects.h"
#include "audio/Instruments.h"

namespace assetgen::music {

using namespace audio;

namespace {

// Two chords a bar: | Dmaj9 | Bm9 | Gmaj9 | Asus2 A | Dmaj9 | F#m7 | Gmaj9 | Em9 A7 |
// The voicings stay in one hand position so the pad moves smoothly.
std::vector<ChordSpan> menuChords() {
    const std::vector<int> dMaj9 = {54, 57, 61, 64};
    const std::vector<int> bMin9 = {54, 57, 61, 62};
    const std::vector<int> gMaj9 = {54, 57, 59, 62};
    return progression(
        {
            {50, dMaj9}, {50, dMaj9}, {47, bMin9}, {47, bMin9}, {43, gMaj9}, {43, gMaj9},
            {45, {52, 57, 59, 64}}, {45, {52, 57, 61, 64}}, {50, dMaj9}, {50, dMaj9},
            {42, {52, 57, 61, 64}}, {42, {52, 57, 61, 64}}, {43, gMaj9}, {43, gMaj9},
            {40, {54, 55, 59, 62}}, {45, {55, 57, 61, 64}},
        },
        2.0);
}

// A slow pentatonic line over the chords, with room to breathe.
const std::vector<MelodyNote>& menuMelody() {
    static const std::vector<MelodyNote> melody = {
        {0, 1.5, 69},  {1.5, 0.5, 66}, {2, 2, 64},     {4, 1, 62},    {5, 1, 66},    {6, 1, 69},
        {7, 1, 71},    {8, 3, 74},     {11, 1, 71},    {12, 3, 69},   {16, 1.5, 78}, {17.5, 0.5, 76},
        {18, 2, 74},   {20, 1, 73},    {21, 1, 69},    {22, 2, 76},   {24, 1.5, 74}, {25.5, 0.5, 71},
        {26, 1, 69},   {27, 1, 66},    {28, 2.5, 64},
    };
    return melody;
}

} // namespace

Track menuTheme() {
    const Tempo tempo{72.0, 4};
    const int bars = 8;
    const std::size_t frames = tempo.loopFrames(bars);
    Track pads(frames, true);
    Track keys(frames, true);
    Track lead(frames, true);
    Track bass(frames, true);
    Track drums(frames, true);

    for (const ChordSpan& chord : menuChords()) {
        const double start = tempo.seconds(chord.start);
        for (std::size_t i = 0; i < chord.voicing.size(); ++i) {
            const double pan = -0.3 + 0.2 * static_cast<double>(i);
            pad(pads, {start, tempo.seconds(chord.length), static_cast<double>(chord.voicing[i]), 0.35f, pan});
        }
        // Electric piano: a gentle broken chord in eighths, up then down.
        const int order[4] = {0, 2, 1, 3};
        for (int step = 0; step < 4; ++step) {
            const int tone = chord.voicing[static_cast<std::size_t>(order[step])] + 12;
            const float velocity = step == 0 ? 0.34f : 0.24f;
            const double pan = step % 2 == 0 ? -0.35 : 0.35;
            electricPiano(keys, {tempo.seconds(chord.start + 0.5 * step), tempo.seconds(0.9),
                                 static_cast<double>(tone), velocity, pan});
        }
        // Bass: the root, then a soft pickup an octave up on the last eighth.
        const double root = chord.bass - 12;
        softBass(bass, {start, tempo.seconds(chord.length - 0.6), root, 0.7f, 0.0});
        if (static_cast<int>(chord.start) % 4 == 2) {
            softBass(bass, {tempo.seconds(chord.start + 1.5), tempo.seconds(0.4), root + 12, 0.35f, 0.0});
        }
    }

    Noise breath(0x3E1u);
    for (const MelodyNote& note : menuMelody()) {
        flute(lead, {tempo.seconds(note.start), tempo.seconds(note.length) * 0.95, static_cast<double>(note.pitch),
                     0.5f, 0.1},
              breath);
    }

    // Soft percussion: a warm kick and a brushed shaker.
    Noise grains(0x51A4u);
    for (int bar = 0; bar < bars; ++bar) {
        const double b = bar * tempo.beatsPerBar;
        kick(drums, tempo.seconds(b), 0.55f);
        kick(drums, tempo.seconds(b + 2.5), 0.35f);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float velocity = eighth % 2 == 1 ? 0.32f : 0.18f;
            shaker(drums, tempo.seconds(b + 0.5 * eighth), velocity, grains, 0.3);
        }
    }

    const Track echoes = pingPongDelay(lead, tempo.seconds(0.75), 0.3f);
    return mixDown(
        {
            {&pads, 0.9f, 0.6f},
            {&keys, 0.55f, 0.7f},
            {&lead, 0.55f, 0.8f},
            {&echoes, 0.18f, 0.0f},
            {&bass, 0.8f, 0.0f},
            {&drums, 0.6f, 0.2f},
        },
        {0.85f, 0.35f, 1.0f}, 0.89f);
}

} // namespace assetgen::music
