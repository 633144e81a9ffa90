// Every screen state, at every window size from 1024x768 and at every text
// size the options offer, keeps the layout rules of ScreenLayoutCheck.h, with
// everything that can open in it: each tool tip (ToolTipCheck.h), each list's
// columns, selection and room (ListCheck.h), what the fight draws on its map
// (MapTextCheck.h), French line breaks (WrapCheck.h), and each message its
// labels can take (StateMessages.h), at the least and the largest size. Each state is built anew for each text
// size, with the setting in place, as the program builds a screen after the
// player chose the size; then it is resized as a player does it, and one
// build serves every check at every size. The table of states by sizes by text
// sizes is printed for a reader of the test's output, and each broken rule
// fails as one row.

#include "LayoutCheckRun.h"
#include "StateMessages.h"

#include "client/battle/OptionsPanel.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using sktest::GalleryScreen;

// Frames after the one that took a resize, before the widgets are read. They
// count no time, so that a toast or a countdown reads the same at every size.
constexpr int kSettleFrames = 2;

struct LayoutRun {
    GalleryScreen state;
    int textScale;
};

// Names the run in the test's listing, in place of the bytes of the value.
void PrintTo(const LayoutRun& run, std::ostream* out) { *out << sktest::galleryName(run.state) << " at " << run.textScale << " %"; }

std::string runName(const ::testing::TestParamInfo<LayoutRun>& info)
{
    return std::string(sktest::galleryName(info.param.state)) + "_" + std::to_string(info.param.textScale);
}

// One test per state and text size, so that they run side by side.
std::vector<LayoutRun> everyRun()
{
    std::vector<LayoutRun> runs;
    for (const GalleryScreen state : sktest::screenStates()) {
        for (const int scale : sk::OptionsPanel::kTextScales) {
            runs.push_back({state, scale});
        }
    }
    return runs;
}

class ScreenLayout : public ::testing::TestWithParam<LayoutRun> {};

TEST_P(ScreenLayout, EveryPartAndEverythingThatOpensInsideTheWindowApartAndReachable)
{
    if (!sktest::stagePossible()) {
        GTEST_SKIP() << "the screens need a display";
    }
    const LayoutRun run = GetParam();
    const std::vector<sf::Vector2u>& sizes = sktest::checkedSizes();
    sktest::ScreenStage stage(sizes.front());
    ASSERT_EQ(stage.fault(), "");

    const std::string name = sktest::galleryName(run.state);
    sktest::LayoutTable table(name + " at " + std::to_string(run.textScale) + " % text");
    std::string fault = stage.open(run.state, sizes.front(), run.textScale);
    stage.frames(1, 0.f);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string row = name + " | " + sktest::sizeName(sizes[i]) + " | " + std::to_string(run.textScale) + " %";
        if (fault.empty() && i > 0) {
            fault = stage.resize(sizes[i]);
            stage.frames(kSettleFrames, 0.f);
        }
        if (fault.empty() && !stage.stillCurrent()) {
            fault = "the screen handed over to another one";
        }
        if (!fault.empty()) {
            table.notBuilt(row, fault);
            continue;
        }
        table.add(row, sktest::everyFault(stage, sizes[i], true));
        if (!sktest::showsMessagesAt(sizes[i])) {
            continue;
        }
        // Each message in turn, on the same build.
        for (const sktest::StateMessage& message : sktest::stateMessages(stage.screen())) {
            message.show();
            stage.frames(1, 0.f);
            if (!stage.stillCurrent()) {
                fault = "the screen handed over to another one on a message";
                break;
            }
            table.add(row + " | " + message.label + " \"" + message.text + "\"",
                      sktest::everyFault(stage, sizes[i], false));
        }
    }
    const std::string left = stage.close();
    EXPECT_EQ(left, "");
    std::cout << table.text();
}

INSTANTIATE_TEST_SUITE_P(States, ScreenLayout, ::testing::ValuesIn(everyRun()), runName);

} // namespace
