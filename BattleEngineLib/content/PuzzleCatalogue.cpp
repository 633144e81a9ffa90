/*
 * Builds the list of playable puzzles from a folder of ".json" files. Each file is read and
 * parsed, its map is loaded through the MapLibrary and converted to a BattleMap, and its fighters
 * are checked against the game data and that map. Maps are cached by id for a single load. Only
 * puzzles that pass every check are kept, then sorted by order and id. puzzleCatalogue builds this
 * list once from the process-wide stores and keeps it for the rest of the run.
 */
#include "BattleEngineLib/content/PuzzleCatalogue.h"

#include "BattleEngineLib/content/Files.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

namespace sk {

namespace {

std::string cellText(std::int32_t x, std::int32_t y)
{
    // Formats a cell as, for example, "(3, 4)" for the refusal messages.
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string fighterText(std::size_t index, const PuzzleFighter& fighter)
{
    // The index is the fighter's 0-based position in the file's fighter list.
    return "le combattant " + std::to_string(index) + " (" + fighter.name + ")";
}

// The ".json" file names of the folder, in byte order so that the catalogue
// does not depend on the order the system lists them in.
std::vector<std::string> puzzleFileNames(const std::string& folder)
{
    std::vector<std::string> names = listFileNames(folder);
    std::erase_if(names, [](const std::string& name) {
        // A name of five characters or fewer is dropped, so ".json" alone is not a puzzle while
        // "a.json" is. The match is case-sensitive.
        return name.size() <= 5 || name.compare(name.size() - 5, 5, ".json") != 0;
    });
    return names;
}

} // namespace

// Reports only the first problem found. For each fighter in file order it checks the class, then
// the map bounds, then walkability, then a clash with every earlier fighter.
std::string checkPuzzleFighters(const PuzzleDef& def, const battle::GameData& data, const battle::BattleMap* map)
{
    if (map == nullptr) {
        return "carte " + std::to_string(def.map) + " introuvable";
    }
    for (std::size_t i = 0; i < def.fighters.size(); ++i) {
        const PuzzleFighter& fighter = def.fighters[i];
        const battle::Cell cell(fighter.x, fighter.y);
        if (data.findClass(fighter.classId) == nullptr) {
            return fighterText(i, fighter) + " a une classe inconnue (" + std::to_string(fighter.classId) + ")";
        }
        // Bounds are checked before walkability.
        if (!map->contains(cell)) {
            return fighterText(i, fighter) + " est hors de la carte " + cellText(fighter.x, fighter.y);
        }
        if (!map->isWalkable(cell)) {
            return fighterText(i, fighter) + " est sur une case non praticable " + cellText(fighter.x, fighter.y);
        }
        for (std::size_t j = 0; j < i; ++j) {
            const PuzzleFighter& other = def.fighters[j];
            if (other.x == fighter.x && other.y == fighter.y) {
                return fighterText(i, fighter) + " est sur la même case " + cellText(fighter.x, fighter.y) +
                       " que " + fighterText(j, other);
            }
        }
    }
    return {};
}

std::vector<PuzzleDef> loadPuzzles(const std::string& folder, const battle::GameData& data, const MapLibrary& maps)
{
    std::vector<PuzzleDef> puzzles;
    // Several puzzles share a map; each is read once.
    std::map<std::int32_t, std::optional<battle::BattleMap>> mapsById;
    for (const std::string& name : puzzleFileNames(folder)) {
        const std::string path = joinPath(folder) + name;
        std::string text;
        PuzzleDef def;
        std::string error;
        // An unreadable or unparsable file is skipped, and its parse error is not logged.
        if (!readFile(path, text) || !parsePuzzle(text, def, error)) {
            continue;
        }
        // A map that fails to load is cached as an empty optional, so it is not looked up again
        // and every puzzle that uses it is refused as "introuvable".
        auto known = mapsById.find(def.map);
        if (known == mapsById.end()) {
            std::optional<battle::BattleMap> rules;
            if (const std::unique_ptr<Map> grid = maps.load(def.map)) {
                rules = battle::BattleMap::fromMap(*grid);
            }
            known = mapsById.emplace(def.map, std::move(rules)).first;
        }
        const std::string refusal = checkPuzzleFighters(def, data, known->second ? &*known->second : nullptr);
        if (!refusal.empty()) {
            std::cout << "Énigme refusée (" << path << ") : " << refusal << std::endl;
            continue;
        }
        puzzles.push_back(std::move(def));
    }
    // Puzzles with equal order are sorted by id as strings. For example, order 1 with ids "b" and
    // "a" puts "a" first. Fully equal keys keep their file-name order.
    std::stable_sort(puzzles.begin(), puzzles.end(), [](const PuzzleDef& a, const PuzzleDef& b) {
        return a.order != b.order ? a.order < b.order : a.id < b.id;
    });
    return puzzles;
}

const std::vector<PuzzleDef>& puzzleCatalogue()
{
    // Created on first use and never destroyed, so it outlives every screen.
    static const std::vector<PuzzleDef>* const catalogue = new std::vector<PuzzleDef>(
        loadPuzzles("./assets/puzzles", GameDataStore::instance().ensureLoaded(), MapLibrary::instance()));
    // The folder is read once, on the first call; a failed read stays empty for the rest of the
    // run.
    return *catalogue;
}

} // namespace sk
