#pragma once

#include "BattleEngineLib/data/GameData.h"

#include <string>

namespace sk {

// The one process-wide holder of the game data. It reads the game-data file the
// first time the data is asked for and keeps retrying (and reporting) until a
// load succeeds; valid server text replaces the content whole.
//
// The held GameData object is never replaced by another one, so a pointer to it
// stays valid for the whole run and shows the newest content. Pointers to
// records inside it (a class, a spell) do not survive a replacement: keep ids
// and look them up again (GameData::findClass, findSpell, ...).
//
// Main thread only.
class GameDataStore {
public:
    static constexpr const char* kDefaultPath = "./assets/data/gamedata.json";

    // The one store of the program, created on first use and never destroyed.
    static GameDataStore& instance();

    // A store of its own, reading its file from `filePath` (tests point it at a
    // temporary folder; the program uses instance()).
    explicit GameDataStore(std::string filePath = kDefaultPath);

    GameDataStore(const GameDataStore&) = delete;
    GameDataStore& operator=(const GameDataStore&) = delete;

    // The held data, after trying the file once when nothing is loaded yet; a
    // failed try prints its error on standard output.
    const battle::GameData& ensureLoaded();

    // Replaces the held data with the body of a "GD" message. False and the
    // error printed when the text is invalid; nothing changes then.
    bool loadFromText(const std::string& text);

    // Replaces the held data with the document at `path`. False with `error`
    // set otherwise; prints nothing.
    bool reloadFromFile(const std::string& path, std::string& error);

    // Whether a load of any kind has succeeded.
    bool loaded() const { return loaded_; }

    // The held data as it stands, without trying the file.
    const battle::GameData& data() const { return data_; }

private:
    std::string filePath_;
    battle::GameData data_;
    bool loaded_ = false;
};

}  // namespace sk
