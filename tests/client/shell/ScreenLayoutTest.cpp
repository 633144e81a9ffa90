// Every screen state, at every window size from 1024x768 and at every text
// size the options offer, keeps the layout rules of ScreenLayoutCheck.h, with
// everything that can open in it: each tool tip (ToolTipCheck.h), each list's
// columns, selection and room (ListCheck.h), what the fight draws on its map
// (MapTextCheck.h), the map's answer to a pointer resting on the display
// (HoverCheck.h), French line breaks (WrapCheck.h), and each message its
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

std::string runName(const ::testing::TestParamInfo<GalleryScreen>& info)
{
    return sktest::galleryName(info.param);
}

// The state built, resized through every size and checked, at one text size.
void checkAtTextSize(GalleryScreen state, int textScale)
{
    const std::vector<sf::Vector2u>& sizes = sktest::checkedSizes();
    sktest::ScreenStage stage(sizes.front());
    ASSERT_EQ(stage.fault(), "");

    const std::string name = sktest::galleryName(state);
    sktest::LayoutTable table(name + " at " + std::to_string(textScale) + " % text");
    std::string fault = stage.open(state, sizes.front(), textScale);
    stage.frames(1, 0.f);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string row = name + " | " + sktest::sizeName(sizes[i]) + " | " + std::to_string(textScale) + " %";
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

// One test per state, so that the states run side by side; its text sizes run
// in turn in one program, which loads the fight's pictures once for the three.
class ScreenLayout : public ::testing::TestWithParam<GalleryScreen> {};

TEST_P(ScreenLayout, EveryPartAndEverythingThatOpensInsideTheWindowApartAndReachable)
{
    if (!sktest::stagePossible()) {
        GTEST_SKIP() << "the screens need a display";
    }
    for (const int scale : sk::OptionsPanel::kTextScales) {
        checkAtTextSize(GetParam(), scale);
    }
}

INSTANTIATE_TEST_SUITE_P(States, ScreenLayout, ::testing::ValuesIn(sktest::screenStates()), runName);

} // namespace
