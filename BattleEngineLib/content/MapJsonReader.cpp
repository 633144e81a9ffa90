/*
 * Builds a Map from an "sk-map" version 2 JSON text. fromJson checks the format, version and size,
 * then reads the palette, tile rows and optional rules into the new map, and then the team start
 * cells and the zone cells. Any exception raised while reading is caught and becomes the error
 * text with a null result, so a half-filled map never reaches the caller. The error string is
 * optional and is written only on failure.
 */
#include "BattleEngineLib/content/JsonRead.h"
#include "BattleEngineLib/content/JsonText.h"
#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/model/BattleMap.h"

#include <exception>
#include <vector>

namespace sk {

namespace {

using nlohmann::json;

// Every integer of a map file: booleans read as 0 or 1.
std::int32_t readInt(const json& value)
{
    return jsonInt32(value, true);
}

// A missing key gives the fallback, but a present value of the wrong type still throws through
// readInt.
std::int32_t intOr(const json& object, const char* key, std::int32_t fallback)
{
    const auto found = object.find(key);
    return found == object.end() ? fallback : readInt(*found);
}

// A missing key gives an empty string; a present value that is not a string throws the library's
// type error.
std::string stringOr(const json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? std::string() : found->get<std::string>();
}

// A start or zone entry [x, y, ...]; an entry that is not an array of at least
// two numbers raises the library's error.
battle::Cell readCell(const json& entry)
{
    return battle::Cell(readInt(entry.at(0)), readInt(entry.at(1)));
}

// Rows past the map height and columns past its width are ignored, and short or missing rows leave
// those cells as the Map constructor made them. A palette index outside the palette reads as
// "grass": with palette ["grass", "rock"], k = 1 gives "rock" and k = 5 or k = -1 gives "grass".
void readTiles(Map& map, const json& tiles, const std::vector<std::string>& palette, const json& rules,
               const TileSet& tileSet)
{
    const json::array_t& rows = jsonArray(tiles);
    for (std::int32_t y = 0; y < map.height && static_cast<std::size_t>(y) < rows.size(); ++y) {
        const json::array_t& row = jsonArray(rows[static_cast<std::size_t>(y)]);
        for (std::int32_t x = 0; x < map.width && static_cast<std::size_t>(x) < row.size(); ++x) {
            const std::int32_t k = readInt(row[static_cast<std::size_t>(x)]);
            const std::string& tileId =
                k >= 0 && static_cast<std::size_t>(k) < palette.size() ? palette[static_cast<std::size_t>(k)]
                                                                       : std::string("grass");
            // A "rules" value that is not an object is ignored, and every tile then takes its
            // description from the tile set.
            const auto rule = rules.is_object() ? rules.find(tileId) : rules.end();
            if (rules.is_object() && rule != rules.end()) {
                map.setTileWithInfo(x, y, tileId, TileInfo::fromJson(*rule));
            } else {
                map.setTile(x, y, tileId, tileSet);
            }
        }
    }
}

// Only the keys "1" and "2" are read, and other keys are ignored. A cell listed under both ends up
// with team 2, because team 2 is applied last. Cells that map.cell does not return are skipped.
void readStartCells(Map& map, const json& document)
{
    const auto start = document.find("start");
    if (start == document.end()) {
        return;
    }
    // A "start" value that is present but is not an object is refused rather than ignored.
    if (!start->is_object()) {
        throwJsonTypeError("object", *start);
    }
    for (std::int32_t team = 1; team <= 2; ++team) {
        const auto cells = start->find(std::to_string(team));
        if (cells == start->end()) {
            continue;
        }
        for (const json& entry : jsonArray(*cells)) {
            const battle::Cell cell = readCell(entry);
            if (MapCell* target = map.cell(cell.x, cell.y)) {
                target->team = team;
            }
        }
    }
}

// Zone entries use the same [x, y] form as start cells. Entries outside the map are skipped, and a
// duplicate entry only sets the flag again.
void readZone(Map& map, const json& document)
{
    const auto zone = document.find("zone");
    if (zone == document.end()) {
        return;
    }
    for (const json& entry : jsonArray(*zone)) {
        const battle::Cell cell = readCell(entry);
        if (MapCell* target = map.cell(cell.x, cell.y)) {
            target->zone = true;
        }
    }
}

} // namespace

std::unique_ptr<Map> Map::fromJson(const std::string& text, std::string* error, const TileSet* tiles)
{
    // Returns a null map in every case, so each refusal can be a single return statement.
    const auto fail = [error](std::string message) {
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::unique_ptr<Map>();
    };
    try {
        // Map files are strict JSON: no comments.
        const json document = parseJsonText(text);
        // A text that fails to parse comes back discarded rather than throwing.
        if (document.is_discarded() || !document.is_object()) {
            return fail("JSON invalide");
        }
        const std::string format = stringOr(document, "format");
        const std::int32_t version = intOr(document, "version", 0);
        // A missing "format" reads as the empty string and a missing "version" reads as 0, so both
        // are refused here.
        if (format != "sk-map" || version != 2) {
            return fail("format \"sk-map\" version 2 attendu");
        }
        const std::int32_t width = readInt(document.at("width"));
        const std::int32_t height = readInt(document.at("height"));
        // Each side must lie between 1 and kMaxMapSide inclusive; for example, a width of 0 or
        // kMaxMapSide + 1 is refused before any allocation.
        if (width < 1 || width > battle::kMaxMapSide || height < 1 || height > battle::kMaxMapSide) {
            return fail("dimensions invalides");
        }
        // "palette" and "tiles" are required. A missing key or a palette that is not an array of
        // strings throws, and the handler below reports it.
        const auto palette = document.at("palette").get<std::vector<std::string>>();
        const json& tileRows = document.at("tiles");
        const auto rulesEntry = document.find("rules");
        // A static empty object, so that rules always refers to a value that outlives this call
        // when the document has no "rules".
        static const json kNoRules = json::object();
        const json& rules = rulesEntry != document.end() ? *rulesEntry : kNoRules;

        // A document without "id" builds a map with id 0.
        auto map = std::make_unique<Map>(width, height, intOr(document, "id", 0));
        map->name = stringOr(document, "name");
        if (const auto tournament = document.find("tournament"); tournament != document.end()) {
            map->tournament = tournament->get<bool>();
        }
        readTiles(*map, tileRows, palette, rules, tiles != nullptr ? *tiles : TileSet::instance());
        readStartCells(*map, document);
        readZone(*map, document);
        return map;
    } catch (const std::exception& failure) {
        return fail(failure.what());
    }
}

} // namespace sk
