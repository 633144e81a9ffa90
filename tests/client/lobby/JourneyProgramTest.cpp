// The ways between the online screens, through the real skarnel program and the
// scripted server. Each row logs in and walks from screen to screen as the
// server and the player lead; on every screen it reaches, a widget of that
// screen answers real X input with its exact line, so a screen that was built
// but emptied (or never shown) fails the row where it happens. Each row has its
// own display, folder, server and program, so rows can run side by side.

#include "support/ProgramJourney.h"
#include "support/ScreenSigns.h"
#include "client/battle/BattleScreenWindowSupport.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/render/Camera.h"
#include "client/render/IsoProjection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using sktest::ProgramJourney;
using nlohmann::json;

// The screens a journey passes, each with what the server does there and the
// input that proves it works.
enum class Screen {
    Fight,            // a snapshot: a spell key and a target cast; "Passer le tour"
    EndOfFight,       // the fight's last snapshot: the summary shows
    ClassSelection,   // the main button locks the choice
    WaitingRoom,      // a team of the list is challenged
    Spectator,        // a fight of the list is watched
    Administration,   // a fight of the "Combats" tab is watched
    WatchedFight,     // the fight asked for, shown to a spectator or an organiser
    LoginForm,        // typed credentials log in again
};

// How a screen is reached: the server names it ("HG", "HC", "HW", "HS", "AD",
// a snapshot, or a closed connection for the login form), or the player leaves
// the screen before it with its own button ("Quitter" of a watched fight,
// "Fermer" of a fight's summary).
enum class Way { Server, Player };

struct Visit {
    Screen screen;
    Way way = Way::Server;
};

struct Row {
    const char* name;
    std::vector<Visit> visits;
};

// Names the row in test names and failure messages.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

const char* const kSettings = R"({"preferredClass": 2, "appearance": "classique"})";
const std::string kDraft = R"({"appearance":"classique","class":2,"spells":[0,1,2,3],"talents":[]})";
const std::string kTeams = R"(DL{"teams":[{"id":7,"name":"Les Loups","online":["loup1"],"allowed":true},)"
                           R"({"id":8,"name":"Orage","online":[],"allowed":false,"reason":"En match"}]})";

std::string sessions(int session) {
    return R"(SL{"sessions":[{"session":)" + std::to_string(session) +
           R"(,"name":"Finale","teams":["Aigles","Lynx"],"phase":"FIGHT","round":4,"hp1":55,"hp2":50}]})";
}
std::string watchLine(int session) { return R"(SW{"session":)" + std::to_string(session) + "}"; }

// Points of the 1280x720 screens.
using sktest::Point;
constexpr sktest::WindowSize kWindow{kWidth, kHeight};
const Point kEndTurn = sktest::endTurnPlace(kWindow);        // "Passer le tour" under the spell bar
const Point kLeaveWatch = sktest::watchedQuitPlace(kWindow);  // "Quitter" of a watched fight
const Point kLock = sktest::lockPlace(kWindow);              // the class selection's main button
constexpr Point kFirstTeam{200, 267};         // the waiting room's first team
constexpr Point kChallenge{130, 524};         // "Défier"
constexpr Point kFirstLiveFight{300, 379};    // the spectator screen's first fight
constexpr Point kFirstAdminFight{300, 259};   // the same list under the administration tabs
const Point kWatch = sktest::centreOf(sktest::spectatorListPlaces(kWindow).watch);  // "Regarder", on both screens
constexpr Point kConnect{ProgramJourney::kFormX, ProgramJourney::kConnectY};  // "Connexion"

// The first fight offered to a spectator or an organiser; the next visit is
// offered the next one, so that each watch line is told apart.
constexpr int kFirstSession = 9;

// Where a cell's centre is in the window: the player's camera stays where it was
// fitted to the map.
Point cellPoint(const sk::battle::BattleMap& map, sk::battle::Cell cell) {
    sk::Camera camera;
    camera.fitMap(map.width, map.height, {kWidth, kHeight}, 1.0f);
    const sf::Vector2f point = sk::isoProject(static_cast<float>(cell.x), static_cast<float>(cell.y));
    return {static_cast<int>((point.x - camera.center.x) / camera.zoom + kWidth / 2.f),
            static_cast<int>((point.y - camera.center.y) / camera.zoom + kHeight / 2.f)};
}

// The fights the server plays: one where the player's spell reaches an enemy,
// the last snapshot of a fight of the same four fighters, and one for spectators.
struct Fights {
    windowtest::AimedFight aimed;
    json ended;
    json watched;

    Fights() {
        const battletest::RecordedFight played = battletest::recordFight(1, 7, aimed.me);
        ended = played.snapshotsAfter.empty() ? json() : played.snapshotsAfter.back();
        watched = battletest::recordFight(1, 11, -1, 4).snapshot;
    }
};

class Journey : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        if (!ProgramJourney::possible()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
    }

    // The server's part of the whole row, ending with the program closing the
    // connection when the test stops it. Once a screen has what it shows, the
    // server sends a keepalive: its answer comes after every line before it
    // was handled, so the player acts only on a screen that is up. Lines the
    // program repeats (a list asked for on a timer, a click retried) are
    // passed over once their first copy was checked.
    std::string script(const Fights& fights) {
        std::string text = "expect HGbob;pw;v8\n";
        std::vector<std::string> repeats;
        const auto repeatable = [&](const std::string& pattern) {
            repeats.push_back(pattern);
            std::string joined;
            for (const std::string& each : repeats) {
                joined += (joined.empty() ? "" : "|") + each;
            }
            text += "skip " + joined + "\n";
        };
        const std::string ready = "send ZP\nexpect ZQ\n";
        int session = kFirstSession;
        for (const Visit& visit : GetParam().visits) {
            if (visit.way == Way::Server) {
                text += arrival(visit.screen, fights);
            }
            switch (visit.screen) {
            case Screen::Fight:
                text += ready + "expect " + fights.aimed.castLine() + "\n";
                // The refusal frees the player for the next command.
                text += "send ER{\"op\":\"CL\",\"message\":\"Sort refusé\"}\nexpect Ct{}\n";
                break;
            case Screen::ClassSelection:
                text += "expect PV" + kDraft + "\n" + ready + "expect PC" + kDraft + "\n";
                repeatable("PC\\{.*\\}");
                text += "send PO{\"class\":2,\"spells\":[0,1,2,3],\"talents\":[],\"appearance\":\"classique\"}\n";
                break;
            case Screen::WaitingRoom:
                text += "expect DL{}\n";
                repeatable("DL\\{\\}");
                text += "send " + kTeams + "\n" + ready + "expect DD{\"team\":7}\n";
                repeatable("DD\\{\"team\":7\\}");
                break;
            case Screen::Spectator:
            case Screen::Administration:
                // Leaving a watched fight says so first.
                text += visit.way == Way::Player ? "expect SU{}\n" : "";
                text += visit.screen == Screen::Spectator ? "expect SL{}\n"
                                                          : "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\n";
                text += "send " + sessions(session) + "\n" + ready + "expect " + watchLine(session) + "\n";
                repeatable("SW\\{\"session\":" + std::to_string(session) + "\\}");
                ++session;
                break;
            case Screen::EndOfFight:
            case Screen::WatchedFight:
                // Nothing the player does there reaches the server: the server
                // goes on only once the test has seen the screen.
                text += ready + "hold " + shownFile(visit) + "\n";
                break;
            case Screen::LoginForm:
                // The first login only shows that the form is up (the program says
                // nothing when it comes back to it); the second is typed there.
                text += "match HG.*;v8\nclose\nexpect HGcarol;s3cret;v8\n";
                break;
            }
        }
        return text + "eof\n";
    }

    // What the server sends to open a screen.
    static std::string arrival(Screen screen, const Fights& fights) {
        switch (screen) {
        case Screen::Fight: return "send HG1\nsend BI" + sk::battle::dumpCompact(fights.aimed.snapshot) + "\n";
        case Screen::EndOfFight: return "send BI" + fights.ended.dump() + "\n";
        case Screen::ClassSelection: return "send HC{\"talents\":0,\"seconds\":40}\n";
        case Screen::WaitingRoom: return "send HW\n";
        case Screen::Spectator: return "send HS\n";
        case Screen::Administration: return "send AD\n";
        case Screen::WatchedFight: return "send HG1\nsend BI" + fights.watched.dump() + "\n";
        case Screen::LoginForm: return "close\n";
        }
        return "";
    }

    // The player's part: leaves the screen before when that is the way, then
    // shows that the screen reached answers. False when it did not.
    bool prove(const Visit& visit, const Fights& fights, int& session, int& readyScreens) {
        ProgramJourney& j = journey;
        const auto clicks = [&j](std::vector<Point> points) {
            return [&j, points] {
                for (const Point& p : points) {
                    j.click(p.x, p.y);
                }
                return true;
            };
        };
        const auto got = [&j](const std::string& line, int count = 1) {
            return [&j, line, count] { return j.serverGot(line, count, 0.0); };
        };
        if (visit.way == Way::Player) {
            // Only the screens after a fight are reached by a player's button.
            const bool left = visit.screen == Screen::WaitingRoom
                                  ? ProgramJourney::actUntil([&] { return closeSummary(); }, got("DL{}"))
                                  : ProgramJourney::actUntil(clicks({kLeaveWatch}), got("SU{}"));
            if (!left) {
                failure = "the button of the screen before did not lead to it";
                return false;
            }
        }
        if (visit.screen != Screen::LoginForm && !j.serverGot("ZQ", ++readyScreens)) {
            failure = "the server's lines before it were not all handled";
            return false;
        }
        // Input goes only to a screen the window shows: what the screen before
        // drew cannot pass for it.
        if (!j.pictureShows(sf::Vector2u(kWidth, kHeight), [&visit](const sf::Image& picture) {
                return sktest::shows(shownAs(visit.screen), picture);
            })) {
            failure = "the window never showed it";
            return false;
        }
        if (visit.screen == Screen::EndOfFight || visit.screen == Screen::WatchedFight) {
            j.server().release(shownFile(visit));
        }
        failure = "it did not answer the player";
        switch (visit.screen) {
        case Screen::Fight: {
            const Point target = cellPoint(fights.aimed.map, fights.aimed.target);
            const std::string key = std::to_string(fights.aimed.slot + 1);
            const auto cast = [&j, target, key] {
                return j.key(key) && j.hover(target.x, target.y) && j.click(target.x + 1, target.y);
            };
            // The screen takes commands once it shows the player's turn, which
            // may take a few frames more; it sends one command at a time, so
            // trying again soon never sends a second.
            return ProgramJourney::actUntil(cast, got(fights.aimed.castLine()), 30, 4.0) &&
                   ProgramJourney::actUntil(clicks({kEndTurn}), got("Ct{}"), 30, 4.0);
        }
        case Screen::ClassSelection: return ProgramJourney::actUntil(clicks({kLock}), got("PC" + kDraft));
        case Screen::WaitingRoom:
            return ProgramJourney::actUntil(clicks({kFirstTeam, kChallenge}), got("DD{\"team\":7}"));
        case Screen::Spectator:
        case Screen::Administration: {
            const Point first = visit.screen == Screen::Spectator ? kFirstLiveFight : kFirstAdminFight;
            return ProgramJourney::actUntil(clicks({first, kWatch}), got(watchLine(session++)));
        }
        case Screen::LoginForm: {
            const auto logins = [&j] {
                const auto lines = j.recorded();
                return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                    return line.rfind("HG", 0) == 0;
                });
            };
            // "Connexion" alone first: a login line shows that the form is up, and
            // the credentials are typed only then, all of them into the form.
            const auto before = logins();
            return ProgramJourney::actUntil(clicks({kConnect}), [&] { return logins() > before; }) &&
                   ProgramJourney::actUntil([&j] { return j.logIn("carol", "s3cret"); }, got("HGcarol;s3cret;v8"));
        }
        case Screen::EndOfFight:
        case Screen::WatchedFight: return true;
        }
        return false;
    }

    // The summary's "Fermer", found under the summary the window shows (its
    // height follows the summary's text).
    bool closeSummary() {
        const std::optional<sktest::Point> close = sktest::summaryClosePlace(journey.picture());
        return close && journey.click(close->x, close->y);
    }

    // The go-ahead the server waits for on a screen that sends it nothing.
    std::string shownFile(const Visit& visit) const {
        const std::vector<Visit>& visits = GetParam().visits;
        return "shown-" + std::to_string(&visit - visits.data());
    }

    // The sign the window shows for a screen of the journey.
    static sktest::Shown shownAs(Screen screen) {
        switch (screen) {
        case Screen::Fight: return sktest::Shown::Fight;
        case Screen::EndOfFight: return sktest::Shown::FightSummary;
        case Screen::ClassSelection: return sktest::Shown::ClassSelection;
        case Screen::WaitingRoom: return sktest::Shown::WaitingRoom;
        case Screen::Spectator: return sktest::Shown::Spectator;
        case Screen::Administration: return sktest::Shown::Administration;
        case Screen::WatchedFight: return sktest::Shown::WatchedFight;
        case Screen::LoginForm: return sktest::Shown::Login;
        }
        return sktest::Shown::Login;
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
    // What went wrong on the screen that did not answer.
    std::string failure;
};

const char* screenName(Screen screen) {
    switch (screen) {
    case Screen::Fight: return "fight";
    case Screen::EndOfFight: return "end of the fight";
    case Screen::ClassSelection: return "class selection";
    case Screen::WaitingRoom: return "waiting room";
    case Screen::Spectator: return "spectator screen";
    case Screen::Administration: return "administration screen";
    case Screen::WatchedFight: return "watched fight";
    case Screen::LoginForm: return "login form";
    }
    return "?";
}

TEST_P(Journey, EveryScreenOnTheWayAnswersThePlayer) {
    const Fights fights;
    ASSERT_GE(fights.aimed.slot, 0) << "no spell of the active fighter reaches an enemy";
    ASSERT_EQ(fights.ended.value("phase", json()), json("ENDED")) << "the recorded fight must end";
    journey.writeSettings(kSettings);
    const sktest::FakeServerProcess& server = journey.serve(script(fights));
    ASSERT_NE(server.port(), 0) << server.errors();
    // The administration screen opens on its "Combats" tab.
    ASSERT_TRUE(journey.start({"--login", "bob", "--password", "pw", "--admin-tab", "3"}));
    ASSERT_TRUE(journey.serverGot("HGbob;pw;v8")) << journey.report();
    int session = kFirstSession;
    int readyScreens = 0;
    for (const Visit& visit : GetParam().visits) {
        ASSERT_TRUE(prove(visit, fights, session, readyScreens))
            << "the " << screenName(visit.screen) << ": " << failure << "\n"
            << journey.report();
    }
    // The screen reached last, for a person to compare with the same screen
    // reached another way.
    EXPECT_TRUE(journey.screenshot(std::string("journey-") + GetParam().name));
    journey.stopProgram();
    EXPECT_EQ(journey.server().wait(60.0), 0) << journey.report();
}

constexpr Way kByPlayer = Way::Player;
using S = Screen;

INSTANTIATE_TEST_SUITE_P(
    Online, Journey,
    ::testing::Values(
        // From the login, to each screen the server can name.
        Row{"LoginToFight", {{S::Fight}}}, Row{"LoginToClassSelection", {{S::ClassSelection}}},
        Row{"LoginToWaitingRoom", {{S::WaitingRoom}}}, Row{"LoginToSpectator", {{S::Spectator}}},
        Row{"LoginToAdministration", {{S::Administration}}},
        // The hand-overs of a match.
        Row{"WaitingRoomToClassSelection", {{S::WaitingRoom}, {S::ClassSelection}}},
        Row{"ClassSelectionToFight", {{S::ClassSelection}, {S::Fight}}},
        Row{"ClassSelectionToWaitingRoom", {{S::ClassSelection}, {S::WaitingRoom}}},
        Row{"FightToClassSelection", {{S::Fight}, {S::ClassSelection}}},
        Row{"FightToWaitingRoom", {{S::Fight}, {S::WaitingRoom}}},
        Row{"EndOfFightToClassSelection", {{S::Fight}, {S::EndOfFight}, {S::ClassSelection}}},
        Row{"EndOfFightClosedToWaitingRoom", {{S::Fight}, {S::EndOfFight}, {S::WaitingRoom, kByPlayer}}},
        // Watching a fight and coming back.
        Row{"SpectatorWatchesAndComesBack", {{S::Spectator}, {S::WatchedFight}, {S::Spectator, kByPlayer}}},
        Row{"AdministrationWatchesAndComesBack",
            {{S::Administration}, {S::WatchedFight}, {S::Administration, kByPlayer}}},
        // A lost connection on every online screen.
        Row{"LostWhileLoggingIn", {{S::LoginForm}}},
        Row{"LostInTheWaitingRoom", {{S::WaitingRoom}, {S::LoginForm}}},
        Row{"LostInTheClassSelection", {{S::ClassSelection}, {S::LoginForm}}},
        Row{"LostInTheFight", {{S::Fight}, {S::LoginForm}}},
        Row{"LostInTheSpectatorScreen", {{S::Spectator}, {S::LoginForm}}},
        Row{"LostInTheWatchedFight", {{S::Spectator}, {S::WatchedFight}, {S::LoginForm}}},
        Row{"LostInTheAdministration", {{S::Administration}, {S::LoginForm}}}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace
