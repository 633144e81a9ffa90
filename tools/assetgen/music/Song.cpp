/*
 * Turns a list of bass-and-voicing pairs into back-to-back chord spans, each `beatsEach` beats
 * long, starting at beat zero.
 */
#include "music/Song.h"

namespace assetgen::music {

std::vector<ChordSpan> progression(const std::vector<std::pair<int, std::vector<int>>>& chords, double beatsEach) {
    std::vector<ChordSpan> spans;
    double start = 0.0;
    for (const auto& [bass, voicing] : chords) {
        spans.push_back({start, beatsEach, bass, voicing});
        start += beatsEach;
    }
    return spans;
}

} // namespace assetgen::music
