/*
 * Builds the registry of tile kinds from a JSON document whose "tiles" array holds one object per
 * tile, with defaults filled from each tile's category. parse reads every usable entry into a
 * local list first, and only when the whole text was read without error and gave at least one tile
 * does it reset the set to the three built-in tiles and lay the file's tiles over them by id.
 * tiles and index are kept in step by addOrReplace: index maps an id to its slot in tiles. The
 * process-wide instance runs loadFileOrDefaults once, on first use.
 */
#include "BattleEngineLib/content/TileSet.h"

#include "BattleEngineLib/content/Files.h"
#include "BattleEngineLib/content/JsonRead.h"
#include "BattleEngineLib/content/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <iostream>

namespace sk {

namespace {

using nlohmann::json;

// Matching is exact and case-sensitive; any other text, such as "Liquid" or an unknown word, gives
// GROUND.
TileCategory categoryFromName(const std::string& name)
{
    if (name == "obstacle") {
        return TileCategory::OBSTACLE;
    }
    if (name == "liquid") {
        return TileCategory::LIQUID;
    }
    if (name == "empty") {
        return TileCategory::EMPTY;
    }
    return TileCategory::GROUND;
}

// A present key must hold a string; an absent one gives the fallback.
std::string stringOr(const json& object, const char* key, const std::string& fallback)
{
    const auto found = object.find(key);
    return found == object.end() ? fallback : found->get<std::string>();
}

// A present key must hold a boolean; otherwise the library throws its type error, which parse
// reports as an invalid file.
bool boolOr(const json& object, const char* key, bool fallback)
{
    const auto found = object.find(key);
    return found == object.end() ? fallback : found->get<bool>();
}

std::int32_t turnStartAmount(const json& turnStart, const char* key)
{
    const auto found = turnStart.find(key);
    // Negative amounts are raised to 0, so a turnStart of {"damage": -4} gives no damage rather
    // than a heal.
    return found == turnStart.end() ? 0 : std::max(jsonInt32(*found, false), 0);
}

// One tile object holding a string "id". Throws the library's type error when
// a key holds a value of the wrong type.
TileDef readTile(const json& entry)
{
    TileDef def;
    // parse checks beforehand that "id" is a string, so this line does not throw when called from
    // there.
    def.id = entry.at("id").get<std::string>();
    def.name = stringOr(entry, "name", def.id);
    def.category = categoryFromName(stringOr(entry, "category", "ground"));
    def.texture = stringOr(entry, "texture", "");
    // The anchor is kept only when it is an array of exactly two numbers; any other form leaves
    // the default anchor silently.
    if (const auto anchor = entry.find("anchor"); anchor != entry.end() && anchor->is_array() && anchor->size() == 2) {
        def.anchor = TileAnchor{jsonFloat((*anchor)[0]), jsonFloat((*anchor)[1])};
    }
    // The defaults follow the category: only a ground tile is walkable and only an obstacle blocks
    // sight unless the entry says otherwise, so {"category":"liquid"} gives walkable false and
    // blocksLineOfSight false.
    def.walkable = boolOr(entry, "walkable", def.category == TileCategory::GROUND);
    def.blocksLineOfSight = boolOr(entry, "blocksLineOfSight", def.category == TileCategory::OBSTACLE);
    // A missing or non-object turnStart leaves damage and heal at 0.
    if (const auto turnStart = entry.find("turnStart"); turnStart != entry.end() && turnStart->is_object()) {
        def.damage = turnStartAmount(*turnStart, "damage");
        def.heal = turnStartAmount(*turnStart, "heal");
    }
    def.group = stringOr(entry, "group", "");
    def.shader = stringOr(entry, "shader", "");
    return def;
}

// A null pointer means the caller wants no message; the result is still reported through the
// return value.
void setError(std::string* error, std::string message)
{
    if (error != nullptr) {
        *error = std::move(message);
    }
}

} // namespace

TileInfo TileDef::info() const
{
    return TileInfo{walkable, blocksLineOfSight, damage, heal};
}

std::string legacyTileId(bool walkable, bool obstacle)
{
    // The obstacle flag wins over walkable: (true, true) gives "stone".
    if (obstacle) {
        return "stone";
    }
    return walkable ? "grass" : "water";
}

const TileSet& TileSet::instance()
{
    // Created on first use and never destroyed, so it outlives every user.
    static const TileSet* const tileSet = [] {
        auto* created = new TileSet();
        created->loadFileOrDefaults(kDefaultPath);
        return created;
    }();
    return *tileSet;
}

const TileDef* TileSet::find(std::string_view id) const
{
    // The transparent comparator of index lets a string_view be looked up without building a
    // std::string.
    const auto found = index.find(id);
    // The pointer addresses the vector's storage, so a later push_back in addOrReplace can leave
    // it dangling.
    return found == index.end() ? nullptr : &tiles[found->second];
}

void TileSet::addOrReplace(const TileDef& def)
{
    const auto found = index.find(def.id);
    if (found != index.end()) {
        // Replacing in place keeps the slot, so the index entry stays correct and the tile keeps
        // its place in insertion order.
        tiles[found->second] = def;
        return;
    }
    // The slot is recorded before push_back, so it equals the new element's position: with three
    // tiles the fourth goes to slot 3.
    index.emplace(def.id, tiles.size());
    tiles.push_back(def);
}

void TileSet::loadDefaults()
{
    // Both containers are cleared together; clearing only one would leave index pointing at slots
    // that are gone.
    tiles.clear();
    index.clear();
    addOrReplace(TileDef{"grass", "Herbe", TileCategory::GROUND, "assets/tiles/resized/Grass_01.png",
                         TileAnchor{66.0f, 45.0f}, true, false, 0, 0, "Sols", ""});
    addOrReplace(TileDef{"stone", "Rocher", TileCategory::OBSTACLE, "assets/tiles/resized/Stone_02.png",
                         TileAnchor{70.0f, 59.0f}, false, true, 0, 0, "Obstacles", ""});
    addOrReplace(TileDef{"water", "Eau", TileCategory::LIQUID, "assets/tiles/resized/Water_01.png",
                         TileAnchor{69.0f, 33.0f}, false, false, 0, 0, "Liquides", "water"});
}

bool TileSet::loadFile(const std::string& path, std::string* error)
{
    std::string text;
    if (!readFileBytes(path, text)) {
        setError(error, "Fichier introuvable : " + path);
        return false;
    }
    return parse(text, error);
}

bool TileSet::parse(const std::string& text, std::string* error)
{
    std::vector<TileDef> read;
    try {
        const json document = parseJsonText(text);
        const auto entries = document.is_object() ? document.find("tiles") : document.end();
        // The top level must be an object holding a "tiles" array; a bare array or a missing key
        // is refused before any tile is read.
        if (!document.is_object() || entries == document.end() || !entries->is_array()) {
            setError(error, "Jeu de tuiles invalide (objet avec un tableau \"tiles\" attendu).");
            return false;
        }
        for (const json& entry : *entries) {
            const auto id = entry.is_object() ? entry.find("id") : entry.end();
            // Entries that are not objects or have no string "id" are skipped, not treated as
            // errors.
            if (!entry.is_object() || id == entry.end() || !id->is_string()) {
                continue;
            }
            read.push_back(readTile(entry));
        }
    } catch (const std::exception& failure) {
        // A key of the wrong type spoils the whole file rather than one tile,
        // so the set is never half the file's.
        const std::string message = std::string("Jeu de tuiles invalide : ") + failure.what();
        std::cout << message << std::endl;
        setError(error, message);
        return false;
    }
    // A file whose entries were all skipped counts as a failure, and the set is left as it was.
    if (read.empty()) {
        setError(error, "Le jeu de tuiles ne contient aucune tuile.");
        return false;
    }
    // Built-ins go in first, so a file tile with the id "grass", "stone" or "water" overwrites
    // that built-in in its slot, and a repeated id in the file keeps its last definition.
    loadDefaults();
    for (const TileDef& def : read) {
        addOrReplace(def);
    }
    return true;
}

void TileSet::loadFileOrDefaults(const std::string& path)
{
    // parse leaves the set unchanged on failure, so without this call a fresh instance whose file
    // failed would hold no tile.
    if (!loadFile(path, nullptr)) {
        loadDefaults();
    }
}

} // namespace sk
