/*
 * Checks that makeLabel returns a label with the given text, size and renderer text colour, and
 * that the label points at the very font object passed in (its address).
 */
#include "client/shell/MakeLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(MakeLabel, SetsFontTextSizeAndColour) {
    sf::Font font;
    const ui::Label::Ptr label = makeLabel(font, sf::String(L"Énigmes"), 22, sf::Color(140, 255, 140));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getText(), sf::String(L"Énigmes"));
    EXPECT_EQ(label->getFont(), &font);
    EXPECT_EQ(label->getTextSize(), 22u);
    ASSERT_TRUE(label->getRenderer()->getTextColor().has_value());
    EXPECT_EQ(*label->getRenderer()->getTextColor(), sf::Color(140, 255, 140));
}

} // namespace
