// Liquid tiles: water, the healing spring and lava. The pictures are the
// liquid's surface only, seamless from cell to cell; the liquid shader moves
// them, draws the shores against dry neighbours and adds the reflections.

#include "pictures/TilePainter.h"
#include "pictures/TilePictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

// The liquid covers the cell's diamond and its surface diamond, which the
// renderer places 1.5 pixels left of and 7 pixels below the cell's centre,
// 112 x 56 pixels wide.
void fillLiquid(Canvas& canvas, const CellGeometry& cell, const Paint& paint) {
    const CellGeometry surface{{cell.centre.x - 1.5f, cell.centre.y + 7.f}, 56.f, 28.f};
    const auto outer = cell.diamond(0.8f);
    const auto lower = surface.diamond(0.8f);
    canvas.fillCoverage(0, 0, static_cast<int>(canvas.width()), static_cast<int>(canvas.height()),
                        [&](float x, float y) {
                            return std::max(polygonCoverage(outer, x, y), polygonCoverage(lower, x, y));
                        },
                        paint);
}

// A ridge of seamless noise: 1 on the line where the noise crosses one half.
float ridge(const Noise& noise, float u, float v, int period, float width) {
    const float n = cellNoise(noise, u, v, period, 2);
    return std::clamp(1.f - std::abs(n - 0.5f) / width, 0.f, 1.f);
}

} // namespace

Canvas paintWaterTile(Point anchor, bool spring) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    const Noise depth(spring ? 0x5b1u : 0x3a1u);
    const Noise ripples(spring ? 0x5b2u : 0x3a2u);
    const Noise ripples2(spring ? 0x5b3u : 0x3a3u);
    const Rgba deep = spring ? Rgba::hex(0x1f8e8c) : Rgba::hex(0x1b4f7e);
    const Rgba shallow = spring ? Rgba::hex(0x52cbb9) : Rgba::hex(0x2f78a8);
    const Rgba glint = spring ? Rgba::hex(0xc8fff2) : Rgba::hex(0x9fd6f0);
    fillLiquid(canvas, cell, [&](float x, float y) {
        float u = 0.f, v = 0.f;
        cell.toCell(x, y, u, v);
        const float d = cellNoise(depth, u, v, 2, 3);
        Rgba c = deep.mix(shallow, std::clamp(d * 1.5f - 0.25f, 0.f, 1.f));
        // Two crossing sets of soft wave crests the shader can slide apart.
        const float crest = std::max(ridge(ripples, u, v, 3, 0.06f), 0.7f * ridge(ripples2, u, v, 4, 0.05f));
        c = c.mix(glint, crest * 0.45f);
        return c;
    });
    // Glints on the crests.
    scatter(cell, spring ? 0x5b4u : 0x3a4u, spring ? 8 : 5, 0.1f, [&](Point at, Rng& rng) {
        const float len = rng.range(2.f, 5.f);
        canvas.drawTaperedLine({at.x - len, at.y}, {at.x + len, at.y + 0.5f}, 0.4f, 1.4f, solid(glint.withAlpha(0.35f)),
                               Blend::Add);
    });
    if (spring) {
        // Rising bubbles and the pale sand of the spring's eye.
        canvas.fillEllipse(cell.centre, 20.f, 10.f, radialGradient(cell.centre, 20.f, Rgba::hex(0x9ff0dc, 0.45f),
                                                                    Rgba::hex(0x9ff0dc, 0.f), 0.5f));
        scatter(cell, 0x5b5u, 9, 0.3f, [&](Point at, Rng& rng) {
            const float r = rng.range(1.2f, 2.4f);
            canvas.strokeCircle(at, r, 0.8f, solid(Rgba::hex(0xe8fff8, 0.8f)));
            canvas.fillCircle({at.x - r * 0.35f, at.y - r * 0.35f}, r * 0.3f, solid(Rgba{1.f, 1.f, 1.f, 0.9f}));
        });
    }
    return canvas;
}

Canvas paintLavaTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    const Noise crust(0x1a7au);
    const Noise heat(0x1a7bu);
    fillLiquid(canvas, cell, [&](float x, float y) {
        float u = 0.f, v = 0.f;
        cell.toCell(x, y, u, v);
        const float h = cellNoise(heat, u, v, 2, 3);
        const Rgba molten = Rgba::hex(0xe2410f).mix(Rgba::hex(0xffb935), std::clamp(h * 1.6f - 0.3f, 0.f, 1.f));
        // Floating plates of cooling crust with glowing rims.
        const float k = cellNoise(crust, u, v, 5, 2);
        const float plate = std::clamp((k - 0.6f) / 0.05f, 0.f, 1.f) * 0.85f;
        const float rim = std::clamp(1.f - std::abs(k - 0.6f) / 0.03f, 0.f, 1.f);
        Rgba c = molten.mix(Rgba::hex(0x4a1a0e).mix(Rgba::hex(0x7a2c14), h), plate);
        c = c.mix(Rgba::hex(0xffe08a), rim * 0.6f);
        return c;
    });
    return canvas;
}

} // namespace assetgen::pictures
