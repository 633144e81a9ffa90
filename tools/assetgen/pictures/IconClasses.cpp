// The class pictures of the class selection: "ui/classes/<class>.png", an
// emblem laid over the corner of the portrait, and "<class>_preview.png",
// a tall banner of the class.

#include "AssetRegistry.h"
#include "pictures/EffectPaint.h"
#include "pictures/IconAssets.h"
#include "pictures/IconPalette.h"
#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

// Shared outline colour: the symbols draw a wider ink stroke first and their coloured stroke over
// it, so the ink shows as a rim.
const Rgba ink = Rgba::hex(0x121018);
const Rgba gold = Rgba::hex(0xE8C060);
const Rgba white{1.f, 1.f, 1.f, 1.f};

// Gradient running straight down from y = top to y = bottom; x plays no part because both end
// points share x = 0.
Paint vertical(float top, float bottom, const Rgba& a, const Rgba& b) {
    return linearGradient({0.f, top}, {0.f, bottom}, a, b);
}

// A staff crowned with a glowing orb.
void mageSymbol(Canvas& canvas, Point c, float s) {
    // Every point is an offset in units of `s` from the centre `c`, so the same routine serves the
    // 86-pixel emblem and the 190-pixel banner.
    const Point foot = c + Point{-0.28f, 0.48f} * s;
    const Point top = c + Point{0.18f, -0.26f} * s;
    canvas.drawLine(foot, top, s * 0.09f, solid(ink.withAlpha(0.85f)));
    canvas.drawLine(foot, top, s * 0.055f, vertical(top.y, foot.y, Rgba::hex(0xB07A4A), Rgba::hex(0x5A3A1A)));
    // The claw holding the orb.
    for (float side : {-1.f, 1.f}) {
        // Each side picks its own arc range, 0.55π–0.95π or 0.05π–0.45π, around a point just above
        // the staff top.
        crescent(canvas, top + Point{0.04f, -0.12f} * s, s * 0.17f, fxPi * (side < 0.f ? 0.55f : 0.05f),
                 fxPi * (side < 0.f ? 0.95f : 0.45f), s * 0.05f, solid(Rgba::hex(0x8A5A2A)));
    }
    const Point orb = top + Point{0.04f, -0.16f} * s;
    // The glow goes down before the orb, so the orb sits on top of its own light.
    glow(canvas, orb, s * 0.45f, Rgba::hex(0xB070FF), 0.9f);
    canvas.fillCircle(orb, s * 0.12f, radialGradient(orb - Point{0.04f, 0.04f} * s, s * 0.16f, white, Rgba::hex(0xB070FF)));
    twinkle(canvas, orb + Point{0.22f, -0.14f} * s, s * 0.1f, Rgba::hex(0xF0D0FF), 1.f);
    twinkle(canvas, orb + Point{-0.26f, 0.06f} * s, s * 0.07f, Rgba::hex(0xF0D0FF), 1.f);
}

// A drawn bow with its arrow aimed up and to the right.
void archerSymbol(Canvas& canvas, Point c, float s) {
    const float angle = -fxPi / 4.f;
    // `d` runs along the arrow at −π/4, and `n` is perpendicular to it; `n` spans the bow and `d`
    // bends it.
    const Point d{std::cos(angle), std::sin(angle)};
    const Point n{-d.y, d.x};
    std::vector<Point> bow;
    for (int i = 0; i <= 20; ++i) {
        const float t = -1.f + 2.f * static_cast<float>(i) / 20.f;
        // The bow is a parabola. t from −1 to 1 spans ±0.46s along n, and the offset along d is
        // 0.16s·(1 − t²): greatest at t = 0, and 0.12s at t = ±0.5.
        bow.push_back(c + n * (t * s * 0.46f) + d * (s * 0.16f * (1.f - t * t)));
    }
    canvas.strokePolygon(bow, s * 0.09f, solid(ink.withAlpha(0.85f)), false);
    canvas.strokePolygon(bow, s * 0.055f, solid(Rgba::hex(0x9A6434)), false);
    // The nock sits 0.14s behind the centre; both strings run to it from the bow's two ends.
    const Point nock = c - d * (s * 0.14f);
    canvas.drawLine(bow.front(), nock, s * 0.015f + 0.8f, solid(Rgba::hex(0xF0E8D0)));
    canvas.drawLine(bow.back(), nock, s * 0.015f + 0.8f, solid(Rgba::hex(0xF0E8D0)));
    ArrowLook look;
    look.length = s * 0.78f;
    look.shaft = s * 0.035f + 1.f;
    look.head = s * 0.07f;
    look.fletching = Rgba::hex(0x5CC45A);
    // The point handed to drawArrow is one arrow length ahead of the nock along d.
    drawArrow(canvas, nock + d * look.length, angle, look);
}

// A steel shield bearing a golden cross.
void protecteurSymbol(Canvas& canvas, Point c, float s) {
    // The ink outline is stroked before the steel fill, and the blue inner shield and the cross
    // are each drawn over the layer before.
    const auto shield = shieldOutline(c, s * 0.92f);
    canvas.strokePolygon(shield, s * 0.05f, solid(ink.withAlpha(0.85f)));
    canvas.fillPolygon(shield, vertical(c.y - s * 0.46f, c.y + s * 0.46f, Rgba::hex(0xE8EEF4), Rgba::hex(0x6A7684)));
    const auto inner = shieldOutline(c, s * 0.74f);
    canvas.fillPolygon(inner, vertical(c.y - s * 0.4f, c.y + s * 0.4f, Rgba::hex(0x4A7AC8), Rgba::hex(0x1E3A70)));
    canvas.fillPolygon(plusOutline(c - Point{0.f, s * 0.04f}, s * 0.46f),
                       vertical(c.y - s * 0.3f, c.y + s * 0.25f, Rgba::hex(0xFFF0B0), gold.darker(0.2f)));
}

// A sword and an axe crossed.
void guerrierSymbol(Canvas& canvas, Point c, float s) {
    // The axe: a haft and a broad crescent blade.
    const Point hilt = c + Point{0.36f, 0.4f} * s;
    const Point head = c + Point{-0.3f, -0.32f} * s;
    canvas.drawLine(hilt, head, s * 0.075f, solid(ink.withAlpha(0.85f)));
    canvas.drawLine(hilt, head, s * 0.045f, solid(Rgba::hex(0x7A4A22)));
    // Unit vector from hilt to head: the difference divided by its length.
    const Point d = (head - hilt) * (1.f / std::sqrt((head - hilt).x * (head - hilt).x + (head - hilt).y * (head - hilt).y));
    const Point n{-d.y, d.x};
    const Point bladeCentre = head - d * (s * 0.1f);
    // A bearded blade: straight against the haft, a wide curved edge outside.
    std::vector<Point> axe;
    for (int i = 0; i <= 16; ++i) {
        const float t = -1.f + 2.f * static_cast<float>(i) / 16.f;
        // t runs along the haft over ±0.24s. The outward offset 0.08s + 0.26s·√(1−t²) − 0.04s·t is
        // 0.34s at t = 0, 0.12s at the hilt-side end (t = −1) and 0.04s at the head-side end (t =
        // 1).
        axe.push_back(bladeCentre + d * (s * 0.24f * t) + n * (s * (0.08f + 0.26f * std::sqrt(1.f - t * t)) - s * 0.04f * t));
    }
    axe.push_back(bladeCentre - d * (s * 0.12f) + n * (s * 0.03f));
    axe.push_back(bladeCentre + d * (s * 0.12f) + n * (s * 0.03f));
    canvas.strokePolygon(axe, s * 0.04f, solid(ink.withAlpha(0.85f)));
    // The gradient runs across the blade, from the haft out to the blade's widest reach of 0.34s.
    canvas.fillPolygon(axe, linearGradient(bladeCentre, bladeCentre + n * (s * 0.34f), Rgba::hex(0x8A96A4), Rgba::hex(0xF0F4F8)));
    // The sword over it.
    const Point swordHilt = c + Point{-0.36f, 0.4f} * s;
    const Point tip = c + Point{0.34f, -0.42f} * s;
    // A wider dark line under the sword gives it an outline against the axe.
    canvas.drawLine(swordHilt, tip, s * 0.11f, solid(ink.withAlpha(0.8f)));
    drawSword(canvas, swordHilt, tip, s * 0.08f, Rgba::hex(0xD8E2EC), Rgba::hex(0x6A3A1A));
}

// Indices 0, 1 and 2 pick the mage, archer and protecteur symbols, following classStyles() order;
// any other index, including 3, draws the guerrier symbol.
void classSymbol(Canvas& canvas, std::size_t index, Point c, float size) {
    switch (index) {
    case 0:
        mageSymbol(canvas, c, size);
        break;
    case 1:
        archerSymbol(canvas, c, size);
        break;
    case 2:
        protecteurSymbol(canvas, c, size);
        break;
    default:
        guerrierSymbol(canvas, c, size);
        break;
    }
}

// A crest: a broad shield of the class colour with a golden rim.
void crest(Canvas& canvas, const ClassStyle& style, Point c, float size) {
    // Layers in order: a soft shadow just below, the full gold shield, a class-coloured shield
    // 0.88 the size on top, then an ink rim round the outer edge.
    const auto outer = shieldOutline(c, size);
    canvas.softShadow(c + Point{0.f, size * 0.06f}, size * 0.5f, size * 0.56f, 0.5f, 0.4f);
    canvas.fillPolygon(outer, vertical(c.y - size / 2.f, c.y + size / 2.f, gold.lighter(0.4f), gold.darker(0.35f)));
    const auto inner = shieldOutline(c + Point{0.f, size * 0.01f}, size * 0.88f);
    // The radial gradient centres above the middle, so the top of the field is lightest and it
    // fades towards the deep shade.
    canvas.fillPolygon(inner, radialGradient(c - Point{0.f, size * 0.18f}, size * 0.7f, style.colour.lighter(0.1f),
                                             style.colour.mix(style.deep, 0.75f)));
    canvas.strokePolygon(outer, 2.f, solid(ink.withAlpha(0.7f)));
}

// Coordinates fit the 140×150 canvas made in registerClassPictures. `index` must be below
// classStyles().size(), because it indexes the array directly.
void paintEmblem(Canvas& canvas, std::size_t index) {
    const ClassStyle& style = classStyles()[index];
    const Point c{70.f, 74.f};
    crest(canvas, style, c, 140.f);
    classSymbol(canvas, index, c - Point{0.f, 4.f}, 86.f);
}

// Floating bits of each class's element behind the banner's emblem.
void bannerMotes(Canvas& canvas, std::size_t index, const Rgba& colour) {
    // Seeds 950 + index give each class its own fixed set of 40 motes. Fields a and b are scaled
    // by 360 and 390 and offset by 20 and 30 to place each mote on the banner.
    for (const Particle& p : particles(950u + static_cast<std::uint32_t>(index), 40)) {
        const Point pos{20.f + 360.f * p.a, 30.f + 390.f * p.b};
        // Index 1 draws rotated ellipses, index 3 draws sparks, and all other indices draw
        // twinkles.
        switch (index) {
        case 1:
            canvas.fillRotatedEllipse(pos, 5.f + 3.f * p.c, 2.2f + p.c, p.d * fxTau, solid(colour.withAlpha(0.35f + 0.3f * p.e)));
            break;
        case 3:
            spark(canvas, pos + Point{-3.f, 9.f}, pos, 1.5f + p.c, Rgba::hex(0xFFA040), 0.4f + 0.5f * p.e);
            break;
        default:
            twinkle(canvas, pos, 3.f + 6.f * p.c, colour.lighter(0.4f), 0.3f + 0.6f * p.e, p.d);
            break;
        }
    }
}

// Coordinates fit the 400×450 canvas. The layers are: gold border, lit field, glow and rays,
// motes, ground patch, crest and symbol, then the inner gold line last so nothing covers it.
void paintPreview(Canvas& canvas, std::size_t index) {
    const ClassStyle& style = classStyles()[index];
    const float w = 400.f, h = 450.f;
    // A tall banner: dark field lit from behind the emblem, golden borders.
    canvas.fillRoundedRect(0.f, 0.f, w, h, 18.f, solid(gold.darker(0.3f)));
    canvas.fillRoundedRect(6.f, 6.f, w - 12.f, h - 12.f, 14.f,
                           radialGradient({w / 2.f, h * 0.42f}, 300.f, style.colour.mix(style.deep, 0.45f), style.deep.darker(0.55f)));
    glow(canvas, {w / 2.f, h * 0.42f}, 210.f, style.colour, 0.45f);
    // Sixteen additive rays, one sixteenth of a turn apart, each 260 long and tapering from 18 to
    // 1, all from the glow centre.
    for (int i = 0; i < 16; ++i) {
        const float a = fxTau * static_cast<float>(i) / 16.f;
        canvas.drawTaperedLine({w / 2.f, h * 0.42f}, Point{w / 2.f, h * 0.42f} + Point{std::cos(a), std::sin(a)} * 260.f,
                               18.f, 1.f, solid(style.colour.withAlpha(0.08f)), Blend::Add);
    }
    bannerMotes(canvas, index, style.colour);
    // A lit patch of ground, then the crest standing over it.
    canvas.fillEllipse({w / 2.f, h * 0.84f}, 150.f, 34.f,
                       radialGradient({w / 2.f, h * 0.84f}, 150.f, style.colour.withAlpha(0.45f), style.colour.withAlpha(0.f), 0.23f),
                       Blend::Add);
    // The crest is centred at 0.44h (198) and the symbol slightly higher at 0.43h (193.5).
    crest(canvas, style, {w / 2.f, h * 0.44f}, 300.f);
    classSymbol(canvas, index, {w / 2.f, h * 0.43f}, 190.f);
    canvas.strokePolygon(roundedRectOutline(12.f, 12.f, w - 24.f, h - 24.f, 11.f), 2.f, solid(gold.withAlpha(0.7f)));
}

} // namespace

// Registers two files per class. Each lambda captures k by value, so when the registry runs it
// later, it paints the right class.
void registerClassPictures(AssetRegistry& registry) {
    for (std::size_t k = 0; k < classStyles().size(); ++k) {
        const std::string key = classStyles()[k].key;
        // The canvas sizes here must match the coordinates paintEmblem and paintPreview hard-code.
        registry.add("ui/classes/" + key + ".png", [k](const std::filesystem::path& target, std::string& error) {
            Canvas canvas(140, 150);
            paintEmblem(canvas, k);
            return canvas.savePng(target, error);
        });
        registry.add("ui/classes/" + key + "_preview.png", [k](const std::filesystem::path& target, std::string& error) {
            Canvas canvas(400, 450);
            paintPreview(canvas, k);
            return canvas.savePng(target, error);
        });
    }
}

} // namespace assetgen::pictures
