// The ways between the offline screens, through the real skarnel program. Each
// row starts on a screen, presses one button per screen and waits until the
// window shows the screen that button leads to; the destination answering the
// next press proves it works, and the screen where the row ends answers a last
// input of its own: the login form sends typed credentials to the scripted
// server, the training setup greys the ally's row when "1 contre 1" is chosen.
// Each row has its own display, folder and program.

#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using sktest::Point;
using sktest::ProgramJourney;
using sktest::WindowSize;
using Screen = sktest::Shown;

constexpr WindowSize kWindow{1280, 720};

// The buttons a row presses: "Entraînement", "Tutoriel", "Jouer", "Énigmes",
// the list's first puzzle, the fights' "Quitter" and "Retour".
enum class Press { Training, Tutorial, Play, Puzzles, FirstPuzzle, Quit, Back };

// Where the button is on the screen that shows it.
Point placeOf(Press press, Screen on)
{
    switch (press) {
    case Press::Training: return sktest::loginPlaces(kWindow).training;
    case Press::Tutorial:
        return on == Screen::Login ? sktest::loginPlaces(kWindow).tutorial : sktest::setupPlaces(kWindow).tutorial;
    case Press::Play: return sktest::setupPlaces(kWindow).play;
    case Press::Puzzles: return sktest::setupPlaces(kWindow).puzzles;
    case Press::FirstPuzzle: return sktest::puzzleListPlaces(kWindow).firstPuzzle;
    case Press::Quit: return sktest::quitPlace(kWindow);
    case Press::Back:
        return on == Screen::PuzzleList ? sktest::puzzleListPlaces(kWindow).back : sktest::setupPlaces(kWindow).back;
    }
    return {-1, -1};
}

struct Move {
    Press press;
    Screen to;
};

struct Row {
    const char* name;
    // The first screen, and the options that open it.
    Screen first;
    std::vector<std::string> options;
    std::vector<Move> moves;
};

// Named in the test's output by its name alone.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class OfflineJourney : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // Waits, with the harness's patience, until the window shows the screen.
    bool seen(Screen screen)
    {
        return journey.pictureShows(sf::Vector2u(kWindow.width, kWindow.height),
                                    [screen](const sf::Image& picture) { return sktest::shows(screen, picture); });
    }

    bool click(Point point) { return journey.click(point.x, point.y); }

    // The last screen's own answer to the player.
    bool proveLast(Screen screen)
    {
        switch (screen) {
        case Screen::Login:
            return journey.logIn("carol", "s3cret") && journey.serverGot("HGcarol;s3cret;v8");
        case Screen::TrainingSetup: {
            const sktest::SetupPlaces places = sktest::setupPlaces(kWindow);
            return click(places.format) && click(places.oneAgainstOne) &&
                   journey.pictureShows(sf::Vector2u(kWindow.width, kWindow.height), sktest::allyRowGreyed);
        }
        default: return false;
        }
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
};

TEST_P(OfflineJourney, EveryScreenOnTheWayAnswersThePlayer)
{
    const Row& row = GetParam();
    const Screen last = row.moves.empty() ? row.first : row.moves.back().to;
    if (last == Screen::Login) {
        const sktest::FakeServerProcess& server = journey.serve("expect HGcarol;s3cret;v8\neof\n");
        ASSERT_NE(server.port(), 0) << server.errors();
    }
    ASSERT_TRUE(journey.start(row.options));
    Screen at = row.first;
    ASSERT_TRUE(seen(at)) << "the " << sktest::nameOf(at) << " never showed\n" << journey.report();
    int step = 0;
    for (const Move& move : row.moves) {
        // The screen is up and takes input: one press, then the destination.
        ASSERT_TRUE(click(placeOf(move.press, at)));
        ASSERT_TRUE(seen(move.to)) << "the " << sktest::nameOf(at) << " did not lead to the " << sktest::nameOf(move.to)
                                   << "\n"
                                   << journey.report();
        at = move.to;
        EXPECT_TRUE(journey.screenshot("offline-" + std::string(row.name) + "-" + std::to_string(++step)));
    }
    ASSERT_TRUE(proveLast(at)) << "the " << sktest::nameOf(at) << " did not answer\n" << journey.report();
    journey.stopProgram();
    if (last == Screen::Login) {
        EXPECT_EQ(journey.server().wait(60.0), 0) << journey.report();
    }
}

using S = Screen;
using P = Press;

INSTANTIATE_TEST_SUITE_P(
    Offline, OfflineJourney,
    ::testing::Values(
        Row{"LoginToTrainingSetup", S::Login, {}, {{P::Training, S::TrainingSetup}}},
        Row{"LoginToTutorialAndBack", S::Login, {}, {{P::Tutorial, S::Tutorial}, {P::Quit, S::Login}}},
        Row{"TrainingFightAndBack", S::TrainingSetup, {"--training"}, {{P::Play, S::TrainingFight}, {P::Quit, S::TrainingSetup}}},
        Row{"PuzzleAndListAndBack",
            S::TrainingSetup,
            {"--training"},
            {{P::Puzzles, S::PuzzleList}, {P::FirstPuzzle, S::Puzzle}, {P::Quit, S::PuzzleList}, {P::Back, S::TrainingSetup}}},
        Row{"SetupToTutorialAndBack", S::TrainingSetup, {"--training"}, {{P::Tutorial, S::Tutorial}, {P::Quit, S::TrainingSetup}}}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace
