/*
 * Keeps received bytes in one string with a read offset, so taking a line out moves the offset
 * rather than erasing. The string is emptied once everything is read, and compacted when its read
 * part grows large. completeEnd_ marks the last newline, so append can limit only the unended
 * tail.
 */
#include "client/shell/LineBuffer.h"

#include <algorithm>
#include <cstring>

namespace sk {

namespace {
constexpr std::size_t kCompactThreshold = 65'536;
}

bool LineBuffer::append(const char* bytes, std::size_t count) {
    const std::size_t oldSize = data.size();
    data.append(bytes, count);
    // Only the new bytes can hold a later newline, and scanning them from the end finds the last
    // one first.
    for (std::size_t i = data.size(); i > oldSize; --i) {
        if (data[i - 1] == '\n') {
            completeEnd_ = i;
            break;
        }
    }
    // Complete lines don't count: with maxPending 10, "ab\n" followed by 12 bytes with no newline
    // gives 12 > 10, so append returns false.
    const std::size_t pendingFrom = std::max(start, completeEnd_);
    return data.size() - pendingFrom <= maxPending;
}

bool LineBuffer::nextLine(std::string& line) {
    const std::size_t from = std::max(start, scanFrom);
    const void* found = from < data.size() ? std::memchr(data.data() + from, '\n', data.size() - from) : nullptr;
    if (found == nullptr) {
        scanFrom = data.size();
        return false;
    }
    const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(found) - data.data());
    std::size_t end = n;
    if (end > start && data[end - 1] == '\r') {
        --end;
    }
    line.assign(data, start, end - start);
    start = n + 1;
    scanFrom = n + 1;
    if (start == data.size()) {
        data.clear();
        start = 0;
        scanFrom = 0;
        completeEnd_ = 0;
    } else if (start > kCompactThreshold && start > data.size() / 2) {
        data.erase(0, start);
        completeEnd_ = completeEnd_ > start ? completeEnd_ - start : 0;
        start = 0;
        scanFrom = 0;
    }
    return true;
}

void LineBuffer::clear() {
    data.clear();
    start = 0;
    scanFrom = 0;
    completeEnd_ = 0;
}

} // namespace sk
