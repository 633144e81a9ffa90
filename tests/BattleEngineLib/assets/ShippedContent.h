#pragma once

// Access to the content shipped under ./assets (the tests run from the source
// root, like the client), read through the game's own readers.

#include "BattleEngineLib/content/ContentTestSupport.h"
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/Cell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sk::assets_test {

// The shipped game data, read once with GameData::loadFile; the error text is
// empty when it loaded.
const battle::GameData& shippedGameData();
const std::string& shippedGameDataError();

// The class with that key, or null.
const battle::ClassDef* classByKey(const battle::GameData& data, const std::string& key);

// Every effect of a spell or talent, glyph sub-effects included, depth first.
std::vector<const battle::EffectDef*> allEffects(const std::vector<battle::EffectDef>& effects);

// One shipped map with its rules view.
struct ShippedMap {
    std::int32_t id = 0;
    std::unique_ptr<Map> grid;
    battle::BattleMap rules;
};

// Every map the map library lists, loaded through the library (null grid when
// the library refused the file).
std::vector<ShippedMap> loadShippedMaps();
ShippedMap loadShippedMap(std::int32_t id);

// The map centre as the centre-cell rules define it, doubled; `usable` is
// false when it does not fall on a cell centre, border or corner.
struct DoubledCentre {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool usable = false;
};
DoubledCentre doubledCentre(const battle::BattleMap& map);

using TempFolder = sk::test::TempFolder;

// The whole text of a shipped file (empty when it cannot be read).
std::string readShipped(const std::string& relativePath);

} // namespace sk::assets_test
