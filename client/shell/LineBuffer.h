#pragma once

#include <cstddef>
#include <string>

namespace sk {

// Frames a byte stream into newline-ended lines. Bytes are appended as they
// arrive; complete lines are taken out in order.
class LineBuffer {
public:
    explicit LineBuffer(std::size_t maxPendingBytes = 1'048'576) : maxPending(maxPendingBytes) {}

    // Appends received bytes. Returns false when more than maxPending bytes follow
    // the last complete line: a peer that never ends its line must not make the
    // buffer grow without bound, whatever complete lines come before it.
    bool append(const char* bytes, std::size_t count);
    // The next complete line without its newline (and without one carriage return
    // just before it); false when no complete line is left.
    bool nextLine(std::string& line);
    void clear();

    // Bytes received and not yet returned as lines.
    std::size_t unreadSize() const { return data.size() - start; }

    std::string data;
    std::size_t start = 0;
    // No newline lies between start and scanFrom: searches never rescan.
    std::size_t scanFrom = 0;
    std::size_t maxPending;

private:
    // Offset just after the last newline in data (0 when there is none).
    std::size_t completeEnd_ = 0;
};

} // namespace sk
