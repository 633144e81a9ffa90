#pragma once

#include "BattleEngineLib/content/Map.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sk {

// Finds maps by numeric id: first among the map texts the server sent this
// run, then as "<id>.json" or "<id>.txt" in the map folder. Keeps texts only;
// every map it returns is new and owned by the caller.
class MapLibrary {
public:
    static constexpr const char* kDefaultRoot = "./assets/map/";

    // The map folder.
    std::string root;
    // Last valid map JSON text from the server for each id.
    std::map<std::int32_t, std::string> serverTexts;

    // A library over another folder (tests); production uses instance().
    explicit MapLibrary(std::string folder = kDefaultRoot);

    // The process-wide library over "./assets/map/", never destroyed.
    static MapLibrary& instance();

    // Ids of the map files in the folder, ascending, each once.
    std::vector<std::int32_t> ids() const;
    // The ids that loadFile(folder, id) would look for: files named by a
    // canonical positive decimal id with extension ".json" or ".txt".
    static std::vector<std::int32_t> list(const std::string& folder);

    // A server text first, then the folder's files. Null when none is valid.
    std::unique_ptr<Map> load(std::int32_t id) const;
    // "<id>.json", else "<id>.txt"; an invalid file gives null and one log line.
    static std::unique_ptr<Map> loadFile(const std::string& folder, std::int32_t id);

    // Stores a valid map JSON text under its own id; false changes nothing.
    bool registerJson(const std::string& text);
};

} // namespace sk
