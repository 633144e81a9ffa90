#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Fighter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Movement rules. Every search is breadth-first over the four orthogonal
// neighbours, tried as (x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1), and a cell
// keeps the first predecessor or distance it gets: that decides which of several
// equally short paths comes out.

namespace sk::battle {

namespace pathRefusal {
inline constexpr std::string_view kEmptyPath = "Chemin vide.";
inline constexpr std::string_view kInvalidPath = "Chemin invalide.";
}  // namespace pathRefusal

// One tackle met on a move.
struct Tackle {
    // Index in the requested path of the step during which it happened.
    std::int32_t step = 0;
    std::int32_t mp = 0;
    std::int32_t ap = 0;

    friend bool operator==(const Tackle&, const Tackle&) = default;
};

struct PathValidation {
    // Empty when the path is accepted.
    std::string error;
    // Accepted steps, without the start cell.
    std::vector<Cell> path;
    // Points left after the accepted steps and the tackles.
    std::int32_t mp = 0;
    std::int32_t ap = 0;
    std::vector<Tackle> tackles;
};

// Shortest path from the mover's cell to `target`, first step first and target
// last; empty when the target cannot be entered or reached, or is the start.
std::vector<Cell> findPath(const BattleState& state, const BattleMap& map, const Fighter& mover, Cell target);

// Cells within the mover's current movement points, in discovery order, start
// excluded; tackles are not counted.
std::vector<Cell> reachableCells(const BattleState& state, const BattleMap& map, const Fighter& mover);

// Checks a requested path step by step and applies the tackles of adjacent
// enemies. Running out of movement points cuts the path without error. Losses
// never exceed the points the mover has left.
PathValidation validatePath(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& mover, const std::vector<Cell>& requested);

// Breadth-first distances over walkable cells from all sources at once, one
// entry per cell at x + y * width; -1 where no source reaches. No source at all
// gives a field of zeros.
std::vector<std::int32_t> distanceFields(const BattleMap& map, const std::vector<Cell>& sources);

}  // namespace sk::battle
