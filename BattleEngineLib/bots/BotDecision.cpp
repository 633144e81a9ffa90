/*
 * Picks a computer fighter's next action in one of two modes. decideBotAction sends search mode to
 * botSearchDecision, which weighs the best cast against the best move-then-cast through
 * botSearchStep and falls back to a greedy retreat. Greedy mode first rolls whether to blunder,
 * then tries botGreedyCast and then botGreedyMove. The greedy cast scores each valid target with
 * greedyCastValue, which adds up effect worth over the spell's zone, its glyphs, walls and hit
 * blocks. botCancelFlagSlot keeps a per-thread cancel pointer that the cancel scopes set.
 */
#include "BattleEngineLib/bots/BotDecision.h"

#include "BattleEngineLib/bots/BotEvaluation.h"
#include "BattleEngineLib/bots/BotSearch.h"
#include "BattleEngineLib/bots/BotSearchSupport.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>

namespace sk::battle {

// thread_local: each worker thread sees only the flag published on it; null when no scope is
// active.
const std::atomic<bool>*& botCancelFlagSlot()
{
    thread_local const std::atomic<bool>* flag = nullptr;
    return flag;
}

using botsupport::distance;

namespace {

BotAction castAction(int slot, Cell target)
{
    BotAction action;
    action.kind = BotAction::Kind::Cast;
    action.slot = slot;
    action.cell = target;
    return action;
}

// What a glyph laid on `target` is worth: its sub-effects on the enemies in
// its area, and a share of them on the enemy next to a single-cell glyph that
// it may step on.
int greedyGlyphValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                     const SpellDef& spell, const EffectDef& effect, Cell target)
{
    int value = botGlyphValue(state, map, data, actor, spell, effect, target);
    // Only a single-cell glyph on an empty cell next to an enemy earns this bonus. Example: with
    // two sub-effects each worth 9 on that enemy, 3 + 3 is added.
    if (effect.glyph.shape == Shape::SINGLE && state.fighterAt(target) == nullptr &&
        state.nearestEnemyDistance(actor.team, target) == 1) {
        for (const Fighter& enemy : state.fighters) {
            if (enemy.alive && enemy.team != actor.team && distance(enemy.cell, target) == 1) {
                for (const EffectDef& sub : effect.glyph.effects) {
                    value += botEffectValue(state, data, actor, spell, sub, enemy) / 3;
                }
                // Only the first adjacent enemy found is counted.
                break;
            }
        }
    }
    return value;
}

// The direct worth d of one cast of `spell` on `target`.
int greedyCastValue(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& actor,
                    const SpellDef& spell, Cell target)
{
    // Used only by the direct-effect branch below; glyphs, walls and self effects value the target
    // by other means.
    const std::vector<Cell> area = zoneCells(map, actor.cell, target, spell.zone);
    int value = 0;
    for (const EffectDef& effect : spell.effects) {
        if (effect.type == EffectType::GLYPH) {
            value += greedyGlyphValue(state, map, data, actor, spell, effect, target);
        } else if (effect.type == EffectType::WALL) {
            value += botWallValue(state, map, data, actor, spell, effect, target);
        } else if (effect.targets == TargetFilter::CASTER || effect.type == EffectType::DASH ||
                   effect.type == EffectType::TELEPORT) {
            value += botEffectValue(state, data, actor, spell, effect, actor);
        } else {
            // Only damaging effects value the blocks in the area, at the effect's average roll.
            const bool hitsBlocks = effect.type == EffectType::DAMAGE || effect.type == EffectType::LIFESTEAL;
            for (const Cell& cell : area) {
                const Fighter* standing = state.fighterAt(cell);
                if (standing != nullptr && admitsTarget(effect.targets, actor, *standing)) {
                    value += botEffectValue(state, data, actor, spell, effect, *standing);
                }
                const Block* block = hitsBlocks ? state.blockAt(cell) : nullptr;
                if (block != nullptr) {
                    value += botBlockDamageValue(state, map, data, actor, *block, botEffectAverage(effect));
                }
            }
        }
    }
    return value;
}

int distanceToZone(const Zone& zone, Cell cell)
{
    // An empty zone would give 1000000; botGreedyMove calls this only when the zone has cells.
    int nearest = 1000000;
    for (const Cell& zoneCell : zone.cells) {
        nearest = std::min(nearest, distance(cell, zoneCell));
    }
    return nearest;
}

} // namespace

BotAction decideBotAction(const BattleState& state, const BattleMap& map, const GameData& data, int fighterId,
                          std::mt19937& rng, BotOptions options)
{
    const Fighter* fighter = state.findFighter(fighterId);
    // An unknown or fallen fighter ends its turn.
    if (fighter == nullptr || !fighter->alive) {
        return {};
    }
    if (options.search) {
        const BotCancelScope scope(options.cancel);
        return botSearchDecision(state, map, data, *fighter, rng);
    }
    // The blunder draw happens only when blunderPercent is above 0, so at 0 the greedy sequence of
    // draws is unchanged. At 25, a draw whose remainder modulo 100 is 0 to 24 blunders.
    const bool blunder = options.blunderPercent > 0 && static_cast<int>(rng() % 100u) < options.blunderPercent;
    BotAction action;
    if (botGreedyCast(state, map, data, *fighter, rng, blunder, action)) {
        return action;
    }
    // Reset because botGreedyMove fills in only kind and path.
    action = BotAction{};
    if (botGreedyMove(state, map, data, *fighter, rng, blunder, action, false)) {
        return action;
    }
    return {};
}

BotSearchStep botSearchStep(int castScore, int moveScore)
{
    // Compared in 64 bits so that "no candidate" (INT_MIN) minus a margin
    // stays below every real score instead of wrapping round.
    const long long c = castScore;
    const long long m = moveScore;
    // Traces: cast 5 and move 7 gives Cast (5 >= 4 and 5 >= 4); cast 3 and move 8 gives Move; cast
    // 3 and move 5 gives Cast through the last test; both kNoCandidate gives Retreat.
    if (c >= 4 && c >= m - 3) {
        return BotSearchStep::Cast;
    }
    // A move needs at least 6 and must strictly beat the cast.
    if (m >= 6 && m > c) {
        return BotSearchStep::Move;
    }
    if (c >= 2) {
        return BotSearchStep::Cast;
    }
    return BotSearchStep::Retreat;
}

BotAction botSearchDecision(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& fighter, std::mt19937& rng)
{
    const BotScoredAction cast = botBestCast(state, map, data, fighter, true);
    const BotScoredAction move = botBestMoveThenCast(state, map, data, fighter);
    switch (botSearchStep(cast.score, move.score)) {
    case BotSearchStep::Cast:
        return cast.action;
    case BotSearchStep::Move:
        return move.action;
    case BotSearchStep::Retreat:
        break;
    }
    BotAction retreat;
    // The retreat never blunders.
    if (botGreedyMove(state, map, data, fighter, rng, false, retreat, true)) {
        return retreat;
    }
    return {};
}

bool botGreedyCast(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& fighter,
                   std::mt19937& rng, bool blunder, BotAction& out)
{
    std::vector<BotAction> candidates;
    // Every kept target has value >= 2, so its score is at least 8 and beats this start. Four
    // times the value plus 0 to 3 random bits lets the draw break ties only between equal values.
    // Example: value 3 with bits 2 scores 14; value 4 with bits 0 scores 16 and wins.
    long long bestScore = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const SpellDef* spell = data.spellForSlot(fighter, slot);
        // A non-empty string from the cost check means the spell cannot be paid for now.
        if (spell == nullptr || !checkCastCost(fighter, *spell).empty()) {
            continue;
        }
        for (const Cell& target : validTargets(state, map, data, fighter, *spell)) {
            const int value = greedyCastValue(state, map, data, fighter, *spell, target);
            // One draw per examined target, whatever it is worth, so that the
            // sequence of draws depends only on the targets.
            const auto draw = static_cast<long long>(rng());
            const long long score = 4LL * value + (draw & 3);
            if (value < 2) {
                continue;
            }
            // Every acceptable cast is kept so that a blunder can pick among them.
            candidates.push_back(castAction(slot, target));
            if (score > bestScore) {
                bestScore = score;
                out = candidates.back();
            }
        }
    }
    if (blunder && !candidates.empty()) {
        // A blunder takes one more draw and picks uniformly among the acceptable casts, ignoring
        // scores.
        out = candidates[rng() % candidates.size()];
    }
    // The answer depends only on out, so a cast already in out on entry would also count.
    return out.kind == BotAction::Kind::Cast;
}

bool botGreedyMove(const BattleState& state, const BattleMap& map, const GameData& data, const Fighter& fighter,
                   std::mt19937& rng, bool blunder, BotAction& out, bool retreat)
{
    if (fighter.mp <= 0) {
        return false;
    }
    std::vector<Cell> cells = reachableCells(state, map, fighter);
    // The fighter's own cell goes last, and choosing it means not moving (false).
    cells.push_back(fighter.cell);
    const int range = botMaxAttackRange(state, data, fighter);

    std::vector<bool> hit(cells.size());
    bool anyHit = false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        hit[i] = botCanHitFromCell(state, map, data, fighter, cells[i]);
        anyHit = anyHit || hit[i];
    }

    const bool zoneOn = state.zone.enabled && !state.zone.cells.empty();
    int zoneWorth = 60;
    bool allyOnZone = false;
    if (zoneOn) {
        // 90 when zonePresence() is set at index 2 for team 1, or at index 1 for any other team;
        // otherwise 60.
        zoneWorth = state.zonePresence()[fighter.team == 1 ? 2 : 1] ? 90 : 60;
        for (const Fighter& ally : state.fighters) {
            if (ally.alive && ally.team == fighter.team && ally.id != fighter.id && state.zone.contains(ally.cell)) {
                allyOnZone = true;
            }
        }
    }

    // The enemies' reach only matters to a retreating fighter below half hp.
    std::vector<std::pair<Cell, int>> threats;
    // Threats apply only when retreating below half hp: hp 49 of 100 gives 98 < 100; hp 50 does
    // not.
    if (retreat && 2 * fighter.hp < fighter.maxHp) {
        for (const Fighter& enemy : state.fighters) {
            if (enemy.alive && enemy.team != fighter.team) {
                threats.emplace_back(enemy.cell, botMaxAttackRange(state, data, enemy) +
                                                     botsupport::effectiveMp(state, data, enemy));
            }
        }
    }

    const int missingHp = std::max(0, fighter.maxHp - fighter.hp);
    // Starts at the stay cell, which any cell of greater worth replaces.
    std::size_t best = cells.size() - 1;
    long long bestWorth = -1000000;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const Cell cell = cells[i];
        // Each step walked costs 1.
        long long worth = -distance(fighter.cell, cell);
        const int near = state.nearestEnemyDistance(fighter.team, cell);
        const int reachBonus = hit[i] ? 100 : 0;
        // Ranged with some hitting cell: +100 for a hit cell, 4 per cell of distance from the
        // nearest enemy up to the range, and -60 next to an enemy. Example: range 5, nearest enemy
        // 3 away, hit cell: 100 + 12 minus the walk.
        if (anyHit && range >= 4) {
            worth += reachBonus + 4 * std::min(range, near);
            if (near <= 1) {
                worth -= 60;
            }
        } else if (anyHit) {
            // Melee with some hitting cell: prefers hit cells, then being close to the nearest
            // enemy.
            worth += reachBonus - 4 * near;
        } else {
            // No cell hits anything: walk towards the nearest enemy.
            worth -= 4 * near;
        }

        if (zoneOn) {
            const int toZone = distanceToZone(state.zone, cell);
            if (range < 4) {
                // Melee: zoneWorth on the zone, otherwise -5 per cell away from it.
                worth += toZone == 0 ? zoneWorth : -5 * toZone;
            } else {
                if (toZone > 0) {
                    worth -= 3 * toZone;
                } else {
                    // Ranged on the zone: 10 when an ally already holds it, otherwise two thirds
                    // of zoneWorth (40 or 60).
                    worth += allyOnZone ? 10 : (2 * zoneWorth) / 3;
                }
                if (near <= 1) {
                    worth -= 60;
                }
            }
        }

        // Healing cells count only up to the missing hp; each point of cell damage costs 8.
        worth += 5 * std::min(missingHp, map.cellHeal(cell)) - 8 * map.cellDamage(cell);

        for (const auto& [enemyCell, reach] : threats) {
            if (reach >= distance(enemyCell, cell)) {
                // -30 for each enemy whose range plus movement reaches the cell.
                worth -= 30;
            }
        }

        if (const Orb* orb = state.orbAt(cell)) {
            if (const OrbDef* kind = data.findOrb(orb->kind)) {
                // An orb's heal counts only up to the missing hp, and each AP it gives counts 30.
                worth += 4 * std::min(missingHp, kind->heal) + 30 * kind->ap;
                if (kind->shield > 0) {
                    // A shield orb is worth three times its shield with an enemy within 4,
                    // otherwise once.
                    worth += near <= 4 ? 3 * kind->shield : kind->shield;
                }
            }
        }

        // Strict comparison keeps the first cell of the best worth, so a tie with the stay cell
        // keeps the reachable cell.
        if (worth > bestWorth) {
            bestWorth = worth;
            best = i;
        }
    }

    if (blunder) {
        // A blunder picks any cell uniformly, staying included.
        best = rng() % cells.size();
    }
    if (cells[best] == fighter.cell) {
        return false;
    }
    out.kind = BotAction::Kind::Move;
    out.path = findPath(state, map, fighter, cells[best]);
    // An empty path answers false even though out.kind has been set to Move.
    return !out.path.empty();
}

} // namespace sk::battle
