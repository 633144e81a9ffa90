#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Fighter.h"

#include <vector>

namespace sk::battle {

// Unit step from one cell towards another: diagonal when |dx| = |dy|, otherwise
// along the longer axis; (0, 0) for equal cells.
Cell direction(Cell from, Cell to);

// Cells the caster can aim the spell at, before targets and line of sight are
// looked at, row by row. SELF gives the caster's cell alone.
std::vector<Cell> rangeCells(const BattleState& state, const BattleMap& map, const GameData& data,
                             const Fighter& caster, const SpellDef& spell);

// Whether `cell` is one of rangeCells(...) for a caster at `origin` whose upper
// range bound is already known (BattleState::maxRange), without building the list.
bool isInRange(const BattleMap& map, Cell origin, const SpellDef& spell, int upperBound, Cell cell);

// Cells of an area centred on `to` and oriented from `from`, inside the map, in
// the shape's fixed order. Only cells inside the map are ever visited, so a huge
// size costs no more than the map.
std::vector<Cell> zoneCells(const BattleMap& map, Cell from, Cell to, const AreaDef& area);

// The cells of zoneCells that are walkable and hold neither an alive fighter nor
// a wall block: where walls can be placed.
std::vector<Cell> freeShapeCells(const BattleState& state, const BattleMap& map, Cell from, Cell to,
                                 const AreaDef& area);

}  // namespace sk::battle
