/*
 * Loads the game data, the tileset and every map through the game's own readers, and writes a
 * French summary with one line per class and per map. checkContent runs the three summaries in
 * that order; each returns whether its part loaded, and checkContent folds them into an exit
 * status. A failure is reported but never stops the later parts.
 */
#include "ContentSummary.h"

#include "BattleEngineLib/content/Map.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/data/GameDataStore.h"

#include <cstddef>
#include <iostream>
#include <string>

namespace sk {

namespace {

// Stops at the first load error and writes the reader's message instead of a summary.
bool summariseGameData(std::ostream& out)
{
    battle::GameData data;
    std::string error;
    if (!data.loadFile(GameDataStore::kDefaultPath, error)) {
        out << error << '\n';
        return false;
    }
    // The spell total adds up each class's own list, so classes with 4 and 6 spells give 10.
    std::size_t spells = 0;
    for (const battle::ClassDef& classDef : data.classes) {
        spells += classDef.spells.size();
    }
    out << "Données de jeu : version " << data.version << ", " << data.classes.size() << " classes, " << spells
        << " sorts, " << data.talents.size() << " talents, " << data.bonuses.orbs.size() << " orbes, "
        << data.appearances.size() << " apparences.\n";
    for (const battle::ClassDef& classDef : data.classes) {
        out << "  Classe " << classDef.id << " : " << classDef.name << " (" << classDef.key << "), "
            << classDef.spells.size() << " sorts :";
        // The first name follows the colon after a single space and each later name after a comma,
        // giving ": a, b, c.".
        const char* separator = " ";
        for (const battle::SpellDef& spell : classDef.spells) {
            out << separator << spell.name;
            separator = ", ";
        }
        out << ".\n";
    }
    return true;
}

bool summariseMaps(std::ostream& out)
{
    const MapLibrary library;
    const std::vector<std::int32_t> ids = library.ids();
    out << "Cartes : " << ids.size() << " dans " << library.root << ".\n";
    bool valid = true;
    for (const std::int32_t id : ids) {
        // The library writes the reader's error itself when a file is refused.
        const std::unique_ptr<Map> map = MapLibrary::loadFile(library.root, id);
        // A refused map makes the result invalid, but the loop goes on so every broken map is
        // reported in one run.
        if (!map) {
            valid = false;
            continue;
        }
        out << "  Carte " << id << " : " << (map->name.empty() ? std::string("sans nom") : "« " + map->name + " »")
            << ", " << map->width << " × " << map->height << (map->tournament ? ", tournoi" : ", hors tournoi")
            << ".\n";
    }
    // A library with no maps counts as invalid content, not as an empty success.
    if (ids.empty()) {
        out << "Aucune carte trouvée.\n";
        valid = false;
    }
    return valid;
}

bool summariseTiles(std::ostream& out)
{
    TileSet tiles;
    std::string error;
    if (!tiles.loadFile(TileSet::kDefaultPath, &error)) {
        out << error << '\n';
        return false;
    }
    out << "Tuiles : " << tiles.tiles.size() << " (les 3 tuiles intégrées comprises).\n";
    return true;
}

} // namespace

int checkContent(std::ostream& out)
{
    // Every part is checked even after a failure, so one run lists every
    // broken file.
    bool valid = summariseGameData(out);
    // The call sits to the left of && so short-circuiting never skips it after an earlier failure.
    valid = summariseTiles(out) && valid;
    // The map library prints on standard output; keep the two streams in order.
    out.flush();
    std::cout.flush();
    valid = summariseMaps(out) && valid;
    out << (valid ? "Contenu valide." : "Contenu invalide.") << '\n';
    return valid ? 0 : 1;
}

} // namespace sk
