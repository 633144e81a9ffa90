#pragma once

// Small game-data documents for the lobby's pickers and panels: classes with a
// chosen number of spells, a few talents and appearances. Spell icons are left
// out so that no picture is loaded (loading one opens a display connection).

#include "BattleEngineLib/data/GameDataStore.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace sktest {

// {class id, spell count}; each class is named "Classe <id>", its spells "s<id>_<i>".
inline nlohmann::json gameDataDocument(const std::vector<std::pair<int, int>>& classes, int talents = 4) {
    nlohmann::json doc = {{"version", 7}};
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, spellCount] : classes) {
        nlohmann::json spells = nlohmann::json::array();
        for (int i = 0; i < spellCount; ++i) {
            const std::string sid = "s" + std::to_string(id) + "_" + std::to_string(i);
            spells.push_back({{"id", sid},
                              {"name", "Sort " + std::to_string(i)},
                              {"description", "Effet " + std::to_string(i)},
                              {"ap", 2 + i % 3},
                              {"range", {1, 3 + i}},
                              {"cooldown", i % 2}});
        }
        list.push_back({{"id", id}, {"name", "Classe " + std::to_string(id)}, {"stats", {{"MAX_HP", 100}}},
                        {"spells", spells}});
    }
    doc["classes"] = list;
    nlohmann::json talentList = nlohmann::json::array();
    for (int i = 0; i < talents; ++i) {
        const std::string tid = std::string(1, static_cast<char>('a' + i));
        talentList.push_back({{"id", tid}, {"name", "Talent " + tid}, {"description", "Bonus " + tid}});
    }
    doc["talents"] = talentList;
    return doc;
}

// A store of its own holding the document (never the program's store).
struct TestGameData {
    explicit TestGameData(const nlohmann::json& doc) : store("/nonexistent-skarnel-gamedata.json") {
        loaded = store.loadFromText(doc.dump());
    }
    sk::GameDataStore store;
    bool loaded = false;
};

} // namespace sktest
