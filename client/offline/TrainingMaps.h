#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sk {

class MapLibrary;

// One map a training fight may be played on.
struct TrainingMap {
    int id = 0;
    // The map's name, or "Carte <id>" when it has none.
    std::string label;

    friend bool operator==(const TrainingMap&, const TrainingMap&) = default;
};

// The process-wide training maps: the tournament maps of the map folder, or
// every map that loads when none is a tournament map. Built on first use, and
// again on each use while it is empty.
const std::vector<TrainingMap>& trainingMaps();

// The list trainingMaps builds, from any map library.
std::vector<TrainingMap> buildTrainingMaps(const MapLibrary& library);

// The map a training fight uses: a positive id among the map files as it is,
// otherwise a random entry of the training list, or the id unchanged when the
// list is empty.
int resolveTrainingMap(int mapId);
int resolveTrainingMap(int mapId, const std::vector<std::int32_t>& fileIds, const std::vector<TrainingMap>& maps,
                       std::mt19937& generator);

} // namespace sk
