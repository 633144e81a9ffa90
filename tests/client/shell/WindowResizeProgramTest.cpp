// A player resizes the window on every screen of the real skarnel program: from
// 1280x720 to 1600x900, then to 1024x768. At each size the screen's own drawing
// must stay with its widgets, which the GUI always places in window pixels: a
// menu's title (drawn by the screen) is centred like its panels, the login
// form stays on its plate, and a button clicked where the window shows it
// answers with its line to the scripted server or its visible effect; a menu
// that click leads to is drawn for the new size too. Each row is one screen in
// one program run, with its own display, folder and server;
// pictures of both sizes are saved for a person to look at when
// SK_SCREENSHOT_DIR names a folder.

#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "client/battle/BattleScreenWindowSupport.h"

#include "BattleEngineLib/engine/SnapshotText.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using sktest::Point;
using sktest::ProgramJourney;
using sktest::WindowSize;

constexpr WindowSize kLarger{1600, 900};
constexpr WindowSize kSmaller{1024, 768};

using Screen = sktest::Shown;

// Named in the test's output by the screen's name.
const char* screenName(Screen screen)
{
    switch (screen) {
    case Screen::Login: return "Login";
    case Screen::ClassSelection: return "ClassSelection";
    case Screen::WaitingRoom: return "WaitingRoom";
    case Screen::Fight: return "Fight";
    case Screen::Spectator: return "Spectator";
    case Screen::Administration: return "Administration";
    case Screen::TrainingSetup: return "TrainingSetup";
    case Screen::TrainingFight: return "TrainingFight";
    case Screen::PuzzleList: return "PuzzleList";
    case Screen::Puzzle: return "Puzzle";
    case Screen::Tutorial: return "Tutorial";
    case Screen::EffectsGallery: return "EffectsGallery";
    default: return sktest::nameOf(screen);
    }
}

const char* const kSettings = R"({"preferredClass": 2, "appearance": "classique"})";
const std::string kDraft = R"({"appearance":"classique","class":2,"spells":[0,1,2,3],"talents":[]})";
const std::string kTeams = R"(DL{"teams":[{"id":7,"name":"Les Loups","online":["loup1"],"allowed":true}]})";
const std::string kSessions =
    R"(SL{"sessions":[{"session":9,"name":"Finale","teams":["Aigles","Lynx"],"phase":"FIGHT","round":4,"hp1":55,"hp2":50}]})";
const std::string kWatch = R"(SW{"session":9})";

// Points of the online menus at the two sizes, where the window shows them.
struct Places {
    Point larger;
    Point smaller;
    Point at(WindowSize size) const { return size.width == kLarger.width ? larger : smaller; }
};
const Places kFirstTeam{{250, 348}, {100, 283}};
const Places kChallenge{{220, 606}, {132, 585}};
const Places kFirstLiveFight{{180, 381}, {50, 381}};
const Places kFirstAdminFight{{180, 331}, {50, 261}};

class WindowResize : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // The server's part: the login and what the screen needs, then the line of
    // each size's click. Lines the program repeats on a timer are passed over.
    std::string script() const
    {
        const std::string login = "expect HGbob;pw;v8\n";
        // The keepalive's answer comes once every line before it was handled:
        // the screen has what it shows.
        const std::string up = "send ZP\nexpect ZQ\n";
        const auto both = [](const std::string& line) { return "expect " + line + "\nexpect " + line + "\neof\n"; };
        switch (GetParam()) {
        case Screen::Login: return login + "send HK\neof\n";
        case Screen::ClassSelection:
            return login + "send HC{\"talents\":0,\"seconds\":600}\nexpect PV" + kDraft + "\nskip PV\\{.*\\}\n" + up +
                   both("PC" + kDraft);
        case Screen::WaitingRoom:
            return login + "send HW\nexpect DL{}\nskip DL\\{\\}\nsend " + kTeams + "\n" + up + both("DD{\"team\":7}");
        case Screen::Spectator:
            return login + "send HS\nexpect SL{}\nskip SL\\{\\}\nsend " + kSessions + "\n" + up + both(kWatch);
        case Screen::Administration:
            return login + "send AD\nexpect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\nskip UL\\{\\}|TL|FL\\{\\}|SL\\{\\}\nsend " +
                   kSessions + "\n" + up + both(kWatch);
        case Screen::Fight:
            // The refusal frees the player for the next end of turn.
            return login + "send HG1\nsend BI" + sk::battle::dumpCompact(fight.snapshot) + "\n" + up +
                   "expect Ct{}\nsend ER{\"op\":\"Ct\",\"message\":\"Refusé\"}\nexpect Ct{}\neof\n";
        default: return "";
        }
    }

    std::vector<std::string> options() const
    {
        std::vector<std::string> logIn = {"--login", "bob", "--password", "pw"};
        switch (GetParam()) {
        case Screen::Login: return {};
        case Screen::Administration:
            // On its "Combats" tab.
            logIn.insert(logIn.end(), {"--admin-tab", "3"});
            return logIn;
        case Screen::TrainingSetup: return {"--training"};
        case Screen::TrainingFight: return {"--training-start"};
        case Screen::PuzzleList: return {"--puzzles"};
        case Screen::Puzzle: return {"--puzzle", "1"};
        case Screen::Tutorial: return {"--tutorial"};
        case Screen::EffectsGallery: return {"--fx-gallery"};
        default: return logIn;
        }
    }

    bool seen(WindowSize size, const std::function<bool(const sf::Image&)>& check)
    {
        return journey.pictureShows(sf::Vector2u(size.width, size.height), check);
    }

    bool click(Point point) { return journey.click(point.x, point.y); }

    // The screen, drawn for the window's size.
    bool seenLaidOut(WindowSize size, Screen screen)
    {
        return seen(size, [screen](const sf::Image& picture) { return sktest::laidOut(screen, picture); });
    }

    // "?" opens the help over the fight, H closes it and the fight shows again.
    bool helpAnswers(WindowSize size)
    {
        const Screen screen = GetParam();
        if (!(click(sktest::helpPlace(size)) && seen(size, sktest::showsHelp))) {
            failure = "\"?\" did not open the help";
            return false;
        }
        if (!(journey.key("h") && seen(size, [screen](const sf::Image& picture) {
                  return !sktest::showsHelp(picture) && sktest::shows(screen, picture);
              }))) {
            failure = "H did not close the help over the fight";
            return false;
        }
        return true;
    }

    // A menu reached after the resize draws for the window's size too: the
    // screen that hands over leaves the window a view of its present size.
    bool reached(WindowSize size, Screen destination)
    {
        const bool drawn = seenLaidOut(size, destination);
        if (!drawn) {
            failure = std::string("the ") + sktest::nameOf(destination) +
                      " the click leads to did not show, or not drawn for the window's size";
        }
        return drawn;
    }

    // The screen's answer to a click at this size; `last`: the second size,
    // where the click may leave the screen.
    bool answers(WindowSize size, bool last)
    {
        const int times = last ? 2 : 1;
        switch (GetParam()) {
        case Screen::Login: {
            const sktest::LoginPlaces form = sktest::loginPlaces(size);
            if (!last) {
                return journey.retype(form.login.x, form.login.y, "bob") &&
                       journey.retype(form.password.x, form.password.y, "pw") && click(form.connect) &&
                       journey.serverGot("HGbob;pw;v8");
            }
            return click(form.training) && reached(size, Screen::TrainingSetup);
        }
        case Screen::TrainingSetup: {
            const sktest::SetupPlaces setup = sktest::setupPlaces(size);
            if (!last) {
                return click(setup.format) && click(setup.oneAgainstOne) && seen(size, sktest::allyRowGreyed);
            }
            return click(setup.back) && reached(size, Screen::Login);
        }
        case Screen::PuzzleList: {
            const sktest::PuzzleListPlaces list = sktest::puzzleListPlaces(size);
            if (!last) {
                return click(list.firstPuzzle) && seenLaidOut(size, Screen::Puzzle) && click(sktest::quitPlace(size)) &&
                       reached(size, Screen::PuzzleList);
            }
            return click(list.back) && reached(size, Screen::TrainingSetup);
        }
        case Screen::Puzzle:
            return helpAnswers(size) &&
                   (!last || (click(sktest::quitPlace(size)) && reached(size, Screen::PuzzleList)));
        case Screen::TrainingFight:
            return helpAnswers(size) && (!last || (click(sktest::quitPlace(size)) && reached(size, Screen::TrainingSetup)));
        case Screen::EffectsGallery: return helpAnswers(size);
        case Screen::Tutorial:
            if (!last) {
                return click(sktest::readyPlace(size)) && journey.programSaid("Étape réussie : Placement");
            }
            return click(sktest::quitPlace(size)) && reached(size, Screen::Login);
        case Screen::ClassSelection: return click(sktest::lockPlace(size)) && journey.serverGot("PC" + kDraft, times);
        case Screen::WaitingRoom:
            return click(kFirstTeam.at(size)) && click(kChallenge.at(size)) &&
                   journey.serverGot("DD{\"team\":7}", times);
        case Screen::Spectator:
            return click(kFirstLiveFight.at(size)) && click(sktest::centreOf(sktest::spectatorListPlaces(size).watch)) &&
                   journey.serverGot(kWatch, times);
        case Screen::Administration:
            return click(kFirstAdminFight.at(size)) && click(sktest::centreOf(sktest::adminListPlaces(size).watch)) &&
                   journey.serverGot(kWatch, times);
        case Screen::Fight: return click(sktest::endTurnPlace(size)) && journey.serverGot("Ct{}", times);
        default: return false;
        }
        return false;
    }

    // The screen is up: it has what the server sent, and the window shows it.
    bool ready(bool online)
    {
        const Screen screen = GetParam();
        return (!online || GetParam() == Screen::Login || journey.serverGot("ZQ")) &&
               seenLaidOut({1280, 720}, screen);
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
    // What went wrong when a screen did not answer.
    std::string failure;
    // The fight the server plays: the player's turn.
    windowtest::AimedFight fight;
};

TEST_P(WindowResize, TheDrawingStaysWithTheWidgetsAndAButtonStillAnswers)
{
    const Screen screen = GetParam();
    journey.writeSettings(kSettings);
    const std::string serverPart = script();
    if (!serverPart.empty()) {
        const sktest::FakeServerProcess& server = journey.serve(serverPart);
        ASSERT_NE(server.port(), 0) << server.errors();
    }
    ASSERT_TRUE(journey.start(options()));
    ASSERT_TRUE(ready(!serverPart.empty())) << "the screen never showed\n" << journey.report();
    for (const WindowSize size : {kLarger, kSmaller}) {
        const std::string sizeName = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(sizeName);
        ASSERT_TRUE(journey.resize(size.width, size.height));
        // Nothing is clicked before the screen shows for the new size.
        ASSERT_TRUE(seenLaidOut(size, screen))
            << "the " << sktest::nameOf(screen) << " did not show drawn for the new size"
            << (sktest::isFight(screen) ? " (heads-up display)" : " (title in the middle, panels in their places)")
            << "\n"
            << journey.report();
        EXPECT_TRUE(journey.screenshot("resize-" + std::string(screenName(screen)) + "-" + sizeName));
        failure = "the click did not reach its button";
        ASSERT_TRUE(answers(size, size.width == kSmaller.width)) << failure << "\n" << journey.report();
    }
    journey.stopProgram();
    if (!serverPart.empty()) {
        EXPECT_EQ(journey.server().wait(60.0), 0) << journey.report();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, WindowResize,
                         ::testing::Values(Screen::Login, Screen::ClassSelection, Screen::WaitingRoom, Screen::Fight,
                                           Screen::Spectator, Screen::Administration, Screen::TrainingSetup,
                                           Screen::TrainingFight, Screen::PuzzleList, Screen::Puzzle,
                                           Screen::Tutorial, Screen::EffectsGallery),
                         [](const ::testing::TestParamInfo<Screen>& row) { return std::string(screenName(row.param)); });

} // namespace
