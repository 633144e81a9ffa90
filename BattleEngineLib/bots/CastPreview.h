#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/engine/CommandResult.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Fighter.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// What a cast would do, shown before the player confirms it. Every function
// here works on throw-away engines over copies and never changes the state it
// is given, which may be the client's mirror of a fight.

namespace sk::battle {

// The predicted outcome of a cast on one fighter or one wall block, merged from
// a run with every effect at its minimum roll and one at its maximum.
struct CastPreviewEntry {
    // -1 in a block row.
    int fighterId = -1;
    // -1 in a fighter row.
    int blockUid = -1;
    // Whole "damage" amounts, the part absorbed by shields included.
    int damageMin = 0;
    int damageMax = 0;
    int absorbedMin = 0;
    int absorbedMax = 0;
    int healMin = 0;
    int healMax = 0;
    // Shield granted by new SHIELD effects.
    int shieldMin = 0;
    int shieldMax = 0;
    // Falls (a block: is destroyed) in at least one run / in both runs.
    bool mayFall = false;
    bool surelyFalls = false;
    // French lines, each at most once; always empty in a block row.
    std::vector<std::string> lines;
};

// One run of a cast at a fixed roll mode. Maps are keyed by fighter id (or
// block uid); a missing key means 0.
struct CastPreviewOutcome {
    bool ok = false;
    std::map<int, int> damage;
    std::map<int, int> absorbed;
    std::map<int, int> heal;
    std::map<int, int> shield;
    std::set<int> fallen;
    std::map<int, std::vector<std::string>> tags;
    // By fighter id, then by effect name.
    std::map<int, std::map<std::string, int>> damagePerTurn;
    std::map<int, std::map<std::string, int>> healPerTurn;
    std::map<int, int> blockDamage;
    std::set<int> destroyedBlocks;

    // Appends the text to the fighter's tag lines unless it is already there.
    void addTag(int fighterId, const std::string& text);
};

// Rows of every fighter (ascending id), then every existing wall block
// (ascending uid), that the cast touches; empty when the cast cannot be played.
std::vector<CastPreviewEntry> previewCast(const BattleState& state, const BattleMap& map, const GameData& gameData,
                                          int fighterId, int slot, Cell target);

// Plays the cast once on an engine seeded with 1 at the given roll mode
// (MINIMUM or MAXIMUM) and reads what it did. `ok` is false when the fighter is
// unknown or the cast is refused.
CastPreviewOutcome simulateCastOutcome(const BattleState& state, const BattleMap& map, const GameData& gameData,
                                       int fighterId, int slot, Cell target, RollMode mode);

// Appends "name sign range/tour" for each effect of the maximum run's entry
// for the fighter, in ascending name order.
void appendPerTurnLines(std::vector<std::string>& lines,
                        const std::map<int, std::map<std::string, int>>& minimumRun,
                        const std::map<int, std::map<std::string, int>>& maximumRun, int fighterId,
                        const std::string& sign);

// "lo" when both are equal, else "lo à hi".
std::string formatRange(int a, int b);

// Cells the fighter could walk to at the start of its next turn, with its
// full effective movement points, from where things stand now.
std::vector<Cell> reachableNextTurn(const BattleState& state, const BattleMap& map, const GameData& gameData,
                                    const Fighter& fighter);

}  // namespace sk::battle
