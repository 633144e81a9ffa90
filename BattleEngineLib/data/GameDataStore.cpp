/*
 * Holds the single GameData object and fills it from the configured file on first use, from server
 * text, or from another path. Each successful load sets the loaded flag. A failed load leaves the
 * flag as it was.
 */
#include "BattleEngineLib/data/GameDataStore.h"

#include <iostream>
#include <utility>

namespace sk {

GameDataStore& GameDataStore::instance()
{
    // Never destroyed: screens and engines may still read the data while the
    // process shuts down.
    static GameDataStore* const store = new GameDataStore();
    return *store;
}

GameDataStore::GameDataStore(std::string filePath) : filePath_(std::move(filePath)) {}

// On each call while nothing is loaded, this tries the file once more. After any success it
// returns the held data without touching the file.
const battle::GameData& GameDataStore::ensureLoaded()
{
    if (!loaded_) {
        std::string error;
        loaded_ = data_.loadFile(filePath_, error);
        if (!loaded_) {
            std::cout << error << std::endl;
        }
    }
    return data_;
}

bool GameDataStore::loadFromText(const std::string& text)
{
    std::string error;
    if (!data_.parse(text, error)) {
        std::cout << error << std::endl;
        return false;
    }
    loaded_ = true;
    return true;
}

bool GameDataStore::reloadFromFile(const std::string& path, std::string& error)
{
    // A failure here does not clear loaded_, so an earlier successful load still counts.
    if (!data_.loadFile(path, error)) {
        return false;
    }
    loaded_ = true;
    return true;
}

}  // namespace sk
