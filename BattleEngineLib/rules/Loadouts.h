#pragma once

#include "BattleEngineLib/data/GameData.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// What a fighter brings into a fight (spell loadout, talents) and what two
// classes can do together (combos). A loadout holds indices into the class's
// spell list, in slot order. EffectDef::collectStates is defined here too.

namespace sk::battle {

// One combo: spells of the marking class put `state` on a target, and damaging
// spells of the striking class gain `percent` on targets carrying it.
struct ComboInfo {
    std::string name;
    int percent = 0;
    std::string state;
    int markClass = 0;
    std::vector<std::string> markSpells;
    int strikeClass = 0;
    std::vector<std::string> strikeSpells;

    friend bool operator==(const ComboInfo&, const ComboInfo&) = default;
};

// The class's first four spells (fewer when it has fewer).
std::vector<std::int32_t> defaultLoadout(const ClassDef& classDef);

// `loadout` when it has the default's length and distinct indices of existing
// spells; otherwise the default loadout.
std::vector<std::int32_t> sanitizeLoadout(const ClassDef& classDef, const std::vector<std::int32_t>& loadout);

// The known ids among `ids`, in order, without repeats, at most `maximum`.
std::vector<std::string> validTalents(const GameData& data, const std::vector<std::string>& ids, int maximum);

// Up to four distinct spell indices drawn at random, in increasing order.
std::vector<std::int32_t> shuffledSpellOrder(const ClassDef& classDef, std::mt19937& generator);

// Up to `count` talent ids in random order.
std::vector<std::string> shuffledTalents(const GameData& data, int count, std::mt19937& generator);

// Combos in both directions between two classes (a marking first); empty when
// either class is unknown. One pass when a equals b.
std::vector<ComboInfo> combosBetween(const GameData& data, int classA, int classB);

// Adds to `combos` the combos in which `marking` marks and `striking` strikes,
// at most one entry per (name, marking class, striking class).
void combosFrom(const ClassDef& marking, const ClassDef& striking, std::vector<ComboInfo>& combos);

}  // namespace sk::battle
