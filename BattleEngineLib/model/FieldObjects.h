#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/Cell.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sk::battle {

// One wall block; all blocks of one wall cast share `group`.
struct Block {
    std::int32_t uid = 0;
    std::int32_t group = 0;
    std::int32_t caster = -1;
    std::int32_t team = 0;
    std::string spell;
    std::string name;
    Cell cell;
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    // Counted down at the start of each of its caster's turns.
    std::int32_t turns = 0;
    bool move = true;
    bool sight = true;
};

struct Glyph {
    std::int32_t uid = 0;
    std::int32_t caster = -1;
    std::int32_t team = 0;
    std::string spell;
    std::string name;
    // In the order of the area that laid the glyph.
    std::vector<Cell> cells;
    // Counted down at the start of each of its caster's turns.
    std::int32_t turns = 0;
    TargetFilter targets = TargetFilter::ENEMIES;
    // Applied to a fighter that starts its turn on the glyph.
    std::vector<EffectDef> effects;
};

struct Orb {
    std::int32_t uid = 0;
    // Id of its orb definition in the game data.
    std::string kind;
    Cell cell;
};

} // namespace sk::battle
