// Registers one picture per tile of the shipped tileset, at the path the
// tileset gives, and the pictures of the three built-in tiles.

#include "AssetRegistry.h"
#include "pictures/PictureAssets.h"
#include "pictures/TilePictures.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>

namespace assetgen {

namespace pictures {

// Looks the id up first, then falls back by category, and draws dirt for anything else, so every
// id yields a picture. For example, an unknown id with category "liquid" gets plain water with
// spring set to false.
Canvas paintTile(const std::string& id, const std::string& category, Point anchor) {
    // Built once on the first call. The lambdas adapt the painters that take a flag to the
    // single-argument form the table holds.
    static const std::map<std::string, std::function<Canvas(Point)>> looks = {
        {"grass", [](Point a) { return paintGrassTile(a, false); }},
        {"grass_flowers", [](Point a) { return paintGrassTile(a, true); }},
        {"dirt", paintDirtTile},
        {"sand", paintSandTile},
        {"flagstone", paintFlagstoneTile},
        {"snow", paintSnowTile},
        {"ash", paintAshTile},
        {"embers", paintEmbersTile},
        {"tall_grass", paintTallGrassTile},
        {"water", [](Point a) { return paintWaterTile(a, false); }},
        {"spring", [](Point a) { return paintWaterTile(a, true); }},
        {"lava", paintLavaTile},
        {"tree", paintTreeTile},
        {"pillar", paintPillarTile},
        {"ice_rock", paintIceRockTile},
        {"crate", paintCrateTile},
        {"low_wall", paintLowWallTile},
        {"stone", paintBoulderTile},
    };
    if (const auto it = looks.find(id); it != looks.end()) {
        return it->second(anchor);
    }
    if (category == "obstacle") {
        return paintBoulderTile(anchor);
    }
    if (category == "liquid") {
        return paintWaterTile(anchor, false);
    }
    return paintDirtTile(anchor);
}

} // namespace pictures

namespace {

// One picture to register: id and category choose the look, path is where the PNG goes, and anchor
// places the cell diamond in it.
struct TilePicture {
    std::string id;
    std::string category;
    std::string path; // relative to assets/
    pictures::Point anchor;
};

// Only plain relative paths inside assets/ are written: a tileset entry
// cannot make the generator write anywhere else.
bool assetRelative(const std::string& texture, std::string& relative) {
    // Refuses a text without the prefix, the prefix alone, or any text containing a backslash,
    // before the parts are examined.
    const std::string prefix = "assets/";
    if (texture.rfind(prefix, 0) != 0 || texture.size() <= prefix.size() || texture.find('\\') != std::string::npos) {
        return false;
    }
    relative = texture.substr(prefix.size());
    // Splitting on '/' finds empty parts (a doubled or leading slash), "." and "..", and any of
    // them refuses the path. For example, "assets/tiles/../x.png" stops at "..".
    std::stringstream parts(relative);
    for (std::string part; std::getline(parts, part, '/');) {
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
    }
    // A name must come before ".png". For example, "assets/tiles/a.png" sets relative to
    // "tiles/a.png" and passes, while "assets/.png" fails.
    return relative.size() > 4 && relative.compare(relative.size() - 4, 4, ".png") == 0;
}

std::vector<TilePicture> tilePictures() {
    // The built-in tiles come first, as in the tileset itself.
    std::vector<TilePicture> result = {
        {"grass", "ground", "tiles/resized/Grass_01.png", {66.f, 45.f}},
        {"stone", "obstacle", "tiles/resized/Stone_02.png", {70.f, 59.f}},
        {"water", "liquid", "tiles/resized/Water_01.png", {69.f, 33.f}},
    };
    std::ifstream file("assets/tiles/tileset.json", std::ios::binary);
    // Parsing without exceptions gives a discarded value when the file is missing or broken. That
    // value fails the object check below, so only the three built-ins are returned.
    const nlohmann::json tileset = nlohmann::json::parse(file, nullptr, false);
    if (!tileset.is_object() || !tileset.contains("tiles") || !tileset["tiles"].is_array()) {
        std::cerr << "Jeu de tuiles illisible : assets/tiles/tileset.json\n";
        return result;
    }
    for (const auto& tile : tileset["tiles"]) {
        // Entries without a string id are skipped without a message, and a missing category counts
        // as ground.
        if (!tile.is_object() || !tile.contains("id") || !tile["id"].is_string()) {
            continue;
        }
        TilePicture picture;
        picture.id = tile["id"].get<std::string>();
        picture.category = tile.value("category", std::string("ground"));
        const std::string texture = tile.value("texture", std::string());
        // Tiles of category "empty" and tiles without a texture get no picture.
        if (picture.category == "empty" || texture.empty()) {
            continue;
        }
        if (!assetRelative(texture, picture.path)) {
            std::cerr << "Chemin d'image de tuile refusé : " << texture << "\n";
            continue;
        }
        // An absent anchor becomes an empty array and fails the size check, so the default anchor
        // is kept until the clamp below.
        const auto anchor = tile.value("anchor", nlohmann::json::array());
        if (anchor.is_array() && anchor.size() == 2 && anchor[0].is_number() && anchor[1].is_number()) {
            picture.anchor = {anchor[0].get<float>(), anchor[1].get<float>()};
        }
        // A picture must hold the whole diamond around its anchor.
        picture.anchor.x = std::max(picture.anchor.x, 60.f);
        picture.anchor.y = std::max(picture.anchor.y, 30.f);
        result.push_back(picture);
    }
    return result;
}

} // namespace

void registerTilePictures(AssetRegistry& registry) {
    for (const auto& tile : tilePictures()) {
        // The lambda holds its own copy of the tile, so the painter keeps its data after the
        // vector from tilePictures is gone. The picture is painted only when the registry invokes
        // this writer.
        registry.add(tile.path, [tile](const std::filesystem::path& target, std::string& error) {
            return pictures::paintTile(tile.id, tile.category, tile.anchor).savePng(target, error);
        });
    }
}

} // namespace assetgen
