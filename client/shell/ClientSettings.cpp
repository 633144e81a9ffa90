#include "client/shell/ClientSettings.h"

#include "BattleEngineLib/content/JsonText.h"
#include "client/shell/DecimalText.h"
#include "client/shell/FileReplace.h"
#include "client/shell/Palette.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace {

using nlohmann::json;

// Keys whose value has another JSON type than expected are treated as absent, the
// same way wrong-typed list elements are skipped: one bad key never costs the rest.
void readString(const json& object, const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string()) {
        out = it->get<std::string>();
    }
}

// Returns true only when a boolean was read, so callers copy it into a run switch only in that
// case.
bool readBool(const json& object, const char* key, bool& out) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_boolean()) {
        out = it->get<bool>();
        return true;
    }
    return false;
}

// An integer JSON number that fits an int (signed or unsigned storage), else nothing.
bool intValue(const json& value, int& out) {
    // Non-negative numbers from the parser may be stored unsigned, so that form is checked first.
    // 3000000000 is refused, -5 takes the signed path, and a float such as 1.5 matches neither and
    // is refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

// The `auto` parameter makes this a template; `insert` picks the container, so a vector keeps
// order and duplicates while the set drops them.
void readStringList(const json& object, const char* key, auto insert) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) {
        return;
    }
    for (const json& element : *it) {
        if (element.is_string()) {
            insert(element.get<std::string>());
        }
    }
}

// The whole file; nothing when it is not a file that can be read (a folder, a
// read error), which the stream would otherwise report by throwing.
std::optional<std::string> readWholeFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a permission error as false instead of throwing; a missing
    // file is also false.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    try {
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void printInvalidFile(const std::string& path) {
    std::cout << path << " invalide : valeurs par défaut utilisées." << std::endl;
}

} // namespace

ClientSettings& ClientSettings::instance() {
    // Never destroyed: screens and services may still read it while static objects
    // are torn down at exit.
    static ClientSettings* settings = new ClientSettings();
    return *settings;
}

ClientSettings::ClientSettings(std::string path) : path_(std::move(path)) {
    load();
}

void ClientSettings::load() {
    const std::optional<std::string> text = readWholeFile(path_);
    if (!text) {
        std::error_code error;
        if (std::filesystem::exists(path_, error)) {
            // There is a file we cannot read: it may hold the player's progress,
            // so it must be kept, never silently replaced by the defaults.
            printInvalidFile(path_);
            keepInvalidFile_ = true;
            return;
        }
        // A missing file is created with the defaults; if that fails, only `lastSaveFailed_`
        // records it.
        save();
        return;
    }
    const json object = sk::parseJsonText(*text);
    // Any valid JSON that is not an object, such as an array or a number, counts as invalid just
    // like unreadable text.
    if (!object.is_object()) {
        printInvalidFile(path_);
        keepInvalidFile_ = true;
        return;
    }
    readStoredKeys(object);
}

void ClientSettings::readStoredKeys(const json& object) {
    readString(object, "serverHost", serverHost);
    // A present but unusable port, such as 70000 or the string "80", prints the message and keeps
    // the current port.
    if (const auto it = object.find("serverPort"); it != object.end()) {
        int port = 0;
        if (intValue(*it, port) && port >= 1 && port <= 65535) {
            serverPort = static_cast<std::uint16_t>(port);
        } else {
            std::cout << path_ << " : port de serveur invalide (" << it->dump() << "), port " << serverPort
                      << " utilisé." << std::endl;
        }
    }
    if (readBool(object, "sound", sound)) {
        soundActive = sound;
    }
    readBool(object, "colorblind", colorblind);
    // Only 115 and 130 survive. Any other number, such as 120 or 1.5, resets the scale to 100,
    // while a non-number leaves it as it was.
    if (const auto it = object.find("textScale"); it != object.end() && it->is_number()) {
        int scale = 0;
        textScale = (intValue(*it, scale) && (scale == 115 || scale == 130)) ? scale : 100;
    }
    readBool(object, "turnAlert", turnAlert);
    if (readBool(object, "fullscreen", fullscreen)) {
        fullscreenActive = fullscreen;
    }
    readBool(object, "seeThrough", seeThrough);
    // Runs even without the key, pushing the default `false` to the palette.
    sk::Palette::setColorBlind(colorblind);

    readStringList(object, "talents", [this](std::string id) { talents.push_back(std::move(id)); });
    readStringList(object, "puzzles", [this](std::string id) { puzzles.insert(std::move(id)); });
    readStringList(object, "appearances", [this](std::string id) { appearances.push_back(std::move(id)); });
    readString(object, "appearance", appearance);
    if (const auto it = object.find("preferredClass"); it != object.end()) {
        intValue(*it, preferredClass);
    }

    // Keys are class ids as text, read by `leadingInt`: "7" and "07" both map to class 7 and merge
    // their lists, and "abc" maps to 0. An entry is created for any array, even one with no
    // integers.
    const auto spellsIt = object.find("spells");
    if (spellsIt != object.end() && spellsIt->is_object()) {
        for (const auto& [name, list] : spellsIt->items()) {
            if (!list.is_array()) {
                continue;
            }
            std::vector<int>& indices = spells[sk::leadingInt(name)];
            for (const json& element : list) {
                int index = 0;
                if (intValue(element, index)) {
                    indices.push_back(index);
                }
            }
        }
    }
}

// Writes the stored `sound` and `fullscreen`, not the run switches, so "--no-sound" or
// "--windowed" never reaches the file.
ClientSettings::SaveResult ClientSettings::save() {
    json object = json::object();
    object["serverHost"] = serverHost;
    object["serverPort"] = serverPort;
    object["sound"] = sound;
    object["colorblind"] = colorblind;
    object["textScale"] = textScale;
    object["turnAlert"] = turnAlert;
    object["fullscreen"] = fullscreen;
    object["seeThrough"] = seeThrough;
    if (!talents.empty()) {
        object["talents"] = talents;
    }
    if (!puzzles.empty()) {
        object["puzzles"] = puzzles;
    }
    if (!appearances.empty()) {
        object["appearances"] = appearances;
    }
    if (!appearance.empty()) {
        object["appearance"] = appearance;
    }
    if (preferredClass != 0) {
        object["preferredClass"] = preferredClass;
    }
    if (!spells.empty()) {
        json byClass = json::object();
        for (const auto& [classId, indices] : spells) {
            // JSON object keys are strings, so class ids go back to decimal text; `readStoredKeys`
            // reads them with `leadingInt`.
            byClass[std::to_string(classId)] = indices;
        }
        object["spells"] = byClass;
    }
    // Invalid UTF-8 in a text (a hand-edited file, a server id) must not stop the save.
    const std::string text = object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

    std::error_code error;
    // If the backup copy fails, the save stops and the flag stays set, so the next save tries
    // again. If the file has vanished meanwhile, no copy is made and the flag is cleared.
    if (keepInvalidFile_) {
        if (std::filesystem::exists(path_, error)) {
            std::filesystem::copy_file(path_, path_ + ".bak", std::filesystem::copy_options::overwrite_existing,
                                       error);
            if (error) {
                std::cout << "Impossible de garder " << path_ << ".bak : " << path_ << " n'est pas remplacé."
                          << std::endl;
                lastSaveFailed_ = true;
                return {false, sk::fileErrorText(error.value(), path_ + ".bak")};
            }
        }
        keepInvalidFile_ = false;
    }

    // `replaceFileContent` returns an empty text on success, else the reason.
    std::string reason = sk::replaceFileContent(path_, text);
    lastSaveFailed_ = !reason.empty();
    return {reason.empty(), std::move(reason)};
}

std::string ClientSettings::SaveResult::failureText() const {
    return "Impossible d'enregistrer les réglages : " + reason + ".";
}

// Uses find rather than operator[], so an unknown class returns an empty list without adding an
// entry; the list is returned by value.
std::vector<int> ClientSettings::spellsForClass(int classId) const {
    const auto it = spells.find(classId);
    return it == spells.end() ? std::vector<int>{} : it->second;
}
