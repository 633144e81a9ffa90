#pragma once

#include "BattleEngineLib/content/Puzzle.h"

#include <string>
#include <vector>

namespace sk {

class MapLibrary;

// Why the puzzle's fighters cannot start where its file puts them (a class the
// game data does not know, a cell outside the map, an unwalkable cell, a cell
// already taken by an earlier fighter); empty when they can. `map` is the
// puzzle's map, null when it could not be found.
std::string checkPuzzleFighters(const PuzzleDef& def, const battle::GameData& data, const battle::BattleMap* map);

// Every ".json" file of the folder (extension compared as written) that reads
// as a puzzle whose fighters pass checkPuzzleFighters on its map from the
// library, sorted by order, then id. A file whose fighters fail is left out
// with the log line "Énigme refusée (" + path + ") : " + reason; one that does
// not read at all is left out silently. A folder that cannot be listed gives
// an empty list.
std::vector<PuzzleDef> loadPuzzles(const std::string& folder, const battle::GameData& data,
                                   const MapLibrary& maps);

// The process-wide catalogue of "./assets/puzzles", read on the first call
// with the game-data store and the map library; later calls return it as it
// is, even when empty. Main thread only.
const std::vector<PuzzleDef>& puzzleCatalogue();

} // namespace sk
