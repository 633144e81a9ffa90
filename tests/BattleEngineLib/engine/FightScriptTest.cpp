// Whole fights played headless from the first addFighter to the "end" event,
// by a fixed script of commands, with a client mirror following the batches.

#include "EngineTestSupport.h"
#include "MirrorNormalise.h"

#include "BattleEngineLib/assets/ShippedContent.h"
#include "BattleEngineLib/data/GameDataFixture.h"
#include "BattleEngineLib/engine/EventApplication.h"
#include "BattleEngineLib/rules/Paths.h"

#include <cstdlib>
#include <limits>

namespace {

using namespace enginetest;
using sk::battle::EndReason;
using sk::battle::Phase;

// Picks what playTurn does with the current fighter's turn.
enum class Plan {
    // Everybody casts its damaging spells on the nearest enemy in reach and
    // walks towards the nearest enemy otherwise.
    ATTACK,
    // Team 1 walks into the zone; team 2 passes.
    HOLD_ZONE,
    // Nobody acts; turns end on the clock.
    WAIT,
};

struct FightSetUp {
    const GameData* data = nullptr;
    BattleMap map;
    // classes[i] is the class passed to addFighter for fighter i; play puts even indices on team 1
    // and odd ones on team 2.
    std::array<int, 4> classes{};
    Plan plan = Plan::ATTACK;
    // Goes straight to the BattleEngine constructor; SameSeedAndCommandsGiveTheSameFight expects
    // equal seeds to give equal batches and a different seed to change them.
    int seed = 1;
    // Zero leaves the zone disabled because play calls enableZone only for positive points;
    // shrinkStart reaches setShrinkStartRound unchanged.
    int zonePoints = 0;
    int shrinkStart = 0;
    bool orbs = true;
};

// Holds every batch as compact text and counts the "shrink", "cast", "move" and "timeout" events;
// end stays null unless an "end" event arrived, which the tests check with is_object.
struct FightRun {
    std::vector<std::string> batches;
    std::string finalSnapshot;
    std::vector<std::string> mirrorErrors;
    json end;
    int shrinks = 0;
    int casts = 0;
    int moves = 0;
    int timeouts = 0;
};

int distance(Cell a, Cell b)
{
    // Manhattan distance: (1,1) to (4,5) is 3 + 4 = 7.
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// Drives one engine with a fixed script and keeps a mirror state that changes only through
// applyBatch on each batch the engine hands out. now_ is moved on by fixed steps before each
// command.
class ScriptedFight {
public:
    explicit ScriptedFight(const FightSetUp& setUp)
        : setUp_(setUp), engine_(setUp.data, setUp.map, setUp.seed)
    {
    }

    FightRun play()
    {
        for (int i = 0; i < 4; ++i) {
            // The ids asked of addFighter alternate teams: 0 and 2 on team 1, 1 and 3 on team 2.
            // The check expects ids handed out from 0 in the order of adding.
            const int id = engine_.addFighter(i % 2 == 0 ? 1 : 2, setUp_.classes[static_cast<std::size_t>(i)],
                                              "Combattant " + std::to_string(i), {}, {}, "");
            EXPECT_EQ(id, i);
        }
        if (setUp_.orbs) {
            engine_.enableOrbs();
        }
        if (setUp_.zonePoints > 0) {
            engine_.enableZone(setUp_.zonePoints);
        }
        engine_.setShrinkStartRound(setUp_.shrinkStart);
        engine_.startPlacement(now_);
        record();
        mirror_.fromJson(mirrorMap_, engine_.snapshot(-1, now_));

        // Team-mates swap places, then everyone declares ready.
        const std::vector<Cell>& teamOne = engine_.map.teamStartCells(1);
        // Fighter 0 is placed on fighter 2's cell, and both are on team 1.
        if (teamOne.size() >= 2) {
            EXPECT_TRUE(engine_.place(0, engine_.state.fighters[2].cell).ok);
            record();
        }
        for (int id = 0; id < 4; ++id) {
            // Each ready moves the clock on by 500; once all four are ready, the phase is expected
            // to be FIGHT.
            now_ += 500;
            EXPECT_TRUE(engine_.setReady(id, true, now_).ok);
            record();
        }
        EXPECT_EQ(engine_.state.phase, Phase::FIGHT);

        // The 2,000-turn cap stops a fight that never ends, so the ENDED check below fails instead
        // of the test hanging.
        for (int turns = 0; engine_.state.phase == Phase::FIGHT && turns < 2'000; ++turns) {
            playTurn(engine_.state.currentFighterId());
        }
        EXPECT_EQ(engine_.state.phase, Phase::ENDED);
        run_.finalSnapshot = sk::battle::dumpCompact(engine_.snapshot(-1, now_));
        compareMirror();
        return run_;
    }

private:
    // Takes each batch once, counts its events, applies it to the mirror and keeps its text.
    // Mirror errors are stored instead of failing at once, so expectMirrorFollowed can report them
    // with the run's name.
    void record()
    {
        const json batch = engine_.takeEvents();
        for (const json& event : batch["ev"]) {
            // value gives "" when "t" is absent, so such an event adds to no counter.
            const std::string kind = event.value("t", "");
            run_.shrinks += kind == "shrink" ? 1 : 0;
            run_.casts += kind == "cast" ? 1 : 0;
            run_.moves += kind == "move" ? 1 : 0;
            run_.timeouts += kind == "timeout" ? 1 : 0;
            if (kind == "end") {
                run_.end = event;
            }
        }
        std::string error;
        if (!sk::battle::applyBatch(mirror_, batch, &error)) {
            run_.mirrorErrors.push_back(error);
        }
        run_.batches.push_back(sk::battle::dumpCompact(batch));
    }

    void compareMirror()
    {
        // Both sides are rendered with the engine's map and the same arguments. Any complaints
        // from normaliseMirrorSnapshot are kept, and any difference left afterwards adds the whole
        // mirror text.
        const json engineSide = engine_.state.toJson(engine_.map, 0, -1, 0);
        json mirrorSide = mirror_.toJson(engine_.map, 0, -1, 0);
        const std::vector<std::string> odd = sk::battle::mirrortest::normaliseMirrorSnapshot(engineSide, mirrorSide);
        run_.mirrorErrors.insert(run_.mirrorErrors.end(), odd.begin(), odd.end());
        if (engineSide != mirrorSide) {
            run_.mirrorErrors.push_back("mirror differs: " + sk::battle::dumpCompact(mirrorSide));
        }
    }

    const Fighter& self(int id) const { return *engine_.state.findFighter(id); }

    bool isMine(int id) const
    {
        // False once the fight ends or the turn passes, so the action loops stop after a cast or
        // move that ends either.
        return engine_.state.phase == Phase::FIGHT && engine_.state.currentFighterId() == id;
    }

    std::vector<const Fighter*> enemiesByDistance(const Fighter& me) const
    {
        std::vector<const Fighter*> enemies;
        for (const Fighter& other : engine_.state.fighters) {
            if (other.alive && other.team != me.team) {
                enemies.push_back(&other);
            }
        }
        // stable_sort keeps equally distant enemies in fighters order, so ties always break the
        // same way between runs.
        std::stable_sort(enemies.begin(), enemies.end(), [&me](const Fighter* a, const Fighter* b) {
            return distance(a->cell, me.cell) < distance(b->cell, me.cell);
        });
        return enemies;
    }

    // Tries slots 0 to 3 in order, skipping empty slots and spells without direct damage. Each
    // damaging spell tries every living enemy, nearest first, and the first accepted cast ends the
    // search. Each attempt moves the clock on by 700, and only an accepted one records a batch.
    bool castOnEnemy(int id)
    {
        for (int slot = 0; slot < 4; ++slot) {
            const sk::battle::SpellDef* spell = setUp_.data->spellForSlot(self(id), slot);
            if (spell == nullptr || !spell->hasDirectDamage()) {
                continue;
            }
            for (const Fighter* enemy : enemiesByDistance(self(id))) {
                now_ += 700;
                if (engine_.cast(id, slot, enemy->cell, now_).ok) {
                    record();
                    return true;
                }
            }
        }
        return false;
    }

    // Walks to the reachable cell that scores lowest; false when no cell
    // beats the current one.
    template <typename Score>
    bool walk(int id, Score score)
    {
        const Fighter& me = self(id);
        if (me.mp <= 0) {
            return false;
        }
        Cell best = me.cell;
        // Scoring the current cell first means a reachable cell must score strictly lower to be
        // chosen; on ties the earliest reachable cell wins.
        int bestScore = score(me.cell);
        for (const Cell& cell : sk::battle::reachableCells(engine_.state, engine_.map, me)) {
            const int value = score(cell);
            if (value < bestScore) {
                best = cell;
                bestScore = value;
            }
        }
        if (best == me.cell) {
            return false;
        }
        const std::vector<Cell> path = sk::battle::findPath(engine_.state, engine_.map, me, best);
        now_ += 600;
        const bool moved = engine_.move(id, path, now_).ok;
        EXPECT_TRUE(moved);
        record();
        // An accepted move along an empty path still returns false, which ends attackTurn.
        return moved && !path.empty();
    }

    void attackTurn(int id)
    {
        // At most 12 casts or walks per turn. The nearest-enemy score is rebuilt on each pass, so
        // it reflects enemies that have died in the meantime.
        for (int actions = 0; actions < 12 && isMine(id); ++actions) {
            if (castOnEnemy(id)) {
                continue;
            }
            if (!isMine(id)) {
                return;
            }
            // For cell (2,3) with enemies at (4,4) and (2,7), the distances are 3 and 4, so the
            // score is 3.
            const auto nearestEnemy = [this, id](Cell cell) {
                int nearest = std::numeric_limits<int>::max();
                for (const Fighter* enemy : enemiesByDistance(self(id))) {
                    nearest = std::min(nearest, distance(cell, enemy->cell));
                }
                return nearest;
            };
            if (!walk(id, nearestEnemy)) {
                return;
            }
        }
    }

    void holdZoneTurn(int id)
    {
        // Team 2 does nothing here, and playTurn then ends its turn.
        if (self(id).team != 1) {
            return;
        }
        const auto toZone = [this](Cell cell) {
            // With no zone cells every cell scores the int maximum, so walk finds nothing better
            // and does not move.
            int nearest = std::numeric_limits<int>::max();
            for (const Cell& zoneCell : engine_.state.zone.cells) {
                nearest = std::min(nearest, distance(cell, zoneCell));
            }
            return nearest;
        };
        walk(id, toZone);
    }

    void playTurn(int id)
    {
        // Ticking before acting lets clock-driven changes happen first; if they pass the turn on,
        // isMine is false and this fighter does nothing.
        engine_.tick(now_);
        record();
        if (!isMine(id)) {
            return;
        }
        switch (setUp_.plan) {
        case Plan::ATTACK:
            attackTurn(id);
            break;
        case Plan::HOLD_ZONE:
            holdZoneTurn(id);
            break;
        case Plan::WAIT:
            // No endTurn is sent: the clock jumps to the deadline and the tick ends the turn, so a
            // "timeout" event is expected.
            now_ = engine_.state.deadline;
            engine_.tick(now_);
            record();
            return;
        }
        // endTurn is sent only if the fighter still holds the turn after its actions.
        if (isMine(id)) {
            now_ += 400;
            EXPECT_TRUE(engine_.endTurn(id, now_).ok);
            record();
        }
    }

    FightSetUp setUp_;
    BattleEngine engine_;
    std::int64_t now_ = 1'000;
    BattleState mirror_;
    BattleMap mirrorMap_;
    FightRun run_;
};

FightRun playFight(const FightSetUp& setUp)
{
    return ScriptedFight(setUp).play();
}

// Each stored error becomes its own non-fatal failure tagged with the run's name.
void expectMirrorFollowed(const FightRun& run, const std::string& name)
{
    for (const std::string& error : run.mirrorErrors) {
        ADD_FAILURE() << name << ": " << error;
    }
}

FightSetUp fixtureFight(Plan plan)
{
    FightSetUp setUp;
    setUp.data = &sk::test::fixtureGameData();
    setUp.map = sk::assets_test::loadShippedMap(1).rules;
    // Fighters 1 and 3, both on team 2, share class 2.
    setUp.classes = {1, 2, 3, 2};
    setUp.plan = plan;
    setUp.seed = 2024;
    return setUp;
}

TEST(FightScript, FixtureFightEndsByKnockOut)
{
    const FightRun run = playFight(fixtureFight(Plan::ATTACK));
    ASSERT_TRUE(run.end.is_object());
    EXPECT_EQ(run.end["reason"], "KO");
    EXPECT_GT(run.casts, 4);
    EXPECT_GT(run.moves, 0);
    expectMirrorFollowed(run, "KO");
}

TEST(FightScript, FixtureFightEndsOnTheZoneObjective)
{
    FightSetUp setUp = fixtureFight(Plan::HOLD_ZONE);
    // Only team 1 walks toward the zone, so with 2 points to reach team 1 is expected to win on
    // the objective.
    setUp.zonePoints = 2;
    const FightRun run = playFight(setUp);
    ASSERT_TRUE(run.end.is_object());
    EXPECT_EQ(run.end["reason"], "OBJECTIVE");
    EXPECT_EQ(run.end["winner"], 1);
    expectMirrorFollowed(run, "objective");
}

TEST(FightScript, FixtureFightEndsOnTheRoundLimitByTimeouts)
{
    GameData shortFight = sk::test::fixtureGameData();
    // The end is expected in round 4, one past maxRounds.
    shortFight.rules.maxRounds = 3;
    FightSetUp setUp = fixtureFight(Plan::WAIT);
    setUp.data = &shortFight;
    const FightRun run = playFight(setUp);
    ASSERT_TRUE(run.end.is_object());
    EXPECT_EQ(run.end["reason"], "ROUND_LIMIT");
    EXPECT_EQ(run.end["round"], 4);
    // Every fighter at full health: team 1 wins the tie.
    EXPECT_EQ(run.end["winner"], 1);
    // Four fighters timing out in each of 3 rounds gives 4 × 3 = 12.
    EXPECT_EQ(run.timeouts, 12);
    expectMirrorFollowed(run, "round limit");
}

TEST(FightScript, FixtureFightWithAClosingRing)
{
    FightSetUp setUp = fixtureFight(Plan::ATTACK);
    setUp.shrinkStart = 2;
    const FightRun run = playFight(setUp);
    ASSERT_TRUE(run.end.is_object());
    EXPECT_GT(run.shrinks, 0);
    expectMirrorFollowed(run, "ring");
}

TEST(FightScript, ShippedContentFightsEndOnEveryMap)
{
    const GameData& data = sk::assets_test::shippedGameData();
    ASSERT_EQ(sk::assets_test::shippedGameDataError(), "");
    for (sk::assets_test::ShippedMap& shipped : sk::assets_test::loadShippedMaps()) {
        ASSERT_NE(shipped.grid, nullptr) << "map " << shipped.id;
        FightSetUp setUp;
        setUp.data = &data;
        setUp.map = shipped.rules;
        setUp.classes = {1, 2, 3, 4};
        setUp.seed = shipped.id;
        // Maps with even ids start shrinking at round 6; odd ids pass 0.
        setUp.shrinkStart = shipped.id % 2 == 0 ? 6 : 0;
        const FightRun run = playFight(setUp);
        ASSERT_TRUE(run.end.is_object()) << "map " << shipped.id;
        EXPECT_GT(run.casts, 0) << "map " << shipped.id;
        expectMirrorFollowed(run, "map " + std::to_string(shipped.id));
    }
}

TEST(FightScript, SameSeedAndCommandsGiveTheSameFight)
{
    FightSetUp setUp = fixtureFight(Plan::ATTACK);
    setUp.shrinkStart = 3;
    setUp.zonePoints = 50;
    const FightRun first = playFight(setUp);
    const FightRun second = playFight(setUp);
    EXPECT_EQ(first.batches, second.batches);
    EXPECT_EQ(first.finalSnapshot, second.finalSnapshot);
    setUp.seed = 7;
    const FightRun other = playFight(setUp);
    EXPECT_NE(first.batches, other.batches);
}

}  // namespace
