/*
 * Exercises the battle engine's zone scoring, its end-of-fight checks and closing steps, and the
 * state helpers that rank the best player, award badges and measure a team's remaining hit points.
 * Most tests build a four-fighter engine through zoneEngine, change a few fields of its public
 * state, call one engine step, then read back the state and the queued events through the support
 * helpers events and kinds. Zone tests go through scoreZone or endTurn, and end tests go through
 * checkEnd and end. The ranking and badge tests build a bare BattleState with no engine.
 */
#include "EngineTestSupport.h"

#include "BattleEngineLib/engine/EndOfFight.h"
#include "BattleEngineLib/model/Badge.h"

#include <climits>

namespace {

using namespace enginetest;
using sk::battle::EndReason;
using sk::battle::FightRecord;
using sk::battle::Phase;

// Fighters 0 and 2 in team 1, 1 and 3 in team 2; the zone is (2, 2) and (3, 2).
BattleEngine zoneEngine(const GameData& data, std::vector<Cell> cells, int points = 10)
{
    std::vector<Fighter> fighters;
    for (int id = 0; id < 4; ++id) {
        // The cells vector is indexed by fighter id, so each caller passes at least four cells.
        // Even ids join team 1 and odd ids join team 2.
        fighters.push_back(fighter(id, id % 2 == 0 ? 1 : 2, cells[static_cast<std::size_t>(id)]));
    }
    BattleState state = fightState(std::move(fighters), {0, 1, 2, 3});
    state.zone.enabled = true;
    state.zone.cells = {Cell(2, 2), Cell(3, 2)};
    state.zone.points = points;
    // Slot 0 of the scores belongs to no team. Team 1 starts at 2 and team 2 at 4, so a case that
    // scores shows 3 or 5, and a case that does not keeps 2 and 4.
    state.zone.scores = {0, 2, 4};
    return BattleEngine(&data, openMap(6, 6), state, 1);
}

TEST(Zone, ScoringFollowsWhoStandsInTheZone)
{
    const GameData data = engineData();
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        bool killSecond;
        int score1;
        int score2;
        int holder;
        bool contested;
    };
    // Fighter 3 always stays at (4, 5). Only the alive fighters of a single team on the zone
    // score, and their team gets one point and becomes the holder. Otherwise the holder becomes 0,
    // and contested is true only when both teams stand in the zone.
    const Case cases[] = {
        {"nobody", {{0, 0}, {5, 5}, {1, 0}, {4, 5}}, false, 2, 4, 0, false},
        {"both teams", {{2, 2}, {3, 2}, {1, 0}, {4, 5}}, false, 2, 4, 0, true},
        {"team 1 twice", {{2, 2}, {5, 5}, {3, 2}, {4, 5}}, false, 3, 4, 1, false},
        {"team 2 alone", {{0, 0}, {3, 2}, {1, 0}, {4, 5}}, false, 2, 5, 2, false},
        {"dead fighter does not count", {{0, 0}, {3, 2}, {1, 0}, {4, 5}}, true, 2, 4, 0, false},
    };
    for (const Case& c : cases) {
        BattleEngine engine = zoneEngine(data, c.cells);
        // Holder starts at 2 so that cases where no team scores show it being reset to 0 rather
        // than kept.
        engine.state.zone.holder = 2;
        if (c.killSecond) {
            // Fighter 1 is the only fighter on the zone in this case, so killing it leaves the
            // zone empty.
            engine.state.fighters[1].alive = false;
        }
        engine.scoreZone();
        const json batch = events(engine);
        // Every call queues exactly one score event, even when nothing changed.
        ASSERT_EQ(kinds(batch), (std::vector<std::string>{"score"})) << c.name;
        EXPECT_EQ(batch[0], (json{{"t", "score"},
                                  {"scores", json::array({c.score1, c.score2})},
                                  {"holder", c.holder},
                                  {"contested", c.contested}}))
            << c.name;
        EXPECT_EQ(engine.state.zone.holder, c.holder) << c.name;
        // Ten points are far from reached, so the fight carries on.
        EXPECT_EQ(engine.state.phase, Phase::FIGHT) << c.name;
    }
}

TEST(Zone, EveryFighterInTheZoneGainsAPointButTheTeamOnlyOne)
{
    const GameData data = engineData();
    // Fighters 0 and 2, both in team 1, stand on the two zone cells. Each record gains one zone
    // point, but the team score only goes from 2 to 3.
    BattleEngine engine = zoneEngine(data, {{2, 2}, {5, 5}, {3, 2}, {4, 5}});
    engine.scoreZone();
    EXPECT_EQ(engine.state.zone.scoreOf(1), 3);
    EXPECT_EQ(engine.state.fighters[0].record.zonePoints, 1);
    EXPECT_EQ(engine.state.fighters[2].record.zonePoints, 1);
    EXPECT_EQ(engine.state.fighters[1].record.zonePoints, 0);
}

TEST(Zone, ReachingThePointsEndsTheFightByObjectiveAtTheRoundChange)
{
    const GameData data = engineData();
    // One point ends the fight. Fighter 1 of team 2 stands alone on (3, 2), so team 2 wins once
    // the score is taken.
    BattleEngine engine = zoneEngine(data, {{0, 0}, {3, 2}, {1, 0}, {4, 5}}, 1);
    engine.state.zone.scores = {0, 0, 0};
    // Index 3 is the last entry of the four-fighter order, so ending fighter 3's turn changes the
    // round, and the zone is scored there.
    engine.state.turnIndex = 3;
    // The ring start round and orbs are set, yet ringStarted must still be false after the
    // objective end.
    engine.state.shrinkStartRound = 2;
    engine.state.orbsEnabled = true;
    engine.endTurn(3, 0);
    // The order is the turn end, then the score that reaches the goal, then the end.
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"endturn", "score", "end"}));
    EXPECT_EQ(engine.state.phase, Phase::ENDED);
    EXPECT_EQ(engine.state.winner, 2);
    EXPECT_EQ(engine.state.reason, EndReason::OBJECTIVE);
    EXPECT_FALSE(engine.state.ringStarted);
}

TEST(Zone, DisabledZoneScoresNothing)
{
    const GameData data = engineData();
    BattleEngine engine = zoneEngine(data, {{2, 2}, {5, 5}, {3, 2}, {4, 5}});
    engine.state.zone.enabled = false;
    engine.scoreZone();
    // When the zone is off no score event is queued at all, unlike an enabled zone that nobody
    // stands in.
    EXPECT_TRUE(engine.pending.empty());
}

TEST(EndTest, KnockOutWinnerOrLastActorsTeamLoses)
{
    const GameData data = engineData();
    struct Case {
        const char* name;
        std::vector<bool> alive;
        int lastActor;
        bool over;
        int winner;
    };
    // The alive vector sets fighters 0 to 3 in order. A team is standing while any of its fighters
    // is alive. When both teams are out, the team of lastActor loses, and an actor id that matches
    // no fighter gives the win to team 1.
    const Case cases[] = {
        {"both standing", {true, true, false, false}, 0, false, 0},
        {"team 2 out", {true, false, true, false}, 1, true, 1},
        {"team 1 out", {false, true, false, false}, 0, true, 2},
        {"all out, team 1 acted", {false, false, false, false}, 2, true, 2},
        {"all out, team 2 acted", {false, false, false, false}, 1, true, 1},
        {"all out, unknown actor", {false, false, false, false}, 77, true, 1},
    };
    for (const Case& c : cases) {
        BattleEngine engine = zoneEngine(data, {{0, 0}, {5, 5}, {1, 0}, {4, 5}});
        for (std::size_t i = 0; i < c.alive.size(); ++i) {
            engine.state.fighters[i].alive = c.alive[i];
        }
        EXPECT_EQ(engine.checkEnd(c.lastActor), c.over) << c.name;
        if (!c.over) {
            EXPECT_TRUE(engine.pending.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(engine.state.winner, c.winner) << c.name;
        EXPECT_EQ(engine.state.reason, EndReason::KO) << c.name;
        EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"end"})) << c.name;
        // A second call on an ended fight still reports it over but queues no second end event.
        EXPECT_TRUE(engine.checkEnd(c.lastActor)) << c.name;
        EXPECT_TRUE(engine.pending.empty()) << c.name;
    }
    BattleEngine stray = zoneEngine(data, {{0, 0}, {5, 5}, {1, 0}, {4, 5}});
    stray.state.fighters[1].alive = false;
    stray.state.fighters[3].team = 5;  // a team that is neither 1 nor 2 never counts
    // With fighter 1 dead and fighter 3 moved away, team 2 has nobody standing, so team 1 wins by
    // KO.
    EXPECT_TRUE(stray.checkEnd(0));
    EXPECT_EQ(stray.state.winner, 1);

    BattleState nobody = fightState({}, {});
    BattleEngine empty(&data, openMap(4, 4), nobody, 1);
    // With no fighters at all and an actor of -1, the fight is over and team 1 wins.
    EXPECT_TRUE(empty.checkEnd(-1));
    EXPECT_EQ(empty.state.winner, 1);
}

TEST(EndOfFight, EndClosesTheFightWithBestPlayerBadgesAndTheEndEvent)
{
    const GameData data = engineData();
    BattleEngine engine = zoneEngine(data, {{0, 0}, {5, 5}, {1, 0}, {4, 5}});
    engine.state.round = 4;
    engine.state.deadline = 99'000;
    engine.state.firstBlood = 0;
    // This record qualifies fighter 0 for the badges checked below. Its first field is the value
    // reported as dealt in the end records.
    engine.state.fighters[0].record = FightRecord{160, 0, 0, 0, 2, 3, 0, 0};
    engine.state.fighters[1].alive = false;
    engine.state.fighters[1].hp = 0;
    engine.state.fighters[3].alive = false;
    engine.state.fighters[3].hp = 0;
    engine.state.fighters[2].hp = 50;
    // end is called directly, so winner and reason come from its arguments and the round comes
    // from the state as set here.
    engine.end(1, EndReason::KO);

    EXPECT_EQ(engine.state.phase, Phase::ENDED);
    // Closing the fight clears the deadline, and the snapshot then reports 0 ms.
    EXPECT_EQ(engine.state.deadline, 0);
    EXPECT_EQ(engine.state.mvp, 0);
    EXPECT_EQ(engine.state.fighters[0].badges,
              (std::vector<std::string>{"first_blood", "double_ko", "demolisher", "untouchable", "lightning"}));
    EXPECT_EQ(engine.state.fighters[2].badges, (std::vector<std::string>{"lightning"}));
    const json end = events(engine)[0];
    EXPECT_EQ(end["t"], "end");
    EXPECT_EQ(end["winner"], 1);
    EXPECT_EQ(end["reason"], "KO");
    // Team 1 keeps 100 hit points on fighter 0 plus 50 on fighter 2, out of a base maximum of 200,
    // which gives 75. Team 2 has only dead fighters.
    EXPECT_DOUBLE_EQ(end["hp1"].get<double>(), 150.0 * 100.0 / 200.0);
    EXPECT_DOUBLE_EQ(end["hp2"].get<double>(), 0.0);
    EXPECT_EQ(end["round"], 4);
    EXPECT_EQ(end["mvp"], 0);
    ASSERT_EQ(end["records"].size(), 4u);
    EXPECT_EQ(end["records"][0]["f"], 0);
    EXPECT_EQ(end["records"][0]["dealt"], 160);
    EXPECT_EQ(engine.snapshot(0, 5)["ms"], 0);
}

TEST(EndOfFight, HitPointShareUsesBaseMaximumAndSkipsTheDead)
{
    const GameData data = engineData();
    BattleEngine engine = zoneEngine(data, {{0, 0}, {5, 5}, {1, 0}, {4, 5}});
    engine.state.fighters[2].alive = false;
    // Fighter 2 is dead, so only fighter 0's 100 hit points count, but the divisor still sums the
    // MAX_HP stats of both team members: 100 / 200 gives 50.
    EXPECT_DOUBLE_EQ(engine.teamHpPercent(1), 50.0);
    engine.state.fighters[1].maxHp = 150;
    engine.state.fighters[1].hp = 150;
    // maxHp plays no part and the divisor stays the MAX_HP stats, so (150 + 100) / 200 gives 125
    // and the share can pass 100.
    EXPECT_DOUBLE_EQ(engine.teamHpPercent(2), 125.0);
    engine.state.fighters[3].hp = 33;
    // (150 + 33) / 200 gives 91.5.
    EXPECT_DOUBLE_EQ(engine.teamHpPercent(2), 91.5);
    // A team number with no fighters gives 0.
    EXPECT_DOUBLE_EQ(engine.teamHpPercent(7), 0.0);
    for (Fighter& one : engine.state.fighters) {
        one.stats[sk::battle::statIndex(Stat::MAX_HP)] = 0;
    }
    // A zero base maximum gives 0 rather than a division by zero.
    EXPECT_DOUBLE_EQ(engine.teamHpPercent(1), 0.0);
    // Sums are not limited to 32 bits.
    for (Fighter& one : engine.state.fighters) {
        one.alive = true;
        one.hp = INT_MAX;
        one.stats[sk::battle::statIndex(Stat::MAX_HP)] = INT_MAX;
    }
    // Each side adds two INT_MAX values, and 100 comes out only when neither sum wraps.
    EXPECT_DOUBLE_EQ(engine.teamHpPercent(1), 100.0);
}

TEST(EndOfFight, BestPlayerPrefersHigherScoreThenTheWinningTeam)
{
    struct Case {
        const char* name;
        std::vector<FightRecord> records;
        int winner;
        int mvp;
    };
    // The score counts the first and third record fields in full, the fourth halved with integer
    // division, and the fifth at 25 each. The highest score wins. A tie goes to a fighter of the
    // winning team, then to the lowest index, and a best score of 0 gives -1.
    const Case cases[] = {
        {"nobody did anything", {{}, {}, {}, {}}, 1, -1},
        {"loser first, winner ties", {{}, {40, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 40, 0, 0, 0, 0, 0}, {}}, 1, 2},
        {"winner first, loser ties", {{0, 0, 40, 0, 0, 0, 0, 0}, {40, 0, 0, 0, 0, 0, 0, 0}, {}, {}}, 1, 0},
        {"two winners tie", {{40, 0, 0, 0, 0, 0, 0, 0}, {}, {0, 0, 40, 0, 0, 0, 0, 0}, {}}, 1, 0},
        {"shielded halves and kills count 25", {{0, 0, 0, 3, 0, 0, 0, 0}, {}, {}, {0, 0, 0, 0, 1, 0, 0, 0}}, 1, 3},
        {"shielded 3 counts 1", {{0, 0, 0, 3, 0, 0, 0, 0}, {}, {}, {}}, 2, 0},
        {"no 32-bit wrap", {{INT_MAX, 0, INT_MAX, 0, 0, 0, 0, 0}, {INT_MAX, 0, 0, 0, 0, 0, 0, 0}, {}, {}}, 2, 0},
    };
    for (const Case& c : cases) {
        BattleState state;
        for (int id = 0; id < 4; ++id) {
            state.fighters.push_back(fighter(id, id % 2 == 0 ? 1 : 2, {id, 0}));
            state.fighters.back().record = c.records[static_cast<std::size_t>(id)];
        }
        state.winner = c.winner;
        EXPECT_EQ(state.computeMvp(), c.mvp) << c.name;
    }
}

TEST(EndOfFight, BadgesFollowTheirConditionsInTableOrder)
{
    struct Case {
        const char* name;
        EndReason reason;
        int round;
        bool alive;
        bool mateAlive;
        bool hasMate;
        FightRecord record;
        int firstBlood;
        std::vector<std::string> badges;
    };
    // Fighter 0 is always in the winning team 1. The first row sits exactly on each threshold and
    // the second stays one step below, so together they pin every limit. A surrender gives no
    // badge at all, a round-limit end gives no lightning, and a dead fighter gets nothing.
    const Case cases[] = {
        {"everything", EndReason::OBJECTIVE, 5, true, false, true, {150, 0, 30, 30, 2, 1, 2, 3}, 0,
         {"first_blood", "double_ko", "combo_master", "demolisher", "guardian_angel", "untouchable", "last_standing",
          "zone_keeper", "lightning"}},
        {"just below every threshold", EndReason::KO, 6, true, true, true, {149, 1, 30, 29, 1, 1, 1, 2}, 3, {}},
        {"surrender is not played out", EndReason::SURRENDER, 2, true, true, true, {0, 0, 0, 0, 0, 1, 0, 0}, -1,
         {}},
        {"never cast", EndReason::KO, 9, true, true, true, {0, 0, 0, 0, 0, 0, 0, 0}, -1, {}},
        {"round limit is no lightning", EndReason::ROUND_LIMIT, 3, true, true, true, {0, 0, 0, 0, 0, 1, 0, 0}, -1,
         {"untouchable"}},
        {"alone in its team", EndReason::KO, 9, true, false, false, {0, 5, 0, 0, 0, 0, 0, 0}, -1, {}},
        {"dead fighter", EndReason::KO, 9, false, false, true, {0, 0, 0, 0, 0, 1, 0, 0}, -1, {}},
    };
    for (const Case& c : cases) {
        BattleState state;
        state.reason = c.reason;
        state.round = c.round;
        state.winner = 1;
        state.firstBlood = c.firstBlood;
        state.fighters.push_back(fighter(0, 1, {0, 0}));
        state.fighters[0].alive = c.alive;
        state.fighters[0].record = c.record;
        if (c.hasMate) {
            state.fighters.push_back(fighter(1, 1, {1, 0}));
            state.fighters[1].alive = c.mateAlive;
        }
        state.fighters.push_back(fighter(2, 2, {2, 0}));
        EXPECT_EQ(sk::battle::computeBadges(state, state.fighters[0]), c.badges) << c.name;
    }
}

TEST(EndOfFight, BadgeLookupIsExact)
{
    const sk::battle::Badge* lightning = sk::battle::findBadge("lightning");
    ASSERT_NE(lightning, nullptr);
    // The pointer is the table's own ninth row, not a copy.
    EXPECT_EQ(lightning, &sk::battle::allBadges()[8]);
    EXPECT_EQ(lightning->title, "Victoire éclair");
    // Lookup is case-sensitive and does not trim spaces.
    EXPECT_EQ(sk::battle::findBadge("Lightning"), nullptr);
    EXPECT_EQ(sk::battle::findBadge("lightning "), nullptr);
}

}  // namespace
