/*
 * Tests orb spawning and pick-up. The tests cover the spawn groups that orbSpawnGroups builds from
 * the test maps, the rounds on which spawnOrbs acts, given bonuses.firstRound and every, the exact
 * draws it takes from engine.rng, the cases where it does nothing, and the order of effects in
 * pickUpOrb. orbEngine builds a two-fighter fight at a chosen round with orbs enabled, so each
 * test can set the round directly.
 */
#include "EngineTestSupport.h"

#include "BattleEngineLib/rules/CentreCells.h"

namespace {

using namespace enginetest;

// Symmetric 10 x 10 map: its centre cells (4, 4), (5, 4), (4, 5), (5, 5) and
// (4, 3) give two mirrored groups, {(4, 4), (5, 5)} and {(5, 4), (4, 5)}.
BattleMap symmetricMap()
{
    BattleMap map = openMap(10, 10);
    map.markedZoneCells = {Cell(4, 4), Cell(5, 4), Cell(4, 5), Cell(5, 5), Cell(4, 3)};
    return map;
}

// The same centre cells without symmetry: five one-cell groups.
BattleMap lopsidedMap()
{
    BattleMap map = symmetricMap();
    // Only the team 2 start cell changes from symmetricMap, yet the groups become five, so the
    // grouping depends on the start cells as well as the centre cells.
    map.startCells[2] = {Cell(9, 9)};
    return map;
}

BattleEngine orbEngine(const GameData& data, const BattleMap& map, int round, int seed = 1)
{
    BattleState state = fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {9, 9})}, {0, 1});
    state.round = round;
    // Spawning is tested with orbs switched on; the disabled case turns them off again.
    state.orbsEnabled = true;
    return BattleEngine(&data, map, state, seed);
}

TEST(Orbs, GroupsOfTheTestMapsAreAsDescribed)
{
    EXPECT_EQ(sk::battle::orbSpawnGroups(symmetricMap()),
              (std::vector<std::vector<Cell>>{{Cell(4, 4), Cell(5, 5)}, {Cell(5, 4), Cell(4, 5)}}));
    EXPECT_EQ(sk::battle::orbSpawnGroups(lopsidedMap()).size(), 5u);
}

TEST(Orbs, AppearOnlyOnTheRoundsOfThePeriod)
{
    struct Case {
        int firstRound;
        int every;
        std::vector<int> rounds;
    };
    // For example, first round 1 and every 3 give rounds 1, 4, 7 and 10; first round 0 and every 0
    // give every round from 1 onward.
    const Case cases[] = {{3, 3, {3, 6, 9}}, {1, 3, {1, 4, 7, 10}}, {2, 1, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
                          // Data built in code may hold values the file reader would raise to 1.
                          {0, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const Case& c : cases) {
        GameData data = engineData();
        data.bonuses.firstRound = c.firstRound;
        data.bonuses.every = c.every;
        std::vector<int> spawned;
        for (int round = 1; round <= 10; ++round) {
            // A fresh engine per round keeps the orbs of an earlier spawn from lying on the map,
            // since a lying orb blocks spawning.
            BattleEngine engine = orbEngine(data, lopsidedMap(), round);
            engine.spawnOrbs();
            if (!engine.state.orbs.empty()) {
                spawned.push_back(round);
            }
        }
        EXPECT_EQ(spawned, c.rounds) << c.firstRound << " / " << c.every;
    }
}

TEST(Orbs, TwoCellGroupGetsTwoOrbsOfOneKindFromTwoDraws)
{
    const GameData data = engineData();
    for (int seed : {1, 2, 3, 4}) {
        BattleEngine engine = orbEngine(data, symmetricMap(), 3, seed);
        engine.state.nextUid = 20;
        engine.spawnOrbs();
        // Replays the engine's generator from the same seed: the first draw picks the group (even
        // gives {(4, 4), (5, 5)}) and the second picks the kind as an index modulo 4.
        std::mt19937 reference(static_cast<std::uint32_t>(seed));
        const std::uint32_t groupDraw = static_cast<std::uint32_t>(reference());
        const std::uint32_t kindDraw = static_cast<std::uint32_t>(reference());
        // Equal generators show that spawnOrbs used exactly those two draws, no more and no fewer.
        EXPECT_TRUE(engine.rng == reference);
        const std::vector<Cell> group = groupDraw % 2 == 0 ? std::vector<Cell>{Cell(4, 4), Cell(5, 5)}
                                                           : std::vector<Cell>{Cell(5, 4), Cell(4, 5)};
        const std::string kind = data.bonuses.orbs[kindDraw % 4].id;
        ASSERT_EQ(engine.state.orbs.size(), 2u);
        EXPECT_EQ(engine.state.nextUid, 22);
        const json batch = events(engine);
        ASSERT_EQ(kinds(batch), (std::vector<std::string>{"orb+"}));
        // Both orbs share the one drawn kind and take uids 20 and 21 in the group's cell order.
        EXPECT_EQ(batch[0]["orbs"],
                  json::array({json{{"uid", 20}, {"kind", kind}, {"x", group[0].x}, {"y", group[0].y}},
                               json{{"uid", 21}, {"kind", kind}, {"x", group[1].x}, {"y", group[1].y}}}));
    }
}

TEST(Orbs, NothingAppearsAndNothingIsDrawnWhenBlocked)
{
    const GameData data = engineData();
    struct Case {
        const char* name;
        // A plain function pointer is enough here, because no prepare step captures anything.
        void (*prepare)(BattleEngine&);
    };
    const Case cases[] = {
        {"orb still lying", [](BattleEngine& e) { e.state.orbs = {lyingOrb(9, "soin", Cell(0, 5))}; }},
        {"disabled", [](BattleEngine& e) { e.state.orbsEnabled = false; }},
        {"groups held by a fighter, a wall and the ring",
         [](BattleEngine& e) {
             // The fighter on (4, 4) and the wall on (4, 5) each take one cell of a different
             // group, so neither group is fully free.
             e.state.fighters[0].cell = Cell(4, 4);
             sk::battle::Block wall;
             wall.uid = 7;
             wall.cell = Cell(4, 5);
             wall.move = false;  // any wall block prevents an orb
             e.state.blocks = {wall};
         }},
        {"ring-closed cells",
         [](BattleEngine& e) {
             // Closing one cell in each group blocks both groups, just as an occupant does.
             e.state.closeCell(Cell(5, 5));
             e.state.closeCell(Cell(5, 4));
         }},
    };
    for (const Case& c : cases) {
        BattleEngine engine = orbEngine(data, symmetricMap(), 3);
        c.prepare(engine);
        const EngineImage before(engine);
        engine.spawnOrbs();
        expectUntouched(before, engine);
    }
    GameData noKinds = engineData();
    noKinds.bonuses.orbs.clear();
    BattleEngine bare = orbEngine(noKinds, symmetricMap(), 3);
    bare.spawnOrbs();
    // With no orb kinds in the data, nothing is spawned even though the groups are free.
    EXPECT_TRUE(bare.state.orbs.empty());
}

TEST(Orbs, PickUpAppliesHealThenActionPointsThenShield)
{
    const GameData data = engineData();
    BattleEngine engine = orbEngine(data, symmetricMap(), 3);
    Fighter& taker = engine.state.fighters[1];
    // Fighter 1 takes the orb outside its own turn, since the turn belongs to fighter 0.
    taker.hp = 50;
    sk::battle::ActiveEffect earlier;
    earlier.uid = 3;
    earlier.caster = 1;
    earlier.spell = "__orb";
    earlier.kind = sk::battle::EffectType::SHIELD;
    earlier.value = 6;
    earlier.turns = 1;
    earlier.positive = true;
    taker.effects = {earlier};
    taker.shield = 6;
    engine.state.orbs = {lyingOrb(30, "complet", Cell(9, 9))};
    engine.state.nextUid = 31;

    // The events show the order: removal, heal, stats, then the earlier orb shield removed and a
    // new one added, then stats again.
    engine.pickUpOrb(taker, Cell(9, 9));
    const json batch = events(engine);
    EXPECT_EQ(kinds(batch), (std::vector<std::string>{"orb-", "heal", "stats", "effect-", "effect+", "stats"}));
    EXPECT_EQ(batch[1]["kind"], "orb");
    EXPECT_EQ(batch[1]["src"], -1);
    EXPECT_EQ(batch[1]["amount"], 5);
    EXPECT_EQ(taker.ap, 7);
    // The shield ends at 4, not 6 + 4, because the earlier orb shield is removed before the new
    // one is added.
    EXPECT_EQ(taker.shield, 4);
    ASSERT_EQ(taker.effects.size(), 1u);
    const sk::battle::ActiveEffect& shield = taker.effects[0];
    // The new effect's uid is taken from nextUid, which was set to 31.
    EXPECT_EQ(shield.uid, 31);
    EXPECT_EQ(shield.spell, "__orb");
    EXPECT_EQ(shield.name, "Orbe complet");
    EXPECT_EQ(shield.caster, 1);
    EXPECT_EQ(shield.value, 4);
    EXPECT_EQ(shield.turns, 1);  // turns 0 in the data
    EXPECT_TRUE(shield.positive);
    EXPECT_FALSE(shield.skip);  // not the taker's turn
    EXPECT_TRUE(engine.state.orbs.empty());
}

// An orb's shield goes through the common addition of effects: taken during
// one's own turn it is spared that turn's countdown, like a buff on oneself,
// so it lasts `turns` of the carrier's turns after the one in which it was
// taken.
TEST(Orbs, ShieldTakenDuringOwnTurnSkipsThatTurnsCountdown)
{
    const GameData data = engineData();
    BattleEngine engine = orbEngine(data, symmetricMap(), 3);
    engine.state.orbs = {lyingOrb(30, "bouclier", Cell(0, 1))};
    // Fighter 0 walks onto the orb during its own turn, so the shield is added with skip set.
    ASSERT_TRUE(engine.move(0, {Cell(0, 1)}, 0).ok);
    ASSERT_EQ(engine.state.fighters[0].effects.size(), 1u);
    EXPECT_TRUE(engine.state.fighters[0].effects[0].skip);
    EXPECT_EQ(engine.state.fighters[0].effects[0].turns, 2);

    engine.endTurn(0, 0);
    engine.endTurn(1, 0);
    // After a full round, turns is still 2: this turn's countdown was spared.
    EXPECT_EQ(engine.state.fighters[0].effects[0].turns, 2);
    engine.endTurn(0, 0);
    engine.endTurn(1, 0);
    EXPECT_EQ(engine.state.fighters[0].effects[0].turns, 1);
    engine.endTurn(0, 0);
    // Fighter 0's next end of turn removes the shield once its turns have run out.
    EXPECT_TRUE(engine.state.fighters[0].effects.empty());
}

TEST(Orbs, NothingHappensForADeadTakerAndOnlyTheRemovalForAForgottenKind)
{
    const GameData data = engineData();
    BattleEngine engine = orbEngine(data, symmetricMap(), 3);
    engine.state.orbs = {lyingOrb(30, "soin", Cell(9, 9)), lyingOrb(31, "disparu", Cell(0, 0))};
    engine.state.fighters[1].alive = false;
    const EngineImage before(engine);
    // A dead taker does nothing even while standing on an orb, and a cell with no orb also does
    // nothing.
    engine.pickUpOrb(engine.state.fighters[1], Cell(9, 9));
    engine.pickUpOrb(engine.state.fighters[0], Cell(3, 3));
    expectUntouched(before, engine);

    engine.pickUpOrb(engine.state.fighters[0], Cell(0, 0));
    // An orb whose kind is not in the data is only removed, with no effect events.
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"orb-"}));
    ASSERT_EQ(engine.state.orbs.size(), 1u);
    EXPECT_EQ(engine.state.orbs[0].uid, 30);
}

}  // namespace
