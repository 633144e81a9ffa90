// The ways between the online screens, through the real skarnel program and the
// scripted server. Each row logs in and walks from screen to screen as the
// server and the player lead; on every screen it reaches, a widget of that
// screen answers real X input with its exact line, so a screen that was built
// but emptied (or never shown) fails the row where it happens. Each row has its
// own display, folder, server and program, so rows can run side by side.

#include "support/ProgramJourney.h"
#include "client/battle/BattleScreenWindowSupport.h"

#include "BattleEngineLib/engine/SnapshotText.h"
#include "client/render/Camera.h"
#include "client/render/IsoProjection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using sktest::ProgramJourney;
using nlohmann::json;

// The screens a journey passes, each with what the server does there and the
// input that proves it works.
enum class Step {
    Fight,                   // "HG1" and a snapshot: a spell key and a target cast; "Passer le tour"
    EndOfFight,              // the fight's last snapshot: the summary shows
    ClassSelection,          // "HC": the main button locks the choice
    WaitingRoom,             // "HW": a team of the list is challenged
    Spectator,               // "HS": a fight of the list is watched
    Administration,          // "AD": a fight of the "Combats" tab is watched
    WatchedFight,            // the fight asked for: "Quitter" comes back with "SU{}"
    BackToSpectator,         // the spectator screen again: another fight is watched
    BackToAdministration,    // the administration screen again: another fight is watched
    LostConnection,          // the server closes: the login form logs in again
};

struct Row {
    const char* name;
    std::vector<Step> steps;
};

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
struct Point {
    int x;
    int y;
};
constexpr Point kEndTurn{711, 666};           // "Passer le tour" under the spell bar
constexpr Point kLeaveWatch{640, 677};        // "Quitter" of a watched fight
constexpr Point kLock{640, 671};              // the class selection's main button
constexpr Point kFirstTeam{200, 267};         // the waiting room's first team
constexpr Point kChallenge{130, 524};         // "Défier"
constexpr Point kFirstLiveFight{300, 379};    // the spectator screen's first fight
constexpr Point kFirstAdminFight{300, 259};   // the same list under the administration tabs
constexpr Point kWatch{120, 664};             // "Regarder", on both screens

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
// its end, and one for spectators.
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
    // connection when the test stops it. Lines the program repeats (a list
    // asked for on a timer, a click retried) are passed over once their first
    // copy was checked.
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
        int watchedSession = 9;
        for (const Step step : GetParam().steps) {
            switch (step) {
            case Step::Fight:
                text += "send HG1\nsend BI" + sk::battle::dumpCompact(fights.aimed.snapshot) + "\n";
                text += "expect " + fights.aimed.castLine() + "\n";
                // The refusal frees the player for the next command.
                text += "send ER{\"op\":\"CL\",\"message\":\"Sort refusé\"}\nexpect Ct{}\n";
                break;
            case Step::EndOfFight: text += "send BI" + fights.ended.dump() + "\n"; break;
            case Step::ClassSelection:
                text += "send HC{\"talents\":0,\"seconds\":40}\nexpect PV" + kDraft + "\nexpect PC" + kDraft + "\n";
                repeatable("PC\\{.*\\}");
                text += "send PO{\"class\":2,\"spells\":[0,1,2,3],\"talents\":[],\"appearance\":\"classique\"}\n";
                break;
            case Step::WaitingRoom:
                text += "send HW\nexpect DL{}\n";
                repeatable("DL\\{\\}");
                text += "send " + kTeams + "\nexpect DD{\"team\":7}\n";
                repeatable("DD\\{\"team\":7\\}");
                break;
            case Step::Spectator:
            case Step::BackToSpectator:
                text += step == Step::Spectator ? "send HS\n" : "";
                text += "expect SL{}\nsend " + sessions(watchedSession) + "\nexpect " + watchLine(watchedSession) + "\n";
                repeatable("SW\\{\"session\":" + std::to_string(watchedSession) + "\\}");
                ++watchedSession;
                break;
            case Step::Administration:
            case Step::BackToAdministration:
                text += step == Step::Administration ? "send AD\n" : "";
                text += "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\nsend " + sessions(watchedSession) +
                        "\nexpect " + watchLine(watchedSession) + "\n";
                repeatable("SW\\{\"session\":" + std::to_string(watchedSession) + "\\}");
                ++watchedSession;
                break;
            case Step::WatchedFight:
                text += "send HG1\nsend BI" + fights.watched.dump() + "\nexpect SU{}\n";
                break;
            case Step::LostConnection: text += "close\nexpect HGcarol;s3cret;v8\n"; break;
            }
        }
        return text + "eof\n";
    }

    // The player's part on the screen a step reaches; false when the screen did
    // not answer.
    bool prove(Step step, const Fights& fights, int& watchedSession) {
        ProgramJourney& j = journey;
        const auto clicks = [&j](std::vector<Point> points) {
            return [&j, points] {
                for (const Point& p : points) {
                    j.click(p.x, p.y);
                }
                return true;
            };
        };
        const auto got = [&j](const std::string& line) { return [&j, line] { return j.serverGot(line, 1, 0.0); }; };
        switch (step) {
        case Step::Fight: {
            const Point target = cellPoint(fights.aimed.map, fights.aimed.target);
            const std::string key = std::to_string(fights.aimed.slot + 1);
            const auto cast = [&j, target, key] {
                return j.key(key) && j.hover(target.x, target.y) && j.click(target.x + 1, target.y);
            };
            return ProgramJourney::actUntil(cast, got(fights.aimed.castLine())) &&
                   ProgramJourney::actUntil(clicks({kEndTurn}), got("Ct{}"));
        }
        case Step::EndOfFight: return true;
        case Step::ClassSelection:
            return j.serverGot("PV" + kDraft) && ProgramJourney::actUntil(clicks({kLock}), got("PC" + kDraft));
        case Step::WaitingRoom:
            return j.serverGot("DL{}") &&
                   ProgramJourney::actUntil(clicks({kFirstTeam, kChallenge}), got("DD{\"team\":7}"));
        case Step::Spectator:
        case Step::BackToSpectator:
            return j.serverGot("SL{}", step == Step::Spectator ? 1 : 2) &&
                   ProgramJourney::actUntil(clicks({kFirstLiveFight, kWatch}), got(watchLine(watchedSession++)));
        case Step::Administration:
        case Step::BackToAdministration:
            return j.serverGot("SL{}", step == Step::Administration ? 1 : 2) &&
                   ProgramJourney::actUntil(clicks({kFirstAdminFight, kWatch}), got(watchLine(watchedSession++)));
        case Step::WatchedFight: return ProgramJourney::actUntil(clicks({kLeaveWatch}), got("SU{}"));
        case Step::LostConnection:
            return ProgramJourney::actUntil([&j] { return j.logIn("carol", "s3cret"); },
                                            got("HGcarol;s3cret;v8"));
        }
        return false;
    }

    // First member: the screen exists before the fixture starts anything on it.
    ProgramJourney journey;
};

const char* stepName(Step step) {
    switch (step) {
    case Step::Fight: return "fight";
    case Step::EndOfFight: return "end of fight";
    case Step::ClassSelection: return "class selection";
    case Step::WaitingRoom: return "waiting room";
    case Step::Spectator: return "spectator";
    case Step::Administration: return "administration";
    case Step::WatchedFight: return "watched fight";
    case Step::BackToSpectator: return "back to the spectator screen";
    case Step::BackToAdministration: return "back to the administration screen";
    case Step::LostConnection: return "login form after the lost connection";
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
    int watchedSession = 9;
    for (const Step step : GetParam().steps) {
        ASSERT_TRUE(prove(step, fights, watchedSession)) << "the " << stepName(step) << " did not answer\n"
                                                         << journey.report();
    }
    // The screen reached last, for a person to compare with the same screen
    // reached another way.
    EXPECT_TRUE(journey.screenshot(std::string("journey-") + GetParam().name));
    journey.stopProgram();
    EXPECT_EQ(journey.server().wait(60.0), 0) << journey.report();
}

using S = Step;

INSTANTIATE_TEST_SUITE_P(
    Online, Journey,
    ::testing::Values(
        // From the login, to each screen the server can name.
        Row{"LoginToFight", {S::Fight}}, Row{"LoginToClassSelection", {S::ClassSelection}},
        Row{"LoginToWaitingRoom", {S::WaitingRoom}}, Row{"LoginToSpectator", {S::Spectator}},
        Row{"LoginToAdministration", {S::Administration}},
        // The hand-overs of a match.
        Row{"WaitingRoomToClassSelection", {S::WaitingRoom, S::ClassSelection}},
        Row{"ClassSelectionToFight", {S::ClassSelection, S::Fight}},
        Row{"ClassSelectionToWaitingRoom", {S::ClassSelection, S::WaitingRoom}},
        Row{"FightToClassSelection", {S::Fight, S::ClassSelection}},
        Row{"FightToWaitingRoom", {S::Fight, S::WaitingRoom}},
        Row{"EndOfFightToClassSelection", {S::Fight, S::EndOfFight, S::ClassSelection}},
        Row{"EndOfFightToWaitingRoom", {S::Fight, S::EndOfFight, S::WaitingRoom}},
        // Watching a fight and coming back.
        Row{"SpectatorWatchesAndComesBack", {S::Spectator, S::WatchedFight, S::BackToSpectator}},
        Row{"AdministrationWatchesAndComesBack", {S::Administration, S::WatchedFight, S::BackToAdministration}},
        // A lost connection on every online screen.
        Row{"LostWhileLoggingIn", {S::LostConnection}},
        Row{"LostInTheWaitingRoom", {S::WaitingRoom, S::LostConnection}},
        Row{"LostInTheClassSelection", {S::ClassSelection, S::LostConnection}},
        Row{"LostInTheFight", {S::Fight, S::LostConnection}},
        Row{"LostInTheSpectatorScreen", {S::Spectator, S::LostConnection}},
        Row{"LostInTheAdministration", {S::Administration, S::LostConnection}}),
    [](const ::testing::TestParamInfo<Row>& row) { return std::string(row.param.name); });

} // namespace
