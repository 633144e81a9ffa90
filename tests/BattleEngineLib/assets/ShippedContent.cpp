/*
 * Gives the asset tests shared access to shipped content. The game data is loaded once per process
 * into a function-local static, and every later call to shippedGameData or shippedGameDataError
 * returns references into that same object. Maps are read through the map library, and a rules
 * view is built only when the grid loaded. Effect trees are flattened depth first. A doubled map
 * centre is worked out from the start cells, and whole files are read relative to the working
 * directory.
 */
#include "ShippedContent.h"

#include "BattleEngineLib/content/Files.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"

#include <cmath>

namespace sk::assets_test {

namespace {

// The data and its error text are filled together by the constructor, so a failed load still gives
// an object that the tests can query for the error.
struct LoadedGameData {
    battle::GameData data;
    std::string error;

    LoadedGameData() { data.loadFile(GameDataStore::kDefaultPath, error); }
};

const LoadedGameData& loadedGameData()
{
    // The language initialises this static once, on first use, even under concurrent calls. Both
    // public getters share it, so the file is read at most once per process.
    static const LoadedGameData loaded;
    return loaded;
}

// Pre-order recursion: each effect is pushed before its glyph's sub-effects, so a sub-effect
// always follows its parent. The stored pointers point into the given vectors and stay valid only
// while those vectors live and are not resized.
void collect(const std::vector<battle::EffectDef>& effects, std::vector<const battle::EffectDef*>& out)
{
    for (const battle::EffectDef& effect : effects) {
        out.push_back(&effect);
        collect(effect.glyph.effects, out);
    }
}

} // namespace

const battle::GameData& shippedGameData()
{
    return loadedGameData().data;
}

const std::string& shippedGameDataError()
{
    return loadedGameData().error;
}

const battle::ClassDef* classByKey(const battle::GameData& data, const std::string& key)
{
    for (const battle::ClassDef& classDef : data.classes) {
        if (classDef.key == key) {
            return &classDef;
        }
    }
    return nullptr;
}

std::vector<const battle::EffectDef*> allEffects(const std::vector<battle::EffectDef>& effects)
{
    std::vector<const battle::EffectDef*> out;
    collect(effects, out);
    return out;
}

ShippedMap loadShippedMap(std::int32_t id)
{
    ShippedMap shipped;
    shipped.id = id;
    shipped.grid = MapLibrary::loadFile(MapLibrary::kDefaultRoot, id);
    // With no grid, rules stays default-constructed, so callers must check grid before trusting
    // rules.
    if (shipped.grid) {
        shipped.rules = battle::BattleMap::fromMap(*shipped.grid);
    }
    return shipped;
}

std::vector<ShippedMap> loadShippedMaps()
{
    std::vector<ShippedMap> maps;
    for (const std::int32_t id : MapLibrary(MapLibrary::kDefaultRoot).ids()) {
        maps.push_back(loadShippedMap(id));
    }
    return maps;
}

// Uses the grid's own middle unless both teams have start cells. In that case it takes the
// midpoint of the two teams' mean positions. Example: team 1 at x 1 and 2 (mean 1.5) and team 2 at
// x 7 give x = 4.25, doubled 8.5, rounded by lround to 9.
DoubledCentre doubledCentre(const battle::BattleMap& map)
{
    double x = (map.width - 1) / 2.0;
    double y = (map.height - 1) / 2.0;
    const std::vector<battle::Cell>& team1 = map.startCells[1];
    const std::vector<battle::Cell>& team2 = map.startCells[2];
    if (!team1.empty() && !team2.empty()) {
        const auto mean = [](const std::vector<battle::Cell>& cells, double& mx, double& my) {
            mx = 0.0;
            my = 0.0;
            for (const battle::Cell cell : cells) {
                mx += cell.x;
                my += cell.y;
            }
            mx /= static_cast<double>(cells.size());
            my /= static_cast<double>(cells.size());
        };
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        mean(team1, x1, y1);
        mean(team2, x2, y2);
        x = (x1 + x2) / 2.0;
        y = (y1 + y2) / 2.0;
    }
    DoubledCentre centre;
    centre.x = static_cast<std::int32_t>(std::lround(2.0 * x));
    centre.y = static_cast<std::int32_t>(std::lround(2.0 * y));
    // Usable only when both doubled coordinates are integers within 1e-6. An even value lands on a
    // cell centre and an odd one on a border or corner. The 8.5 above gives false.
    centre.usable = std::abs(2.0 * x - centre.x) < 1e-6 && std::abs(2.0 * y - centre.y) < 1e-6;
    return centre;
}

std::string readShipped(const std::string& relativePath)
{
    std::string text;
    // The "./" prefix ties the path to the current directory, which the tests expect to be the
    // source root. readFile's return value is ignored, so callers see only the text.
    readFile("./" + relativePath, text);
    return text;
}

} // namespace sk::assets_test
