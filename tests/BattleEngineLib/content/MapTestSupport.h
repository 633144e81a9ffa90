#pragma once

#include "BattleEngineLib/content/TileSet.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sk::test {

// Built-in tiles plus "lava" (walkable, 10 damage) and "spring" (walkable,
// heals 8), independent of the shipped tileset file.
inline const TileSet& testTiles()
{
    static const TileSet tiles = [] {
        TileSet set;
        set.loadDefaults();
        TileDef lava;
        lava.id = "lava";
        lava.category = TileCategory::LIQUID;
        lava.damage = 10;
        set.addOrReplace(lava);
        TileDef spring;
        spring.id = "spring";
        spring.heal = 8;
        set.addOrReplace(spring);
        return set;
    }();
    return tiles;
}

// A valid 3 x 2 map document: row 0 grass, stone, grass; row 1 all grass.
inline nlohmann::json baseMapDocument()
{
    return nlohmann::json{{"format", "sk-map"}, {"version", 2}, {"width", 3}, {"height", 2},
                          {"palette", {"grass", "stone"}}, {"tiles", {{0, 1, 0}, {0, 0, 0}}}};
}

} // namespace sk::test
