/*
 * Looks records up in a GameData by linear search, returning the first match in document order, or
 * null. A spell is found across all classes, so when two classes share a spell id, the one in the
 * earlier class is returned. The returned pointers address the records inside the vectors.
 */
#include "BattleEngineLib/data/GameData.h"

namespace sk::battle {

namespace {

template <typename Record>
const Record* findById(const std::vector<Record>& records, std::string_view id)
{
    for (const Record& record : records) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

}  // namespace

const ClassDef* GameData::findClass(int id) const
{
    for (const ClassDef& classDef : classes) {
        // Class ids are compared as integers; parsing does not check them for duplicates, so a
        // repeated id always returns the earlier class.
        if (classDef.id == id) {
            return &classDef;
        }
    }
    return nullptr;
}

const SpellDef* GameData::findSpell(std::string_view id) const
{
    for (const ClassDef& classDef : classes) {
        if (const SpellDef* spell = findById(classDef.spells, id)) {
            return spell;
        }
    }
    return nullptr;
}

const TalentDef* GameData::findTalent(std::string_view id) const { return findById(talents, id); }

const OrbDef* GameData::findOrb(std::string_view id) const { return findById(bonuses.orbs, id); }

const AppearanceDef* GameData::findAppearance(std::string_view id) const { return findById(appearances, id); }

}  // namespace sk::battle
