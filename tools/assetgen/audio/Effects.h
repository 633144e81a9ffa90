#pragma once

#include "Synth.h"

#include <vector>

namespace assetgen::audio {

// Room reverb (parallel combs into all-passes, a little apart in each channel
// for width). Returns only the reverberated sound. On a looping track the
// reverb runs round the loop until its tail has settled, so the tail of the
// end is heard at the start exactly as in the middle.
Track reverb(const Track& input, float roomSize, float damping);

// Stereo echo that alternates sides. Returns only the echoes; wraps on a
// looping track like `reverb`.
Track pingPongDelay(const Track& input, double seconds, float feedback);

// One instrument's track in the final mix: its level, and how much of it goes
// to the shared room reverb.
struct Stem {
    const Track* track;
    float level;
    float reverbSend;
};

struct Room {
    float size;
    float damping;
    float level;
};

// Sums the stems and their shared reverb, then scales the result so that its
// highest sample reaches `peak`.
Track mixDown(const std::vector<Stem>& stems, const Room& room, float peak);

} // namespace assetgen::audio
