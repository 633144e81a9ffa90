#pragma once

// What the engine benchmarks share: the shipped game data and a 2v2 on a
// shipped map, one fighter of each class, ready and into its first round.

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/engine/BattleEngine.h"

#include <memory>
#include <string>

namespace sk::bench {

// A started 2v2 over `data` on shipped map `mapId`, or null with `error` set.
inline std::unique_ptr<battle::BattleEngine> startShippedFight(battle::GameData& data, int mapId, int seed,
                                                               std::string& error)
{
    if (!data.loadFile("./assets/data/gamedata.json", error)) {
        return nullptr;
    }
    const std::unique_ptr<sk::Map> grid = sk::MapLibrary::loadFile(sk::MapLibrary::kDefaultRoot, mapId);
    if (!grid) {
        error = "carte " + std::to_string(mapId) + " introuvable";
        return nullptr;
    }
    auto engine = std::make_unique<battle::BattleEngine>(&data, battle::BattleMap::fromMap(*grid), seed);
    for (int classId = 1; classId <= 4; ++classId) {
        engine->addFighter(classId % 2 == 1 ? 1 : 2, classId, "Combattant", {}, {}, "");
    }
    engine->enableOrbs();
    engine->startPlacement(0);
    for (int id = 0; id < 4; ++id) {
        engine->setReady(id, true, 0);
    }
    return engine;
}

} // namespace sk::bench
