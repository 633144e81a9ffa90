/*
 * Builds the shared parts of every tile picture: a cell diamond that maps both ways between cell
 * coordinates and pixels, ground blocks, scattered details, isometric boxes and the common ground
 * surfaces. A Surface is a function of (u, v). surfacePaint turns it into a pixel Paint through
 * CellGeometry::toCell and adds the corner light. paintGround fills the grown diamond with that
 * paint over the skirt it drew first. scatter turns one seed into back-to-front positions and
 * gives each draw callback its own Rng, which grassTufts and pebbles use. paintBox builds a
 * footprint and two heights into three filled faces by raising the cell geometry.
 */
#include "pictures/TilePainter.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

constexpr float pi = 3.14159265f;

// A paint that evaluates a surface in cell coordinates, with a soft light
// from the top-left corner of the diamond.
Paint surfacePaint(const CellGeometry& cell, const Surface& surface) {
    // Captures copies of the cell and the surface, so the paint outlives its arguments. u and v
    // are clamped because the grown diamond samples a little outside the cell. The light is 1.06
    // at the top corner and 0.94 at the bottom. The u - v term makes the left corner (1.04)
    // brighter than the right one (0.96).
    return [cell, surface](float x, float y) {
        float u = 0.f, v = 0.f;
        cell.toCell(x, y, u, v);
        const Rgba c = surface(std::clamp(u, 0.f, 1.f), std::clamp(v, 0.f, 1.f));
        const float light = 1.06f - 0.12f * std::clamp((u + v) * 0.5f, 0.f, 1.f) - 0.04f * std::clamp(u - v, -1.f, 1.f);
        return c.scaled(light);
    };
}

// Clamping t lets callers pass ratios that run past 0 or 1.
Rgba shade(const Rgba& a, const Rgba& b, float t) { return a.mix(b, std::clamp(t, 0.f, 1.f)); }

} // namespace

Point CellGeometry::at(float u, float v) const {
    // Growing u moves right and down, and growing v moves left and down. With the default half
    // sizes, at(1, 0) is (centre.x + 60, centre.y), the right corner, and at(0.5, 0.5) is the
    // centre.
    return {centre.x + (u - v) * halfWidth, centre.y + (u + v - 1.f) * halfHeight};
}

void CellGeometry::toCell(float x, float y, float& u, float& v) const {
    // Inverse of at: dx and dy are offsets in whole-diamond units. For example, the right corner
    // gives dx 0.5 and dy 0, hence u 1 and v 0. Points outside the diamond give values outside 0
    // to 1.
    const float dx = (x - centre.x) / (2.f * halfWidth);
    const float dy = (y - centre.y) / (2.f * halfHeight);
    u = dx + dy + 0.5f;
    v = dy - dx + 0.5f;
}

std::vector<Point> CellGeometry::diamond(float grow) const {
    // The width grows twice as fast as the height, which keeps the 2:1 slope of the edges.
    const float w = halfWidth + grow * 2.f;
    const float h = halfHeight + grow;
    return {{centre.x, centre.y - h}, {centre.x + w, centre.y}, {centre.x, centre.y + h}, {centre.x - w, centre.y}};
}

std::uint32_t seedOf(const std::string& text) {
    // Xors each byte in and then multiplies, so equal texts always give equal seeds, and changing
    // one byte changes everything mixed in after it.
    std::uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

float cellNoise(const Noise& noise, float u, float v, int period, int octaves) {
    // Scaling the coordinates by the period and passing that same period makes the noise repeat
    // once per cell. A larger period gives finer detail.
    return noise.periodicFractal(u * static_cast<float>(period), v * static_cast<float>(period), period, octaves);
}

Canvas tileCanvas(Point anchor) {
    // For example, anchor (66, 45) gives a 132 x 91 picture: the lower half of the diamond (30)
    // plus 16 pixels, which hold the 12-pixel skirt.
    const auto width = static_cast<unsigned>(std::lround(anchor.x * 2.f));
    const auto height = static_cast<unsigned>(std::lround(anchor.y + 30.f + 16.f));
    return Canvas(width, height);
}

void paintGround(Canvas& canvas, const CellGeometry& cell, const GroundStyle& style) {
    const Point left = cell.at(0.f, 1.f), bottom = cell.at(1.f, 1.f), right = cell.at(1.f, 0.f);
    const float d = style.skirtDepth;
    const Noise noise(style.seed ^ 0x51u);
    // The earth skirt shows where the map ends; inside the map nearer cells cover it.
    auto skirt = [&](float darken) {
        // The colour runs from skirtTop to skirtBottom, starting 10 pixels below the centre and
        // ending halfHeight + d below that. Noise stretched horizontally adds strata, and darken
        // scales the whole face.
        return [&, darken](float x, float y) {
            const float t = std::clamp((y - (cell.centre.y + 10.f)) / (cell.halfHeight + d), 0.f, 1.f);
            const float strata = noise.fractal(x * 0.08f, y * 0.45f, 3);
            return shade(style.skirtTop, style.skirtBottom, t).scaled((0.86f + 0.28f * strata) * darken);
        };
    };
    // Only the two near edges get a skirt: the left face hangs below the left-bottom edge, and the
    // right face, at 0.72 brightness, hangs below the bottom-right edge.
    canvas.fillPolygon({left, bottom, {bottom.x, bottom.y + d}, {left.x, left.y + d}}, skirt(1.f));
    canvas.fillPolygon({bottom, right, {right.x, right.y + d}, {bottom.x, bottom.y + d}}, skirt(0.72f));
    // A faint dark seam runs down the front corner and separates the two skirt faces.
    canvas.drawLine({bottom.x, bottom.y + 0.5f}, {bottom.x, bottom.y + d}, 1.f, solid(style.skirtBottom.darker(0.5f).withAlpha(0.35f)));

    // The surface comes after the skirt and is grown by 0.6 pixels, so it overlaps the skirt's top
    // edges and the edges of the next cells.
    canvas.fillPolygon(cell.diamond(0.6f), surfacePaint(cell, style.surface));

    // A faint rim: light on the far edges, shade on the near ones.
    const Point top = cell.at(0.f, 0.f);
    canvas.drawLine(left, top, 1.2f, solid(Rgba{1.f, 1.f, 0.95f, 0.16f}));
    canvas.drawLine(top, right, 1.2f, solid(Rgba{1.f, 1.f, 0.95f, 0.12f}));
    canvas.drawLine(left, bottom, 1.4f, solid(Rgba{0.f, 0.f, 0.f, 0.16f}));
    canvas.drawLine(bottom, right, 1.4f, solid(Rgba{0.f, 0.f, 0.f, 0.2f}));
}

void scatter(const CellGeometry& cell, std::uint32_t seed, int count, float margin,
             const std::function<void(Point, Rng&)>& draw) {
    struct Spot {
        Point at;
        std::uint32_t seed;
    };
    std::vector<Spot> spots;
    Rng rng(seed);
    // Jittered grid in cell coordinates: an even spread without clumps.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
    std::vector<int> order;
    // For example, count 5 gives side 3, so there are 9 grid cells and 5 of them are used. A count
    // of 0 or less gives side 1, and the loop below adds no spot.
    for (int i = 0; i < side * side; ++i) {
        order.push_back(i);
    }
    // Fisher–Yates shuffle of the grid cells, so the seed decides which cells stay empty.
    for (int i = static_cast<int>(order.size()) - 1; i > 0; --i) {
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(rng.below(i + 1))]);
    }
    const float span = 1.f - 2.f * margin;
    for (int k = 0; k < count && k < static_cast<int>(order.size()); ++k) {
        const int gx = order[static_cast<std::size_t>(k)] % side, gy = order[static_cast<std::size_t>(k)] / side;
        // Jitter stays between 0.15 and 0.85 of a grid cell, so neighbouring points keep some
        // distance. The margin shrinks the whole grid into [margin, 1 - margin].
        const float u = margin + span * (static_cast<float>(gx) + rng.range(0.15f, 0.85f)) / static_cast<float>(side);
        const float v = margin + span * (static_cast<float>(gy) + rng.range(0.15f, 0.85f)) / static_cast<float>(side);
        // Every position and per-spot seed is drawn before any callback runs, so however much
        // randomness draw uses, the other spots never move.
        spots.push_back({cell.at(u, v), rng.next()});
    }
    // Sorting by screen y draws nearer (lower) details over farther ones. The stable sort keeps
    // spots with equal y in shuffled order, so the result repeats.
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) { return a.at.y < b.at.y; });
    for (const auto& spot : spots) {
        Rng local(spot.seed);
        draw(spot.at, local);
    }
}

void paintBox(Canvas& canvas, const CellGeometry& cell, float u0, float v0, float u1, float v1, float bottom,
              float height, const BoxStyle& style) {
    // Two copies of the cell shifted upward give the outlines of the base and the lid. The back
    // corner of the base is not needed, because the three visible faces never reach it.
    const CellGeometry base = cell.raised(bottom);
    const CellGeometry lid = cell.raised(bottom + height);
    const Point b10 = base.at(u1, v0), b11 = base.at(u1, v1), b01 = base.at(u0, v1);
    const Point t00 = lid.at(u0, v0), t10 = lid.at(u1, v0), t11 = lid.at(u1, v1), t01 = lid.at(u0, v1);
    const std::vector<Point> leftFace = {t01, t11, b11, b01};
    const std::vector<Point> rightFace = {t11, t10, b10, b11};
    const std::vector<Point> topFace = {t00, t10, t11, t01};
    // The faces go left, then right, then top, so the lid is drawn over the upper edges of the
    // sides.
    canvas.fillPolygon(leftFace, linearGradient(t01, b01, style.left.lighter(0.05f), style.left.darker(0.12f)));
    canvas.fillPolygon(rightFace, linearGradient(t11, b11, style.right, style.right.darker(0.18f)));
    canvas.fillPolygon(topFace, linearGradient(t00, t11, style.top.lighter(0.08f), style.top));
    // The outline follows only the silhouette; the inner edges get the lighter or softer lines
    // that follow.
    canvas.strokePolygon({t00, t10, b10, b11, b01, t01}, style.outlineWidth, solid(style.outline));
    canvas.drawLine(t01, t11, style.outlineWidth * 0.8f, solid(style.top.lighter(0.35f).withAlpha(0.8f)));
    canvas.drawLine(t11, t10, style.outlineWidth * 0.8f, solid(style.top.lighter(0.25f).withAlpha(0.7f)));
    canvas.drawLine(t11, b11, style.outlineWidth * 0.7f, solid(style.outline.withAlpha(0.45f)));
}

// ------------------------------------------------------------ surfaces

Surface grassSurface(std::uint32_t seed) {
    const Noise noise(seed);
    const Noise fine(seed * 7u + 3u);
    return [noise, fine](float u, float v) {
        // Broad noise chooses between dark and light green. Fine noise above 0.6 warms the colour,
        // by at most 35 %, and also varies its brightness.
        const float n = cellNoise(noise, u, v, 3, 3);
        const float f = cellNoise(fine, u, v, 12, 2);
        const Rgba dark = Rgba::hex(0x3f7a34), light = Rgba::hex(0x79ad4a), warm = Rgba::hex(0x8fb150);
        Rgba c = dark.mix(light, std::clamp(n * 1.4f - 0.2f, 0.f, 1.f));
        c = c.mix(warm, std::clamp((f - 0.6f) * 1.5f, 0.f, 0.35f));
        return c.scaled(0.92f + 0.16f * f);
    };
}

Surface dirtSurface(std::uint32_t seed) {
    const Noise noise(seed);
    const Noise fine(seed * 13u + 5u);
    return [noise, fine](float u, float v) {
        const float n = cellNoise(noise, u, v, 3, 3);
        const float f = cellNoise(fine, u, v, 16, 2);
        const Rgba dark = Rgba::hex(0x6b4c33), light = Rgba::hex(0x9b7651);
        return dark.mix(light, std::clamp(n * 1.3f - 0.1f, 0.f, 1.f)).scaled(0.9f + 0.2f * f);
    };
}

Surface snowSurface(std::uint32_t seed) {
    const Noise noise(seed);
    const Noise fine(seed * 17u + 1u);
    return [noise, fine](float u, float v) {
        const float n = cellNoise(noise, u, v, 2, 3);
        const float f = cellNoise(fine, u, v, 10, 2);
        const Rgba shadow = Rgba::hex(0xbccde3), bright = Rgba::hex(0xf7fbff);
        return shadow.mix(bright, std::clamp(n * 1.6f - 0.15f, 0.f, 1.f)).scaled(0.96f + 0.06f * f);
    };
}

Surface flagstoneSurface(std::uint32_t seed) {
    const Noise noise(seed);
    const Noise grain(seed * 31u + 7u);
    return [noise, grain](float u, float v) {
        // Two rows of two slabs per cell, every other row shifted by half a
        // slab: a running bond that continues into the next cell.
        const float rows = 2.f, cols = 2.f;
        // row is capped at 1, so v = 1 stays in the second row instead of starting a third.
        const float rv = v * rows;
        const int row = std::min(static_cast<int>(rv), 1);
        const float shift = (row % 2 == 1) ? 0.5f : 0.f;
        float ru = u * cols + shift;
        // For example, in row 1, u = 0.9 gives ru 2.3, then col 2 and ru 0.3.
        const int col = static_cast<int>(std::floor(ru));
        ru -= static_cast<float>(col);
        const float fv = rv - static_cast<float>(row);
        const float edge = std::min({ru, 1.f - ru, fv, 1.f - fv});
        // col % 2 gives column 2 the tone of column 0. The slab that crosses the cell edge in the
        // shifted row therefore has one tone on both sides.
        const float tone = noise.hash(col % 2, row + 7);
        const float g = cellNoise(grain, u, v, 14, 2);
        Rgba slab = Rgba::hex(0x8d8a84).mix(Rgba::hex(0xaaa59b), tone).scaled(0.9f + 0.18f * g);
        // Bevel: the far edges of a slab catch light, the near ones shade.
        if (edge < 0.09f) {
            // far means near the slab's low-u or low-v side, the side facing the cell's top
            // corner.
            const bool far = (ru < 0.09f) || (fv < 0.09f);
            slab = far ? slab.lighter(0.12f) : slab.darker(0.15f);
        }
        if (edge < 0.035f) {
            // Inside the mortar band the colour runs from pure mortar at the joint to 35 % slab at
            // the band's inner edge.
            slab = Rgba::hex(0x4c4944).mix(slab, edge / 0.035f * 0.35f);
        }
        return slab;
    };
}

GroundStyle grassGround(std::uint32_t seed) {
    // The fields in order are surface, skirt top, skirt bottom, skirt depth 12, and the seed that
    // also drives the skirt strata.
    return {grassSurface(seed), Rgba::hex(0x6d5037), Rgba::hex(0x3e2c20), 12.f, seed};
}

GroundStyle dirtGround(std::uint32_t seed) {
    return {dirtSurface(seed), Rgba::hex(0x6a4a31), Rgba::hex(0x3a281c), 12.f, seed};
}

GroundStyle snowGround(std::uint32_t seed) {
    return {snowSurface(seed), Rgba::hex(0xa9b8c9), Rgba::hex(0x5d6878), 12.f, seed};
}

GroundStyle flagstoneGround(std::uint32_t seed) {
    return {flagstoneSurface(seed), Rgba::hex(0x77736c), Rgba::hex(0x45423d), 12.f, seed};
}

void grassTufts(Canvas& canvas, const CellGeometry& cell, std::uint32_t seed, int count) {
    scatter(cell, seed, count, 0.1f, [&](Point at, Rng& rng) {
        // Each tuft has 3 + rng.below(3) blades. Their angles spread 0.7 radians either side of
        // straight up (y grows downwards), and each later blade is a little lighter.
        const int blades = 3 + rng.below(3);
        const Rgba base = Rgba::hex(0x2f6428).mix(Rgba::hex(0x5c9a3c), rng.uniform());
        for (int i = 0; i < blades; ++i) {
            const float a = -pi / 2.f + rng.range(-0.7f, 0.7f);
            const float len = rng.range(4.f, 8.f);
            const Point tip = {at.x + std::cos(a) * len + rng.range(-1.f, 1.f), at.y + std::sin(a) * len};
            canvas.drawTaperedLine({at.x + rng.range(-1.5f, 1.5f), at.y}, tip, 1.6f, 0.4f,
                                   solid(base.lighter(0.15f * static_cast<float>(i) / static_cast<float>(blades))));
        }
    });
}

void pebbles(Canvas& canvas, const CellGeometry& cell, std::uint32_t seed, int count, const Rgba& colour) {
    scatter(cell, seed, count, 0.12f, [&](Point at, Rng& rng) {
        const float r = rng.range(1.2f, 2.6f);
        const Rgba c = colour.scaled(rng.range(0.8f, 1.15f));
        // A dark ellipse offset down and right is drawn first as a shadow, then the stone itself,
        // lit from its top-left by the gradient's centre.
        canvas.fillEllipse({at.x + 0.6f, at.y + 0.8f}, r * 1.2f, r * 0.7f, solid(Rgba{0.f, 0.f, 0.f, 0.25f}));
        canvas.fillEllipse(at, r * 1.2f, r * 0.75f,
                           radialGradient({at.x - r * 0.4f, at.y - r * 0.4f}, r * 1.4f, c.lighter(0.3f), c.darker(0.2f)));
    });
}

} // namespace assetgen::pictures
