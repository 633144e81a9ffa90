/*
 * Checks the start-up decisions taken from command-line options: which screen opens first, the
 * class-preview request body and lines, the tutorial's automatic steps, the window plan and the
 * frame-statistics line. Each case builds fresh ClientSettings over a file in a temporary folder
 * through the fixture's withArguments, so no case sees the options of the one before. The
 * functions under test read those settings and return plain values, which are compared with the
 * expected ones.
 */
#include "client/shell/StartUp.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using sk::FirstScreen;

class StartUp : public ::testing::Test {
protected:
    // Each call replaces the settings, so the reference it returns stays valid only until the next
    // call destroys the previous object.
    ClientSettings& withArguments(const std::vector<std::string>& arguments) {
        // The window test writes this file before its cases, so what the file holds feeds the
        // expected plans.
        settings = std::make_unique<ClientSettings>(folder.file("client.json"));
        settings->parseCommandLine(arguments);
        return *settings;
    }

    // Declared before settings, so it is destroyed after them and the settings file outlives the
    // object that uses it.
    sktest::TempFolder folder;
    std::unique_ptr<ClientSettings> settings;
};

// Rows are ordered by precedence. The third row gives every option and --fx-map wins; dropping it,
// as the fifth row does, yields ClassSelection. "--class-screen -1" and "--puzzle 0" do not count
// as given, so the next option down decides. Options such as --puzzle-demo or --class-screen-ban,
// with no main option beside them, leave the login screen.
TEST_F(StartUp, FirstScreenIsTheFirstRowWhoseOptionIsGiven) {
    const std::pair<std::vector<std::string>, FirstScreen> cases[] = {
        {{}, FirstScreen::Login},
        {{"--login", "ana", "--options"}, FirstScreen::Login},
        {{"--training", "--tutorial", "--puzzles", "--puzzle", "2", "--class-screen", "0", "--fx-map", "3"},
         FirstScreen::FxGallery},
        {{"--fx-spell", "x"}, FirstScreen::FxGallery},
        {{"--training", "--tutorial", "--puzzles", "--puzzle", "2", "--class-screen", "0"}, FirstScreen::ClassSelection},
        {{"--class-screen", "-1", "--puzzle", "1"}, FirstScreen::Puzzle},
        {{"--puzzle", "0", "--puzzles"}, FirstScreen::PuzzleList},
        {{"--puzzle", "-3", "--tutorial"}, FirstScreen::Tutorial},
        {{"--tutorial-step", "2", "--training"}, FirstScreen::Tutorial},
        {{"--training-difficulty", "impossible"}, FirstScreen::Training},
        {{"--training-map", "3"}, FirstScreen::Training},
        {{"--puzzle-demo", "--class-screen-ban", "20"}, FirstScreen::Login},
    };
    for (const auto& [arguments, expected] : cases) {
        // Prints the row's arguments with any failure, so the failing row can be told apart.
        SCOPED_TRACE(::testing::PrintToString(arguments));
        EXPECT_EQ(sk::chooseFirstScreen(withArguments(arguments)), expected);
    }
}

// "seconds" appears whenever its option is given, even as 0. Without their options, ban is 0 and
// team is 1.
TEST_F(StartUp, ClassPreviewBodyAddsSecondsOnlyWhenGiven) {
    EXPECT_EQ(sk::classPreviewBody(withArguments({"--class-screen", "2"})), R"({"talents": 2, "ban": 0, "team": 1})");
    EXPECT_EQ(sk::classPreviewBody(withArguments({"--class-screen", "0", "--class-screen-seconds", "0"})),
              R"({"talents": 0, "ban": 0, "team": 1, "seconds": 0})");
    EXPECT_EQ(sk::classPreviewBody(withArguments({"--class-screen", "3", "--class-screen-ban", "15",
                                                   "--class-screen-team", "2", "--class-screen-seconds", "40"})),
              R"({"talents": 3, "ban": 15, "team": 2, "seconds": 40})");
}

TEST_F(StartUp, ClassPreviewLinesFollowTheOptionsInOrder) {
    EXPECT_TRUE(sk::classPreviewLines(withArguments({"--class-screen", "2"})).empty());
    EXPECT_EQ(sk::classPreviewLines(withArguments({"--class-screen-solo"})),
              (std::vector<std::string>{
                  R"(PT{"name": "Elowen", "class": 0, "viewing": 0, "locked": false, "present": false})", "PO4"}));
    EXPECT_EQ(sk::classPreviewLines(withArguments({"--class-screen-forbidden", "7", "--class-screen-mate", "3",
                                                   "--class-screen-alone", "2", "--class-screen-chosen-by",
                                                   "--class-screen-solo-done"})),
              (std::vector<std::string>{
                  R"(PT{"name": "Elowen", "class": 0, "viewing": 0, "locked": false, "present": false})",
                  "PO4",
                  R"(PT{"name": "Elowen", "class": 2, "viewing": 2, "locked": true, "present": false})",
                  R"(PT{"name": "Elowen", "class": 4, "viewing": 4, "locked": true, "present": true})",
                  R"(PO{"class": 2, "spells": [3, 4, 5, 6], "talents": [], "appearance": "braise", "by": "Elowen"})",
                  R"x(PT{"name": "Elowen (2)", "class": 0, "viewing": 0, "locked": false, "present": false, "standIn": true})x",
                  "PO3",
                  R"(PT{"name": "Elowen", "class": 3, "viewing": 3, "locked": true, "appearance": "braise", "present": true})",
                  R"(BB{"banned": 4, "done": true, "forbidden": 7})",
              }));
    EXPECT_EQ(sk::classPreviewLines(withArguments({"--class-screen-forbidden", "4", "--class-screen-alone", "1"})),
              (std::vector<std::string>{
                  R"x(PT{"name": "Elowen (2)", "class": 0, "viewing": 0, "locked": false, "present": false, "standIn": true})x",
                  R"(BB{"banned": 1, "done": true, "forbidden": 4})",
              }));
}

// Step n gives n-1 automatic steps, never below 0: "4" gives 3, while "1", "0" and "-5" give 0.
// Plain --tutorial also gives 0.
TEST_F(StartUp, TutorialStepsAreTheStepMinusOneAndNeverNegative) {
    const std::pair<std::string, int> cases[] = {{"1", 0}, {"0", 0}, {"-5", 0}, {"4", 3}};
    for (const auto& [step, automatic] : cases) {
        EXPECT_EQ(sk::tutorialAutomaticSteps(withArguments({"--tutorial-step", step})), automatic) << step;
    }
    EXPECT_EQ(sk::tutorialAutomaticSteps(withArguments({"--tutorial"})), 0);
}

// The settings file asks for fullscreen. With no option, the desktop's 1920x1080 at 24 bits is
// kept in fullscreen. --windowed only clears fullscreen. A full size such as 800x600 switches to
// 32 bits in a window. A size with a zero, such as 800x0, is ignored as a whole.
TEST_F(StartUp, WindowUsesTheGivenSizeOnlyWhenBothNumbersAreNonZero) {
    sktest::writeFile(folder.file("client.json"), "{\"fullscreen\": true}");
    struct Case {
        std::vector<std::string> arguments;
        unsigned width, height, bits;
        bool fullscreen;
    };
    const Case cases[] = {
        {{}, 1920, 1080, 24, true},
        {{"--windowed"}, 1920, 1080, 24, false},
        {{"--window", "800x600"}, 800, 600, 32, false},
        {{"--window", "800x0"}, 1920, 1080, 24, true},
        {{"--window", "640x360", "--windowed"}, 640, 360, 32, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // The last three arguments are the desktop's width, height and bits per pixel, which the
        // plan falls back to.
        const sk::WindowPlan plan = sk::planWindow(withArguments(c.arguments), 1920, 1080, 24);
        EXPECT_EQ(plan.width, c.width);
        EXPECT_EQ(plan.height, c.height);
        EXPECT_EQ(plan.bitsPerPixel, c.bits);
        EXPECT_EQ(plan.fullscreen, c.fullscreen);
    }
}

// Times are truncated to whole milliseconds: the worst frame of 0.0421 s gives 42, and the longest
// compute of 0.0119 s gives 11, not 12. Each takeLine starts a new period, so a call with no
// frames since the last one reports 0 and 0.
TEST(FrameStats, LineKeepsTheWorstOfThePeriodInWholeMillisecondsAndStartsOver) {
    sk::FrameStats stats;
    stats.addFrame(0.0169f, 0.004f);
    stats.addFrame(0.0421f, 0.0029f);
    stats.addFrame(0.0160f, 0.0119f);
    EXPECT_EQ(stats.takeLine(), "Images (5 s) : pire 42 ms, calcul le plus long 11 ms");
    stats.addFrame(0.0166f, 0.0009f);
    EXPECT_EQ(stats.takeLine(), "Images (5 s) : pire 16 ms, calcul le plus long 0 ms");
    EXPECT_EQ(stats.takeLine(), "Images (5 s) : pire 0 ms, calcul le plus long 0 ms");
}

} // namespace
