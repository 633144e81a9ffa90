#pragma once

#include "BattleEngineLib/data/GameData.h"

#include <cstdint>
#include <string>
#include <vector>

// What the effects gallery lists and writes, apart from its window.

namespace sk {

struct FxGalleryEntry {
    std::int32_t classId = 0;
    // Position of the spell in its class's spell list.
    std::int32_t spellIndex = 0;
    std::string spellId;
};

// Every spell of every class, in game-data order.
std::vector<FxGalleryEntry> buildFxEntries(const battle::GameData& data);

// The index of the last entry with that spell id, or 0 when none has it.
int findFxEntry(const std::vector<FxGalleryEntry>& entries, const std::string& spellId);

// `index` brought into 0 .. count - 1, wrapping at both ends (count > 0).
int wrapFxIndex(int index, int count);

// The part of a path after its last "/" or "\".
std::string fxFileName(const std::string& path);

// The information line of the shown spell (UTF-8); `classDef` or `spell` null
// gives the line of an empty gallery.
std::string fxInfoText(int selected, int count, const battle::ClassDef* classDef, const battle::SpellDef* spell);

} // namespace sk
