/*
 * Holds the appearance state received from the server and merges it with what the local puzzle
 * progress unlocks. onAppearancesMessage checks the whole message first and only then writes to
 * the settings and saves them; newly announced ids wait in pending_ until takeNewAppearances
 * empties the list. The lookups fetch the game data through the stored callable on every call. The
 * free functions at the end forward to the single process-wide store.
 */
#include "client/shell/AppearanceStore.h"

#include "BattleEngineLib/content/AppearanceRules.h"
#include "BattleEngineLib/content/JsonText.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/Palette.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace sk {

namespace {

using nlohmann::json;

// An array of strings, or nothing when the value has any other shape.
std::optional<std::vector<std::string>> stringList(const json& value) {
    // A single non-string element rejects the whole list; an empty array gives an empty list.
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> ids;
    for (const json& element : value) {
        if (!element.is_string()) {
            return std::nullopt;
        }
        ids.push_back(element.get<std::string>());
    }
    return ids;
}

} // namespace

AppearanceStore& AppearanceStore::instance() {
    // The game data is fetched through ensureLoaded on every call, not once at construction.
    static AppearanceStore* store = new AppearanceStore(
        ClientSettings::instance(), []() -> const battle::GameData& { return GameDataStore::instance().ensureLoaded(); });
    return *store;
}

AppearanceStore::AppearanceStore(ClientSettings& settings, GameDataSource gameData)
    : settings_(settings), gameData_(std::move(gameData)) {}

void AppearanceStore::onAppearancesMessage(const std::string& body) {
    const json message = parseJsonText(body);
    if (!message.is_object()) {
        return;
    }
    // A null value counts as an absent key.
    auto member = [&message](const char* key) -> const json* {
        const auto it = message.find(key);
        return it == message.end() || it->is_null() ? nullptr : &*it;
    };
    // When "unlocked" is absent or null, this empty list replaces the stored one below.
    std::vector<std::string> unlocked;
    if (const json* value = member("unlocked")) {
        auto ids = stringList(*value);
        if (!ids) {
            return;
        }
        unlocked = std::move(*ids);
    }
    // An empty or missing "selected" leaves the current selection unchanged.
    std::string selected;
    if (const json* value = member("selected")) {
        if (!value->is_string()) {
            return;
        }
        selected = value->get<std::string>();
    }
    std::vector<std::string> fresh;
    if (const json* value = member("new")) {
        auto ids = stringList(*value);
        if (!ids) {
            return;
        }
        fresh = std::move(*ids);
    }

    // Every check has passed by this point, so a rejected message writes nothing.
    settings_.appearances = std::move(unlocked);
    if (!selected.empty()) {
        settings_.appearance = selected;
    }
    settings_.save();
    // New ids are appended; an id announced in two messages appears twice until taken.
    pending_.insert(pending_.end(), fresh.begin(), fresh.end());
}

std::vector<std::string> AppearanceStore::unlockedAppearances() const {
    battle::UnlockProgress local;
    local.solvedPuzzles = settings_.puzzles;
    std::vector<std::string> ids;
    // Server ids that the game data does not define are never returned.
    for (const battle::AppearanceDef& appearance : gameData_().appearances) {
        const auto& fromServer = settings_.appearances;
        const bool granted = std::find(fromServer.begin(), fromServer.end(), appearance.id) != fromServer.end();
        if (granted || appearance.isUnlocked(local)) {
            ids.push_back(appearance.id);
        }
    }
    return ids;
}

std::string AppearanceStore::currentAppearance() const {
    const std::vector<std::string> unlocked = unlockedAppearances();
    if (std::find(unlocked.begin(), unlocked.end(), settings_.appearance) != unlocked.end()) {
        return settings_.appearance;
    }
    // Example: the selection is "b" but only ["a", "c"] are unlocked, so the result is "a".
    return unlocked.empty() ? std::string() : unlocked.front();
}

std::string AppearanceStore::appearanceName(const std::string& id) const {
    const battle::AppearanceDef* appearance = gameData_().findAppearance(id);
    return appearance != nullptr ? appearance->name : id;
}

void AppearanceStore::appearanceColors(const std::string& id, int team, battle::Rgb& armour,
                                       battle::Rgb& hair) const {
    const battle::AppearanceDef* appearance = gameData_().findAppearance(id);
    // The pointer may be null for an unknown id and is passed as it is.
    battle::AppearanceDef::tint(appearance, Palette::teamColor(team), armour);
    hair = appearance != nullptr ? appearance->hair : defaultHairColor();
}

std::vector<std::string> AppearanceStore::takeNewAppearances() {
    std::vector<std::string> taken;
    // Swapping hands over the list and leaves pending_ empty for the next announcements.
    taken.swap(pending_);
    return taken;
}

void onAppearancesMessage(const std::string& body) {
    AppearanceStore::instance().onAppearancesMessage(body);
}

std::vector<std::string> unlockedAppearances() {
    return AppearanceStore::instance().unlockedAppearances();
}

std::string currentAppearance() {
    return AppearanceStore::instance().currentAppearance();
}

std::string appearanceName(const std::string& id) {
    return AppearanceStore::instance().appearanceName(id);
}

void appearanceColors(const std::string& id, int team, battle::Rgb& armour, battle::Rgb& hair) {
    AppearanceStore::instance().appearanceColors(id, team, armour, hair);
}

std::vector<std::string> takeNewAppearances() {
    return AppearanceStore::instance().takeNewAppearances();
}

} // namespace sk
