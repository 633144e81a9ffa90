#pragma once

#include "BattleEngineLib/data/GameData.h"

#include <functional>
#include <string>
#include <vector>

class ClientSettings;

namespace sk {

// The player's unlocked and selected appearances. The server is the authority
// ("PA" lines); the puzzles solved on this computer also unlock locally, so
// offline play rewards too. The lists themselves live in the client settings;
// this object adds the appearances newly announced, until a screen takes them.
// Main thread only.
class AppearanceStore {
public:
    using GameDataSource = std::function<const battle::GameData&()>;

    // The one store, created on first use over the process-wide settings and
    // game data, and never destroyed.
    static AppearanceStore& instance();

    // A store of its own over the given settings and game data (tests).
    AppearanceStore(ClientSettings& settings, GameDataSource gameData);

    // The body of a "PA" line (the text after the code). A body that is not a
    // JSON object, or whose "unlocked", "selected" or "new" has the wrong
    // type, is ignored whole: a malformed message never costs the player the
    // appearances already stored.
    void onAppearancesMessage(const std::string& body);

    // Ids of the game data's appearances, in its order, that the server's
    // list holds or that the puzzles solved here unlock.
    std::vector<std::string> unlockedAppearances() const;
    // The selection when it is unlocked, else the first unlocked id, else "".
    std::string currentAppearance() const;
    // The appearance's name from the game data, or the id itself.
    std::string appearanceName(const std::string& id) const;
    // Armour: the team colour tinted by the appearance (follows the
    // colour-blind switch). Hair: the appearance's, or the default brown.
    void appearanceColors(const std::string& id, int team, battle::Rgb& armour, battle::Rgb& hair) const;
    // The ids announced as new since the last call; the list is left empty.
    std::vector<std::string> takeNewAppearances();

private:
    ClientSettings& settings_;
    GameDataSource gameData_;
    std::vector<std::string> pending_;
};

// The same operations on the process-wide store.
void onAppearancesMessage(const std::string& body);
std::vector<std::string> unlockedAppearances();
std::string currentAppearance();
std::string appearanceName(const std::string& id);
void appearanceColors(const std::string& id, int team, battle::Rgb& armour, battle::Rgb& hair);
std::vector<std::string> takeNewAppearances();

} // namespace sk
