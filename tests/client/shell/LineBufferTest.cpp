/*
 * Tests sk::LineBuffer as a splitter of a byte stream into lines. Appended bytes come back one
 * line at a time through nextLine, and only the single carriage return right before a newline is
 * dropped. An unfinished tail waits for its newline. append refuses bytes once the tail after the
 * last newline would pass the buffer's limit. The tests also read the public start and data
 * members to pin down when the consumed front is erased.
 */
#include "client/shell/LineBuffer.h"

#include <gtest/gtest.h>

namespace {

// Takes every complete line now in the buffer; an unfinished tail stays behind for later appends.
std::vector<std::string> drain(sk::LineBuffer& buffer) {
    std::vector<std::string> lines;
    std::string line;
    while (buffer.nextLine(line)) {
        lines.push_back(line);
    }
    return lines;
}

// Returns append's answer, which is false once the limit is passed; some tests ignore it.
bool append(sk::LineBuffer& buffer, const std::string& bytes) {
    return buffer.append(bytes.data(), bytes.size());
}

TEST(LineBuffer, CarriageReturnsBeforeTheNewline) {
    // Only one \r right before the \n is stripped: "HW\r\r\n" keeps one \r, a \r in the middle of
    // a line stays, and a final "HW" with no newline is never returned.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"HW\n", {"HW"}},
        {"HW\r\n", {"HW"}},
        {"HW\r\r\n", {"HW\r"}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"A\rB\n", {"A\rB"}},
        {"ZP\r\nBV{}\nHW", {"ZP", "BV{}"}},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        sk::LineBuffer buffer;
        EXPECT_TRUE(append(buffer, bytes));
        EXPECT_EQ(drain(buffer), expected);
    }
}

TEST(LineBuffer, LineSplitAcrossAppendsIsReturnedOnceWhenItsNewlineArrives) {
    sk::LineBuffer buffer;
    append(buffer, "BV{\"se");
    EXPECT_TRUE(drain(buffer).empty());
    append(buffer, "q\":1}\r");
    EXPECT_TRUE(drain(buffer).empty());
    append(buffer, "\nHW");
    EXPECT_EQ(drain(buffer), (std::vector<std::string>{"BV{\"seq\":1}"}));
    append(buffer, "\n");
    EXPECT_EQ(drain(buffer), (std::vector<std::string>{"HW"}));
    EXPECT_EQ(buffer.unreadSize(), 0u);
}

TEST(LineBuffer, EveryByteSplitStillFramesTheSameLines) {
    const std::string stream = "ZP\r\nBV{\"a\":1}\n\nHW\r\r\nlast";
    // The cut runs from 0 to the full length, so the stream is split at every place, including
    // inside the \r\n pair and at the empty line. The lines must not depend on the cut, and "last"
    // never comes out.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        sk::LineBuffer buffer;
        append(buffer, stream.substr(0, cut));
        std::vector<std::string> lines = drain(buffer);
        append(buffer, stream.substr(cut));
        for (const std::string& line : drain(buffer)) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"ZP", "BV{\"a\":1}", "", "HW\r"})) << "cut at " << cut;
    }
}

TEST(LineBuffer, ExactlyTheLimitWithoutNewlineIsAcceptedAndOneMoreIsNot) {
    sk::LineBuffer buffer(16);
    // 10 + 6 = 16 bytes reach the limit exactly and are accepted; a 17th byte is refused.
    EXPECT_TRUE(append(buffer, std::string(10, 'a')));
    EXPECT_TRUE(append(buffer, std::string(6, 'a')));
    EXPECT_FALSE(append(buffer, "a"));
}

TEST(LineBuffer, LimitCountsOnlyTheBytesAfterTheLastCompleteLine) {
    // Complete lines before the tail do not count, however long.
    sk::LineBuffer buffer(16);
    // The 40 a's end with a newline, so only the 16 b's count: they sit at the limit, and one more
    // b is refused.
    EXPECT_TRUE(append(buffer, std::string(40, 'a') + "\n" + std::string(16, 'b')));
    EXPECT_FALSE(append(buffer, "b"));

    // A newline in an earlier read does not excuse an endless tail in later ones.
    sk::LineBuffer endless(16);
    EXPECT_TRUE(append(endless, "HW\n"));
    EXPECT_TRUE(append(endless, std::string(16, 'x')));
    EXPECT_FALSE(append(endless, std::string(1, 'x')));
}

TEST(LineBuffer, LimitAppliesToTheTailAfterLinesAlreadyTaken) {
    sk::LineBuffer buffer(16);
    // After HW is drained, the 10 x's are the tail: 6 more make 16, and one more is refused.
    append(buffer, "HW\n" + std::string(10, 'x'));
    EXPECT_EQ(drain(buffer), (std::vector<std::string>{"HW"}));
    EXPECT_TRUE(append(buffer, std::string(6, 'x')));
    EXPECT_FALSE(append(buffer, "x"));
}

TEST(LineBuffer, ConsumedFrontIsErasedOnlyPastSixtyFourKibAndHalfTheBuffer) {
    sk::LineBuffer buffer;
    const std::string big(70'000, 'a');
    append(buffer, big + "\n" + "tail");
    std::string line;
    ASSERT_TRUE(buffer.nextLine(line));
    EXPECT_EQ(line, big);
    // 70,000 consumed bytes are past 64 KiB and past half of the 70,005-byte buffer, so the front
    // is erased and start goes back to 0.
    EXPECT_EQ(buffer.start, 0u);
    EXPECT_EQ(buffer.data, "tail");

    sk::LineBuffer small;
    append(small, "HW\ntail");
    ASSERT_TRUE(small.nextLine(line));
    // Only 3 bytes are consumed here, so the data stays whole and start points just past the
    // newline.
    EXPECT_EQ(small.start, 3u);
    EXPECT_EQ(small.data, "HW\ntail");

    // The limit still counts the right bytes after the front moved.
    sk::LineBuffer limited(8);
    append(limited, std::string(70'000, 'a') + "\n" + "1234");
    ASSERT_TRUE(limited.nextLine(line));
    // The tail "1234" is still counted as 4 bytes after the erase, so "5678" fills the limit of 8
    // exactly.
    EXPECT_TRUE(append(limited, "5678"));
    EXPECT_FALSE(append(limited, "9"));
}

TEST(LineBuffer, ClearForgetsEverything) {
    sk::LineBuffer buffer;
    append(buffer, "half a li");
    // Clearing drops the half line, so the next newline ends a line holding only "ne".
    buffer.clear();
    append(buffer, "ne\n");
    EXPECT_EQ(drain(buffer), (std::vector<std::string>{"ne"}));
}

} // namespace
