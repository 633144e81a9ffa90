// The badges of a fighter's name plate: life (the "hp/max" text sits on it),
// action points (blue star), movement points (green disc) and shield. Each is
// drawn large enough for its text and scaled down by the plate.

#include "AssetRegistry.h"
#include "pictures/Canvas.h"
#include "pictures/PictureAssets.h"

#include <cmath>

namespace assetgen {

namespace {

using namespace pictures;

// Single-precision pi for the star and shield angle maths below.
constexpr float pi = 3.14159265f;

// Shared dark colour for rims and drop shadows; each badge uses it at its own alpha.
const Rgba rimDark = Rgba::hex(0x1b1416);

// A glossy highlight over the top half of a shape.
void gloss(Canvas& canvas, float cx, float top, float rx, float ry) {
    // The ellipse is centred ry below top, so it spans top to top + 2*ry, and the gradient runs
    // over exactly that span from 35% white to fully transparent.
    canvas.fillEllipse({cx, top + ry}, rx, ry,
                       linearGradient({cx, top}, {cx, top + 2.f * ry}, Rgba{1.f, 1.f, 1.f, 0.35f}, Rgba{1.f, 1.f, 1.f, 0.f}));
}

// Drawn in layers, each over the last: a shadow pill 1 px lower, a gold rim pill, then a red
// gradient pill inset by 2 px on each side with radius 11, so its corners follow the rim.
Canvas lifeBadge() {
    Canvas canvas(86, 30);
    canvas.fillRoundedRect(1.f, 2.f, 84.f, 27.f, 13.f, solid(rimDark.withAlpha(0.55f)));
    canvas.fillRoundedRect(1.f, 1.f, 84.f, 26.f, 13.f, solid(Rgba::hex(0xe0b24a)));
    canvas.fillRoundedRect(3.f, 3.f, 80.f, 22.f, 11.f,
                           linearGradient({0.f, 3.f}, {0.f, 25.f}, Rgba::hex(0xc8323a), Rgba::hex(0x6a0e18)));
    gloss(canvas, 43.f, 4.f, 36.f, 5.f);
    // A small heart at the left end.
    const Point h{13.f, 14.f};
    // The heart is two overlapping circles for the lobes and a triangle under them; all three
    // share one colour, so they merge into a single shape.
    canvas.fillCircle({h.x - 2.6f, h.y - 1.5f}, 3.2f, solid(Rgba::hex(0xffd9dc)));
    canvas.fillCircle({h.x + 2.6f, h.y - 1.5f}, 3.2f, solid(Rgba::hex(0xffd9dc)));
    canvas.fillPolygon({{h.x - 5.6f, h.y - 0.6f}, {h.x + 5.6f, h.y - 0.6f}, {h.x, h.y + 6.f}}, solid(Rgba::hex(0xffd9dc)));
    return canvas;
}

Canvas actionPointsBadge() {
    Canvas canvas(36, 36);
    const Point c{18.f, 18.f};
    std::vector<Point> star, inner;
    // Ten vertices 36° apart, starting straight up and alternating radius 17 and 10.5, make a
    // five-pointed star; for i = 0, a = -90° and the point is (18, 2). The whole star sits 1 px
    // low, and inner pulls every radius in by 2.6 to leave a pale border.
    for (int i = 0; i < 10; ++i) {
        const float a = -pi / 2.f + pi * static_cast<float>(i) / 5.f;
        const float r = i % 2 == 0 ? 17.f : 10.5f;
        star.push_back({c.x + std::cos(a) * r, c.y + 1.f + std::sin(a) * r});
        inner.push_back({c.x + std::cos(a) * (r - 2.6f), c.y + 1.f + std::sin(a) * (r - 2.6f)});
    }
    canvas.fillPolygon(star, solid(Rgba::hex(0xdfe8ff)));
    canvas.strokePolygon(star, 1.4f, solid(rimDark.withAlpha(0.8f)));
    // The inner star and the disc over it are both blue, so only the pale border of the outer star
    // shows round them.
    canvas.fillPolygon(inner, radialGradient({c.x - 3.f, c.y - 4.f}, 16.f, Rgba::hex(0x5aa8ff), Rgba::hex(0x1a3f9c)));
    canvas.fillCircle(c, 8.5f, radialGradient({c.x - 2.f, c.y - 3.f}, 9.f, Rgba::hex(0x3f86e8), Rgba::hex(0x1c47a8)));
    gloss(canvas, c.x, 5.f, 8.f, 5.f);
    return canvas;
}

// Same layering as the life badge: a shadow disc 1 px lower, a pale rim of radius 16, then a green
// body of radius 13.5.
Canvas movementPointsBadge() {
    Canvas canvas(36, 36);
    const Point c{18.f, 18.f};
    canvas.fillCircle({c.x, c.y + 1.f}, 16.5f, solid(rimDark.withAlpha(0.5f)));
    canvas.fillCircle(c, 16.f, solid(Rgba::hex(0xe2f5d8)));
    canvas.fillCircle(c, 13.5f, radialGradient({c.x - 4.f, c.y - 5.f}, 16.f, Rgba::hex(0x7fdc5a), Rgba::hex(0x1f7a2a)));
    // Two little footprints around the number.
    for (const float side : {-1.f, 1.f}) {
        // side = -1 puts a print at (8, 28) and side = 1 one at (28, 24), so the two are staggered
        // like steps.
        canvas.fillEllipse({c.x + side * 10.f, c.y + 8.f - side * 2.f}, 1.8f, 2.6f, solid(Rgba{1.f, 1.f, 1.f, 0.35f}));
    }
    gloss(canvas, c.x, 4.f, 10.f, 5.f);
    return canvas;
}

// Three copies of one outline, grown by 1.5, 0 and -2.6, are stacked as the shadow, the pale rim
// and the blue body.
Canvas shieldBadge() {
    Canvas canvas(44, 50);
    auto outline = [](float grow) {
        std::vector<Point> pts;
        // grow widens the half-width, lifts the top and lengthens the sides; with grow 0 the peak
        // is at y = 4, the shoulders at y = 8 and the lowest points at y = 48, inside the 50 px
        // canvas.
        const float w = 19.f + grow, top = 4.f - grow;
        pts.push_back({22.f - w, top + 4.f});
        pts.push_back({22.f, top});
        pts.push_back({22.f + w, top + 4.f});
        // The right side runs top to bottom, then the left side bottom to top, so the polygon goes
        // round without crossing and closes at the left shoulder.
        for (int i = 0; i <= 12; ++i) {
            // The sides curve in to the point at the bottom.
            const float t = static_cast<float>(i) / 12.f;
            const float y = top + 4.f + t * (40.f + 2.f * grow);
            // The 0.96 stops the cosine short of 90°, so at t = 1 x is about 0.063*w (about 1.2 px
            // for w = 19) and the bottom is a narrow blunt tip, not a single point.
            const float x = w * std::cos(t * pi / 2.f * 0.96f);
            pts.push_back({22.f + x, y});
        }
        for (int i = 12; i >= 0; --i) {
            const float t = static_cast<float>(i) / 12.f;
            const float y = top + 4.f + t * (40.f + 2.f * grow);
            const float x = w * std::cos(t * pi / 2.f * 0.96f);
            pts.push_back({22.f - x, y});
        }
        return pts;
    };
    canvas.fillPolygon(outline(1.5f), solid(rimDark.withAlpha(0.7f)));
    canvas.fillPolygon(outline(0.f), solid(Rgba::hex(0xd9e4f2)));
    canvas.fillPolygon(outline(-2.6f), linearGradient({0.f, 4.f}, {0.f, 46.f}, Rgba::hex(0x5f8fd8), Rgba::hex(0x1f3c7a)));
    gloss(canvas, 22.f, 5.f, 14.f, 7.f);
    return canvas;
}

// The lambda holds only the function pointer; every time the registry runs it, a fresh canvas is
// painted and saved, and savePng's result and error message are passed back.
void addBadge(AssetRegistry& registry, const char* path, Canvas (*paint)()) {
    registry.add(path, [paint](const std::filesystem::path& target, std::string& error) {
        return paint().savePng(target, error);
    });
}

} // namespace

void registerPlatePictures(AssetRegistry& registry) {
    addBadge(registry, "ui/characterdata/life_bg.png", lifeBadge);
    addBadge(registry, "ui/characterdata/pa_bg.png", actionPointsBadge);
    addBadge(registry, "ui/characterdata/pm_bg.png", movementPointsBadge);
    addBadge(registry, "ui/characterdata/shield_bg.png", shieldBadge);
}

} // namespace assetgen
