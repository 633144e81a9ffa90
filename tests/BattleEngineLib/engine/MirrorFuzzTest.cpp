// Many seeded fights driven by random legal commands. After every command the
// engine's state must keep its invariants, and a client mirror that started
// from the snapshot taken after the initial placement and has since applied
// every event batch must show the engine's state (normalised only where the
// mirror is allowed to differ).

#include "MirrorNormalise.h"
#include "RandomPlay.h"

#include "BattleEngineLib/assets/ShippedContent.h"
#include "BattleEngineLib/data/GameDataFixture.h"
#include "BattleEngineLib/engine/EventApplication.h"
#include "BattleEngineLib/engine/SnapshotText.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

using sk::battle::BattleEngine;
using sk::battle::BattleMap;
using sk::battle::BattleState;
using sk::battle::Cell;
using sk::battle::Fighter;
using sk::battle::GameData;
using sk::battle::Phase;
namespace randomplay = sk::battle::randomplay;

// Several commands a turn and up to thirty rounds: enough for every way a
// fight can end without letting one seed run for long.
constexpr int kCommandLimit = 700;

// A small room with a pillar, a pool and embers, where fighters meet at once
// and pushes hit obstacles and each other.
BattleMap smallRoom()
{
    // A 7 by 6 room; the numbers given to setCell and setSpecialCell are passed as they stand.
    BattleMap map(7, 6);
    map.setCell(Cell(3, 2), false, true);
    map.setCell(Cell(3, 3), false, false);
    map.setCell(Cell(1, 4), false, false);
    map.setSpecialCell(Cell(5, 2), 8, 0);
    map.setSpecialCell(Cell(1, 1), 0, 6);
    // Three start cells for each team in opposite corners, one more than the two fighters a team
    // can get.
    map.startCells[1] = {Cell(0, 0), Cell(0, 1), Cell(1, 0)};
    map.startCells[2] = {Cell(6, 5), Cell(6, 4), Cell(5, 5)};
    return map;
}

// One place a fight can be played: the game data it points to, which lives in static fixtures, its
// map, and a name shown in failure texts.
struct Arena {
    const GameData* data;
    BattleMap map;
    std::string name;
};

const std::vector<Arena>& arenas()
{
    // Built once on first call. It holds the two small-room arenas, then two arenas (shipped and
    // fixture data) for each shipped map with a grid; maps without one are skipped.
    static const std::vector<Arena> all = [] {
        std::vector<Arena> made;
        const GameData* fixture = &sk::test::fixtureGameData();
        const GameData* shipped = &sk::assets_test::shippedGameData();
        made.push_back({fixture, smallRoom(), "fixture data, small room"});
        made.push_back({shipped, smallRoom(), "shipped data, small room"});
        for (sk::assets_test::ShippedMap& shippedMap : sk::assets_test::loadShippedMaps()) {
            if (shippedMap.grid == nullptr) {
                continue;
            }
            const std::string id = std::to_string(shippedMap.id);
            made.push_back({shipped, shippedMap.rules, "shipped data, map " + id});
            made.push_back({fixture, shippedMap.rules, "fixture data, map " + id});
        }
        return made;
    }();
    return all;
}

// The invariants of a running fight; the texts of those that fail.
class InvariantCheck {
public:
    // Keeps the last phase and each fighter's reserve between calls, so one instance must follow
    // one fight from start to end.
    std::vector<std::string> check(const BattleState& state)
    {
        std::vector<std::string> broken;
        auto fail = [&broken](const std::string& text) { broken.push_back(text); };

        // Phases are compared by their enumerator values, so a fight may only move to a phase
        // declared later or stay in the same one.
        if (static_cast<int>(state.phase) < static_cast<int>(lastPhase_)) {
            fail("the phase went back");
        }
        lastPhase_ = state.phase;

        std::set<std::int32_t> uids;
        // Every uid must lie in [1, nextUid) and appear once across fighter effects, glyphs,
        // blocks and orbs together.
        auto takeUid = [&](std::int32_t uid, const std::string& what) {
            if (uid < 1 || uid >= state.nextUid) {
                fail(what + " has uid " + std::to_string(uid) + ", counter at " + std::to_string(state.nextUid));
            }
            if (!uids.insert(uid).second) {
                fail(what + " repeats uid " + std::to_string(uid));
            }
        };

        // Counts living fighters per cell. Fighters on (-1, -1) are not counted.
        std::map<std::pair<int, int>, int> standing;
        for (const Fighter& fighter : state.fighters) {
            const std::string who = "fighter " + std::to_string(fighter.id);
            if (fighter.hp < 0 || fighter.hp > fighter.maxHp) {
                fail(who + " has " + std::to_string(fighter.hp) + " hp of " + std::to_string(fighter.maxHp));
            }
            if (fighter.alive != (fighter.hp > 0)) {
                fail(who + (fighter.alive ? " is alive" : " is out") + " with " + std::to_string(fighter.hp) + " hp");
            }
            // The shield value must equal the sum of the fighter's SHIELD effects, summed in 64
            // bits.
            std::int64_t shields = 0;
            for (const sk::battle::ActiveEffect& effect : fighter.effects) {
                takeUid(effect.uid, who + " effect " + effect.name);
                if (effect.kind == sk::battle::EffectType::SHIELD) {
                    shields += effect.value;
                }
            }
            if (shields != fighter.shield) {
                fail(who + " has shield " + std::to_string(fighter.shield) + " but shield effects worth " +
                     std::to_string(shields));
            }
            if (fighter.alive && fighter.cell != Cell(-1, -1)) {
                // Post-increment yields the count before this fighter, so a value above 0 means
                // the cell was already taken.
                const int others = standing[{fighter.cell.x, fighter.cell.y}]++;
                if (others > 0) {
                    fail(who + " shares its cell with another living fighter");
                }
            }
            // The first sight of a fighter records its reserve. After that the reserve may only
            // stay or drop, and the stored value follows it.
            const auto [known, fresh] = banks_.emplace(fighter.id, fighter.bank);
            if (!fresh) {
                if (fighter.bank > known->second) {
                    fail(who + " reserve grew from " + std::to_string(known->second) + " to " +
                         std::to_string(fighter.bank));
                }
                known->second = fighter.bank;
            }
        }
        for (const sk::battle::Glyph& glyph : state.glyphs) {
            takeUid(glyph.uid, "glyph " + glyph.name);
        }
        std::set<std::int32_t> groups;
        for (const sk::battle::Block& block : state.blocks) {
            takeUid(block.uid, "block " + block.name);
            groups.insert(block.group);
        }
        // Group ids come from the same counter, so each must lie in range and must not match the
        // uid of any effect, glyph or block.
        for (const std::int32_t group : groups) {
            if (group < 1 || group >= state.nextUid) {
                fail("wall group " + std::to_string(group) + " beyond the counter");
            }
            if (uids.count(group) != 0) {
                fail("wall group " + std::to_string(group) + " reuses another uid");
            }
        }
        for (const sk::battle::Orb& orb : state.orbs) {
            takeUid(orb.uid, "orb " + orb.kind);
        }
        return broken;
    }

private:
    Phase lastPhase_ = Phase::PLACEMENT;
    std::map<int, std::int64_t> banks_;
};

// One seeded fight: its set-up, the mirror, and the log of what was played.
class SeededFight {
public:
    // The seed drives both the engine and the command generator, so a failing seed replays the
    // same fight.
    SeededFight(const Arena& arena, std::uint32_t seed)
        : arena_(arena), engine_(arena.data, arena.map, static_cast<int>(seed)), rng_(seed), seed_(seed)
    {
    }

    // Plays the fight to its end or to the command limit; the first fault
    // found, or an empty text.
    std::string play()
    {
        setUp();
        if (std::string fault = placement(); !fault.empty()) {
            return fault;
        }
        // Every other fight, a second mirror joins mid-fight from a fresh
        // snapshot, as a client does after a lost batch.
        const int joinAt = seed_ % 2 == 0 ? uniform(0, 60) : -1;
        for (int step = 0; step < kCommandLimit && engine_.state.phase != Phase::ENDED; ++step) {
            if (step == joinAt) {
                note("a second mirror joins");
                lateMirror_.emplace();
                lateMirror_->fromJson(mirrorMap_, engine_.snapshot(-1, now_));
            }
            if (std::string fault = fightStep(); !fault.empty()) {
                return fault;
            }
        }
        if (engine_.state.phase != Phase::ENDED) {
            return "the fight did not end within " + std::to_string(kCommandLimit) + " commands";
        }
        // One last comparison of both mirrors once the fight has ended.
        return compareMirror();
    }

    // The last lines of what was played, oldest first.
    std::string tail() const
    {
        std::size_t from = log_.size();
        // The log ends with a newline, so the first rfind finds that one; 41 finds therefore leave
        // the last 40 lines. A shorter log is returned whole.
        for (int lines = 0; lines <= 40 && from > 0; ++lines) {
            from = log_.rfind('\n', from - 1);
            if (from == std::string::npos) {
                return log_;
            }
        }
        return log_.substr(from + 1);
    }

    sk::battle::EndReason reason() const { return engine_.state.reason; }

private:
    // Draws from low to high, both included.
    template <typename T> T uniform(T low, T high)
    {
        return std::uniform_int_distribution<T>(low, high)(rng_);
    }

    void note(const std::string& line) { log_ += line + "\n"; }

    void setUp()
    {
        const GameData& data = *arena_.data;
        // One fighter per team in one fight of six, two otherwise.
        const int perTeam = uniform(0, 5) == 0 ? 1 : 2;
        for (int team = 1; team <= 2; ++team) {
            for (int i = 0; i < perTeam; ++i) {
                const sk::battle::ClassDef& classDef = data.classes[uniform<std::size_t>(0, data.classes.size() - 1)];
                std::vector<std::string> talents;
                // Draws 0 to 3 talents, possibly repeating one.
                for (int t = uniform(0, 3); t > 0 && !data.talents.empty(); --t) {
                    talents.push_back(data.talents[uniform<std::size_t>(0, data.talents.size() - 1)].id);
                }
                engine_.addFighter(team, classDef.id, "F" + std::to_string(team) + std::to_string(i),
                                   randomplay::randomLoadout(classDef, rng_), talents, "");
                note("fighter of team " + std::to_string(team) + ", class " + std::to_string(classDef.id));
            }
        }
        // Orbs are on in half of the fights; the zone and the shrinking ring are each on in a
        // third.
        if (uniform(0, 1) == 0) {
            engine_.enableOrbs();
            note("orbs on");
        }
        if (uniform(0, 2) == 0) {
            const int points = uniform(2, 8);
            engine_.enableZone(points);
            note("zone of " + std::to_string(points) + " points");
        }
        if (uniform(0, 2) == 0) {
            const int round = uniform(2, 6);
            engine_.setShrinkStartRound(round);
            note("ring from round " + std::to_string(round));
        }
        engine_.startPlacement(now_);
        engine_.takeEvents();
        // The mirror starts from the position the initial placement made and
        // learns everything else from the batches.
        mirror_.fromJson(mirrorMap_, engine_.snapshot(-1, now_));
    }

    std::string placement()
    {
        // Up to four moves of random fighters onto random start cells of their own team. A cell
        // may be occupied, so the engine may refuse the move; the result is not checked.
        const int moves = uniform(0, 4);
        for (int i = 0; i < moves; ++i) {
            const Fighter& fighter = engine_.state.fighters[uniform<std::size_t>(0, engine_.state.fighters.size() - 1)];
            const std::vector<Cell>& cells = arena_.map.teamStartCells(fighter.team);
            if (cells.empty()) {
                continue;
            }
            const Cell cell = cells[uniform<std::size_t>(0, cells.size() - 1)];
            note("place " + std::to_string(fighter.id));
            engine_.place(fighter.id, cell);
            if (std::string fault = afterCommand(); !fault.empty()) {
                return fault;
            }
        }
        // In one fight of four, the clock jumps 31 seconds and a tick is left to end placement
        // instead of every fighter readying.
        if (uniform(0, 3) == 0) {
            now_ += 31'000;
            note("placement runs out");
            engine_.tick(now_);
            return afterCommand();
        }
        // Walks over a copy, since a setReady that starts the fight may change the engine's
        // fighter list.
        for (const Fighter& fighter : std::vector<Fighter>(engine_.state.fighters)) {
            note("ready " + std::to_string(fighter.id));
            engine_.setReady(fighter.id, true, now_);
            if (std::string fault = afterCommand(); !fault.empty()) {
                return fault;
            }
        }
        return {};
    }

    std::string fightStep()
    {
        // The clock advances by 0 to 18 seconds before each step.
        now_ += uniform<std::int64_t>(0, 18'000);
        // Of 50 values: 0 is a tick at the deadline, 1 an emote, 2 a piloting switch, 3 to 5 a
        // plain tick, and any value up to 49 then plays a random command.
        const int what = uniform(0, 49);
        if (what == 0) {
            note("tick after the deadline");
            // max keeps the clock from going back when the deadline has already passed.
            now_ = std::max(now_, engine_.state.deadline);
            engine_.tick(now_);
            return afterCommand();
        }
        if (what == 1) {
            const int fighter = engine_.state.fighters[uniform<std::size_t>(0, engine_.state.fighters.size() - 1)].id;
            note("emote of " + std::to_string(fighter));
            engine_.emote(fighter, uniform(0, 5), now_);
            return afterCommand();
        }
        if (what == 2) {
            Fighter& fighter = engine_.state.fighters[uniform<std::size_t>(0, engine_.state.fighters.size() - 1)];
            note("piloting of " + std::to_string(fighter.id) + " switched");
            engine_.setPiloted(fighter.id, !fighter.piloted, now_);
            return afterCommand();
        }
        if (what < 6) {
            note("tick");
            engine_.tick(now_);
            // A plain tick that does not end the fight falls through to a command in the same
            // step.
            if (std::string fault = afterCommand(); !fault.empty() || engine_.state.phase == Phase::ENDED) {
                return fault;
            }
        }
        const randomplay::Command command = randomplay::pickCommand(engine_, rng_);
        note(command.describe());
        const sk::battle::CommandResult result = randomplay::run(engine_, command, now_);
        if (!result.ok) {
            // pickCommand is meant to choose only commands the rules allow, so any refusal is a
            // fault.
            return "a legal " + command.describe() + " was refused: " + result.error;
        }
        return afterCommand();
    }

    // Order per command: take the batch, feed it to the mirror and the late mirror, check the
    // invariants, compare. The batch is kept for the end-of-turn normalisation and for failure
    // texts.
    std::string afterCommand()
    {
        const nlohmann::json batch = engine_.takeEvents();
        lastBatch_ = batch;
        std::string error;
        if (!sk::battle::applyBatch(mirror_, batch, &error)) {
            return "the mirror refused batch " + sk::battle::dumpCompact(batch) + ": " + error;
        }
        if (lateMirror_ && !sk::battle::applyBatch(*lateMirror_, batch, &error)) {
            return "the second mirror refused batch " + sk::battle::dumpCompact(batch) + ": " + error;
        }
        const std::vector<std::string> broken = invariants_.check(engine_.state);
        if (!broken.empty()) {
            std::string text = "invariants broken after the last command:";
            for (const std::string& one : broken) {
                text += "\n  " + one;
            }
            return text + "\n  batch: " + sk::battle::dumpCompact(batch);
        }
        return compareMirror();
    }

    std::string compareMirror()
    {
        std::string fault = compareMirror(mirror_, "the mirror");
        if (fault.empty() && lateMirror_) {
            fault = compareMirror(*lateMirror_, "the mirror that joined mid-fight");
        }
        return fault;
    }

    std::string compareMirror(const BattleState& mirror, const std::string& which)
    {
        // Both views are taken from the same map with the same arguments (0, -1, 0), as the
        // normalisation requires.
        const nlohmann::json engineView = engine_.state.toJson(arena_.map, 0, -1, 0);
        nlohmann::json mirrorView = mirror.toJson(arena_.map, 0, -1, 0);
        const std::vector<std::string> odd = sk::battle::mirrortest::normaliseMirrorSnapshot(engineView, mirrorView);
        sk::battle::mirrortest::normaliseEndAtTurnStart(engineView, mirrorView, lastBatch_);
        std::string text;
        for (const std::string& one : odd) {
            text += "\n  " + one;
        }
        if (engineView != mirrorView) {
            // The first patch operation's path locates the difference. "nothing" is shown for the
            // side that lacks that path.
            const nlohmann::json first = nlohmann::json::diff(engineView, mirrorView).at(0);
            const nlohmann::json::json_pointer at(first.value("path", std::string()));
            text += "\n  first difference at " + at.to_string() + ": engine " +
                    (engineView.contains(at) ? engineView.at(at).dump() : "nothing") + ", mirror " +
                    (mirrorView.contains(at) ? mirrorView.at(at).dump() : "nothing");
            text += "\n  last batch: " + sk::battle::dumpCompact(lastBatch_);
        }
        // An empty text means the mirror matches and no unexpected difference was noted.
        return text.empty() ? text : which + " differs from the engine:" + text;
    }

    const Arena& arena_;
    BattleEngine engine_;
    BattleState mirror_;
    std::optional<BattleState> lateMirror_;
    // Default-constructed map handed to fromJson for both mirrors; the comparisons use the arena's
    // map.
    BattleMap mirrorMap_;
    std::mt19937 rng_;
    std::uint32_t seed_;
    // Clock in milliseconds, fed to tick, snapshot and every command.
    std::int64_t now_ = 1'000;
    InvariantCheck invariants_;
    std::string log_;
    nlohmann::json lastBatch_;
};

TEST(MirrorFuzz, randomLegalFightsKeepTheInvariantsAndTheMirrorFollowsEveryBatch)
{
    const std::vector<Arena>& all = arenas();
    // Two small-room arenas plus two per shipped map with a grid, so at least one usable shipped
    // map is required.
    ASSERT_GE(all.size(), 4u);
    std::map<sk::battle::EndReason, int> endings;
    int faults = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        // Seeds rotate through the arenas in order.
        const Arena& arena = all[seed % all.size()];
        SeededFight fight(arena, seed);
        const std::string fault = fight.play();
        if (!fault.empty()) {
            ADD_FAILURE() << "seed " << seed << " (" << arena.name << "): " << fault << "\nlast commands:\n"
                          << fight.tail();
            // Stops after three failing seeds to keep the output short.
            if (++faults >= 3) {
                return;
            }
            continue;
        }
        // Only fights that finished without a fault count towards the endings.
        endings[fight.reason()] += 1;
    }
    // The seeds reach the ends the rules offer, not only knock-outs.
    EXPECT_GT(endings[sk::battle::EndReason::KO], 0);
    // Some seed must end by the zone objective or the round limit, not only by knock-out.
    EXPECT_GT(endings[sk::battle::EndReason::OBJECTIVE] + endings[sk::battle::EndReason::ROUND_LIMIT], 0);
}

} // namespace
