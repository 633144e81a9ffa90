#pragma once

#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/Cell.h"

#include <cstdint>
#include <vector>

// The centre cells of a map (zone objective, cells the ring spares, orb places),
// the five symmetry transforms and the orb groups. BattleMap::findSymmetry is
// defined with these rules too.

namespace sk::battle {

// Image of `cell` under transform 0 to 4 about the doubled centre (A, B):
// 0 half-turn, 1 vertical mirror, 2 horizontal mirror, 3 diagonal mirror (A - B
// even), 4 other diagonal (A + B even). False, `image` untouched, for another
// number, an unmet condition, or an image beyond the coordinate range.
bool applySymmetry(int transform, std::int32_t doubledCentreX, std::int32_t doubledCentreY, Cell cell, Cell& image);

// The map's centre cells in picking order: its listed zone cells when any is
// usable, else 5 or 6 cells grown between the teams (fewer when fewer qualify).
std::vector<Cell> centreCells(const BattleMap& map);

// Where orbs appear: each group is one centre cell, or a centre cell and its
// mirror image when the map is symmetric.
std::vector<std::vector<Cell>> orbSpawnGroups(const BattleMap& map);

}  // namespace sk::battle
