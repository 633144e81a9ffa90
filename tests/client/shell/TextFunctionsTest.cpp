/*
 * Tests the text helpers: UTF-8 decoding into sf::String, integers into sf::String, splitting on a
 * separator, and the decimal readers. The decimal readers take the leading number of a text and
 * clamp at the type's limits instead of overflowing. Each table row runs under SCOPED_TRACE, so a
 * failure names its input.
 */
#include "client/shell/DecimalText.h"
#include "client/shell/TextFunctions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// "Énigmes" is 8 bytes but 7 code points. A sequence cut short after a whole "é" keeps the "é" and
// yields a 0 code point for the lone lead byte. A three-byte sequence yields one code point.
TEST(ToSfString, DecodesUtf8AsTheGraphicsLibraryDoes) {
    const sf::String word = sk::toSfString("Énigmes");
    ASSERT_EQ(word.getSize(), 7u);
    EXPECT_EQ(word[0], 0xC9u);
    EXPECT_EQ(word[6], static_cast<sf::Uint32>('s'));

    const sf::String cut = sk::toSfString(std::string("\xC3\xA9\xC3", 3));
    ASSERT_EQ(cut.getSize(), 2u);
    EXPECT_EQ(cut[0], 0xE9u);
    EXPECT_EQ(cut[1], 0u);

    EXPECT_EQ(sk::toSfString("\xE2\x97\x8F")[0], 0x25CFu);
    EXPECT_EQ(sk::toSfString(std::string()).getSize(), 0u);
}

// INT_MIN and INT_MAX are the extremes, where negating or adding one digit would overflow.
TEST(ToSfString, IntegersInDecimal) {
    const std::pair<int, std::string> cases[] = {
        {-18, "-18"}, {0, "0"}, {42, "42"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(sk::toSfString(value).toAnsiString(), text);
    }
}

// Only empty pieces are dropped and blanks are kept, so " ; " gives two one-space pieces.
TEST(Split, DropsEmptyPieces) {
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {";a;;b;", {"a", "b"}},
        {"", {}},
        {";;;", {}},
        {"one", {"one"}},
        {"a;b;c", {"a", "b", "c"}},
        {" ; ", {" ", " "}},
    };
    for (const auto& [text, pieces] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sk::split(text, ';'), pieces);
    }
}

// Reading stops at the first non-digit. A leading blank or a lone sign gives 0. Values past the
// long long range clamp to its limits, and leadingInt clamps to int, so "3000000000" gives
// INT_MAX.
TEST(DecimalText, IntegersReadLeadingDigitsAndClampInsteadOfOverflowing) {
    const std::pair<std::string, long long> cases[] = {
        {"42", 42}, {"-7", -7}, {"+7", 7}, {"12x3", 12}, {"x12", 0}, {"", 0}, {"-", 0}, {" 3", 0},
        {"9223372036854775807", LLONG_MAX}, {"9223372036854775808", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN}, {"-99999999999999999999999999", LLONG_MIN},
        {"00012", 12},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sk::leadingInteger(text), value);
    }
    EXPECT_EQ(sk::leadingInt("3000000000"), INT_MAX);
    EXPECT_EQ(sk::leadingInt("-3000000000"), INT_MIN);
}

// Skips the six C whitespace characters first. A sign must be followed directly by digits, so " -
// 1" gives 0.
TEST(DecimalText, AfterBlanksReadsLikeAtoiButClamps) {
    const std::pair<std::string, int> cases[] = {
        {"12", 12}, {" \t\n\v\f\r12", 12}, {"  -12 ", -12}, {" +3x", 3}, {"", 0}, {"   ", 0}, {" x1", 0},
        {" - 1", 0}, {"99999999999999999999", INT_MAX}, {"\t-99999999999999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(sk::leadingIntAfterBlanks(text), value);
    }
}

// The cursor moves past blanks, a sign and digits. When no digit follows, it stops after the
// blanks, before any sign: " - 3" from 0 ends at 1.
TEST(DecimalText, FieldsSkipBlanksAndMoveTheCursorOnlyPastWhatTheyRead) {
    struct Case {
        std::string text;
        std::size_t from;
        int value;
        bool digits;
        std::size_t to;
    };
    const Case cases[] = {
        {"12,34", 0, 12, true, 2},      {"12,34", 3, 34, true, 5},   {"  -5 ", 0, -5, true, 4},
        {" \t+8x", 0, 8, true, 4},      {"  ,1", 0, 0, false, 2},    {" - 3", 0, 0, false, 1},
        {"", 0, 0, false, 0},           {"7", 1, 0, false, 1},       {"99999999999", 0, INT_MAX, true, 11},
        {"-99999999999", 0, INT_MIN, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " @" + std::to_string(c.from));
        std::size_t pos = c.from;
        // Starts at the opposite of the expected flag, so the test proves the call writes it.
        bool digits = !c.digits;
        EXPECT_EQ(sk::readDecimalField(c.text, pos, &digits), c.value);
        EXPECT_EQ(digits, c.digits);
        EXPECT_EQ(pos, c.to);
    }
    // The form without a cursor reads from the start and skips leading blanks.
    EXPECT_EQ(sk::readDecimalField(" 42;"), 42);
}

// Only decimal forms count: "inf", "nan" and hex give 0, while an exponent without digits, as in
// "5e", leaves the mantissa. Overflow clamps to ±1e18.
TEST(DecimalText, NumbersAcceptDecimalFormsOnly) {
    const std::pair<std::string, double> cases[] = {
        {"0.5", 0.5}, {"3", 3.0}, {"-1.5", -1.5}, {".5", 0.5}, {"2e1", 20.0}, {"1.5s", 1.5}, {"inf", 0.0},
        {"nan", 0.0}, {"0x10", 0.0}, {"", 0.0}, {".", 0.0}, {"1e999", 1e18}, {"-1e999", -1e18}, {"5e", 5.0},
    };
    for (const auto& [text, value] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(sk::leadingNumber(text), value);
    }
}

} // namespace
