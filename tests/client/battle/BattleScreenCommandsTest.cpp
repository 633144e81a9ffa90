// Battle commands: their exact wire form, the pending rule, and who may send
// what.

#include "BattleScreenTestSupport.h"
#include "BattleScreenWindowSupport.h"

#include "BattleEngineLib/rules/Paths.h"
#include "client/battle/BattleColorator.h"

#include <gtest/gtest.h>

namespace {

using namespace battletest;
using sk::battle::Cell;

// The cases give keys out of order, such as y before x or y, kind, x, and the expected lines show
// them sorted, printed as compact JSON with no spaces straight after the two-letter code; an empty
// body becomes "{}".
TEST(CommandLine, IsTheCodeAndCompactJsonWithSortedKeys)
{
    struct Case {
        std::string code;
        json body;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"Cm", json{{"path", json::array({json::array({1, 2}), json::array({1, 3}), json::array({2, 3})})}},
         R"(Cm{"path":[[1,2],[1,3],[2,3]]})"},
        {"CL", json{{"y", 4}, {"x", 3}, {"slot", 0}}, R"(CL{"slot":0,"x":3,"y":4})"},
        {"CP", json{{"y", 2}, {"x", 1}}, R"(CP{"x":1,"y":2})"},
        {"Ct", json::object(), "Ct{}"},
        {"Cs", json{{"ready", true}}, R"(Cs{"ready":true})"},
        {"CQ", json{{"vote", true}}, R"(CQ{"vote":true})"},
        {"CE", json{{"id", 5}}, R"(CE{"id":5})"},
        {"CG", json{{"y", 3}, {"kind", 1}, {"x", 2}}, R"(CG{"kind":1,"x":2,"y":3})"},
        {"BR", json::object(), "BR{}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sk::commandLine(c.code, c.body), c.line);
    }
}

// Each test starts with the screen holding the snapshot as seen by the active fighter, so the
// screen plays the fighter whose turn it is.
class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen.receive("BI", fight.snapshot(fight.active()));
        me = screen.authoritative.findFighter(fight.active());
        // A fatal failure in SetUp stops gtest from running the test body, so no test goes on with
        // a null me.
        ASSERT_NE(me, nullptr);
    }

    // A reachable cell two or more steps away, and its path.
    std::vector<Cell> somePath()
    {
        // Returns the first reachable cell, in the order reachableCells gives them, whose path has
        // two or more steps; an empty result means no cell qualifies, and the tests assert against
        // that.
        for (const Cell& cell : sk::battle::reachableCells(screen.authoritative, screen.battleMap, *me)) {
            std::vector<Cell> path = sk::battle::findPath(screen.authoritative, screen.battleMap, *me, cell);
            if (path.size() >= 2) {
                return path;
            }
        }
        return {};
    }

    // Builds the expected Cm line by hand, each cell as [x,y] joined by commas with no spaces; for
    // example, the path (1,2),(1,3) gives Cm{"path":[[1,2],[1,3]]}.
    static std::string moveLine(const std::vector<Cell>& path)
    {
        std::string line = R"(Cm{"path":[)";
        for (std::size_t i = 0; i < path.size(); ++i) {
            line += (i > 0 ? "," : "") + std::string("[") + std::to_string(path[i].x) + "," + std::to_string(path[i].y) + "]";
        }
        return line + "]}";
    }

    StartedFight fight;
    RecordingScreen screen;
    const sk::battle::Fighter* me = nullptr;
};

TEST_F(CommandsTest, ClickOnAReachableCellSendsThePathAndThenWaitsForTheAnswer)
{
    const std::vector<Cell> path = somePath();
    ASSERT_FALSE(path.empty());
    screen.onCellClicked(path.back().x, path.back().y);
    ASSERT_EQ(screen.sent.size(), 1u);
    EXPECT_EQ(screen.sent[0], moveLine(path));

    // Pending: a second move, a cast and an end of turn are dropped silently.
    screen.onCellClicked(path.back().x, path.back().y);
    screen.endTurn();
    screen.sendAction("CL", json{{"slot", 0}, {"x", 1}, {"y", 1}});
    // One line sent and no toast show that the three dropped actions were dropped without any
    // message.
    EXPECT_EQ(screen.sent.size(), 1u);
    EXPECT_TRUE(screen.toasts.empty());

    // The answering batch releases it.
    screen.receive("BV", json{{"seq", screen.lastSeq + 1}, {"ev", json::array()}});
    EXPECT_FALSE(screen.actionPending);
    screen.endTurn();
    EXPECT_EQ(screen.sent.back(), "Ct{}");
}

TEST_F(CommandsTest, NothingIsSentWhileEventsAreStillPlaying)
{
    const std::vector<Cell> path = somePath();
    ASSERT_FALSE(path.empty());
    // A queued event means playback is still running, so the first click sends nothing; once the
    // queue is cleared, a playbackDelay of 0.2 s left still blocks the second click.
    screen.eventQueue.push_back(json{{"t", "timer"}});
    screen.onCellClicked(path.back().x, path.back().y);
    screen.eventQueue.clear();
    screen.playbackDelay = 0.2f;
    screen.onCellClicked(path.back().x, path.back().y);
    EXPECT_TRUE(screen.sent.empty());
}

TEST(ArmedSpell, IsDroppedByAClickOffTargetButKeptWhileTheScreenCannotAct)
{
    const windowtest::AimedFight fight;
    // A slot below zero means AimedFight found no damaging spell of the active fighter that
    // reaches a free cell.
    ASSERT_GE(fight.slot, 0) << "no damaging spell of the active fighter reaches a free cell";
    RecordingScreen screen;
    screen.receive("BI", fight.snapshot);
    screen.selectSpell(fight.slot);
    ASSERT_EQ(screen.selectedSlot, fight.slot);
    const Cell offTarget = screen.authoritative.findFighter(fight.me)->cell;
    // While playbackDelay is above zero, a click on the fighter's own cell leaves the spell armed;
    // at zero the same click disarms it without sending anything.
    screen.playbackDelay = 0.5f;
    screen.onCellClicked(offTarget.x, offTarget.y);
    EXPECT_EQ(screen.selectedSlot, fight.slot);
    screen.playbackDelay = 0.0f;
    screen.onCellClicked(offTarget.x, offTarget.y);
    EXPECT_EQ(screen.selectedSlot, -1);
    EXPECT_TRUE(screen.sent.empty());

    screen.selectSpell(fight.slot);
    screen.onCellClicked(fight.target.x, fight.target.y);
    EXPECT_EQ(screen.sent, std::vector<std::string>{fight.castLine()});
    EXPECT_EQ(screen.selectedSlot, -1);
}

TEST_F(CommandsTest, PingsAndEmotesKeepTheirCooldowns)
{
    // Only the first ping goes out: the repeat falls inside the cooldown and the cell at x = -1
    // sends nothing, as the total of three sent lines checked below shows.
    screen.sendPing(Cell(2, 3), 1);
    screen.sendPing(Cell(2, 3), 1);
    screen.sendPing(Cell(-1, 3), 0);
    EXPECT_EQ(screen.count(R"(CG{"kind":1,"x":2,"y":3})"), 1u);
    // A one-second frame lets the ping cooldown run out, so a ping of the other kind on the same
    // cell is sent.
    screen.frame(1.0f);
    screen.sendPing(Cell(2, 3), 0);
    EXPECT_EQ(screen.count(R"(CG{"kind":0,"x":2,"y":3})"), 1u);

    // Emotes 3 and 6 fall inside the cooldown of emote 2 and are dropped, yet the two refusals
    // together give only one toast.
    screen.sendEmote(2);
    screen.sendEmote(3);
    screen.sendEmote(6);
    EXPECT_EQ(screen.count(R"(CE{"id":2})"), 1u);
    EXPECT_EQ(screen.sent.size(), 3u);
    ASSERT_EQ(screen.toasts.size(), 1u);
    EXPECT_EQ(screen.toasts[0].text, "Attendez un peu avant la prochaine émote");
}

TEST(CommandsOfWatchers, SpectatorsAndAdministratorsSendNothing)
{
    // The snapshot is taken with -1 rather than a fighter's id, and even a cell marked reachable
    // on the colorator does not let a click send a move in either mode.
    for (const sk::BattleScreen::Mode mode : {sk::BattleScreen::kSpectator, sk::BattleScreen::kAdministrator}) {
        StartedFight fight;
        RecordingScreen screen(1, mode);
        screen.receive("BI", fight.snapshot(-1));
        screen.colorator->setReachable({Cell(1, 1)});
        screen.onCellClicked(1, 1);
        screen.selectSpell(0);
        screen.sendEmote(0);
        screen.sendPing(Cell(1, 1), 0);
        screen.endTurn();
        EXPECT_TRUE(screen.sent.empty()) << "mode " << mode;
        EXPECT_EQ(screen.selectedSlot, -1);
    }
}

TEST_F(CommandsTest, SelectingASpellThatCannotBePaidForShowsTheReason)
{
    // The fighter is taken from the authoritative state and left with 0 AP, so spell 0 cannot be
    // paid for: the selection is refused and a toast of 1.5 s gives the reason.
    sk::battle::Fighter* fighter = screen.authoritative.findFighter(fight.active());
    fighter->ap = 0;
    screen.selectSpell(0);
    EXPECT_EQ(screen.selectedSlot, -1);
    ASSERT_EQ(screen.toasts.size(), 1u);
    EXPECT_EQ(screen.toasts[0].text, "Pas assez de PA.");
    EXPECT_FLOAT_EQ(screen.toasts[0].seconds, 1.5f);
}

} // namespace
