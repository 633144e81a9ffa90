// The 28 spell icons "ui/spells/<class>_<slot>.png": one clear sign per
// spell on a frame of its class's colour.

#include "AssetRegistry.h"
#include "pictures/EffectPaint.h"
#include "pictures/IconAssets.h"
#include "pictures/IconPalette.h"
#include "pictures/IconSymbols.h"

#include <cmath>
#include <functional>

namespace assetgen::pictures {

namespace {

// Every spell icon is a 96×96 square, and `mid` is its centre at (48, 48), around which most signs
// are placed.
constexpr float iconSize = 96.f;
const Point mid{iconSize / 2.f, iconSize / 2.f};
const Rgba ink = Rgba::hex(0x121018);
const Rgba white{1.f, 1.f, 1.f, 1.f};

using SymbolPainter = std::function<void(Canvas&)>;

// One spell's entry: the painter draws its sign in icon coordinates, on top of the frame and the
// lit well.
struct SpellIcon {
    Rgba tint; // the glow behind the sign
    SymbolPainter paint;
};

// The dark rim is stroked first and the fill painted over it.
void outlinedFill(Canvas& canvas, const std::vector<Point>& outline, const Paint& paint, float rim = 3.f) {
    canvas.strokePolygon(outline, rim, solid(ink.withAlpha(0.85f)));
    canvas.fillPolygon(outline, paint);
}

// Gradient from y = top to y = bottom, the same for every x.
Paint vertical(float top, float bottom, const Rgba& a, const Rgba& b) {
    return linearGradient({0.f, top}, {0.f, bottom}, a, b);
}

// Concentric arcs opening towards +x from `origin`.
void waves(Canvas& canvas, Point origin, int count, float step, float spread, const Rgba& colour) {
    for (int i = 1; i <= count; ++i) {
        std::vector<Point> arc;
        const float r = step * static_cast<float>(i);
        for (int k = 0; k <= 16; ++k) {
            const float a = -spread + 2.f * spread * static_cast<float>(k) / 16.f;
            arc.push_back({origin.x + r * std::cos(a), origin.y + r * std::sin(a)});
        }
        canvas.strokePolygon(arc, 6.f, solid(ink.withAlpha(0.7f)), false);
        canvas.strokePolygon(arc, 3.5f, solid(colour.withAlpha(1.f - 0.15f * static_cast<float>(i))), false);
    }
}

// A ring plus four ticks a quarter turn apart, each crossing the ring: ±7 for the dark stroke, ±6
// for the coloured one.
void crosshair(Canvas& canvas, Point c, float r, const Rgba& colour) {
    canvas.strokeCircle(c, r, 5.f, solid(ink.withAlpha(0.8f)));
    canvas.strokeCircle(c, r, 2.8f, solid(colour));
    for (int i = 0; i < 4; ++i) {
        const float a = fxTau * static_cast<float>(i) / 4.f;
        const Point d{std::cos(a), std::sin(a)};
        canvas.drawLine(c + d * (r - 7.f), c + d * (r + 7.f), 5.f, solid(ink.withAlpha(0.8f)));
        canvas.drawLine(c + d * (r - 6.f), c + d * (r + 6.f), 2.8f, solid(colour));
    }
}

// Entries are in slot order, and registerSpellIcons turns the position into the file name, so
// reordering these lists renames the files.
std::vector<SpellIcon> mageIcons() {
    const Rgba violet = Rgba::hex(0xB070FF);
    return {
        {Rgba::hex(0x4A8CFF), [](Canvas& c) { // Éclair
             glow(c, mid, 40.f, Rgba::hex(0x9FD0FF), 0.8f);
             outlinedFill(c, boltOutline(mid, 66.f), vertical(14.f, 82.f, Rgba::hex(0xFFFBE0), Rgba::hex(0xFFD040)), 4.f);
         }},
        {Rgba::hex(0x4AA8E0), [](Canvas& c) { // Givre
             glow(c, mid, 40.f, Rgba::hex(0x8FD8FF), 0.6f);
             snowflake(c, mid, 30.f, fxPi / 6.f, 1.f);
             snowflake(c, mid, 30.f, fxPi / 6.f, 0.6f);
         }},
        {Rgba::hex(0xE05A1A), [](Canvas& c) { // Boule de feu
             glow(c, mid, 42.f, Rgba::hex(0xFF8A1E), 0.7f);
             flameTongue(c, mid + Point{6.f, 6.f}, 34.f, 48.f, 14.f, Rgba::hex(0xFFE9A0), Rgba::hex(0xFF8A1E), 0.9f);
             fireBall(c, mid + Point{-4.f, 8.f}, 20.f, 1.f, 1.f, 901, 0.4f);
         }},
        {violet, [violet](Canvas& c) { // Distorsion
             glow(c, mid, 40.f, violet, 0.6f);
             for (int k = 0; k < 3; ++k) {
                 std::vector<Point> spiral;
                 for (int i = 0; i <= 24; ++i) {
                     const float s = static_cast<float>(i) / 24.f;
                     // Three arms a third of a turn apart; each one turns 4 radians while its
                     // radius grows from 0 to 34.
                     const float a = fxTau * static_cast<float>(k) / 3.f + s * 4.f;
                     spiral.push_back({mid.x + 34.f * s * std::cos(a), mid.y + 34.f * s * std::sin(a)});
                 }
                 c.strokePolygon(spiral, 7.f, solid(ink.withAlpha(0.6f)), false);
                 c.strokePolygon(spiral, 4.f, solid(Rgba::hex(0xF0B8FF)), false);
             }
             // A small white glow drawn last brightens the point where the arms meet.
             glow(c, mid, 12.f, white, 1.f);
         }},
        {Rgba::hex(0xE06A1A), [](Canvas& c) { // Glyphe ardente
             glow(c, mid, 44.f, Rgba::hex(0xFF6A1A), 0.5f);
             runeCircle(c, mid, 34.f, 34.f, 12, 1.f, 0.f, Rgba::hex(0xFFA040), 1.f);
             runeCircle(c, mid, 34.f, 34.f, 12, 1.f, 0.f, Rgba::hex(0xFFA040), 0.6f);
             flameTongue(c, mid + Point{0.f, 12.f}, 18.f, 30.f, 3.f, Rgba::hex(0xFFE9A0), Rgba::hex(0xFF8A1E), 1.f);
         }},
        {Rgba::hex(0x7A60E0), [](Canvas& c) { // Onde de choc
             glow(c, mid - Point{20.f, 0.f}, 30.f, white, 0.6f);
             // The waves start 26 left of centre (x = 22), so four rings 13 apart reach radius 52,
             // at x = 74.
             waves(c, mid - Point{26.f, 0.f}, 4, 13.f, 0.62f, Rgba::hex(0xE6ECFF));
             c.fillCircle(mid - Point{26.f, 0.f}, 6.f, solid(white));
         }},
        {violet, [violet](Canvas& c) { // Annulation
             glow(c, mid, 40.f, violet, 0.6f);
             c.fillCircle(mid, 24.f, radialGradient(mid - Point{8.f, 8.f}, 30.f, Rgba::hex(0xF0D0FF), Rgba::hex(0x6A2FD0)));
             c.strokeCircle(mid, 30.f, 8.f, solid(ink.withAlpha(0.8f)));
             c.strokeCircle(mid, 30.f, 5.f, solid(Rgba::hex(0xFF5A5A)));
             // The slash runs from lower left to upper right across the ring, dark then red, like
             // the ring's two strokes.
             c.drawLine(mid + Point{-21.f, 21.f}, mid + Point{21.f, -21.f}, 8.f, solid(ink.withAlpha(0.8f)));
             c.drawLine(mid + Point{-21.f, 21.f}, mid + Point{21.f, -21.f}, 5.f, solid(Rgba::hex(0xFF5A5A)));
         }},
    };
}

std::vector<SpellIcon> archerIcons() {
    // Shared arrow settings. Lambdas capturing with [=] each get their own copy, and the icons
    // that change a field edit a local copy of it.
    ArrowLook look;
    look.length = 70.f;
    look.shaft = 4.f;
    look.head = 10.f;
    const float diagonal = -fxPi / 4.f;
    return {
        {Rgba::hex(0x5C9A4A), [=](Canvas& c) { // Tir précis
             crosshair(c, mid + Point{14.f, -14.f}, 16.f, Rgba::hex(0xF0F0E0));
             // The crosshair sits at (62, 34), and the arrow is drawn at (70, 26), just beyond it,
             // along the −π/4 diagonal.
             drawArrow(c, mid + Point{22.f, -22.f}, diagonal, look);
         }},
        {Rgba::hex(0xB03A2A), [=](Canvas& c) { // Flèche de marquage
             glow(c, mid, 40.f, Rgba::hex(0xFF4A3A), 0.5f);
             crosshair(c, mid, 24.f, Rgba::hex(0xFF5A46));
             ArrowLook red = look;
             red.fletching = Rgba::hex(0xFF4A3A);
             drawArrow(c, mid + Point{4.f, -4.f}, diagonal, red);
         }},
        {Rgba::hex(0x4A7A9A), [=](Canvas& c) { // Pluie de flèches
             ArrowLook small = look;
             small.length = 40.f;
             small.shaft = 3.f;
             small.head = 7.f;
             // `down` is just under a quarter turn, so these arrows fall steeply and slightly to
             // the right.
             const float down = fxPi / 2.f - 0.35f;
             for (int i = 0; i < 3; ++i) {
                 // Three arrows, 22 apart in x; even i sit at y 76 and odd i at 52, giving (24,
                 // 76), (46, 52) and (68, 76).
                 const Point tip{24.f + 22.f * static_cast<float>(i), 50.f + 12.f * static_cast<float>(i % 2 == 0 ? 1 : -1) + 14.f};
                 // A streak behind each arrow, from 58 to 36 back along its flight, widening
                 // towards the arrow.
                 c.drawTaperedLine(tip - Point{std::cos(down), std::sin(down)} * 58.f,
                                   tip - Point{std::cos(down), std::sin(down)} * 36.f, 0.5f, 2.5f,
                                   solid(white.withAlpha(0.5f)));
                 drawArrow(c, tip, down, small);
             }
         }},
        {Rgba::hex(0x5A78A8), [=](Canvas& c) { // Tir de recul
             for (int i = 0; i < 3; ++i) {
                 // The rings step 14 further left and grow as they go, fading by 0.25 each: 0.9,
                 // 0.65, 0.4.
                 const Point at = mid + Point{-4.f - 14.f * static_cast<float>(i), 0.f};
                 c.strokeEllipse(at, 4.f + 2.f * static_cast<float>(i), 12.f + 5.f * static_cast<float>(i), 2.5f,
                                 solid(Rgba::hex(0xEAF4FF).withAlpha(0.9f - 0.25f * static_cast<float>(i))));
             }
             ArrowLook heavy = look;
             heavy.shaft = 6.f;
             heavy.head = 14.f;
             heavy.fletching = Rgba::hex(0x5A78A8);
             // The heavy arrow points along +x (angle 0) and is drawn 38 right of centre, ahead of
             // the rings.
             drawArrow(c, mid + Point{38.f, 0.f}, 0.f, heavy);
         }},
        {Rgba::hex(0x3E7A2A), [](Canvas& c) { // Piège à ronces
             // Fixed seeds 911 to 913 keep the three vines the same on every run.
             thornVine(c, {24.f, 88.f}, 72.f, -fxPi / 2.f + 0.25f, 0.9f, 11.f, 1.f, 1.f, 911);
             thornVine(c, {72.f, 88.f}, 66.f, -fxPi / 2.f - 0.2f, -1.f, 10.f, 1.f, 1.f, 912);
             thornVine(c, {48.f, 90.f}, 46.f, -fxPi / 2.f, 0.4f, 9.f, 1.f, 1.f, 913);
         }},
        {Rgba::hex(0x6A8A4A), [=](Canvas& c) { // Tir en cloche
             for (int i = 0; i < 7; ++i) {
                 const float s = static_cast<float>(i) / 7.f;
                 // A dotted arc with y = 78 − 126·s·(1−s). s only runs from 0 to 6/7, so the
                 // highest dots, at s = 3/7 and 4/7, reach about y = 47.1, while x goes from 14 to
                 // about 65.
                 const Point p{14.f + 60.f * s, 78.f - 90.f * s * (1.f - s) * 1.4f};
                 c.fillCircle(p, 3.f, solid(ink.withAlpha(0.6f)));
                 c.fillCircle(p, 2.f, solid(white.withAlpha(0.9f)));
             }
             ArrowLook small = look;
             small.length = 44.f;
             // The landing arrow is drawn at (84, 82) at 1.05 radians, beyond the last dot.
             drawArrow(c, {84.f, 82.f}, 1.05f, small);
         }},
        {Rgba::hex(0x3FAF2A), [=](Canvas& c) { // Flèche empoisonnée
             glow(c, mid, 40.f, Rgba::hex(0x8CFF5A), 0.45f);
             ArrowLook toxic = look;
             toxic.fletching = Rgba::hex(0x3FAF2A);
             drawArrow(c, mid + Point{22.f, -22.f}, diagonal, toxic);
             outlinedFill(c, dropOutline(mid + Point{16.f, 14.f}, 30.f),
                          vertical(48.f, 80.f, Rgba::hex(0xC8FF9A), Rgba::hex(0x3FAF2A)));
         }},
    };
}

std::vector<SpellIcon> protecteurIcons() {
    const Rgba gold = Rgba::hex(0xFFD46A);
    // The steel paint is built once and copied into each lambda that captures it.
    const Paint steel = vertical(16.f, 84.f, Rgba::hex(0xE8EEF4), Rgba::hex(0x6A7684));
    return {
        {Rgba::hex(0x8A7A5A), [=](Canvas& c) { // Coup de bouclier
             outlinedFill(c, shieldOutline(mid - Point{8.f, 0.f}, 60.f), steel, 4.f);
             c.fillPolygon(shieldOutline(mid - Point{8.f, 0.f}, 36.f), solid(Rgba::hex(0x3A5A9A)));
             for (int i = 0; i < 4; ++i) {
                 // Four strokes fan from −0.7 to 0.71 radians around a point 24 right of centre,
                 // between radii 6 and 20.
                 const float a = -0.7f + 0.47f * static_cast<float>(i);
                 const Point d{std::cos(a), std::sin(a)};
                 c.drawLine(mid + Point{24.f, 0.f} + d * 6.f, mid + Point{24.f, 0.f} + d * 20.f, 5.f, solid(ink.withAlpha(0.8f)));
                 c.drawLine(mid + Point{24.f, 0.f} + d * 6.f, mid + Point{24.f, 0.f} + d * 20.f, 2.8f, solid(gold));
             }
         }},
        {Rgba::hex(0x4A7AB0), [=](Canvas& c) { // Égide
             glow(c, mid, 46.f, Rgba::hex(0x7FC4FF), 0.8f);
             for (int i = 0; i < 8; ++i) {
                 const float a = fxTau * static_cast<float>(i) / 8.f;
                 // Eight additive rays from the centre, each 44 long, drawn before the shield so
                 // it covers their roots.
                 c.drawTaperedLine(mid, mid + Point{std::cos(a), std::sin(a)} * 44.f, 5.f, 0.5f, solid(gold.withAlpha(0.5f)), Blend::Add);
             }
             outlinedFill(c, shieldOutline(mid, 60.f), vertical(18.f, 80.f, Rgba::hex(0xFFF4D6), gold.darker(0.2f)), 4.f);
             c.fillPolygon(plusOutline(mid - Point{0.f, 3.f}, 26.f), solid(Rgba::hex(0x3A6AB0)));
         }},
        {Rgba::hex(0x3A9A5A), [=](Canvas& c) { // Soin réparateur
             glow(c, mid, 44.f, Rgba::hex(0x86F59A), 0.7f);
             outlinedFill(c, plusOutline(mid, 56.f), vertical(20.f, 76.f, Rgba::hex(0xD8FFE0), Rgba::hex(0x3ABF5A)), 4.f);
             twinkle(c, mid + Point{26.f, -26.f}, 10.f, gold, 1.f);
             twinkle(c, mid + Point{-28.f, 24.f}, 7.f, gold, 1.f);
         }},
        {Rgba::hex(0x8A806A), [=](Canvas& c) { // Rempart
             const Rgba brick = Rgba::hex(0xA8A090);
             for (int row = 0; row < 4; ++row) {
                 // Rows sit 13 apart from y = 26, and odd rows shift by 10 to stagger the bricks.
                 // Bricks are 19 wide, clipped to 14–82, and slivers under 4 are skipped: row 0,
                 // column −1 clips to width −1 and is dropped, while row 1, column −1 keeps 9.
                 const float y = 26.f + 13.f * static_cast<float>(row);
                 const float shift = row % 2 == 0 ? 0.f : 10.f;
                 for (int col = -1; col < 4; ++col) {
                     const float x = 14.f + shift + 20.f * static_cast<float>(col);
                     const float x0 = std::max(x, 14.f), x1 = std::min(x + 19.f, 82.f);
                     if (x1 - x0 < 4.f) {
                         continue;
                     }
                     c.fillRect(x0, y, x1 - x0, 12.f, vertical(y, y + 12.f, brick.lighter(0.25f), brick.darker(0.25f)));
                 }
             }
             // The outline goes over the bricks to square off their clipped ends.
             c.strokePolygon({{14.f, 26.f}, {82.f, 26.f}, {82.f, 78.f}, {14.f, 78.f}}, 3.f, solid(ink.withAlpha(0.8f)));
             for (int i = 0; i < 4; ++i) {
                 // Four merlons 12 wide at x = 14, 33, 52 and 71 stand on top of the wall.
                 c.fillRect(14.f + 19.f * static_cast<float>(i), 16.f, 12.f, 10.f, vertical(16.f, 26.f, brick.lighter(0.3f), brick));
             }
             c.fillRect(14.f, 24.f, 68.f, 3.f, solid(gold));
         }},
        {Rgba::hex(0x6A7684), [](Canvas& c) { // Chaîne
             for (int i = 0; i < 4; ++i) {
                 // Links step 14 right and 14 up, and every other link turns a further quarter
                 // turn, so neighbours cross.
                 const Point at{20.f + 14.f * static_cast<float>(i), 76.f - 14.f * static_cast<float>(i)};
                 drawIronLink(c, at, 22.f, -fxPi / 4.f + (i % 2 == 0 ? 0.f : fxPi / 2.f), 1.f);
             }
             // The hook hangs at the upper-right end of the chain, on the same −π/4 line.
             drawHook(c, {74.f, 24.f}, 36.f, -fxPi / 4.f, 1.f);
         }},
        {Rgba::hex(0x3A8AB0), [=](Canvas& c) { // Purification
             glow(c, mid, 44.f, Rgba::hex(0x9EEBFF), 0.6f);
             outlinedFill(c, dropOutline(mid + Point{0.f, 2.f}, 64.f), vertical(16.f, 84.f, Rgba::hex(0xF0FCFF), Rgba::hex(0x3AA8E0)), 4.f);
             c.fillEllipse(mid + Point{-8.f, 12.f}, 5.f, 9.f, solid(white.withAlpha(0.7f)));
             twinkle(c, mid + Point{26.f, -24.f}, 11.f, white, 1.f);
             twinkle(c, mid + Point{-26.f, -10.f}, 7.f, white, 1.f);
         }},
        {Rgba::hex(0x8A6A2A), [=](Canvas& c) { // Ancrage
             glow(c, mid, 40.f, gold, 0.4f);
             // A dark copy offset by (2, 2) is drawn first as the anchor's shadow.
             drawAnchor(c, mid + Point{2.f, 2.f}, 70.f, solid(ink.withAlpha(0.7f)));
             drawAnchor(c, mid, 70.f, vertical(14.f, 84.f, Rgba::hex(0xFFF4D6), gold.darker(0.25f)));
         }},
    };
}

std::vector<SpellIcon> guerrierIcons() {
    const Rgba blade = Rgba::hex(0xD8E2EC);
    const Rgba grip = Rgba::hex(0x6A3A1A);
    const Rgba red = Rgba::hex(0xC8142A);
    return {
        {Rgba::hex(0x5A6A8A), [=](Canvas& c) { // Taillade
             drawSword(c, {22.f, 78.f}, {78.f, 20.f}, 10.f, blade, grip);
             crescent(c, mid + Point{-24.f, -28.f}, 58.f, 0.25f, 1.45f, 10.f, solid(Rgba::hex(0xE8F4FF).withAlpha(0.9f)));
         }},
        {Rgba::hex(0x9A6A3A), [=](Canvas& c) { // Charge
             for (int i = 0; i < 4; ++i) {
                 const float y = 30.f + 12.f * static_cast<float>(i);
                 c.drawTaperedLine({8.f, y}, {28.f - 6.f * static_cast<float>(i % 2), y}, 0.5f, 4.f, solid(white.withAlpha(0.75f)));
             }
             drawSword(c, {36.f, 48.f}, {88.f, 48.f}, 11.f, blade, grip);
         }},
        {Rgba::hex(0x4A6A9A), [](Canvas& c) { // Tourbillon
             for (int k = 0; k < 3; ++k) {
                 // Three blades a third of a turn apart. The dark arc spans 1.7 radians and the
                 // pale arc 1.6, both ending at `head`, so the dark one shows round the pale one.
                 const float head = fxTau * static_cast<float>(k) / 3.f;
                 crescent(c, mid, 38.f, head - 1.7f, head, 17.f, solid(ink.withAlpha(0.6f)));
                 crescent(c, mid, 36.f, head - 1.6f, head, 13.f, solid(Rgba::hex(0xD8ECFF)));
             }
             c.fillCircle(mid, 8.f, solid(Rgba::hex(0xE2503A)));
         }},
        {Rgba::hex(0x8A1A2A), [=](Canvas& c) { // Frappe vampirique
             glow(c, mid, 44.f, Rgba::hex(0xFF3A4E), 0.5f);
             drawSword(c, {20.f, 80.f}, {76.f, 22.f}, 10.f, blade.mix(red, 0.25f), grip);
             outlinedFill(c, dropOutline({68.f, 62.f}, 30.f), vertical(46.f, 78.f, Rgba::hex(0xFF7A8A), red));
         }},
        {Rgba::hex(0x7A6A4A), [](Canvas& c) { // Éboulis
             rockChip(c, {34.f, 26.f}, 12.f, 0.3f, 1.f, 921);
             rockChip(c, {64.f, 34.f}, 9.f, 1.1f, 1.f, 922);
             rockChip(c, {28.f, 70.f}, 14.f, 0.2f, 1.f, 923);
             rockChip(c, {54.f, 74.f}, 12.f, 0.9f, 1.f, 924);
             rockChip(c, {74.f, 72.f}, 10.f, 0.5f, 1.f, 925);
             // Falling streaks above the two upper rocks, at the same x as those rocks.
             for (float x : {34.f, 64.f}) {
                 c.drawTaperedLine({x, 4.f}, {x, 16.f}, 0.5f, 3.f, solid(white.withAlpha(0.6f)));
             }
         }},
        {Rgba::hex(0xB0501A), [](Canvas& c) { // Cri de guerre
             glow(c, {26.f, 48.f}, 30.f, Rgba::hex(0xFF6A2A), 0.7f);
             waves(c, {24.f, 48.f}, 3, 16.f, 0.8f, Rgba::hex(0xFFC24A));
             // A bar and a dot, each drawn dark and wide, then pale and narrow.
             c.drawLine({22.f, 30.f}, {22.f, 54.f}, 10.f, solid(ink.withAlpha(0.8f)));
             c.drawLine({22.f, 30.f}, {22.f, 54.f}, 6.f, solid(Rgba::hex(0xFFE0A0)));
             c.fillCircle({22.f, 66.f}, 5.f, solid(ink.withAlpha(0.8f)));
             c.fillCircle({22.f, 66.f}, 3.2f, solid(Rgba::hex(0xFFE0A0)));
         }},
        {Rgba::hex(0x7A1A2A), [=](Canvas& c) { // Plaie ouverte
             for (float side : {-1.f, 1.f}) {
                 // Two mirrored cuts cross at the centre; each is a wide dark taper with a
                 // narrower light one inside it.
                 c.drawTaperedLine(mid + Point{-30.f * side, -30.f}, mid + Point{30.f * side, 30.f}, 3.f, 12.f,
                                   solid(Rgba::hex(0x4A0810)));
                 c.drawTaperedLine(mid + Point{-28.f * side, -28.f}, mid + Point{28.f * side, 28.f}, 1.5f, 7.f,
                                   solid(red.lighter(0.2f)));
             }
             for (int i = 0; i < 3; ++i) {
                 // Drops at x 34, 48 and 62, with the middle one 6 lower.
                 outlinedFill(c, dropOutline({34.f + 14.f * static_cast<float>(i), 72.f + 6.f * static_cast<float>(i % 2)}, 16.f),
                              solid(red), 2.f);
             }
         }},
    };
}

// Layers in order: class-coloured frame, dark well tinted by the spell, the sign, a sheen, then
// the inner line.
void paintSpellIcon(Canvas& canvas, const ClassStyle& style, const SpellIcon& icon) {
    // Frame in the class colour, then a dark well lit by the spell's tint.
    canvas.fillRoundedRect(0.f, 0.f, iconSize, iconSize, 14.f,
                           vertical(0.f, iconSize, style.colour.lighter(0.35f), style.colour.darker(0.35f)));
    canvas.fillRoundedRect(5.f, 5.f, iconSize - 10.f, iconSize - 10.f, 10.f,
                           radialGradient(mid - Point{0.f, 8.f}, 60.f, icon.tint.mix(style.deep, 0.35f), style.deep.darker(0.4f)));
    icon.paint(canvas);
    // A soft sheen over the top half and a thin dark line inside the frame.
    canvas.fillRoundedRect(5.f, 5.f, iconSize - 10.f, 30.f, 10.f, vertical(5.f, 35.f, white.withAlpha(0.12f), white.withAlpha(0.f)));
    canvas.fillCoverage(0, 0, static_cast<int>(iconSize), static_cast<int>(iconSize),
                        [](float x, float y) {
                            const float dx = std::max(std::abs(x - mid.x) - (iconSize / 2.f - 15.f), 0.f);
                            const float dy = std::max(std::abs(y - mid.y) - (iconSize / 2.f - 15.f), 0.f);
                            const float d = std::sqrt(dx * dx + dy * dy);
                            return d > 10.f && d < 11.5f ? 0.6f : 0.f;
                        },
                        solid(ink));
}

} // namespace

void registerSpellIcons(AssetRegistry& registry) {
    // The lists go in classStyles() order, so sets[k] belongs to style k.
    const std::vector<SpellIcon> sets[] = {mageIcons(), archerIcons(), protecteurIcons(), guerrierIcons()};
    for (std::size_t k = 0; k < classStyles().size(); ++k) {
        const ClassStyle& style = classStyles()[k];
        for (std::size_t slot = 0; slot < sets[k].size(); ++slot) {
            // The slot number becomes part of the name; archer slot 3 (Tir de recul) becomes
            // "ui/spells/archer_3.png".
            registry.add(std::string("ui/spells/") + style.key + "_" + std::to_string(slot) + ".png",
                         [style, icon = sets[k][slot]](const std::filesystem::path& target, std::string& error) {
                             Canvas canvas(static_cast<unsigned>(iconSize), static_cast<unsigned>(iconSize));
                             paintSpellIcon(canvas, style, icon);
                             return canvas.savePng(target, error);
                         });
        }
    }
}

} // namespace assetgen::pictures
