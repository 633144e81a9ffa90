/*
 * Scores casts and moves by playing them on throw-away engines over copies of the state.
 * botSimulateCast runs one cast twice, with minimum and then maximum rolls, and averages the two
 * outcome scores. botBestCast simulates every affordable slot on every valid target and adds
 * heuristic wall, block and glyph worth; a deep call then adds a discounted follow-up cast to its
 * best candidates. botBestMoveThenCast prefilters reachable cells, simulates the best of them,
 * scores each by the position reached plus the best cast from there, and re-scores the top few
 * with a deep cast. The thread's cancel flag is polled between candidates, so a cancelled call
 * returns whatever it has built so far.
 */
#include "BattleEngineLib/bots/BotSearch.h"

#include "BattleEngineLib/bots/BotDecision.h"
#include "BattleEngineLib/bots/BotEvaluation.h"
#include "BattleEngineLib/bots/BotOptions.h"
#include "BattleEngineLib/bots/BotSearchSupport.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>
#include <cstdlib>

namespace sk::battle {

using botsupport::distance;

namespace {

// Sentinel returned by botSimulateCast when the engine refuses a cast; callers skip such
// candidates.
constexpr int kNoCandidate = BotScoredAction::kNoCandidate;
// Candidates of a deep best cast that get a follow-up cast.
constexpr std::size_t kFollowUps = 8;
// Moves simulated, and moves re-scored with a deep best cast.
constexpr std::size_t kSimulatedMoves = 18;
constexpr std::size_t kDeepMoves = 4;

// Simulations always use the same seed so that a state always gives the same
// answer, and never touch the fight's own generator.
constexpr int kSimulationSeed = 1;

// One simulated cast: its summed score and the action that produced it.
struct CastCandidate {
    int score = 0;
    BotAction action;
    // The state after the minimum-roll run; only kept by a deep search.
    BattleState after;
};

// One simulated move. `position` is the outcome score minus the path length (and minus a threat
// penalty when hurt); `total` adds the best non-deep cast from the new cell, floored at 0.
struct MoveCandidate {
    int position = 0;
    int total = 0;
    std::vector<Cell> path;
    BattleState after;
};

// An ANY-target spell is only worth simulating near something it could touch.
bool nearSomething(const BattleState& state, const SpellDef& spell, Cell target)
{
    // Zone size is floored at 1, so a single-cell spell (size 0) looks 2 cells out and a size-3
    // zone looks 4 cells out.
    const int reach = std::max(spell.zone.size, 1) + 1;
    // Only living fighters count, while any block counts, since a block can be damaged.
    for (const Fighter& fighter : state.fighters) {
        if (fighter.alive && distance(fighter.cell, target) <= reach) {
            return true;
        }
    }
    return std::any_of(state.blocks.begin(), state.blocks.end(),
                       [&](const Block& block) { return distance(block.cell, target) <= reach; });
}

// Expected raw damage of the spell's DAMAGE and LIFESTEAL effects, summed from each effect's
// botEffectAverage; this is the amount each block in the zone is valued at.
int directDamageTotal(const SpellDef& spell)
{
    int total = 0;
    for (const EffectDef& effect : spell.effects) {
        if (effect.type == EffectType::DAMAGE || effect.type == EffectType::LIFESTEAL) {
            total += botEffectAverage(effect);
        }
    }
    return total;
}

int blockHitValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& fighter,
                  const SpellDef& spell, Cell target)
{
    // Spells without direct damage never earn block value, whatever their zone touches.
    if (!spell.hasDirectDamage()) {
        return 0;
    }
    const int total = directDamageTotal(spell);
    int value = 0;
    // Every block inside the spell's zone is valued on its own, so one cast can be credited for
    // several walls.
    for (const Cell& cell : zoneCells(map, fighter.cell, target, spell.zone)) {
        if (const Block* block = state.blockAt(cell)) {
            value += botBlockDamageValue(state, map, data, fighter, *block, total);
        }
    }
    return value;
}

// Whether the fighter still has the turn in a simulated state.
const Fighter* stillPlaying(const BattleState& state, int fighterId)
{
    // Null when the fighter is missing, dead, or the turn has passed to someone else; follow-up
    // searches only run when this is non-null.
    const Fighter* fighter = state.findFighter(fighterId);
    if (fighter == nullptr || !fighter->alive || state.currentFighterId() != fighterId) {
        return nullptr;
    }
    return fighter;
}

} // namespace

int botSimulateCast(const BattleState& state, const BattleMap& map, const GameData& data, int fighterId, int slot,
                    Cell target, BattleState* afterMinimum)
{
    // Checked on the original state, which guarantees that the engine's own copy also holds the
    // caster.
    if (state.findFighter(fighterId) == nullptr) {
        return kNoCandidate;
    }
    int total = 0;
    // The two runs bracket the roll range. For example, scores of 10 (minimum) and 30 (maximum)
    // give 20; a total of 7 gives 3, since the division truncates.
    for (const RollMode mode : {RollMode::MINIMUM, RollMode::MAXIMUM}) {
        // Each engine copies the state itself, so the two runs are independent.
        BattleEngine engine(&data, map, state, kSimulationSeed);
        engine.rollMode = mode;
        Fighter* caster = engine.state.findFighter(fighterId);
        // Spending the last AP must not end the turn inside the simulation.
        caster->mp = std::max(caster->mp, 1);
        // A refused cast in either run rejects the candidate outright, even when the other run
        // would have succeeded.
        if (!engine.cast(fighterId, slot, target, 0).ok) {
            return kNoCandidate;
        }
        // The whole state after the command is scored, so whatever the cast
        // set off (the end of the caster's turn and the start of the next one,
        // a new round's zone score or ring) is credited to it.
        total += botEvaluateOutcome(state, engine.state, data, *state.findFighter(fighterId));
        // Only the minimum-roll state is kept, and it becomes the starting point for a deep
        // follow-up search.
        if (mode == RollMode::MINIMUM && afterMinimum != nullptr) {
            *afterMinimum = std::move(engine.state);
        }
    }
    return total / 2;
}

BotScoredAction botBestCast(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& fighter, bool deep)
{
    std::vector<CastCandidate> candidates;
    // Slots 0 to 3 are tried. A slot with no spell, or whose cost the fighter cannot pay, is
    // skipped before any target is enumerated.
    for (int slot = 0; slot < 4; ++slot) {
        const SpellDef* spell = data.spellForSlot(fighter, slot);
        if (spell == nullptr || !checkCastCost(fighter, *spell).empty()) {
            continue;
        }
        for (const Cell& target : validTargets(state, map, data, fighter, *spell)) {
            // Polled once per target. A cancelled search returns a default-constructed result, not
            // the best found so far.
            if (botCancelled()) {
                return {};
            }
            // ANY-target spells skip cells with nothing nearby, which cuts the number of
            // simulations.
            if (spell->target == SpellTarget::ANY && !nearSomething(state, *spell, target)) {
                continue;
            }
            CastCandidate candidate;
            const int simulated =
                botSimulateCast(state, map, data, fighter.id, slot, target, deep ? &candidate.after : nullptr);
            if (simulated == kNoCandidate) {
                continue;
            }
            candidate.score = simulated + blockHitValue(state, map, data, fighter, *spell, target) +
                              botGlyphAndWallValue(state, map, data, fighter, *spell, target);
            candidate.action.kind = BotAction::Kind::Cast;
            candidate.action.slot = slot;
            candidate.action.cell = target;
            candidates.push_back(std::move(candidate));
        }
    }

    // Best first. Stable sorting keeps enumeration order (slot, then target order) among equal
    // scores, and that order decides which candidates get follow-ups.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CastCandidate& a, const CastCandidate& b) { return a.score > b.score; });

    BotScoredAction best;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const CastCandidate& candidate = candidates[i];
        int worth = candidate.score;
        // Only the first kFollowUps candidates after sorting get a second look, and only while the
        // turn stays with the caster in the minimum-roll state.
        if (deep && i < kFollowUps && !botCancelled()) {
            if (const Fighter* next = stillPlaying(candidate.after, fighter.id)) {
                // The follow-up search is shallow, so the recursion stops at two casts.
                const int followUp = botBestCast(candidate.after, map, data, *next, false).score;
                if (followUp > 0) {
                    // A follow-up is counted at 4/5 and only when positive: a follow-up of 12 adds
                    // 48/5 = 9.
                    worth += (4 * followUp) / 5;
                }
            }
        }
        // Strict comparison means the first of several equal worths wins, and a candidate is only
        // chosen if it beats the default score of `best`.
        if (worth > best.score) {
            best.score = worth;
            best.action = candidate.action;
        }
    }
    return best;
}

BotScoredAction botBestMoveThenCast(const BattleState& state, const BattleMap& map, const GameData& data,
                                    const Fighter& fighter)
{
    BotScoredAction result;
    // Without MP there is nothing to move, so the default result is returned.
    if (fighter.mp < 1) {
        return result;
    }

    const int range = botMaxAttackRange(state, data, fighter);
    std::vector<std::pair<int, Cell>> cells;
    for (const Cell& cell : reachableCells(state, map, fighter)) {
        const int near = state.nearestEnemyDistance(fighter.team, cell);
        // Cheap prefilter score. Cells holding an orb get +20, cells near the preferred distance
        // to the nearest enemy (attack range capped at 4) are favoured, and distance from the
        // current cell costs 1 per step. Example: orb, range 6, nearest enemy 7 away, 3 steps from
        // the fighter: 20 - 3*|7-4| - 3 = 8.
        int pre = state.orbAt(cell) != nullptr ? 20 : 0;
        pre -= 3 * std::abs(near - std::min(range, 4));
        pre -= distance(cell, fighter.cell);
        cells.emplace_back(pre, cell);
    }
    std::stable_sort(cells.begin(), cells.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Only the kSimulatedMoves best-prefiltered cells are simulated.
    if (cells.size() > kSimulatedMoves) {
        cells.resize(kSimulatedMoves);
    }

    // Hurt means strictly below half HP. At 40/100 the fighter is hurt; at 50/100 it is not.
    const bool hurt = 2 * fighter.hp < fighter.maxHp;
    std::vector<MoveCandidate> candidates;
    for (const auto& [pre, cell] : cells) {
        if (botCancelled()) {
            return result;
        }
        std::vector<Cell> path = findPath(state, map, fighter, cell);
        if (path.empty()) {
            continue;
        }
        BattleEngine engine(&data, map, state, kSimulationSeed);
        // A move the engine refuses, or one after which the fighter no longer has the turn (for
        // example, it died on the way), is dropped.
        if (!engine.move(fighter.id, path, 0).ok) {
            continue;
        }
        const Fighter* moved = stillPlaying(engine.state, fighter.id);
        if (moved == nullptr) {
            continue;
        }
        MoveCandidate candidate;
        // Outcome score minus one per path step. An outcome of 30 over a 4-step path gives 26, and
        // if hurt with 2 threatening enemies 26 - 16 = 10.
        candidate.position = botEvaluateOutcome(state, engine.state, data, fighter) - static_cast<int>(path.size());
        if (hurt) {
            candidate.position -= 8 * botThreatCount(engine.state, data, *moved, moved->cell);
        }
        const int followUp = botBestCast(engine.state, map, data, *moved, false).score;
        // A negative best cast adds nothing, so a cell is never penalised for offering no good
        // cast.
        candidate.total = candidate.position + std::max(0, followUp);
        candidate.path = std::move(path);
        candidate.after = std::move(engine.state);
        candidates.push_back(std::move(candidate));
    }

    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const MoveCandidate& a, const MoveCandidate& b) { return a.total > b.total; });

    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const MoveCandidate& candidate = candidates[i];
        int worth = candidate.total;
        // The kDeepMoves best totals swap their shallow follow-up for a deep one. The rest keep
        // their shallow total but are still compared against the re-scored ones.
        if (i < kDeepMoves && !botCancelled()) {
            // Non-null because stillPlaying accepted this fighter in the same state before it was
            // moved into `after`.
            const Fighter* moved = candidate.after.findFighter(fighter.id);
            worth = candidate.position + std::max(0, botBestCast(candidate.after, map, data, *moved, true).score);
        }
        if (worth > result.score) {
            result.score = worth;
            // The result is a move alone: slot -1, a placeholder cell and the path. The cast
            // credited in the score is left to a later decision.
            result.action.kind = BotAction::Kind::Move;
            result.action.slot = -1;
            result.action.cell = Cell(0, 0);
            result.action.path = candidate.path;
        }
    }
    return result;
}

} // namespace sk::battle
