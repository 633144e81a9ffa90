/*
 * Adds each frame's milliseconds, counting whole ones and carrying the rest: two 16.6 ms frames
 * give 16, then 33.
 */
#include "client/offline/OfflineClock.h"

#include <cmath>

namespace sk {

std::int64_t OfflineClock::advance(float seconds) {
    // The negated test also turns away NaN.
    if (!(seconds > 0.f)) {
        return ms_;
    }
    const double total = static_cast<double>(seconds) * 1000.0 + carry_;
    const double whole = std::floor(total);
    ms_ += static_cast<std::int64_t>(whole);
    carry_ = total - whole;
    return ms_;
}

} // namespace sk
