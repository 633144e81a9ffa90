/*
 * Exercises the engine's push, pull and slide moves on a 10 x 10 open map and checks where the
 * moved fighter ends, which events are queued and what collision damage is dealt. Every test
 * builds the same line() fight, may change cells, hp or map cells, then calls pushPull, slide or
 * pushPullTargetOrder. Afterwards it reads the queued batch once through take(). In the table, the
 * damage is 6 hp on the target for each cell of the distance it could not travel, and half of that
 * on the fighter or wall block it hit.
 */
#include "EffectTestSupport.h"

#include "BattleEngineLib/engine/Displacement.h"

#include <gtest/gtest.h>

#include <functional>

namespace effecttest {
namespace {

// Caster 0 (team 1) on (1, 5), enemy 1 on (3, 5), enemy 2 and ally 3 off the line.
Fight line()
{
    // Fighter ids equal their index in the constructor list, and Fight gives turn order in that
    // same list order.
    return Fight(dataWith({}), {fighter(0, 1, Cell(1, 5)), fighter(1, 2, Cell(3, 5)), fighter(2, 2, Cell(8, 8)),
                                fighter(3, 1, Cell(0, 9))});
}

// One row of the push/pull table: the setup run on a fresh fight, the pushPull arguments, and the
// cell, event kinds and hp values expected for fighter 1 (the target) and fighter 2.
struct PushCase {
    const char* name;
    std::function<void(Fight&)> setup;
    int distance;
    bool pull;
    Cell end;
    std::vector<std::string> events;
    int targetHp;
    // Fighter 2 is the obstacle in the "fighter right behind" row, so its hp shows the share of
    // collision damage it takes.
    int otherHp;  // fighter 2
};

TEST(PushPull, WalksStopsAndCollides)
{
    // Worked rows: an obstacle at (5, 5) stops a 3-cell push from (3, 5) at (4, 5), one cell
    // short, so the target takes 6 (100 to 88). Fighter 2 directly behind blocks all 3 cells: 18
    // to the target and 9 to fighter 2. The (4, 6) target has dx 3 and dy 1, so it goes along x
    // only. The (3, 7) target has dx 2 and dy 2, so it moves diagonally. A pull that is blocked or
    // hits the map edge deals nothing.
    const PushCase cases[] = {
        {"free line", [](Fight&) {}, 3, false, Cell(6, 5), {"slide"}, 100, 100},
        {"map obstacle two cells behind",
         [](Fight& f) { f.engine->map.setCell(Cell(5, 5), false, true); }, 3, false, Cell(4, 5),
         {"slide", "damage"}, 88, 100},
        {"fighter right behind", [](Fight& f) { f.at(2).cell = Cell(4, 5); }, 3, false, Cell(3, 5),
         {"damage", "damage"}, 82, 91},
        {"dead fighter behind is no obstacle",
         [](Fight& f) {
             // Setting alive to false while leaving the cell occupied shows that only living
             // fighters stop a push.
             f.at(2).cell = Cell(4, 5);
             f.at(2).alive = false;
         },
         3, false, Cell(6, 5), {"slide"}, 100, 100},
        {"edge of the map", [](Fight& f) { f.at(1).cell = Cell(8, 5); }, 3, false, Cell(9, 5), {"slide", "damage"},
         88, 100},
        {"cell closed by the ring", [](Fight& f) { f.state().closeCell(Cell(5, 5)); }, 3, false, Cell(4, 5),
         {"slide", "damage"}, 88, 100},
        {"wall that does not block movement is crossed",
         [](Fight& f) { f.state().blocks = {blockOn(50, Cell(4, 5), 10, 1, false)}; }, 3, false, Cell(6, 5),
         {"slide"}, 100, 100},
        {"pull stops next to the caster", [](Fight& f) { f.at(1).cell = Cell(4, 5); }, 5, true, Cell(2, 5),
         {"slide"}, 100, 100},
        {"blocked pull deals nothing", [](Fight& f) { f.engine->map.setCell(Cell(2, 5), false, true); }, 5, true,
         Cell(3, 5), {}, 100, 100},
        {"pull into a fighter deals nothing", [](Fight& f) { f.at(2).cell = Cell(2, 5); }, 5, true, Cell(3, 5), {},
         100, 100},
        {"off-line target goes along the dominant axis", [](Fight& f) { f.at(1).cell = Cell(4, 6); }, 2, false,
         Cell(6, 6), {"slide"}, 100, 100},
        {"diagonal push", [](Fight& f) { f.at(1).cell = Cell(3, 7); }, 2, false, Cell(5, 9), {"slide"}, 100, 100},
        {"pull along the dominant axis can stay away from the caster", [](Fight& f) { f.at(1).cell = Cell(4, 7); },
         5, true, Cell(0, 7), {"slide"}, 100, 100},
        {"unmovable", [](Fight& f) { f.at(1).effects = {stateOf(9, "unmovable")}; }, 3, false, Cell(3, 5), {}, 100,
         100},
        {"distance 0", [](Fight&) {}, 0, false, Cell(3, 5), {}, 100, 100},
        {"negative distance", [](Fight&) {}, -4, false, Cell(3, 5), {}, 100, 100},
        {"huge distance stops at the edge", [](Fight&) {}, 2147483647, false, Cell(9, 5),
         {"slide", "damage", "death"}, 0, 100},
    };
    // Each row starts from a fresh line() fight, so rows never see each other's cells, hp or
    // events.
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fight fight = line();
        c.setup(fight);
        // Fighter 0 is always the caster and fighter 1 the moved target.
        fight.engine->pushPull(fight.at(0), fight.at(1), c.distance, c.pull);
        EXPECT_EQ(fight.at(1).cell, c.end);
        const json ev = fight.take();
        EXPECT_EQ(kinds(ev), c.events);
        EXPECT_EQ(fight.at(1).hp, c.targetHp);
        EXPECT_EQ(fight.at(2).hp, c.otherHp);
        // A slide event, when present, comes first and carries the push/pull kind and the final
        // cell, not each step walked.
        if (!ev.empty() && ev[0]["t"] == "slide") {
            EXPECT_EQ(ev[0]["kind"], c.pull ? "pull" : "push");
            EXPECT_EQ(ev[0]["x"], c.end.x);
            EXPECT_EQ(ev[0]["y"], c.end.y);
        }
        // Every collision damage event is credited to the caster (src 0), including those on
        // fighter 2.
        for (const json& event : ev) {
            if (event["t"] == "damage") {
                EXPECT_EQ(event["kind"], "collision");
                EXPECT_EQ(event["src"], 0);
            }
        }
    }
}

// Fighter 2 on (4, 5) leaves no room, so all 3 cells are lost. The target's event (18) is queued
// before the obstacle's (9), and the caster's dealt total adds both to 27.
TEST(PushPull, CollisionWithAFighterHurtsTheTargetFirstThenTheObstacle)
{
    Fight fight = line();
    fight.at(2).cell = Cell(4, 5);
    fight.engine->pushPull(fight.at(0), fight.at(1), 3, false);
    const json ev = fight.take();
    ASSERT_EQ(ev.size(), 2U);
    EXPECT_EQ(ev[0]["f"], 1);
    EXPECT_EQ(ev[0]["amount"], 18);
    EXPECT_EQ(ev[1]["f"], 2);
    EXPECT_EQ(ev[1]["amount"], 9);
    EXPECT_EQ(fight.at(0).record.dealt, 27);
}

// A push of 2 into a block on (4, 5) loses 2 cells: 12 to the target and 6 to the block, reported
// as a blockhit event with the caster as source, so the block's hp goes from 20 to 14.
TEST(PushPull, CollisionWithAWallBlockHitsTheBlock)
{
    Fight fight = line();
    fight.state().blocks = {blockOn(50, Cell(4, 5), 20, 1)};
    fight.engine->pushPull(fight.at(0), fight.at(1), 2, false);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"damage", "blockhit"}));
    EXPECT_EQ(ev[0]["amount"], 12);
    EXPECT_EQ(ev[1]["uid"], 50);
    EXPECT_EQ(ev[1]["amount"], 6);
    EXPECT_EQ(ev[1]["kind"], "collision");
    EXPECT_EQ(ev[1]["src"], 0);
    EXPECT_EQ(fight.state().blocks[0].hp, 14);
}

// Ally 3 is first pushed 1 cell to (4, 5), next to enemy 1 on (5, 5). The second push of 2 loses 2
// cells: 12 to the ally (100 to 88) and 6 to the enemy, whose 3 hp are not enough. Only the 6 on
// the enemy is added to the caster's dealt total, and the kill counts as the first blood of
// fighter 0.
TEST(PushPull, AllyCollisionsCreditNobodyAndCollisionKillsAreCredited)
{
    Fight fight = line();
    fight.at(3).cell = Cell(3, 5);
    fight.at(1).cell = Cell(5, 5);
    fight.engine->pushPull(fight.at(0), fight.at(3), 1, false);
    // The first push's events are discarded so the second push starts from an empty batch.
    fight.take();
    EXPECT_EQ(fight.at(3).cell, Cell(4, 5));
    fight.at(1).hp = 3;
    fight.engine->pushPull(fight.at(0), fight.at(3), 2, false);
    EXPECT_EQ(fight.at(3).hp, 88);
    EXPECT_FALSE(fight.at(1).alive);
    EXPECT_EQ(fight.at(0).record.dealt, 6) << "only the enemy's damage counts";
    EXPECT_EQ(fight.at(0).record.kills, 1);
    EXPECT_EQ(fight.state().firstBlood, 0);
}

// With the caster as its own target, pushPull moves nothing and queues no event.
TEST(PushPull, CasterIsNeverMovedByItsOwnPush)
{
    Fight fight = line();
    fight.engine->pushPull(fight.at(0), fight.at(0), 3, false);
    EXPECT_EQ(fight.at(0).cell, Cell(1, 5));
    EXPECT_TRUE(fight.take().empty());
}

// The push of 2 crosses the orb on (4, 5) and stops on the orb on (5, 5); only uid 61 is taken,
// and uid 60 stays on the map.
TEST(PushPull, OnlyTheFinalCellPicksUpAnOrb)
{
    Fight fight = line();
    fight.state().orbs = {sk::battle::Orb{60, "soin", Cell(4, 5)}, sk::battle::Orb{61, "soin", Cell(5, 5)}};
    fight.engine->pushPull(fight.at(0), fight.at(1), 2, false);
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"slide", "orb-"}));
    EXPECT_EQ(ev[1]["uid"], 61);
    ASSERT_EQ(fight.state().orbs.size(), 1U);
    EXPECT_EQ(fight.state().orbs[0].uid, 60);
}

// slide moves straight to the given cell with the given kind and picks up an orb lying there,
// crediting fighter 1 in the orb- event.
TEST(Slide, MovesAnnouncesAndPicksUp)
{
    Fight fight = line();
    fight.state().orbs = {sk::battle::Orb{60, "soin", Cell(7, 7)}};
    fight.engine->slide(fight.at(1), Cell(7, 7), "teleport");
    EXPECT_EQ(fight.at(1).cell, Cell(7, 7));
    const json ev = fight.take();
    ASSERT_EQ(kinds(ev), (std::vector<std::string>{"slide", "orb-"}));
    EXPECT_EQ(ev[0]["kind"], "teleport");
    EXPECT_EQ(ev[1]["f"], 1);
}

// From origin (1, 5), fighter 2 on (5, 5) is farther than fighter 1 on (3, 5). With the flag true
// it is ordered first; with the flag false the nearer fighter 1 is ordered first. The order is
// strict: two fighters at equal distance give false both ways.
TEST(PushPull, TargetOrderFarthestFirstForPushNearestFirstForPull)
{
    Fight fight = line();
    fight.at(2).cell = Cell(5, 5);
    const Cell origin(1, 5);
    EXPECT_TRUE(sk::battle::pushPullTargetOrder(*fight.engine, origin, true, 2, 1));
    EXPECT_FALSE(sk::battle::pushPullTargetOrder(*fight.engine, origin, true, 1, 2));
    EXPECT_TRUE(sk::battle::pushPullTargetOrder(*fight.engine, origin, false, 1, 2));
    fight.at(2).cell = Cell(3, 6);
    fight.at(1).cell = Cell(2, 7);
    EXPECT_FALSE(sk::battle::pushPullTargetOrder(*fight.engine, origin, true, 1, 2)) << "equal distances";
    EXPECT_FALSE(sk::battle::pushPullTargetOrder(*fight.engine, origin, true, 2, 1));
}

}  // namespace
}  // namespace effecttest
