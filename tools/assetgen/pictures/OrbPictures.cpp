// The bonus orbs lying on the map ("ui/orbs/<kind>.png"): a glass sphere
// floating over its cell, its sign inside. The battle screen stands the
// picture on the cell's centre at (60, 120) and makes it bob.

#include "AssetRegistry.h"
#include "pictures/EffectPaint.h"
#include "pictures/IconAssets.h"
#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

struct OrbLook {
    const char* kind;
    Rgba colour;
};

const Rgba ink = Rgba::hex(0x121018);
const Rgba white{1.f, 1.f, 1.f, 1.f};

void paintOrb(Canvas& canvas, std::size_t index, const OrbLook& look) {
    const Point ground{60.f, 120.f};
    const Point c{60.f, 66.f};
    const float r = 25.f;
    canvas.softShadow(ground, 24.f, 10.f, 0.45f, 0.7f);
    glow(canvas, ground, 34.f, look.colour, 0.35f, 0.4f);
    glow(canvas, c, 50.f, look.colour, 0.55f);
    // The glass: dark rim, coloured body lit from the top left, bright edge.
    canvas.fillCircle(c, r + 1.5f, solid(ink.withAlpha(0.6f)));
    canvas.fillCircle(c, r, radialGradient(c - Point{8.f, 10.f}, r * 1.6f, look.colour.lighter(0.55f), look.colour.darker(0.55f)));
    canvas.strokeCircle(c, r - 1.5f, 2.f, solid(look.colour.lighter(0.6f).withAlpha(0.7f)));
    // The sign, white with a dark edge.
    const Paint sign = linearGradient(c - Point{0.f, 14.f}, c + Point{0.f, 14.f}, white, look.colour.lighter(0.7f));
    std::vector<Point> outline;
    switch (index) {
    case 0:
        outline = plusOutline(c, 28.f);
        break;
    case 1:
        outline = boltOutline(c, 34.f);
        break;
    default:
        outline = shieldOutline(c, 30.f);
        break;
    }
    canvas.strokePolygon(outline, 3.f, solid(ink.withAlpha(0.55f)));
    canvas.fillPolygon(outline, sign);
    canvas.fillEllipse(c - Point{9.f, 12.f}, 8.f, 5.f, solid(white.withAlpha(0.55f)));
    twinkle(canvas, c + Point{16.f, -16.f}, 7.f, white, 0.9f);
}

} // namespace

void registerOrbPictures(AssetRegistry& registry) {
    static const OrbLook looks[] = {
        {"soin", Rgba::hex(0x4FD86E)},
        {"energie", Rgba::hex(0xF2B42A)},
        {"protection", Rgba::hex(0x4E9CFF)},
    };
    for (std::size_t k = 0; k < std::size(looks); ++k) {
        registry.add(std::string("ui/orbs/") + looks[k].kind + ".png",
                     [k](const std::filesystem::path& target, std::string& error) {
                         Canvas canvas(120, 132);
                         paintOrb(canvas, k, looks[k]);
                         return canvas.savePng(target, error);
                     });
    }
}

} // namespace assetgen::pictures
