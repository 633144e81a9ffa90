#include "BattleEngineLib/content/MapLibrary.h"

#include "BattleEngineLib/content/Files.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <set>

namespace sk {

namespace {

// The id a map file name stands for, or 0. Only names that loadFile would
// build from the id count: "4.json" yes; "04.json", "+4.json", " 4.json" and
// "4a.json" no, since no id would ever be looked up under those names.
std::int32_t idFromFileName(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos) {
        return 0;
    }
    const std::string extension = fileName.substr(dot);
    if (extension != ".json" && extension != ".txt") {
        return 0;
    }
    const std::string stem = fileName.substr(0, dot);
    std::int32_t id = 0;
    const auto [end, status] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
    if (status != std::errc() || end != stem.data() + stem.size() || id <= 0 || std::to_string(id) != stem) {
        return 0;
    }
    return id;
}

} // namespace

MapLibrary::MapLibrary(std::string folder) : root(std::move(folder)) {}

MapLibrary& MapLibrary::instance()
{
    // Created on first use and never destroyed, so it outlives every user.
    static MapLibrary* const library = new MapLibrary();
    return *library;
}

std::vector<std::int32_t> MapLibrary::ids() const
{
    return list(root);
}

std::vector<std::int32_t> MapLibrary::list(const std::string& folder)
{
    std::set<std::int32_t> found;
    for (const std::string& name : listFileNames(folder)) {
        if (const std::int32_t id = idFromFileName(name); id > 0) {
            found.insert(id);
        }
    }
    return {found.begin(), found.end()};
}

std::unique_ptr<Map> MapLibrary::load(std::int32_t id) const
{
    if (const auto text = serverTexts.find(id); text != serverTexts.end()) {
        if (auto map = Map::fromJson(text->second, nullptr)) {
            return map;
        }
    }
    return loadFile(root, id);
}

std::unique_ptr<Map> MapLibrary::loadFile(const std::string& folder, std::int32_t id)
{
    const std::string base = joinPath(folder) + std::to_string(id);
    std::string text;
    std::string error;
    if (readFile(base + ".json", text)) {
        auto map = Map::fromJson(text, &error);
        if (!map) {
            std::cout << "Carte " << base << ".json invalide : " << error << std::endl;
            return nullptr;
        }
        // The file name is authoritative, whatever the file's own "id" says.
        map->id = id;
        return map;
    }
    if (readFile(base + ".txt", text)) {
        auto map = Map::fromLegacyText(text, id, &error);
        if (!map) {
            std::cout << "Carte " << base << ".txt invalide : " << error << std::endl;
        }
        return map;
    }
    return nullptr;
}

bool MapLibrary::registerJson(const std::string& text)
{
    const auto map = Map::fromJson(text, nullptr);
    if (!map) {
        return false;
    }
    serverTexts[map->id] = text;
    return true;
}

} // namespace sk
