#pragma once

// The test game data of tests/BattleEngineLib/fixtures/gamedata/valid.json:
// classes 1 "Guerrier", 2 "Mage" and 3 "Prêtre" whose spells cover every
// effect kind, two combos on the state "marked", one passive of each kind but
// DISTANCE_DAMAGE, three talents, three orbs and three appearances.

#include "BattleEngineLib/data/GameData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sk::test {

// Path of a file of the game-data fixture folder.
inline std::string gameDataFixturePath(const std::string& name)
{
    const char* source = std::getenv("SK_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/BattleEngineLib/fixtures/gamedata/" + name;
}

// The valid fixture, read once per test program. A read failure fails the
// test that asked first.
inline const battle::GameData& fixtureGameData()
{
    static const battle::GameData data = [] {
        battle::GameData loaded;
        std::string error;
        if (!loaded.loadFile(gameDataFixturePath("valid.json"), error)) {
            ADD_FAILURE() << error;
        }
        return loaded;
    }();
    return data;
}

}  // namespace sk::test
