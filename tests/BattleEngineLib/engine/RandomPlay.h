#pragma once

// Random legal play for engine tests: the commands a player could send for
// the fighter whose turn it is, drawn from the rules functions (reachable
// cells and their shortest paths, castable spells and their valid targets), so
// that a seeded generator drives whole fights without refusals.

#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sk::battle::randomplay {

struct Command {
    enum Kind { MOVE, CAST, END_TURN };

    Kind kind = END_TURN;
    int fighter = -1;
    // CAST: the loadout slot and the target cell.
    int slot = -1;
    Cell target;
    // MOVE: the shortest path to a reachable cell.
    std::vector<Cell> path;

    std::string describe() const
    {
        auto cell = [](Cell c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; };
        switch (kind) {
        case MOVE:
            return "move of " + std::to_string(fighter) + " to " + cell(path.back());
        case CAST:
            return "cast of " + std::to_string(fighter) + " slot " + std::to_string(slot) + " on " + cell(target);
        default:
            return "end of turn of " + std::to_string(fighter);
        }
    }
};

// How often each kind of command is chosen when it is possible (relative
// weights; a kind that is not possible is never chosen).
struct Weights {
    int cast = 6;
    int move = 3;
    int endTurn = 1;
};

// A uniform index below `count` (> 0).
inline std::size_t pick(std::mt19937& rng, std::size_t count)
{
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
}

// The casts the fighter can make now: every (slot, valid target) pair whose
// spell it can pay for.
inline std::vector<Command> possibleCasts(const BattleEngine& engine, const Fighter& fighter)
{
    std::vector<Command> casts;
    for (int slot = 0; slot < 4; ++slot) {
        const SpellDef* spell = engine.gameData->spellForSlot(fighter, slot);
        if (spell == nullptr || !checkCastCost(fighter, *spell).empty()) {
            continue;
        }
        for (const Cell& target : validTargets(engine.state, engine.map, *engine.gameData, fighter, *spell)) {
            Command command;
            command.kind = Command::CAST;
            command.fighter = fighter.id;
            command.slot = slot;
            command.target = target;
            casts.push_back(command);
        }
    }
    return casts;
}

// A legal command for the fighter whose turn it is; an end of turn when no
// fight is running (the caller checks the phase first).
inline Command pickCommand(const BattleEngine& engine, std::mt19937& rng, const Weights& weights = {})
{
    Command command;
    command.fighter = engine.state.currentFighterId();
    const Fighter* fighter = engine.state.findFighter(command.fighter);
    if (engine.state.phase != Phase::FIGHT || fighter == nullptr) {
        return command;
    }
    const std::vector<Command> casts = possibleCasts(engine, *fighter);
    std::vector<Cell> reachable;
    if (fighter->mp > 0) {
        reachable = reachableCells(engine.state, engine.map, *fighter);
    }
    const int castWeight = casts.empty() ? 0 : weights.cast;
    const int moveWeight = reachable.empty() ? 0 : weights.move;
    const int total = castWeight + moveWeight + weights.endTurn;
    const int roll = total > 0 ? std::uniform_int_distribution<int>(0, total - 1)(rng) : total;
    if (roll < castWeight) {
        return casts[pick(rng, casts.size())];
    }
    if (roll < castWeight + moveWeight) {
        const Cell destination = reachable[pick(rng, reachable.size())];
        std::vector<Cell> path = findPath(engine.state, engine.map, *fighter, destination);
        if (!path.empty()) {
            command.kind = Command::MOVE;
            command.path = std::move(path);
        }
    }
    return command;
}

inline CommandResult run(BattleEngine& engine, const Command& command, std::int64_t now)
{
    switch (command.kind) {
    case Command::MOVE:
        return engine.move(command.fighter, command.path, now);
    case Command::CAST:
        return engine.cast(command.fighter, command.slot, command.target, now);
    default:
        return engine.endTurn(command.fighter, now);
    }
}

// A loadout of four distinct random spell indices of the class (all of them
// when it has four or fewer).
inline std::vector<int> randomLoadout(const ClassDef& classDef, std::mt19937& rng)
{
    std::vector<int> indices;
    for (int i = 0; i < static_cast<int>(classDef.spells.size()); ++i) {
        indices.push_back(i);
    }
    std::shuffle(indices.begin(), indices.end(), rng);
    if (indices.size() > 4) {
        indices.resize(4);
    }
    return indices;
}

} // namespace sk::battle::randomplay
