#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/model/BattleMap.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace sk {

namespace {

// Reads one decimal integer at `cursor` the way strtol does (leading white
// space and a sign accepted) and moves the cursor past it. Out-of-range values
// are clamped to the int range.
bool readDecimal(const char*& cursor, std::int32_t& value)
{
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(cursor, &end, 10);
    if (end == cursor) {
        return false;
    }
    // On ERANGE strtol already gives LONG_MIN or LONG_MAX; both clamp below.
    value = static_cast<std::int32_t>(std::clamp<long>(number, std::numeric_limits<std::int32_t>::min(),
                                                       std::numeric_limits<std::int32_t>::max()));
    cursor = end;
    return true;
}

// "x,y,obstacle,walkable,team": a comma right after each of the first four
// numbers; anything after the fifth is ignored.
bool readCellLine(const std::string& line, std::array<std::int32_t, 5>& numbers)
{
    const char* cursor = line.c_str();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!readDecimal(cursor, numbers[i])) {
            return false;
        }
        if (i + 1 < numbers.size()) {
            if (*cursor != ',') {
                return false;
            }
            ++cursor;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<Map> Map::fromLegacyText(const std::string& text, std::int32_t mapId, std::string* error,
                                         const TileSet* tiles)
{
    const char* cursor = text.c_str();
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t ignored = 0;
    if (!readDecimal(cursor, height) || !readDecimal(cursor, width) || !readDecimal(cursor, ignored) ||
        width < 1 || width > battle::kMaxMapSide || height < 1 || height > battle::kMaxMapSide) {
        if (error != nullptr) {
            *error = "en-tête invalide";
        }
        return nullptr;
    }
    const TileSet& tileSet = tiles != nullptr ? *tiles : TileSet::instance();
    auto map = std::make_unique<Map>(width, height, mapId);

    // The first line is what follows the third header number on its line.
    std::size_t lineStart = static_cast<std::size_t>(cursor - text.c_str());
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        std::array<std::int32_t, 5> numbers{};
        if (readCellLine(text.substr(lineStart, lineEnd - lineStart), numbers)) {
            const auto [x, y, obstacle, walkable, team] = numbers;
            if (MapCell* target = map->cell(x, y)) {
                map->setTile(x, y, legacyTileId(walkable != 0, obstacle != 0), tileSet);
                target->team = team;
            }
        }
        lineStart = lineEnd + 1;
    }
    return map;
}

} // namespace sk
