#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/Stat.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sk::battle {

// A fighter's statistics for the end-of-fight summary.
struct FightRecord {
    std::int32_t dealt = 0;
    std::int32_t taken = 0;
    std::int32_t healed = 0;
    std::int32_t shielded = 0;
    std::int32_t kills = 0;
    std::int32_t casts = 0;
    std::int32_t combos = 0;
    std::int32_t zonePoints = 0;
};

// An effect carried by a fighter. Only STAT_MOD, SHIELD, DOT, HOT and STATE
// kinds are ever carried.
struct ActiveEffect {
    std::int32_t uid = 0;
    std::int32_t caster = -1;
    // Spell id, or one of the sources "__talent", "__orb", "__passive".
    std::string spell;
    std::string name;
    EffectType kind = EffectType::STAT_MOD;
    Stat stat = Stat::POWER;
    // The stat change, or the shield points left.
    std::int32_t value = 0;
    // Per-turn range of a DOT or HOT.
    std::int32_t min = 0;
    std::int32_t max = 0;
    // Caster's bonus percent taken when applied; snapshots do not carry it.
    std::int32_t bonus = 0;
    std::int32_t turns = 0;
    // The next end of the carrier's turn does not count `turns` down.
    bool skip = false;
    bool positive = false;
    // State name of a STATE effect, empty otherwise.
    std::string state;
};

struct Fighter {
    std::int32_t id = 0;
    std::int32_t team = 0;
    std::int32_t classId = 0;
    std::string name;
    // (-1, -1) before placement.
    Cell cell{0, 0};
    // Base stats: class plus talents. Effects and auras are added on reading.
    StatArray stats{};
    std::int32_t hp = 0;
    std::int32_t maxHp = 0;
    std::int32_t shield = 0;
    std::int32_t ap = 0;
    std::int32_t mp = 0;
    bool alive = true;
    bool ready = false;
    bool connected = true;
    bool piloted = false;
    // Personal time reserve, milliseconds.
    std::int64_t bank = 0;
    // Loadout: indices into the class's spell list, in slot order.
    std::vector<std::int32_t> spells;
    std::vector<std::string> talents;
    std::string appearance;
    std::map<std::string, std::int32_t> cooldowns;
    std::map<std::string, std::int32_t> castsThisTurn;
    std::map<std::string, std::map<std::int32_t, std::int32_t>> castsPerTarget;
    std::vector<ActiveEffect> effects;
    FightRecord record;
    std::vector<std::string> badges;

    // Carries a STATE effect whose state is exactly this name (bytes compared).
    bool hasState(std::string_view stateName) const;

    // Defined with the bot evaluation.
    int countEffectsByPolarity(bool positive) const;
    int countNewEffects(const Fighter& after, bool positive) const;
    bool hasEffectFromSpell(const SpellDef& spell) const;
};

} // namespace sk::battle
