#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace sk {

// One fighter of a puzzle as its file describes it.
struct PuzzleFighter {
    // 2 is the enemy team; any other value counts as team 1.
    std::int32_t team = 1;
    std::int32_t classId = 0;
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // 0 or less keeps the class value; above the maximum gives the maximum.
    std::int32_t hp = 0;
    std::vector<std::int32_t> spells;
    // States the fighter already carries when the puzzle starts.
    std::vector<std::string> marks;
    // Below 0 keeps the class value.
    std::int32_t ap = -1;
    std::int32_t mp = -1;
};

// One step of a puzzle's solution or trap.
struct PuzzleAction {
    enum Kind : std::int32_t { MOVE = 0, CAST = 1, NONE = 2 };

    // The fighter id the engine gave when the puzzle was built (its position in
    // the file's fighter list when every fighter was accepted).
    std::int32_t fighter = 0;
    std::int32_t kind = NONE;
    // CAST: the spell slot and the target cell.
    std::int32_t spell = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    // MOVE: the cells walked, in order.
    std::vector<battle::Cell> path;
};

struct PuzzleDef {
    std::string id;
    std::int32_t order = 0;
    std::string title;
    std::string goal;
    std::string hint;
    std::int32_t map = 0;
    std::vector<PuzzleFighter> fighters;
    std::vector<PuzzleAction> solution;
    std::vector<PuzzleAction> trap;
};

// Reads a puzzle file's text (comments allowed). Never throws. On failure the
// error is "JSON invalide" (the record untouched), "il faut au moins un
// combattant dans chaque équipe", or the JSON library's message (the record
// then holds what was read before the failure).
bool parsePuzzle(const std::string& text, PuzzleDef& def, std::string& error);

// The steps of a step list: array elements, or an object's member values in
// key order. Throws the JSON library's error on a malformed step.
std::vector<PuzzleAction> parsePuzzleActions(const nlohmann::json& value);

// The puzzle's starting position: its fighters (those of an unknown class left
// out) on their cells with their overrides and marks, all ready, every team-1
// fighter after the first piloted, turn order team 1 then team 2, phase FIGHT,
// round 1.
void buildPuzzleState(battle::BattleState& state, const battle::GameData& data, const battle::BattleMap& map,
                      const PuzzleDef& def);

// No team-2 fighter alive, and there was at least one: a puzzle without any
// enemy is never solved.
bool isPuzzleSolved(const battle::BattleState& state);

// The player's turns are over (the phase left FIGHT, round 1 is past or a
// team-2 fighter has the turn) and the puzzle is not solved.
bool isPuzzleFailed(const battle::BattleState& state);

} // namespace sk

namespace sk::battle {

// The first STATE effect that applies the state, searching each effect's glyph
// sub-effects depth first before the next effect; null when none does.
const EffectDef* findStateEffect(const std::vector<EffectDef>& effects, const std::string& state);

} // namespace sk::battle
