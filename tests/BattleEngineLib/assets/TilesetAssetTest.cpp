// The shipped tileset: read by the tileset reader, keeps the built-in tiles,
// gives every special tile its rules, defines every tile a shipped map draws,
// and names pictures where the picture generator puts them.

#include "ShippedContent.h"

#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/data/AssetPath.h"

#include <gtest/gtest.h>

namespace sk::assets_test {
namespace {

// The tileset is reloaded for each test. An ASSERT inside SetUp stops the test body from running
// when the reader fails, and the reader's error is printed.
class ShippedTileset : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(tiles.loadFile(TileSet::kDefaultPath, &error)) << error;
    }

    TileSet tiles;
};

TEST_F(ShippedTileset, KeepsTheBuiltInTiles)
{
    // Expected values for a tile that must stay at a fixed position in the list. The anchors are
    // compared exactly as floats, so they must match the file's numbers exactly.
    struct BuiltIn {
        const char* id;
        const char* texture;
        float anchorX, anchorY;
        bool walkable, blocksSight;
    };
    // The built-in tiles must be the first three entries, in this order.
    const BuiltIn builtIn[] = {{"grass", "assets/tiles/resized/Grass_01.png", 66, 45, true, false},
                               {"stone", "assets/tiles/resized/Stone_02.png", 70, 59, false, true},
                               {"water", "assets/tiles/resized/Water_01.png", 69, 33, false, false}};
    for (std::size_t i = 0; i < std::size(builtIn); ++i) {
        // This check comes before the indexing, so a shorter list fails the test instead of
        // reading past the end.
        ASSERT_GT(tiles.tiles.size(), i);
        const TileDef& tile = tiles.tiles[i];
        SCOPED_TRACE(builtIn[i].id);
        EXPECT_EQ(tile.id, builtIn[i].id);
        EXPECT_EQ(tile.texture, builtIn[i].texture);
        EXPECT_EQ(tile.anchor.x, builtIn[i].anchorX);
        EXPECT_EQ(tile.anchor.y, builtIn[i].anchorY);
        EXPECT_EQ(tile.walkable, builtIn[i].walkable);
        EXPECT_EQ(tile.blocksLineOfSight, builtIn[i].blocksSight);
    }
    // The game's own instance reads the same file.
    EXPECT_EQ(TileSet::instance().tiles.size(), tiles.tiles.size());
}

TEST_F(ShippedTileset, SpecialTilesCarryTheirRules)
{
    struct Rule {
        const char* id;
        TileCategory category;
        bool walkable, blocksSight;
        std::int32_t damage, heal;
        const char* shader;
    };
    // The embers damage of 8 and the spring heal of 6 are the values the tutorial test on map 8
    // searches for. Changing them here means changing that test too.
    const Rule rules[] = {
        {"embers", TileCategory::GROUND, true, false, 8, 0, ""},
        {"spring", TileCategory::LIQUID, true, false, 0, 6, "water"},
        {"tall_grass", TileCategory::GROUND, true, true, 0, 0, ""},
        {"lava", TileCategory::LIQUID, false, false, 0, 0, "lava"},
        {"low_wall", TileCategory::OBSTACLE, false, false, 0, 0, ""},
        {"tree", TileCategory::OBSTACLE, false, true, 0, 0, ""},
        {"pillar", TileCategory::OBSTACLE, false, true, 0, 0, ""},
        {"chasm", TileCategory::EMPTY, false, false, 0, 0, ""},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.id);
        // An ASSERT inside the loop ends the whole test, so one missing tile hides any checks on
        // the tiles listed after it.
        const TileDef* tile = tiles.find(rule.id);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->category, rule.category);
        EXPECT_EQ(tile->walkable, rule.walkable);
        EXPECT_EQ(tile->blocksLineOfSight, rule.blocksSight);
        EXPECT_EQ(tile->damage, rule.damage);
        EXPECT_EQ(tile->heal, rule.heal);
        EXPECT_EQ(tile->shader, rule.shader);
    }
}

TEST_F(ShippedTileset, EveryTileIsNamedAndDrawnFromAnAssetPicture)
{
    for (const TileDef& tile : tiles.tiles) {
        SCOPED_TRACE(tile.id);
        EXPECT_FALSE(tile.name.empty());
        EXPECT_FALSE(tile.group.empty());
        // Tiles of category EMPTY must have no texture, and the path checks below are skipped for
        // them.
        if (tile.category == TileCategory::EMPTY) {
            EXPECT_TRUE(tile.texture.empty()) << "une tuile vide ne se dessine pas";
            continue;
        }
        EXPECT_TRUE(battle::isAssetPath(tile.texture)) << tile.texture;
        EXPECT_TRUE(tile.texture.starts_with("assets/tiles/") && tile.texture.ends_with(".png")) << tile.texture;
        // A tile that hides what stands behind it is drawn tall, which gives it
        // see-through holes for the fighters behind it.
        if (tile.blocksLineOfSight) {
            // A sight-blocking tile needs an anchor y of at least 55. Stone, at 59, passes. Grass,
            // at 45, is not checked because it does not block sight.
            EXPECT_GE(tile.anchor.y, 55.0f);
        }
    }
}

TEST_F(ShippedTileset, DefinesEveryTileThatAShippedMapDraws)
{
    // The ASSERT stops at the first map the library refused. Otherwise every cell of every listed
    // map must name a tile found in this tileset.
    for (const ShippedMap& map : loadShippedMaps()) {
        ASSERT_NE(map.grid, nullptr) << map.id;
        for (const MapCell& cell : map.grid->cells) {
            EXPECT_NE(tiles.find(cell.tileId()), nullptr)
                << "carte " << map.id << " : tuile inconnue " << cell.tileId();
        }
    }
}

} // namespace
} // namespace sk::assets_test
