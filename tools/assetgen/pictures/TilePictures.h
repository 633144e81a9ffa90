#pragma once

// The pictures of the map tiles. Every painter draws the cell's diamond
// centred on the tile's anchor; tall pictures rise above it.

#include "pictures/Canvas.h"

#include <string>

namespace assetgen::pictures {

// The picture for a tile id (the shipped tiles and the built-in "grass",
// "stone" and "water"); an id without a look of its own gets the look of its
// category ("ground", "obstacle" or "liquid").
Canvas paintTile(const std::string& id, const std::string& category, Point anchor);

// One look per kind of tile.
Canvas paintGrassTile(Point anchor, bool flowers);
Canvas paintDirtTile(Point anchor);
Canvas paintSandTile(Point anchor);
Canvas paintFlagstoneTile(Point anchor);
Canvas paintSnowTile(Point anchor);
Canvas paintAshTile(Point anchor);
Canvas paintEmbersTile(Point anchor);
Canvas paintTallGrassTile(Point anchor);

// Liquids: a seamless surface over the whole cell, a little beyond its
// diamond (the liquid's surface sits 7 pixels lower than the ground), without
// banks: the liquid shader draws the shores where a neighbour is dry.
Canvas paintWaterTile(Point anchor, bool spring);
Canvas paintLavaTile(Point anchor);

Canvas paintTreeTile(Point anchor);
Canvas paintPillarTile(Point anchor);
Canvas paintIceRockTile(Point anchor);
Canvas paintCrateTile(Point anchor);
Canvas paintLowWallTile(Point anchor);
Canvas paintBoulderTile(Point anchor);

} // namespace assetgen::pictures
