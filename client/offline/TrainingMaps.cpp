/*
 * Builds the list of maps a training fight may use from a map library, caches the process-wide
 * list, and picks the map for a fight: a requested id that has a map file, or else a random entry
 * of that list.
 */
#include "client/offline/TrainingMaps.h"

#include "BattleEngineLib/content/MapLibrary.h"

#include <algorithm>

namespace sk {

std::vector<TrainingMap> buildTrainingMaps(const MapLibrary& library) {
    std::vector<TrainingMap> all;
    std::vector<TrainingMap> tournament;
    for (const std::int32_t id : library.ids()) {
        const std::unique_ptr<Map> map = library.load(id);
        if (!map) {
            continue;
        }
        TrainingMap entry{id, map->name.empty() ? "Carte " + std::to_string(id) : map->name};
        if (map->tournament) {
            tournament.push_back(entry);
        }
        all.push_back(std::move(entry));
    }
    // Maps that fail to load are in neither list, so a library whose maps all fail yields an empty
    // list.
    return tournament.empty() ? all : tournament;
}

const std::vector<TrainingMap>& trainingMaps() {
    static std::vector<TrainingMap> maps;
    if (maps.empty()) {
        maps = buildTrainingMaps(MapLibrary::instance());
    }
    return maps;
}

int resolveTrainingMap(int mapId, const std::vector<std::int32_t>& fileIds, const std::vector<TrainingMap>& maps,
                       std::mt19937& generator) {
    if (mapId > 0 && std::find(fileIds.begin(), fileIds.end(), mapId) != fileIds.end()) {
        return mapId;
    }
    if (maps.empty()) {
        return mapId;
    }
    // The generator's next value modulo the list size picks the entry: with three maps, a draw of
    // 10 gives index 1.
    return maps[generator() % maps.size()].id;
}

int resolveTrainingMap(int mapId) {
    std::mt19937 generator(std::random_device{}());
    return resolveTrainingMap(mapId, MapLibrary::instance().ids(), trainingMaps(), generator);
}

} // namespace sk
