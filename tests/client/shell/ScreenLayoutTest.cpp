// Every screen state, at every window size from 1024x768 and at every text
// size the options offer, keeps the layout rules of ScreenLayoutCheck.h. Each
// state is built anew for each text size, with the setting in place, as the
// program builds a screen after the player chose the size; then it is resized
// as a player does it. The table of states by sizes by text sizes is printed
// for a reader of the test's output, and each broken rule fails as one row.

#include "ScreenLayoutCheck.h"
#include "ScreenStage.h"

#include "client/battle/OptionsPanel.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using sktest::GalleryScreen;

const std::vector<sf::Vector2u>& checkedSizes()
{
    static const std::vector<sf::Vector2u> sizes = {{1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};
    return sizes;
}

// Frames after the one that took a resize, before the widgets are read. They
// count no time, so that a toast or a countdown reads the same at every size.
constexpr int kSettleFrames = 6;

// The states are checked in groups, each group a test of its own, so that the
// groups run side by side.
enum class Group { Menus, OnlineFights, OfflineFights, Trainings };

Group groupOf(GalleryScreen state)
{
    switch (state) {
    case GalleryScreen::Login:
    case GalleryScreen::LoginServerNotFound:
    case GalleryScreen::TrainingSetup:
    case GalleryScreen::TrainingSetupOneAgainstOne:
    case GalleryScreen::PuzzleList:
    case GalleryScreen::ClassSelection:
    case GalleryScreen::ClassSelectionFourPlayers:
    case GalleryScreen::WaitingRoom:
    case GalleryScreen::Spectator:
    case GalleryScreen::AdministrationTeams:
    case GalleryScreen::AdministrationFights:
        return Group::Menus;
    case GalleryScreen::Fight:
    case GalleryScreen::WatchedFight:
    case GalleryScreen::FightSummary:
    case GalleryScreen::FightHelp:
    case GalleryScreen::FightOptions:
    case GalleryScreen::FightToast:
    case GalleryScreen::FightSurrenderBanner:
        return Group::OnlineFights;
    case GalleryScreen::Puzzle:
    case GalleryScreen::PuzzleFailed:
    case GalleryScreen::PuzzleSolved:
    case GalleryScreen::PuzzleHelp:
    case GalleryScreen::Tutorial:
    case GalleryScreen::TutorialEnd:
    case GalleryScreen::EffectsGallery:
        return Group::OfflineFights;
    case GalleryScreen::TrainingFight:
    case GalleryScreen::TrainingFightHelp:
    case GalleryScreen::ZonePlacement:
    case GalleryScreen::ZoneFight:
    case GalleryScreen::OrbsFight:
    case GalleryScreen::ShrinkingFight:
        return Group::Trainings;
    }
    return Group::Menus;
}

const char* groupName(Group group)
{
    switch (group) {
    case Group::Menus:
        return "Menus";
    case Group::OnlineFights:
        return "OnlineFights";
    case Group::OfflineFights:
        return "OfflineFights";
    case Group::Trainings:
        return "Trainings";
    }
    return "?";
}

struct LayoutRun {
    Group group;
    int textScale;
};

// Names the run in the test's listing, in place of the bytes of the value.
void PrintTo(const LayoutRun& run, std::ostream* out) { *out << groupName(run.group) << " at " << run.textScale << " %"; }

std::string runName(const ::testing::TestParamInfo<LayoutRun>& info)
{
    return std::string(groupName(info.param.group)) + "_" + std::to_string(info.param.textScale);
}

std::vector<LayoutRun> everyRun()
{
    std::vector<LayoutRun> runs;
    for (const Group group : {Group::Menus, Group::OnlineFights, Group::OfflineFights, Group::Trainings}) {
        for (const int scale : sk::OptionsPanel::kTextScales) {
            runs.push_back({group, scale});
        }
    }
    return runs;
}

class ScreenLayout : public ::testing::TestWithParam<LayoutRun> {};

TEST_P(ScreenLayout, EveryPartInsideTheWindowApartAndReachable)
{
    if (!sktest::stagePossible()) {
        GTEST_SKIP() << "the screens need a display";
    }
    const LayoutRun run = GetParam();
    const std::vector<sf::Vector2u>& sizes = checkedSizes();
    sktest::ScreenStage stage(sizes.front());
    ASSERT_EQ(stage.fault(), "");

    std::ostringstream table;
    table << "Layout of the " << groupName(run.group) << " at " << run.textScale << " % text:\n";
    for (const std::string& line : sktest::layoutExceptions()) {
        table << "  (" << line << ")\n";
    }
    int failedRows = 0;
    for (const GalleryScreen state : sktest::screenStates()) {
        if (groupOf(state) != run.group) {
            continue;
        }
        const std::string name = sktest::galleryName(state);
        std::string fault = stage.open(state, sizes.front(), run.textScale);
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
                ADD_FAILURE() << row << " | not built: " << fault;
                table << "  " << row << " | NOT BUILT\n";
                ++failedRows;
                continue;
            }
            const std::vector<sktest::LayoutFault> faults = sktest::layoutFaults(stage.gui(), stage.screen(), sizes[i]);
            for (const sktest::LayoutFault& broken : faults) {
                ADD_FAILURE() << row << " | " << broken.rule << " | " << broken.parts;
            }
            table << "  " << row << " | " << (faults.empty() ? "pass" : "FAIL (" + std::to_string(faults.size()) + ")")
                  << "\n";
            failedRows += faults.empty() ? 0 : 1;
        }
    }
    const std::string left = stage.close();
    EXPECT_EQ(left, "");
    std::cout << table.str() << "  " << failedRows << " row(s) failing\n";
}

INSTANTIATE_TEST_SUITE_P(States, ScreenLayout, ::testing::ValuesIn(everyRun()), runName);

} // namespace
