// The first frame each screen draws after a hand-over keeps the layout rules,
// at the least window and a tall one, at every text size: that frame stays on
// screen while the next one loads its pictures, so a screen lays itself out
// before it. The fight is reached as a player (the class selection receives
// "HG1" and "BI") and as a spectator (a click on "Regarder").

#include "LayoutCheckRun.h"

#include "client/battle/OptionsPanel.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using sktest::FirstFrame;

std::string runName(const ::testing::TestParamInfo<FirstFrame>& info)
{
    return sktest::firstFrameName(info.param);
}

// The way played to its first frame at each checked size, at one text size.
void checkAtTextSize(FirstFrame way, int textScale)
{
    const std::vector<sf::Vector2u>& sizes = sktest::firstFrameSizes();
    sktest::ScreenStage stage(sizes.front());
    ASSERT_EQ(stage.fault(), "");
    const std::string name = std::string(sktest::firstFrameName(way)) + " first frame";
    sktest::LayoutTable table(name + " at " + std::to_string(textScale) + " % text");
    for (const sf::Vector2u size : sizes) {
        const std::string row = name + " | " + sktest::sizeName(size) + " | " + std::to_string(textScale) + " %";
        const std::string fault = stage.openFirstFrame(way, size, textScale);
        if (!fault.empty()) {
            table.notBuilt(row, fault);
            continue;
        }
        table.add(row, sktest::everyFault(stage, size, false));
    }
    EXPECT_EQ(stage.close(), "");
    std::cout << table.text();
}

// One test per way, its text sizes in turn in one program, which loads the
// fight's pictures once for the three.
class ScreenFirstFrame : public ::testing::TestWithParam<FirstFrame> {};

TEST_P(ScreenFirstFrame, KeepsTheLayoutRules)
{
    if (!sktest::stagePossible()) {
        GTEST_SKIP() << "the screens need a display";
    }
    for (const int scale : sk::OptionsPanel::kTextScales) {
        checkAtTextSize(GetParam(), scale);
    }
}

INSTANTIATE_TEST_SUITE_P(HandOvers, ScreenFirstFrame, ::testing::ValuesIn(sktest::firstFrames()), runName);

} // namespace
