#pragma once

// Shared pieces of the map tile pictures: the geometry of a cell diamond
// inside a tile picture, ground blocks with their earth skirt, scattered
// details and the isometric boxes that walls, crates and plinths are made of.

#include "pictures/Canvas.h"

#include <cstdint>
#include <functional>
#include <string>

namespace assetgen::pictures {

// The 120 x 60 diamond of one cell placed in a tile picture, centred on the
// tile's anchor. Cell coordinates (u, v) run from 0 to 1 along the cell's two
// axes: (0, 0) is the top corner, (1, 0) the right, (1, 1) the bottom, (0, 1) the left.
struct CellGeometry {
    Point centre;
    float halfWidth = 60.f;
    float halfHeight = 30.f;

    Point at(float u, float v) const;
    void toCell(float x, float y, float& u, float& v) const;
    // The diamond, grown by `grow` pixels on every side.
    std::vector<Point> diamond(float grow = 0.f) const;
    // The same cell raised by `height` pixels.
    CellGeometry raised(float height) const { return {{centre.x, centre.y - height}, halfWidth, halfHeight}; }
};

// The colour of a ground surface at a cell point; the noise in it should
// repeat with period 1 in u and v so that neighbouring cells join without seams.
using Surface = std::function<Rgba(float u, float v)>;

struct GroundStyle {
    Surface surface;
    Rgba skirtTop;         // the earth just below the surface
    Rgba skirtBottom;      // the bottom of the block
    float skirtDepth = 12.f;
    std::uint32_t seed = 1;
};

// Draws a ground block: the two front faces of its earth skirt, the surface
// with a gentle top-left light, and a faint rim that keeps cells readable.
void paintGround(Canvas& canvas, const CellGeometry& cell, const GroundStyle& style);

// A stable seed from a tile id, so each tile scatters its details its own way.
std::uint32_t seedOf(const std::string& text);

// Scatters `count` points over the inner part of the cell (margin in cell units),
// sorted back to front, calling `draw` at each with its pixel position and a
// random stream of its own.
void scatter(const CellGeometry& cell, std::uint32_t seed, int count, float margin,
             const std::function<void(Point at, Rng& rng)>& draw);

// An isometric box standing on the cell: its footprint is the rectangle of
// cell coordinates [u0, u1] x [v0, v1], its height in pixels.
struct BoxStyle {
    Rgba top;
    Rgba left;  // the face towards growing v (front left)
    Rgba right; // the face towards growing u (front right)
    Rgba outline = Rgba::hex(0x1e1a18, 0.85f);
    float outlineWidth = 1.2f;
};
void paintBox(Canvas& canvas, const CellGeometry& cell, float u0, float v0, float u1, float v1, float bottom,
              float height, const BoxStyle& style);

// A picture holding a cell at a given anchor: width 2 x anchor x, and room
// for the diamond and its skirt below the anchor.
Canvas tileCanvas(Point anchor);

// Seamless noise over a cell (period 1 in u and v).
float cellNoise(const Noise& noise, float u, float v, int period, int octaves);

// The ground surfaces shared by several tiles.
Surface grassSurface(std::uint32_t seed);
Surface dirtSurface(std::uint32_t seed);
Surface snowSurface(std::uint32_t seed);
Surface flagstoneSurface(std::uint32_t seed);
GroundStyle grassGround(std::uint32_t seed);
GroundStyle dirtGround(std::uint32_t seed);
GroundStyle snowGround(std::uint32_t seed);
GroundStyle flagstoneGround(std::uint32_t seed);

// Small tufts of grass blades on a grass cell.
void grassTufts(Canvas& canvas, const CellGeometry& cell, std::uint32_t seed, int count);
// Pebbles lying on a cell.
void pebbles(Canvas& canvas, const CellGeometry& cell, std::uint32_t seed, int count, const Rgba& colour);

} // namespace assetgen::pictures
