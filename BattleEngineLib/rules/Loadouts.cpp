/*
 * Builds and checks fighters' spell loadouts and talent lists, and finds the combos two classes
 * can make together. A loadout is a list of indices into a class's spell list. defaultLoadout is
 * the reference that sanitizeLoadout falls back to whenever a given list fails any check. The
 * random picks go through shuffleInPlace with the caller's generator. Combos come from matching
 * each strike effect's combo state against the states a marking spell applies, which are gathered
 * recursively through glyph effects.
 */
#include "BattleEngineLib/rules/Loadouts.h"

#include "BattleEngineLib/rules/RandomDraws.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>
#include <cstddef>

namespace sk::battle {

namespace {
// Slot count shared by defaultLoadout and shuffledSpellOrder; sanitizeLoadout gets its required
// length from the default loadout.
constexpr std::size_t kLoadoutSize = 4;

// States applied anywhere in the spell's effects, in effect order; the list may hold repeats,
// since callers only test membership.
std::vector<std::string> statesApplied(const SpellDef& spell) {
    std::vector<std::string> states;
    for (const EffectDef& effect : spell.effects) {
        effect.collectStates(states);
    }
    return states;
}
}  // namespace

// Recurses into glyph sub-effects, so a state placed by a glyph's own effects counts for the spell
// too; empty state names are skipped.
void EffectDef::collectStates(std::vector<std::string>& states) const {
    if (type == EffectType::STATE && !state.empty()) {
        states.push_back(state);
    }
    for (const EffectDef& sub : glyph.effects) {
        sub.collectStates(states);
    }
}

// For example, a class with 6 spells gives {0, 1, 2, 3}, one with 2 spells gives {0, 1}, and one
// with no spells gives an empty list.
std::vector<std::int32_t> defaultLoadout(const ClassDef& classDef) {
    const std::size_t count = std::min(kLoadoutSize, classDef.spells.size());
    std::vector<std::int32_t> loadout;
    for (std::size_t i = 0; i < count; ++i) {
        loadout.push_back(static_cast<std::int32_t>(i));
    }
    return loadout;
}

std::vector<std::int32_t> sanitizeLoadout(const ClassDef& classDef, const std::vector<std::int32_t>& loadout) {
    std::vector<std::int32_t> fallback = defaultLoadout(classDef);
    // The required length is min(4, spell count), so with 3 spells a four-entry loadout is refused
    // even when every index is valid.
    if (loadout.size() != fallback.size()) {
        return fallback;
    }
    for (std::size_t i = 0; i < loadout.size(); ++i) {
        const std::int32_t index = loadout[i];
        const bool exists = index >= 0 && static_cast<std::size_t>(index) < classDef.spells.size();
        // Only earlier slots are searched, so a repeat is caught at its second occurrence: {2, 0,
        // 2, 1} fails at slot 2.
        const bool repeated = std::find(loadout.begin(), loadout.begin() + static_cast<std::ptrdiff_t>(i), index) !=
                              loadout.begin() + static_cast<std::ptrdiff_t>(i);
        if (!exists || repeated) {
            return fallback;
        }
    }
    return loadout;
}

std::vector<std::string> validTalents(const GameData& data, const std::vector<std::string>& ids, int maximum) {
    std::vector<std::string> valid;
    for (const std::string& id : ids) {
        // Tested before each id, so a maximum of 0 or less gives an empty list, and once `maximum`
        // ids are kept the remaining ids are never looked up; unknown ids do not count toward the
        // maximum.
        if (maximum <= 0 || valid.size() >= static_cast<std::size_t>(maximum)) {
            break;
        }
        if (data.findTalent(id) != nullptr) {
            addUnique(valid, id);
        }
    }
    return valid;
}

std::vector<std::int32_t> shuffledSpellOrder(const ClassDef& classDef, std::mt19937& generator) {
    std::vector<std::int32_t> order;
    for (std::size_t i = 0; i < classDef.spells.size(); ++i) {
        order.push_back(static_cast<std::int32_t>(i));
    }
    // Shuffle, keep the first four, then sort: the choice is random but the slots come out in
    // increasing index order, e.g. a shuffle {5, 1, 3, 0, 4, 2} yields {0, 1, 3, 5}.
    shuffleInPlace(order, generator);
    if (order.size() > kLoadoutSize) {
        order.resize(kLoadoutSize);
    }
    std::sort(order.begin(), order.end());
    return order;
}

std::vector<std::string> shuffledTalents(const GameData& data, int count, std::mt19937& generator) {
    std::vector<std::string> ids;
    for (const TalentDef& talent : data.talents) {
        ids.push_back(talent.id);
    }
    shuffleInPlace(ids, generator);
    // A negative count clamps to zero and gives an empty list; a count above the number of talents
    // keeps them all.
    const std::size_t wanted = static_cast<std::size_t>(std::max(count, 0));
    if (wanted < ids.size()) {
        ids.resize(wanted);
    }
    return ids;
}

void combosFrom(const ClassDef& marking, const ClassDef& striking, std::vector<ComboInfo>& combos) {
    for (const SpellDef& strike : striking.spells) {
        for (const EffectDef& effect : strike.effects) {
            const ComboDef& combo = effect.combo;
            // An effect with no combo state or a non-positive percent carries no combo.
            if (combo.state.empty() || combo.percent <= 0) {
                continue;
            }
            std::vector<std::string> markSpells;
            for (const SpellDef& mark : marking.spells) {
                const std::vector<std::string> states = statesApplied(mark);
                if (std::find(states.begin(), states.end(), combo.state) != states.end()) {
                    addUnique(markSpells, mark.name);
                }
            }
            if (markSpells.empty()) {
                continue;
            }
            // Entries are keyed by (combo name, marking id, striking id): a second strike spell
            // with the same combo only adds its name to the existing entry, whose percent, state
            // and markSpells come from the first strike seen.
            auto entry = std::find_if(combos.begin(), combos.end(), [&](const ComboInfo& info) {
                return info.name == combo.name && info.markClass == marking.id && info.strikeClass == striking.id;
            });
            if (entry == combos.end()) {
                combos.push_back(ComboInfo{combo.name, combo.percent, combo.state, marking.id, std::move(markSpells),
                                           striking.id, {}});
                // Re-derived after push_back, which may have moved the vector's storage.
                entry = std::prev(combos.end());
            }
            addUnique(entry->strikeSpells, strike.name);
        }
    }
}

std::vector<ComboInfo> combosBetween(const GameData& data, int classA, int classB) {
    const ClassDef* a = data.findClass(classA);
    const ClassDef* b = data.findClass(classB);
    std::vector<ComboInfo> combos;
    if (a == nullptr || b == nullptr) {
        return combos;
    }
    combosFrom(*a, *b, combos);
    // Marking and striking swap for the second pass; with one class both passes would look at the
    // same pairs.
    if (classA != classB) {
        combosFrom(*b, *a, combos);
    }
    return combos;
}

}  // namespace sk::battle
