/*
 * Loads the effects catalogue JSON into an EffectsCatalogue: the whole file is read, parsed, and
 * checked to be an object whose optional "effects" and "events" members are objects. Each effect
 * entry goes through readEntry, which starts from the EffectSpec defaults and overwrites only the
 * members present with the right type. The sheet path is checked by isAssetPath and joined to the
 * base folder. Event entries map a name to an effect name, copied unchanged.
 */
#include "client/render/EffectsCatalogue.h"

#include "BattleEngineLib/content/JsonText.h"
#include "BattleEngineLib/data/AssetPath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <sstream>

namespace sk {

namespace {

using Json = nlohmann::json;

void readFloat(const Json& entry, const char* key, float& out)
{
    // A missing key or a value that is not a number leaves out untouched, so the default already
    // in the spec stands; integers are accepted and converted.
    auto found = entry.find(key);
    if (found != entry.end() && found->is_number()) {
        out = found->get<float>();
    }
}

void readBool(const Json& entry, const char* key, bool& out)
{
    auto found = entry.find(key);
    if (found != entry.end() && found->is_boolean()) {
        out = found->get<bool>();
    }
}

// Each channel keeps the low 8 bits of its integer value; an array with a
// value that is not a number keeps the whole colour at its default.
void readColor(const Json& entry, sf::Color& out)
{
    auto found = entry.find("color");
    // Fewer than three entries keep the default colour; with exactly three, alpha starts at 255.
    if (found == entry.end() || !found->is_array() || found->size() < 3) {
        return;
    }
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Entries past the fourth are ignored.
    const std::size_t count = std::min<std::size_t>(found->size(), 4);
    for (std::size_t i = 0; i < count; ++i) {
        const Json& value = (*found)[i];
        if (value.is_number_integer()) {
            // For example, 300 becomes 44 and -1 becomes 255.
            channels[i] = static_cast<std::uint8_t>(value.get<std::int64_t>() & 0xFF);
        } else if (value.is_number_unsigned()) {
            channels[i] = static_cast<std::uint8_t>(value.get<std::uint64_t>() & 0xFF);
        } else {
            // A float such as 0.5 also abandons the whole colour, because only integer kinds are
            // taken.
            return;
        }
    }
    out = sf::Color(channels[0], channels[1], channels[2], channels[3]);
}

void readAnchor(const Json& entry, EffectSpec& spec)
{
    auto found = entry.find("anchor");
    // Both defaults stay unless the anchor is exactly two numbers; one bad element keeps both.
    if (found == entry.end() || !found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
        !(*found)[1].is_number()) {
        return;
    }
    spec.anchorX = (*found)[0].get<float>();
    spec.anchorY = (*found)[1].get<float>();
}

std::string readSheet(const Json& entry, const std::string& baseFolder)
{
    auto found = entry.find("sheet");
    if (found == entry.end() || !found->is_string()) {
        return {};
    }
    std::string sheet = found->get<std::string>();
    // "./" is dropped before the empty check, so a sheet of just "./" yields no sheet.
    if (sheet.starts_with("./")) {
        sheet.erase(0, 2);
    }
    if (sheet.empty()) {
        return {};
    }
    // The catalogue is data: it may only name pictures under the assets folder.
    if (!battle::isAssetPath(sheet)) {
        // The log shows the sheet as written, leading "./" included.
        std::cout << "Chemin refusé dans le catalogue d'effets : " << found->get<std::string>() << std::endl;
        return {};
    }
    // No separator is inserted: base folder "x/" and sheet "assets/a" give "x/assets/a".
    return baseFolder + sheet;
}

EffectSpec readEntry(const Json& entry, const std::string& baseFolder)
{
    EffectSpec spec;
    spec.sheet = readSheet(entry, baseFolder);
    readFloat(entry, "fps", spec.fps);
    readBool(entry, "loop", spec.loop);
    readFloat(entry, "scale", spec.scale);
    readAnchor(entry, spec);
    readFloat(entry, "offsetY", spec.offsetY);
    if (auto layer = entry.find("layer"); layer != entry.end() && layer->is_string()) {
        // Any string other than "ground" selects the top layer; a non-string keeps the default.
        spec.topLayer = layer->get<std::string>() != "ground";
    }
    readBool(entry, "rotate", spec.rotate);
    readBool(entry, "additive", spec.additive);
    readColor(entry, spec.color);
    float alpha = 1.0f;
    readFloat(entry, "alpha", alpha);
    // std::clamp would pass NaN through, and NaN times the channel cannot be cast to uint8, so NaN
    // falls back to 1.
    if (std::isnan(alpha)) {
        alpha = 1.0f;
    }
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // Alpha scales the colour's own alpha, truncating: channel 255 with alpha 0.5 gives 127.
    spec.color.a = static_cast<std::uint8_t>(alpha * static_cast<float>(spec.color.a));
    readFloat(entry, "duration", spec.duration);
    return spec;
}

} // namespace

bool readEffectsCatalogue(const std::string& path, const std::string& baseFolder, EffectsCatalogue& out,
                          std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "Catalogue d'effets introuvable : " + path;
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const Json document = parseJsonText(text.str());
    // find is only valid on objects, so a non-object document yields end() here and fails the
    // check below.
    const auto effects = document.is_object() ? document.find("effects") : document.end();
    const auto events = document.is_object() ? document.find("events") : document.end();
    if (!document.is_object() || (effects != document.end() && !effects->is_object()) ||
        (events != document.end() && !events->is_object())) {
        error = "Catalogue d'effets invalide : " + path;
        return false;
    }

    // Everything is built into a local, so a failed read above leaves out as it was.
    EffectsCatalogue read;
    if (effects != document.end()) {
        for (const auto& [name, entry] : effects->items()) {
            if (entry.is_object()) {
                read.effects[name] = readEntry(entry, baseFolder);
            }
        }
    }
    if (events != document.end()) {
        for (const auto& [name, effect] : events->items()) {
            if (effect.is_string()) {
                read.events[name] = effect.get<std::string>();
            }
        }
    }
    out = std::move(read);
    return true;
}

} // namespace sk
