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

struct FirstFrameRun {
    FirstFrame way;
    int textScale;
};

void PrintTo(const FirstFrameRun& run, std::ostream* out)
{
    *out << sktest::firstFrameName(run.way) << " at " << run.textScale << " %";
}

std::string runName(const ::testing::TestParamInfo<FirstFrameRun>& info)
{
    return std::string(sktest::firstFrameName(info.param.way)) + "_" + std::to_string(info.param.textScale);
}

std::vector<FirstFrameRun> everyRun()
{
    std::vector<FirstFrameRun> runs;
    for (const FirstFrame way : sktest::firstFrames()) {
        for (const int scale : sk::OptionsPanel::kTextScales) {
            runs.push_back({way, scale});
        }
    }
    return runs;
}

class ScreenFirstFrame : public ::testing::TestWithParam<FirstFrameRun> {};

TEST_P(ScreenFirstFrame, KeepsTheLayoutRules)
{
    if (!sktest::stagePossible()) {
        GTEST_SKIP() << "the screens need a display";
    }
    const FirstFrameRun run = GetParam();
    const std::vector<sf::Vector2u>& sizes = sktest::firstFrameSizes();
    sktest::ScreenStage stage(sizes.front());
    ASSERT_EQ(stage.fault(), "");
    const std::string name = std::string(sktest::firstFrameName(run.way)) + " first frame";
    sktest::LayoutTable table(name + " at " + std::to_string(run.textScale) + " % text");
    for (const sf::Vector2u size : sizes) {
        const std::string row = name + " | " + sktest::sizeName(size) + " | " + std::to_string(run.textScale) + " %";
        const std::string fault = stage.openFirstFrame(run.way, size, run.textScale);
        if (!fault.empty()) {
            table.notBuilt(row, fault);
            continue;
        }
        table.add(row, sktest::everyFault(stage, size, false));
    }
    EXPECT_EQ(stage.close(), "");
    std::cout << table.text();
}

INSTANTIATE_TEST_SUITE_P(HandOvers, ScreenFirstFrame, ::testing::ValuesIn(everyRun()), runName);

} // namespace
