/*
 * Carries out pushes and pulls, and sets the order in which an area push or pull handles its
 * fighters. pushPull walks the target one cell at a time along the step between caster and target.
 * It stops at a fighter, at the caster's own cell when pulling, or at a cell that is not open, and
 * then slides the target to the last open cell it reached. A push cut short deals collision damage
 * for each cell it did not travel, to the target and to the fighter or wall block that stopped it.
 * slide sets the new cell first, then emits the event and picks up any orb lying there.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/Displacement.h"
#include "BattleEngineLib/engine/SafeArithmetic.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/GridDistance.h"

#include <limits>
#include <optional>

namespace sk::battle {

bool pushPullTargetOrder(const BattleEngine& engine, Cell origin, bool push, int firstId, int secondId)
{
    const auto distanceOf = [&](int id) {
        const Fighter* fighter = engine.state.findFighter(id);
        // A fighter id that is not found gets the largest distance, so it goes first in a push and
        // last in a pull.
        return fighter != nullptr ? manhattanDistance(fighter->cell, origin) : std::numeric_limits<std::int64_t>::max();
    };
    const std::int64_t first = distanceOf(firstId);
    const std::int64_t second = distanceOf(secondId);
    // With distances 3 and 1, a push returns true (the farther one goes first) and a pull returns
    // false. Equal distances return false either way.
    return push ? first > second : first < second;
}

void BattleEngine::pushPull(const Fighter& caster, Fighter& target, int distance, bool pull)
{
    // A fighter never moves itself, an unmovable fighter stays put, and a distance of zero or less
    // does nothing.
    if (target.id == caster.id || target.hasState(kUnmovableState) || distance <= 0) {
        return;
    }
    const Cell step = pull ? direction(target.cell, caster.cell) : direction(caster.cell, target.cell);
    // A zero step gives no direction to walk, so the target stays where it is and takes no
    // collision damage.
    if (step == Cell(0, 0)) {
        return;
    }

    const Cell start = target.cell;
    Cell pos = start;
    int left = distance;
    // What stopped the walk: a fighter's id or a wall block's uid, or nothing.
    std::optional<std::int32_t> fighterInTheWay;
    std::optional<std::int32_t> blockInTheWay;
    // Each step either advances inside the map or stops, so the walk is bounded
    // by the map whatever the distance.
    while (left > 0) {
        const Cell next(pos.x + step.x, pos.y + step.y);
        // A pull ends on the cell next to the caster and never enters the caster's cell. A pull
        // stopped this way does no damage.
        if (pull && next == caster.cell) {
            break;
        }
        if (const Fighter* standing = state.fighterAt(next)) {
            fighterInTheWay = standing->id;
            break;
        }
        if (state.isOpen(map, next)) {
            pos = next;
            --left;
            continue;
        }
        // A wall block counts as the obstacle only on a walkable map cell. Any other closed cell
        // stops the walk, and then only the target is hurt.
        if (const Block* block = state.blockAt(next); block != nullptr && map.isWalkable(next)) {
            blockInTheWay = block->uid;
        }
        break;
    }

    // An event is sent only when the target actually moved, so a target blocked at the first step
    // gets the damage and no slide.
    if (pos != start) {
        slide(target, pos, std::string(pull ? events::kPull : events::kPush));
    }
    // Only a push that still had cells left causes a collision. Pulls never do.
    if (pull || left <= 0) {
        return;
    }
    const GameRules& rules = gameData->rules;
    const std::string collision(events::kCollision);
    // The damage is left × rate, computed in 64 bits and clamped. For example, 2 cells left at 5
    // per cell deal 10 to the target.
    dealDamage(target, clampToInt32(std::int64_t{left} * rules.collisionDamagePerCell), caster.id, collision);
    const std::int32_t toObstacle = clampToInt32(std::int64_t{left} * rules.collisionDamageToHit);
    if (fighterInTheWay) {
        dealDamage(*state.findFighter(*fighterInTheWay), toObstacle, caster.id, collision);
    } else if (blockInTheWay) {
        damageBlock(*blockInTheWay, toObstacle, caster.id, collision);
    }
}

void BattleEngine::slide(Fighter& fighter, Cell destination, const std::string& kind)
{
    // The cell is set before the orb pickup, so the pickup sees the fighter on its new cell.
    fighter.cell = destination;
    pushEvent(events::slide(fighter.id, kind, destination));
    pickUpOrb(fighter, destination);
}

}  // namespace sk::battle
