#pragma once

// Real game data and maps for offline-play tests, read from the source tree's
// assets like the program does.

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/model/BattleMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace offlinetest {

inline const sk::battle::GameData& gameData() {
    static sk::GameDataStore store(std::string(SK_TEST_SOURCE_DIR) + "/assets/data/gamedata.json");
    return store.ensureLoaded();
}

inline sk::MapLibrary& maps() {
    static sk::MapLibrary library(std::string(SK_TEST_SOURCE_DIR) + "/assets/map/");
    return library;
}

inline sk::battle::BattleMap battleMap(int id) {
    const std::unique_ptr<sk::Map> map = maps().load(id);
    EXPECT_TRUE(map != nullptr) << "map " << id;
    return map ? sk::battle::BattleMap::fromMap(*map) : sk::battle::BattleMap(10, 10);
}

// A one-against-one fight on map 1, placed and started with fighter 0 (team 1)
// playing first, unless `ready` is false, which leaves both in placement.
inline std::unique_ptr<sk::battle::BattleEngine> duel(bool ready = true, int seed = 3) {
    const auto& classes = gameData().classes;
    for (const auto& mine : classes) {
        for (const auto& theirs : classes) {
            auto engine = std::make_unique<sk::battle::BattleEngine>(&gameData(), battleMap(1), seed);
            engine->addFighter(1, mine.id, "Joueur", {}, {}, "");
            engine->addFighter(2, theirs.id, "Adversaire", {}, {}, "");
            engine->startPlacement(0);
            if (!ready) {
                return engine;
            }
            engine->setReady(0, true, 0);
            engine->setReady(1, true, 0);
            if (engine->state.currentFighterId() == 0) {
                return engine;
            }
        }
    }
    ADD_FAILURE() << "no pair of classes lets fighter 0 begin";
    return nullptr;
}

} // namespace offlinetest
