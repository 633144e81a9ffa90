#pragma once

#include <cstdint>

namespace sk {

// The milliseconds an offline fight runs on (its engine reads no clock). Each
// frame adds its duration; the part below a whole millisecond is carried into
// the next frame, so the clock neither drifts behind the frames nor stands
// still when frames are shorter than a millisecond.
class OfflineClock {
public:
    // Adds a frame of `seconds` (a negative one counts as 0); returns the clock.
    std::int64_t advance(float seconds);

    std::int64_t now() const { return ms_; }

private:
    std::int64_t ms_ = 0;
    // Milliseconds not yet counted, in [0, 1).
    double carry_ = 0.0;
};

} // namespace sk
