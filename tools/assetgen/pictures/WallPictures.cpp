// The wall blocks that spells raise ("walls/<name>.png"): the protector's
// rampart of blessed cut stone and the warrior's heap of rubble. The battle
// screen stands a block on its cell's centre at (60, 120).

#include "AssetRegistry.h"
#include "pictures/EffectPaint.h"
#include "pictures/IconAssets.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

const Point cellCentre{60.f, 120.f};
const Rgba mortar = Rgba::hex(0x3A362F);
const Rgba gold = Rgba::hex(0xE8C060);

// Where a point of a box face sits: `u` along the face's bottom edge from
// `from` to `to`, `v` up the face (pixels).
Point facePoint(Point from, Point to, float u, float v) { return from + (to - from) * u - Point{0.f, v}; }

// One face of the rampart: cut stones in courses, lit by `light`.
void stoneFace(Canvas& canvas, Point from, Point to, float height, float light, std::uint32_t seed) {
    const Noise noise(seed);
    const Rgba base = Rgba::hex(0x9C9484).scaled(light);
    canvas.fillPolygon({from, to, to - Point{0.f, height}, from - Point{0.f, height}},
                       [&](float x, float y) { return base.darker(0.18f * noise.fractal(x * 0.15f, y * 0.15f, 3)); });
    const int courses = 5;
    for (int row = 0; row < courses; ++row) {
        const float v0 = height * static_cast<float>(row) / courses;
        const float v1 = height * static_cast<float>(row + 1) / courses;
        canvas.drawLine(facePoint(from, to, 0.f, v0), facePoint(from, to, 1.f, v0), 1.4f, solid(mortar.withAlpha(0.8f)));
        const float shift = row % 2 == 0 ? 0.f : 0.17f;
        for (float u = shift; u < 1.f; u += 0.34f) {
            if (u > 0.02f) {
                canvas.drawLine(facePoint(from, to, u, v0), facePoint(from, to, u, v1), 1.4f, solid(mortar.withAlpha(0.8f)));
            }
            // A lighter upper edge on each stone.
            canvas.drawLine(facePoint(from, to, u + 0.02f, v1 - 1.5f), facePoint(from, to, std::min(u + 0.32f, 0.98f), v1 - 1.5f),
                            1.f, solid(Rgba{1.f, 1.f, 1.f, 0.18f * light}));
        }
    }
}

void paintRampart(Canvas& canvas) {
    const float height = 78.f;
    const Point left{cellCentre.x - 48.f, cellCentre.y};
    const Point right{cellCentre.x + 48.f, cellCentre.y};
    const Point front{cellCentre.x, cellCentre.y + 24.f};
    const Point back{cellCentre.x, cellCentre.y - 24.f};
    canvas.softShadow(cellCentre + Point{4.f, 4.f}, 60.f, 30.f, 0.45f, 0.5f);
    stoneFace(canvas, left, front, height, 0.95f, 1001);
    stoneFace(canvas, front, right, height, 0.7f, 1002);
    const Point up{0.f, height};
    const std::vector<Point> top{back - up, right - up, front - up, left - up};
    canvas.fillPolygon(top, linearGradient(back - up, front - up, Rgba::hex(0xC8C0AE), Rgba::hex(0xA8A090)));
    // Golden trim along the top edges and a glowing rune on each face.
    canvas.strokePolygon(top, 3.f, solid(gold));
    canvas.drawLine(front - up, front, 2.f, solid(mortar));
    for (int face = 0; face < 2; ++face) {
        const Point from = face == 0 ? left : front;
        const Point to = face == 0 ? front : right;
        const Point rune = facePoint(from, to, 0.5f, height * 0.5f);
        glow(canvas, rune, 16.f, gold, 0.6f);
        canvas.strokePolygon({rune - Point{0.f, 10.f}, rune + Point{7.f, 0.f}, rune + Point{0.f, 10.f}, rune - Point{7.f, 0.f}}, 2.f,
                             solid(gold.lighter(0.3f)));
        canvas.fillCircle(rune, 2.f, solid(gold.lighter(0.5f)));
    }
    canvas.strokePolygon({left, front, right, right - up, back - up, left - up}, 1.5f, solid(mortar.withAlpha(0.9f)));
}

void paintRubble(Canvas& canvas) {
    canvas.softShadow(cellCentre + Point{2.f, 4.f}, 58.f, 28.f, 0.5f, 0.5f);
    // A mound of earth, then rocks heaped on it from the back to the front
    // and from the bottom up.
    canvas.fillEllipse(cellCentre - Point{0.f, 10.f}, 50.f, 30.f,
                       radialGradient(cellCentre - Point{6.f, 24.f}, 56.f, Rgba::hex(0x8A7A62), Rgba::hex(0x4A3E30), 0.6f));
    // Rows of rocks, fewer and smaller towards the top; the upper rows are
    // behind, so they are laid first.
    const int rows[] = {5, 4, 3, 2, 1};
    std::uint32_t seed = 1012;
    Rng jitter(1011);
    for (int row = 4; row >= 0; --row) {
        const int count = rows[row];
        const float y = cellCentre.y - 2.f - 11.f * static_cast<float>(row);
        const float span = 84.f - 16.f * static_cast<float>(row);
        for (int i = 0; i < count; ++i) {
            const float x = cellCentre.x + (count == 1 ? 0.f : span * (static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f));
            const Point at{x + jitter.range(-4.f, 4.f), y + jitter.range(-3.f, 3.f) + 6.f * std::abs(x - cellCentre.x) / 50.f};
            rockChip(canvas, at, 16.f - 1.5f * static_cast<float>(row) + jitter.range(-1.5f, 1.5f), jitter.range(0.f, 6.f), 1.f, seed++);
        }
    }
}

} // namespace

void registerWallPictures(AssetRegistry& registry) {
    registry.add("walls/rempart.png", [](const std::filesystem::path& target, std::string& error) {
        Canvas canvas(120, 152);
        paintRampart(canvas);
        return canvas.savePng(target, error);
    });
    registry.add("walls/eboulis.png", [](const std::filesystem::path& target, std::string& error) {
        Canvas canvas(120, 152);
        paintRubble(canvas);
        return canvas.savePng(target, error);
    });
}

} // namespace assetgen::pictures
