/*
 * Drives the BattleEngine turn cycle through set-up, turn start, turn end and inconsistent states.
 * During set-up, fighters are added and placed, and tick moves placement into the fight once the
 * deadline is reached. beginTurn prepares the current fighter. endTurn ages its effects, charges
 * overtime to its reserve and advances the order, opening new rounds with zone scoring, ring
 * shrink, orbs and the round limit. Results are read from engine.state and from the event batch
 * returned by the events() and kinds() helpers; takeEvents drains the pending batch so later
 * checks see only new events.
 */
#include "EngineTestSupport.h"

#include "BattleEngineLib/rules/CentreCells.h"

#include <climits>

namespace {

using namespace enginetest;
using sk::battle::ActiveEffect;
using sk::battle::EffectType;
using sk::battle::EndReason;
using sk::battle::Phase;

// The uid is 500 + value, so effects built with distinct values keep distinct uids.
ActiveEffect statMod(int caster, Stat stat, int value, int turns)
{
    ActiveEffect effect;
    effect.uid = 500 + value;
    effect.caster = caster;
    effect.spell = "sort";
    effect.kind = EffectType::STAT_MOD;
    effect.stat = stat;
    effect.value = value;
    effect.turns = turns;
    return effect;
}

// ---------------------------------------------------------------- set-up

TEST(TurnCycleSetUp, AddFighterBuildsTheFighterFromClassAndTalents)
{
    const GameData data = engineData();
    BattleEngine engine(&data, openMap(6, 6), 1);
    // addFighter returns the new fighter's index. The repeated robuste and the unknown inconnu are
    // dropped, leaving robuste and vif in that order.
    EXPECT_EQ(engine.addFighter(1, 1, "Aube", {}, {"robuste", "inconnu", "robuste", "vif"}, "doree"), 0);
    EXPECT_EQ(engine.addFighter(2, 2, "Brume", {1, 0}, {}, "introuvable"), 1);

    const Fighter& first = engine.state.fighters[0];
    EXPECT_EQ(first.name, "Aube");
    EXPECT_EQ(first.team, 1);
    EXPECT_EQ(first.talents, (std::vector<std::string>{"robuste", "vif"}));
    // A talent named twice counts once.
    EXPECT_EQ(first.stats[sk::battle::statIndex(Stat::MAX_HP)], 130);
    EXPECT_EQ(first.stats[sk::battle::statIndex(Stat::INITIATIVE)], 9);
    EXPECT_EQ(first.hp, 130);
    EXPECT_EQ(first.maxHp, 130);
    EXPECT_EQ(first.ap, 6);
    EXPECT_EQ(first.mp, 3);
    EXPECT_EQ(first.shield, 0);
    // Cell (-1, -1) marks a fighter not yet placed; startPlacement gives it a real cell.
    EXPECT_EQ(first.cell, Cell(-1, -1));
    EXPECT_EQ(first.bank, 30'000);
    EXPECT_EQ(first.appearance, "doree");
    // An empty loadout yields the class's four spell indices in order; Brume's loadout {1, 0}
    // below is kept as given.
    EXPECT_EQ(first.spells, (std::vector<std::int32_t>{0, 1, 2, 3}));
    // Every spell of the class, not only the loadout, with its initial cooldown.
    EXPECT_EQ(first.cooldowns,
              (std::map<std::string, std::int32_t>{{"bond", 2}, {"coup", 0}, {"cri", 0}, {"entaille", 0}, {"garde", 0}}));

    const Fighter& second = engine.state.fighters[1];
    // The unknown appearance introuvable falls back to an empty string.
    EXPECT_EQ(second.appearance, "");
    EXPECT_EQ(second.spells, (std::vector<std::int32_t>{1, 0}));
    // Adding fighters emits no events.
    EXPECT_TRUE(engine.pending.empty());
}

TEST(TurnCycleSetUp, AddFighterRefusesUnknownClassBadTeamAndStartedFight)
{
    const GameData data = engineData();
    struct Case {
        const char* name;
        int team;
        int classId;
        Phase phase;
        int round;
    };
    const Case cases[] = {
        {"unknown class", 1, 9, Phase::PLACEMENT, 0}, {"team 0", 0, 1, Phase::PLACEMENT, 0},
        {"team 3", 3, 1, Phase::PLACEMENT, 0},        {"fight", 1, 1, Phase::FIGHT, 1},
        {"ended", 1, 1, Phase::ENDED, 0},             {"round set", 1, 1, Phase::PLACEMENT, 2},
    };
    // Every case must return -1 and store nothing. Only teams 1 and 2 are accepted, and a nonzero
    // round counts as a started fight even while the phase still reads PLACEMENT.
    for (const Case& c : cases) {
        BattleState state;
        state.phase = c.phase;
        state.round = c.round;
        BattleEngine engine(&data, openMap(6, 6), state, 1);
        EXPECT_EQ(engine.addFighter(c.team, c.classId, "X", {}, {}, ""), -1) << c.name;
        EXPECT_TRUE(engine.state.fighters.empty()) << c.name;
    }
}

TEST(TurnCycleSetUp, OptionsActOnlyDuringPlacement)
{
    GameData data = engineData();
    BattleEngine engine(&data, openMap(10, 10), 1);
    // Out-of-range inputs are clamped: zone points -4 become 1 and shrink start round -3 becomes
    // 0, while the zone takes the map's centre cells.
    engine.enableOrbs();
    engine.enableZone(-4);
    engine.setShrinkStartRound(-3);
    EXPECT_TRUE(engine.state.orbsEnabled);
    EXPECT_TRUE(engine.state.zone.enabled);
    EXPECT_EQ(engine.state.zone.points, 1);
    EXPECT_EQ(engine.state.zone.cells, sk::battle::centreCells(engine.map));
    EXPECT_EQ(engine.state.shrinkStartRound, 0);

    GameData noOrbs = engineData();
    // With no orb definitions in the data, enableOrbs leaves orbs switched off.
    noOrbs.bonuses.orbs.clear();
    BattleEngine plain(&noOrbs, openMap(10, 10), 1);
    plain.enableOrbs();
    EXPECT_FALSE(plain.state.orbsEnabled);

    // Once the phase is FIGHT, orbs and zone can no longer be switched on, yet the shrink start
    // round is still stored.
    BattleEngine running(&data, openMap(10, 10), fightState({fighter(0, 1, {0, 0})}, {0}), 1);
    running.enableOrbs();
    running.enableZone(5);
    running.setShrinkStartRound(4);
    EXPECT_FALSE(running.state.orbsEnabled);
    EXPECT_FALSE(running.state.zone.enabled);
    EXPECT_EQ(running.state.shrinkStartRound, 4);
}

TEST(TurnCycleSetUp, StartPlacementPutsFightersOnFreeStartCellsThenScansRows)
{
    const GameData data = engineData();
    BattleMap map = openMap(6, 6);
    // Fighter A is placed on (1, 0), the next listed start cell, because the first one is
    // unwalkable.
    map.setCell(Cell(0, 0), false, false);  // first start cell of team 1 unwalkable
    map.startCells[1] = {Cell(0, 0), Cell(1, 0), Cell(2, 0)};
    map.setCell(Cell(1, 1), true, false);
    BattleEngine engine(&data, map, 1);
    engine.addFighter(1, 1, "A", {}, {}, "");
    engine.addFighter(2, 2, "B", {}, {}, "");
    engine.addFighter(1, 1, "C", {}, {}, "");
    engine.addFighter(1, 1, "D", {}, {}, "");
    // Fighters are placed in index order: A, C and D go to team 1's cells and B to team 2's.
    engine.startPlacement(5'000);

    EXPECT_EQ(engine.state.fighters[0].cell, Cell(1, 0));
    EXPECT_EQ(engine.state.fighters[1].cell, Cell(5, 5));
    EXPECT_EQ(engine.state.fighters[2].cell, Cell(2, 0));
    // Team 1's start cells are full: first walkable free cell, row by row.
    EXPECT_EQ(engine.state.fighters[3].cell, Cell(3, 0));
    EXPECT_EQ(engine.state.phase, Phase::PLACEMENT);
    // Deadline is the start time plus the 30 s placement: 5,000 + 30,000 = 35,000, and the
    // placement event reports those 30,000 ms.
    EXPECT_EQ(engine.state.deadline, 35'000);
    const json batch = events(engine);
    EXPECT_EQ(kinds(batch), (std::vector<std::string>{"placement"}));
    EXPECT_EQ(batch[0]["ms"], 30'000);
}

TEST(TurnCycleSetUp, TickStartsTheFightOnlyOncePlacementHasADeadline)
{
    const GameData data = engineData();
    BattleEngine engine(&data, openMap(6, 6), 3);
    engine.addFighter(1, 1, "A", {}, {"rapide"}, "");
    engine.addFighter(2, 2, "B", {}, {}, "");
    // Before startPlacement there is no deadline, so even a very late tick leaves the phase alone.
    engine.tick(1'000'000);
    EXPECT_EQ(engine.state.phase, Phase::PLACEMENT);

    // Deadline 1,000 + 30,000 = 31,000; takeEvents drops the placement event so pending stays
    // empty until the fight starts.
    engine.startPlacement(1'000);
    engine.takeEvents();
    engine.tick(30'999);
    EXPECT_EQ(engine.state.phase, Phase::PLACEMENT);
    EXPECT_TRUE(engine.pending.empty());
    // The deadline is inclusive: a tick at exactly 31,000 starts the fight.
    engine.tick(31'000);
    EXPECT_EQ(engine.state.phase, Phase::FIGHT);
    const std::vector<std::string> got = kinds(events(engine));
    // Fight start emits effect+ and stats before fight, then the first turn; the batch ends with
    // that turn's timer.
    const std::vector<std::string> head(got.begin(), got.begin() + 3);
    EXPECT_EQ(head, (std::vector<std::string>{"effect+", "stats", "fight"}));
    EXPECT_EQ(got[3], "turn");
    EXPECT_EQ(got.back(), "timer");
}

// A deadline equal to 0 used to read as "placement not started".
TEST(TurnCycleSetUp, PlacementTimesOutWithZeroSecondsOrAClockAtZero)
{
    struct Case {
        int placementSeconds;
        std::int64_t start;
        std::int64_t tick;
    };
    // Each case ticks at or after a deadline of 0 (0 s from 0, 30 s from -30,000), 5,000 or -7.
    // All must reach FIGHT, so startPlacement arms the timeout whatever value the deadline takes.
    const Case cases[] = {{0, 0, 0}, {0, 5'000, 5'000}, {30, -30'000, 0}, {0, -7, -7}};
    for (const Case& c : cases) {
        GameData data = engineData();
        data.rules.placementSeconds = c.placementSeconds;
        BattleEngine engine(&data, openMap(6, 6), 3);
        engine.addFighter(1, 1, "A", {}, {}, "");
        engine.addFighter(2, 2, "B", {}, {}, "");
        engine.startPlacement(c.start);
        engine.tick(c.tick);
        EXPECT_EQ(engine.state.phase, Phase::FIGHT) << c.placementSeconds << " s from " << c.start;
    }
}

TEST(TurnCycleSetUp, EngineOverAPlacementStateTimesOutOnlyWithADeadline)
{
    const GameData data = engineData();
    BattleState state;
    state.fighters = {fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})};
    // For a state handed to the constructor, a nonzero deadline arms the timeout and tick(5,000)
    // reaches it.
    state.deadline = 5'000;
    BattleEngine armed(&data, openMap(4, 4), state, 1);
    armed.tick(5'000);
    EXPECT_EQ(armed.state.phase, Phase::FIGHT);

    // Here a deadline of 0 means placement has not started, unlike a 0 set by startPlacement.
    state.deadline = 0;
    BattleEngine unarmed(&data, openMap(4, 4), state, 1);
    unarmed.tick(5'000);
    EXPECT_EQ(unarmed.state.phase, Phase::PLACEMENT);
}

TEST(TurnCycleSetUp, FightersOfAStrayTeamArePlacedByTheRowScan)
{
    const GameData data = engineData();
    BattleState state;
    // Teams 0 and 9 lie outside 1..2. The expected cells show each fighter, in index order, taking
    // the next free cell of the row scan from (0, 0).
    state.fighters = {fighter(0, 0, {-1, -1}), fighter(1, 1, {-1, -1}), fighter(2, 9, {-1, -1})};
    BattleEngine engine(&data, openMap(4, 4), state, 1);
    engine.startPlacement(0);
    EXPECT_EQ(engine.state.fighters[0].cell, Cell(0, 0));
    EXPECT_EQ(engine.state.fighters[1].cell, Cell(1, 0));
    EXPECT_EQ(engine.state.fighters[2].cell, Cell(2, 0));
}

TEST(TurnCycleSetUp, TalentShieldsDoNotCountAsShielded)
{
    const GameData data = engineData();
    BattleEngine engine(&data, openMap(6, 6), 3);
    engine.addFighter(1, 1, "A", {}, {"egide"}, "");
    engine.addFighter(2, 2, "B", {}, {}, "");
    engine.startPlacement(0);
    // The egide talent gives a 10-point shield at fight start through an effect tagged __talent,
    // and the fighter's shielded record does not count it.
    engine.startFight(0);
    EXPECT_EQ(engine.state.fighters[0].shield, 10);
    EXPECT_EQ(engine.state.fighters[0].record.shielded, 0);
    ASSERT_EQ(engine.state.fighters[0].effects.size(), 1u);
    EXPECT_EQ(engine.state.fighters[0].effects[0].spell, "__talent");
}

// ---------------------------------------------------------------- turn start

TEST(TurnStart, ResetsPointsAgesGlyphsAndWallsThenStartsTheTimer)
{
    const GameData data = engineData();
    Fighter actor = fighter(0, 1, {0, 0});
    actor.ap = 0;
    actor.mp = 0;
    // Cooldown a drops by one to 1, while b stays at 0 rather than going negative; per-turn cast
    // counters are cleared.
    actor.cooldowns = {{"a", 2}, {"b", 0}};
    actor.castsThisTurn = {{"a", 1}};
    actor.castsPerTarget = {{"a", {{1, 1}}}};
    // The AP malus of 10 exceeds the base 6 and is floored below; the MP bonus gives 3 + 2 = 5.
    actor.effects = {statMod(1, Stat::AP, -10, 3), statMod(1, Stat::MP, 2, 3)};
    BattleState state = fightState({actor, fighter(1, 2, {3, 3})}, {0, 1});
    // Three glyphs (uids 10–12) and three blocks (uids 20–22), cast by fighters 0, 0 and 1; the
    // second of each lasts longer (3 and 2 turns), the others 1. Only the actor's own ones age: 10
    // and 20 expire, 11 and 21 lose a turn, and 12 and 22 are untouched.
    for (int caster : {0, 0, 1}) {
        sk::battle::Glyph glyph;
        glyph.uid = 10 + static_cast<int>(state.glyphs.size());
        glyph.caster = caster;
        glyph.cells = {Cell(2, 2)};
        glyph.turns = state.glyphs.size() == 1 ? 3 : 1;
        state.glyphs.push_back(glyph);
        sk::battle::Block block;
        block.uid = 20 + static_cast<int>(state.blocks.size());
        block.caster = caster;
        block.cell = Cell(2, static_cast<int>(state.blocks.size()) + 1);
        block.turns = state.blocks.size() == 1 ? 2 : 1;
        state.blocks.push_back(block);
    }
    BattleEngine engine(&data, openMap(4, 4), state, 1);
    engine.beginTurn(1'000);

    const Fighter& f = engine.state.fighters[0];
    EXPECT_EQ(f.ap, 0);  // 6 - 10, raised to 0
    EXPECT_EQ(f.mp, 5);
    EXPECT_TRUE(f.castsThisTurn.empty());
    EXPECT_TRUE(f.castsPerTarget.empty());
    EXPECT_EQ(f.cooldowns, (std::map<std::string, std::int32_t>{{"a", 1}, {"b", 0}}));
    ASSERT_EQ(engine.state.glyphs.size(), 2u);
    EXPECT_EQ(engine.state.glyphs[0].turns, 2);
    EXPECT_EQ(engine.state.glyphs[1].turns, 1);  // another caster's glyph is untouched
    ASSERT_EQ(engine.state.blocks.size(), 2u);
    EXPECT_EQ(engine.state.blocks[0].uid, 21);
    EXPECT_EQ(engine.state.blocks[0].turns, 1);
    EXPECT_EQ(engine.state.blocks[1].uid, 22);

    const json batch = events(engine);
    // Timer 70,000 ms is the 40,000 ms turn plus the 30,000 ms reserve, so the deadline is 1,000 +
    // 70,000 = 71,000.
    EXPECT_EQ(kinds(batch), (std::vector<std::string>{"turn", "glyph-", "block-", "stats", "timer"}));
    EXPECT_EQ(batch[0]["round"], 1);
    // glyph- names the expired glyph 10; block- gives expired as its reason.
    EXPECT_EQ(batch[1]["uid"], 10);
    EXPECT_EQ(batch[2]["reason"], "expired");
    EXPECT_EQ(batch[4]["ms"], 70'000);
    EXPECT_EQ(batch[4]["bank"], 30'000);
    EXPECT_EQ(engine.state.turnStart, 1'000);
    EXPECT_EQ(engine.state.deadline, 71'000);
}

TEST(TurnStart, DisconnectedFighterGetsTheShortTurnAndKeepsItsReserve)
{
    const GameData data = engineData();
    Fighter away = fighter(0, 1, {0, 0});
    away.connected = false;
    BattleEngine engine(&data, openMap(4, 4), fightState({away, fighter(1, 2, {3, 3})}, {0, 1}), 1);
    // A disconnected fighter gets a 5,000 ms turn, and its timer offers no reserve.
    engine.beginTurn(0);
    const json timer = firstOf(events(engine), "timer");
    EXPECT_EQ(timer["ms"], 5'000);
    EXPECT_EQ(timer["bank"], 0);
    engine.tick(4'999);
    EXPECT_TRUE(engine.pending.empty());
    // That timeout does not charge the reserve, which stays at 30,000.
    engine.tick(30'000);
    EXPECT_EQ(kinds(events(engine)).front(), "timeout");
    EXPECT_EQ(engine.state.fighters[0].bank, 30'000);
}

TEST(TurnStart, SuddenDeathGrowsEachRoundOnTheBaseMaximum)
{
    const GameData data = engineData();
    // Expected damage fits 5% per round of 110, the value passed to fighter(), from round 15 on,
    // rounded up: 5.5 → 6, 11, 16.5 → 17. The maxHp of 50 plays no part, and round 14 deals
    // nothing.
    const int rounds[] = {14, 15, 16, 17};
    const int expected[] = {0, 6, 11, 17};
    for (int i = 0; i < 4; ++i) {
        Fighter eroded = fighter(0, 1, {0, 0}, 110);
        eroded.maxHp = 50;
        eroded.hp = 50;
        BattleState state = fightState({eroded, fighter(1, 2, {3, 3})}, {0, 1});
        state.round = rounds[i];
        BattleEngine engine(&data, openMap(4, 4), state, 1);
        engine.beginTurn(0);
        const json damage = firstOf(events(engine), "damage");
        if (expected[i] == 0) {
            EXPECT_TRUE(damage.is_null()) << "round " << rounds[i];
            continue;
        }
        EXPECT_EQ(damage["amount"], expected[i]) << "round " << rounds[i];
        EXPECT_EQ(damage["kind"], "sudden");
        EXPECT_EQ(damage["src"], -1);
    }
}

TEST(TurnStart, SuddenDeathWithExtremeRulesDoesNotOverflow)
{
    GameData data = engineData();
    data.rules.suddenDeathRound = INT_MIN;
    data.rules.suddenDeathPercentPerRound = INT_MAX;
    Fighter giant = fighter(0, 1, {0, 0}, INT_MAX);
    // The third fighter keeps team 1 in the fight after the giant dies.
    BattleState state = fightState({giant, fighter(1, 2, {3, 3}), fighter(2, 1, {1, 1})}, {0, 1, 2});
    state.round = INT_MAX;
    BattleEngine engine(&data, openMap(4, 4), state, 1);
    engine.beginTurn(0);
    // Damage is capped at INT_MAX rather than wrapping; with a negative percent, no damage event
    // is emitted at all.
    EXPECT_EQ(firstOf(events(engine), "damage")["amount"], INT_MAX);
    EXPECT_FALSE(engine.state.fighters[0].alive);

    data.rules.suddenDeathPercentPerRound = INT_MIN;
    BattleEngine harmless(&data, openMap(4, 4), state, 1);
    harmless.beginTurn(0);
    EXPECT_TRUE(firstOf(events(harmless), "damage").is_null());
}

TEST(TurnStart, FighterKilledAtTurnStartPassesItsTurnWithoutTimer)
{
    const GameData data = engineData();
    Fighter doomed = fighter(0, 1, {0, 0});
    ActiveEffect poison;
    poison.uid = 7;
    poison.caster = 1;
    poison.spell = "poison";
    // The 500-point poison kills fighter 0 at its turn start, as the death event below shows.
    poison.kind = EffectType::DOT;
    poison.min = 500;
    poison.max = 500;
    poison.turns = 2;
    doomed.effects = {poison};
    BattleEngine engine(&data, openMap(4, 4),
                        fightState({doomed, fighter(1, 2, {3, 3}), fighter(2, 1, {1, 1})}, {0, 1, 2}), 1);
    engine.beginTurn(0);
    const json batch = events(engine);
    // The killed fighter's turn has no timer: after its stats the order moves straight to fighter
    // 1. The poison still spent one turn, 2 → 1.
    EXPECT_EQ(kinds(batch),
              (std::vector<std::string>{"turn", "damage", "death", "stats", "turn", "stats", "timer"}));
    EXPECT_EQ(batch[3]["f"], 0);
    EXPECT_EQ(batch[4]["f"], 1);
    EXPECT_EQ(engine.state.fighters[0].effects[0].turns, 1);
    EXPECT_EQ(engine.state.currentFighterId(), 1);
}

// ---------------------------------------------------------------- turn end

TEST(TurnEnd, ReserveShrinksByTheOvertimeOnly)
{
    const GameData data = engineData();
    struct Case {
        std::int64_t endAt;
        std::int64_t bank;
    };
    // Overtime is the part of the turn beyond 40,000 ms. At 52,000, 12,000 is taken, leaving
    // 18,000. At 75,000, the 35,000 overtime exceeds the reserve, which is floored at 0. At 30,000
    // and 40,000 nothing is taken.
    const Case cases[] = {{52'000, 18'000}, {75'000, 0}, {30'000, 30'000}, {40'000, 30'000}};
    for (const Case& c : cases) {
        BattleEngine engine(&data, openMap(4, 4), fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {0, 1}),
                            1);
        ASSERT_TRUE(engine.endTurn(0, c.endAt).ok);
        EXPECT_EQ(engine.state.fighters[0].bank, c.bank) << "ended at " << c.endAt;
    }
    BattleEngine timedOut(&data, openMap(4, 4), fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {0, 1}),
                          1);
    timedOut.beginTurn(0);
    timedOut.takeEvents();
    // A timeout at the full 70,000 ms deadline empties the reserve.
    timedOut.tick(70'000);
    EXPECT_EQ(timedOut.state.fighters[0].bank, 0);
    const json batch = events(timedOut);
    EXPECT_EQ(kinds(batch).front(), "timeout");
    EXPECT_EQ(batch[0]["f"], 0);
}

TEST(TurnEnd, EffectsSpendTheirSkipOrATurn)
{
    const GameData data = engineData();
    Fighter carrier = fighter(0, 1, {0, 0});
    // Four power mods: value 1 with 1 turn and value 3 with 0 turns expire. Value 2 spends its
    // skip and keeps its turn, and value 4 drops from 2 to 1. The two removals are emitted as
    // effect- before endturn.
    carrier.effects = {statMod(0, Stat::POWER, 1, 1), statMod(0, Stat::POWER, 2, 1), statMod(0, Stat::POWER, 3, 0),
                       statMod(0, Stat::POWER, 4, 2)};
    carrier.effects[1].skip = true;
    BattleEngine engine(&data, openMap(4, 4), fightState({carrier, fighter(1, 2, {3, 3})}, {0, 1}), 1);
    engine.endTurn(0, 1'000);
    const std::vector<ActiveEffect>& left = engine.state.fighters[0].effects;
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].value, 2);
    EXPECT_EQ(left[0].turns, 1);
    EXPECT_FALSE(left[0].skip);
    EXPECT_EQ(left[1].value, 4);
    EXPECT_EQ(left[1].turns, 1);
    const json batch = events(engine);
    EXPECT_EQ(kinds(batch)[0], "effect-");
    EXPECT_EQ(kinds(batch)[1], "effect-");
    EXPECT_EQ(kinds(batch)[2], "endturn");
    EXPECT_EQ(kinds(batch)[3], "turn");
}

TEST(TurnEnd, DeadFightersAreSkippedAndANewRoundScoresTheZone)
{
    const GameData data = engineData();
    Fighter dead = fighter(2, 1, {1, 1});
    dead.alive = false;
    // Order index 2 is dead, so ending turn index 1 wraps to index 0 and opens round 2.
    BattleState state = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {2, 2}), dead}, {0, 1, 2});
    state.turnIndex = 1;
    state.zone.enabled = true;
    // Fighter 1 of team 2 stands on the only zone cell, so the score event reports 0 for team 1
    // and 1 for team 2.
    state.zone.cells = {Cell(2, 2)};
    state.zone.points = 10;
    BattleEngine engine(&data, openMap(4, 4), state, 1);
    engine.endTurn(1, 0);
    const json batch = events(engine);
    EXPECT_EQ(kinds(batch), (std::vector<std::string>{"endturn", "score", "turn", "stats", "timer"}));
    EXPECT_EQ(batch[1]["scores"], json::array({0, 1}));
    EXPECT_EQ(batch[2]["f"], 0);
    EXPECT_EQ(batch[2]["round"], 2);
    EXPECT_EQ(engine.state.round, 2);
}

TEST(TurnEnd, NewRoundClosesTheRingAndLaysOrbsBeforeTheTurn)
{
    GameData data = engineData();
    // Orbs start at round 2 and repeat every round, and the ring starts at round 2, so opening
    // round 2 emits shrink and orb+ before turn.
    data.bonuses.firstRound = 2;
    data.bonuses.every = 1;
    BattleState state = fightState({fighter(0, 1, {2, 3}), fighter(1, 2, {7, 6})}, {0, 1});
    state.turnIndex = 1;
    state.shrinkStartRound = 2;
    state.orbsEnabled = true;
    BattleEngine engine(&data, openMap(10, 10), state, 1);
    engine.endTurn(1, 0);
    EXPECT_EQ(kinds(events(engine)),
              (std::vector<std::string>{"endturn", "shrink", "orb+", "turn", "stats", "timer"}));
    EXPECT_TRUE(engine.state.ringStarted);
    // Once started the ring closes at every new round.
    engine.state.shrinkStartRound = 0;
    // These two turn ends open round 3; with the ring already started, it closes again, reaching
    // level 2.
    engine.endTurn(0, 0);
    engine.endTurn(1, 0);
    EXPECT_EQ(engine.state.ringLevel, 2);
}

TEST(TurnEnd, RoundLimitIsDecidedOnZoneScoreThenHitPointShare)
{
    const GameData data = engineData();
    struct Case {
        const char* name;
        bool zone;
        int score1;
        int score2;
        int hp1;
        int hp2;
        int winner;
    };
    // Closing round 30 raises the round to 31 and ends the fight. With the zone on, the higher
    // score wins. On a zone tie or without a zone, the healthier team wins, and equal shares go to
    // team 1.
    const Case cases[] = {
        {"zone scores 3 to 5", true, 3, 5, 100, 10, 2},
        {"zone scores 5 to 3", true, 5, 3, 10, 100, 1},
        {"zone tie, team 2 healthier", true, 4, 4, 50, 60, 2},
        {"no zone, equal shares", false, 0, 0, 50, 50, 1},
        {"no zone, team 2 healthier", false, 0, 0, 50, 51, 2},
    };
    for (const Case& c : cases) {
        Fighter one = fighter(0, 1, {0, 0});
        one.hp = c.hp1;
        Fighter two = fighter(1, 2, {3, 3});
        two.hp = c.hp2;
        BattleState state = fightState({one, two}, {0, 1});
        state.round = 30;
        state.turnIndex = 1;
        state.zone.enabled = c.zone;
        state.zone.points = 100;
        // Scores are indexed by team, with slot 0 unused.
        state.zone.scores = {0, c.score1, c.score2};
        BattleEngine engine(&data, openMap(4, 4), state, 1);
        engine.endTurn(1, 0);
        EXPECT_EQ(engine.state.phase, Phase::ENDED) << c.name;
        EXPECT_EQ(engine.state.reason, EndReason::ROUND_LIMIT) << c.name;
        EXPECT_EQ(engine.state.winner, c.winner) << c.name;
        EXPECT_EQ(engine.state.round, 31) << c.name;
        const std::vector<std::string> got = kinds(events(engine));
        EXPECT_EQ(got.back(), "end") << c.name;
        EXPECT_EQ(got.front(), "endturn") << c.name;
    }
}

// ---------------------------------------------------------------- broken states

// States built from a server snapshot may name fighters that do not exist or
// hold no alive fighter in the order; the turn advance must stay bounded.
TEST(TurnEndSafety, OrderWithoutAnyAliveFighterRunsTheEndTestAndStops)
{
    const GameData data = engineData();
    // Order ids 5 and 6 name no fighter: the timeout is emitted, but the advance finds no one to
    // play and leaves index, round and phase unchanged.
    BattleState state = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {5, 6});
    BattleEngine engine(&data, openMap(4, 4), state, 1);
    engine.tick(40'000);
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"timeout"}));
    EXPECT_EQ(engine.state.phase, Phase::FIGHT);
    EXPECT_EQ(engine.state.turnIndex, 0);
    EXPECT_EQ(engine.state.round, 1);

    BattleState empty = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {});
    BattleEngine emptyOrder(&data, openMap(4, 4), empty, 1);
    emptyOrder.beginTurn(0);
    emptyOrder.tick(40'000);
    EXPECT_EQ(emptyOrder.state.phase, Phase::FIGHT);
}

TEST(TurnEndSafety, UnknownIdsCountAsDeadAndStrayIndicesWrap)
{
    const GameData data = engineData();
    // Unknown id 7 is skipped like a dead fighter, reaching fighter 1 within the same round.
    BattleEngine unknown(&data, openMap(4, 4), fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {0, 7, 1}),
                         1);
    unknown.endTurn(0, 0);
    EXPECT_EQ(unknown.state.currentFighterId(), 1);
    EXPECT_EQ(unknown.state.round, 1);

    BattleState past = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {0, 1});
    // An index past the end wraps to 0 and counts as a new round; a negative one also lands on 0
    // but keeps round 1.
    past.turnIndex = 9;
    BattleEngine beyond(&data, openMap(4, 4), past, 1);
    beyond.beginTurn(0);
    EXPECT_EQ(beyond.state.currentFighterId(), 0);
    EXPECT_EQ(beyond.state.round, 2);

    past.turnIndex = -5;
    BattleEngine before(&data, openMap(4, 4), past, 1);
    before.beginTurn(0);
    EXPECT_EQ(before.state.currentFighterId(), 0);
    EXPECT_EQ(before.state.round, 1);

    BattleState last = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {3, 3})}, {0, 1});
    // Ending the last turn of round INT_MAX still ends the fight on the round limit.
    last.round = INT_MAX;
    last.turnIndex = 1;
    BattleEngine limit(&data, openMap(4, 4), last, 1);
    limit.endTurn(1, 0);
    EXPECT_EQ(limit.state.phase, Phase::ENDED);
    EXPECT_EQ(limit.state.reason, EndReason::ROUND_LIMIT);
}

TEST(TurnEndSafety, EveryoneDeadEndsTheFightAgainstTheLastActor)
{
    const GameData data = engineData();
    Fighter a = fighter(0, 1, {0, 0});
    Fighter b = fighter(1, 2, {3, 3});
    a.alive = false;
    b.alive = false;
    // With both fighters dead, beginTurn ends the fight by KO; team 2 wins against team 1, whose
    // fighter 0 held the turn.
    BattleEngine engine(&data, openMap(4, 4), fightState({a, b}, {0, 1}), 1);
    engine.beginTurn(0);
    EXPECT_EQ(engine.state.phase, Phase::ENDED);
    EXPECT_EQ(engine.state.winner, 2);
    EXPECT_EQ(engine.state.reason, EndReason::KO);
}

TEST(TurnEndSafety, ExtremeClockAndRulesDoNotOverflow)
{
    GameData data = engineData();
    data.rules.turnSeconds = INT_MAX;
    data.rules.placementSeconds = INT_MAX;
    Fighter rich = fighter(0, 1, {0, 0});
    rich.bank = LLONG_MAX;
    BattleEngine engine(&data, openMap(4, 4), fightState({rich, fighter(1, 2, {3, 3})}, {0, 1}), 1);
    // Start LLONG_MAX - 5 plus the huge turn and reserve saturates the deadline at LLONG_MAX.
    engine.beginTurn(LLONG_MAX - 5);
    EXPECT_EQ(engine.state.deadline, LLONG_MAX);
    // An end time before the turn start gives no overtime, so the LLONG_MAX reserve is untouched.
    engine.endTurn(0, LLONG_MIN);
    EXPECT_EQ(engine.state.fighters[0].bank, LLONG_MAX);

    BattleEngine placement(&data, openMap(4, 4), 1);
    placement.addFighter(1, 1, "A", {}, {}, "");
    // INT_MAX seconds in milliseconds exceed int range, so the placement event reports INT_MAX ms.
    placement.startPlacement(LLONG_MAX);
    EXPECT_EQ(firstOf(events(placement), "placement")["ms"], INT_MAX);
}

}  // namespace
