#include "client/shell/DecimalText.h"
#include "client/shell/TextFunctions.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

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

TEST(ToSfString, IntegersInDecimal) {
    const std::pair<int, std::string> cases[] = {
        {-18, "-18"}, {0, "0"}, {42, "42"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(sk::toSfString(value).toAnsiString(), text);
    }
}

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
