// Pings: the four icons of the ping wheel and markers ("here", "attack",
// "retreat", "danger"), the ring that pulses on a pinged cell (drawn white,
// the effects catalogue tints it per kind) and the bouncing arrows above it.

#include "AssetRegistry.h"
#include "pictures/EffectPainters.h"
#include "pictures/IconAssets.h"
#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

enum class PingKind { Here, Attack, Retreat, Danger };

struct PingLook {
    const char* icon;
    Rgba colour;
};

// The colours of the ping markers' labels, so that icon, arrow and text agree.
PingLook pingLook(PingKind kind) {
    switch (kind) {
    case PingKind::Attack:
        return {"attack", Rgba::hex(0xFF5A46)};
    case PingKind::Retreat:
        return {"retreat", Rgba::hex(0x6EB4FF)};
    case PingKind::Danger:
        return {"danger", Rgba::hex(0xFFA032)};
    case PingKind::Here:
        break;
    }
    return {"here", Rgba::hex(0xFFD746)};
}

const Rgba ink = Rgba::hex(0x14141E);
const Rgba white{1.f, 1.f, 1.f, 1.f};

// Fills an outline with the colour over a dark rim and a light top.
void badgeShape(Canvas& canvas, const std::vector<Point>& outline, Point c, float size, const Rgba& colour) {
    canvas.strokePolygon(outline, size * 0.09f, solid(ink.withAlpha(0.9f)));
    canvas.fillPolygon(outline, linearGradient(c - Point{0.f, size / 2.f}, c + Point{0.f, size / 2.f},
                                               colour.lighter(0.45f), colour.darker(0.15f)));
}

// The sign of a ping kind, about `size` across, centred on `c`.
void pingSymbol(Canvas& canvas, PingKind kind, Point c, float size) {
    const Rgba colour = pingLook(kind).colour;
    switch (kind) {
    case PingKind::Here: {
        // A map pin: a round head with a hole, tapering to its point.
        const Point head{c.x, c.y - size * 0.14f};
        std::vector<Point> pin;
        for (int i = 0; i <= 24; ++i) {
            const float a = fxPi / 2.f + 0.75f + (fxTau - 1.5f) * static_cast<float>(i) / 24.f;
            pin.push_back({head.x + size * 0.32f * std::cos(a), head.y + size * 0.32f * std::sin(a)});
        }
        pin.push_back({c.x, c.y + size * 0.5f});
        badgeShape(canvas, pin, c, size, colour);
        canvas.fillCircle(head, size * 0.12f, solid(ink.withAlpha(0.85f)));
        break;
    }
    case PingKind::Attack: {
        // Two swords crossed.
        const float s = size * 0.46f;
        for (float side : {-1.f, 1.f}) {
            const Point hilt{c.x - side * s * 0.8f, c.y + s * 0.8f};
            const Point tip{c.x + side * s * 0.85f, c.y - s * 0.85f};
            canvas.drawLine(hilt, tip, size * 0.2f, solid(ink.withAlpha(0.9f)));
        }
        for (float side : {-1.f, 1.f}) {
            const Point hilt{c.x - side * s * 0.8f, c.y + s * 0.8f};
            const Point tip{c.x + side * s * 0.85f, c.y - s * 0.85f};
            drawSword(canvas, hilt, tip, size * 0.11f, Rgba::hex(0xE8EEF4), colour.darker(0.2f));
        }
        break;
    }
    case PingKind::Retreat: {
        // A U-turn arrow: along the top, round the right-hand side and back
        // to the left along the bottom, where its head points.
        const Point turn{c.x + size * 0.1f, c.y - size * 0.05f};
        const float r = size * 0.22f;
        std::vector<Point> path{{c.x - size * 0.22f, turn.y - r}};
        for (int i = 0; i <= 16; ++i) {
            const float a = -fxPi / 2.f + fxPi * static_cast<float>(i) / 16.f;
            path.push_back({turn.x + r * std::cos(a), turn.y + r * std::sin(a)});
        }
        path.push_back({c.x - size * 0.12f, turn.y + r});
        canvas.strokePolygon(path, size * 0.22f, solid(ink.withAlpha(0.9f)), false);
        canvas.strokePolygon(path, size * 0.12f, solid(colour.lighter(0.2f)), false);
        const float y = turn.y + r;
        const std::vector<Point> tip{{c.x - size * 0.44f, y}, {c.x - size * 0.12f, y - size * 0.22f},
                                     {c.x - size * 0.12f, y + size * 0.22f}};
        badgeShape(canvas, tip, {c.x - size * 0.25f, y}, size * 0.5f, colour);
        break;
    }
    case PingKind::Danger: {
        const auto triangle = triangleOutline(c + Point{0.f, size * 0.02f}, size * 0.92f);
        badgeShape(canvas, triangle, c, size, colour);
        canvas.drawLine({c.x, c.y - size * 0.2f}, {c.x, c.y + size * 0.12f}, size * 0.11f, solid(ink));
        canvas.fillCircle({c.x, c.y + size * 0.26f}, size * 0.065f, solid(ink));
        break;
    }
    }
}

// A bouncing marker above a pinged cell: the kind's sign in a round badge
// and a downward arrow under it.
void pingArrow(Canvas& canvas, const EffectFrame& f, PingKind kind) {
    const Rgba colour = pingLook(kind).colour;
    const float bounce = 9.f * std::abs(std::sin(fxTau * f.phase));
    const float x = f.width / 2.f;
    const float tipY = f.height - 2.f - bounce;
    glow(canvas, {x, tipY - 30.f}, 34.f, colour, 0.35f);
    const std::vector<Point> arrow{{x, tipY}, {x + 13.f, tipY - 15.f}, {x + 5.f, tipY - 15.f}, {x + 5.f, tipY - 30.f},
                                   {x - 5.f, tipY - 30.f}, {x - 5.f, tipY - 15.f}, {x - 13.f, tipY - 15.f}};
    badgeShape(canvas, arrow, {x, tipY - 15.f}, 30.f, colour);
    const Point badge{x, tipY - 50.f};
    canvas.fillCircle(badge, 21.f, solid(ink.withAlpha(0.85f)));
    canvas.fillCircle(badge, 19.f, radialGradient(badge - Point{0.f, 6.f}, 22.f, Rgba::hex(0x3A3A52), Rgba::hex(0x1C1C2A)));
    canvas.strokeCircle(badge, 19.f, 2.2f, solid(colour));
    pingSymbol(canvas, kind, badge, 26.f);
}

} // namespace

void paintPingRing(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    glow(canvas, c, 46.f, white, 0.25f + 0.1f * std::sin(fxTau * f.phase), 0.5f);
    lightRing(canvas, c, 22.f, 11.f, 2.f, white, 0.8f);
    // Two waves rolling out over the cell, one after the other.
    for (int k = 0; k < 2; ++k) {
        const float a = cycle(f.phase, static_cast<float>(k) / 2.f);
        const float r = 20.f + 40.f * a;
        glowRing(canvas, c, r, r * 0.5f, 6.f, white, 0.9f * (1.f - a));
        canvas.strokeEllipse(c, r, r * 0.5f, 1.6f, solid(white.withAlpha(1.f - a)), Blend::Add);
    }
}

void paintPingArrow(Canvas& canvas, const EffectFrame& f) { pingArrow(canvas, f, PingKind::Here); }
void paintPingAttackArrow(Canvas& canvas, const EffectFrame& f) { pingArrow(canvas, f, PingKind::Attack); }
void paintPingRetreatArrow(Canvas& canvas, const EffectFrame& f) { pingArrow(canvas, f, PingKind::Retreat); }
void paintPingDangerArrow(Canvas& canvas, const EffectFrame& f) { pingArrow(canvas, f, PingKind::Danger); }

void registerPingIcons(AssetRegistry& registry) {
    for (PingKind kind : {PingKind::Here, PingKind::Attack, PingKind::Retreat, PingKind::Danger}) {
        registry.add(std::string("ui/pings/") + pingLook(kind).icon + ".png",
                     [kind](const std::filesystem::path& target, std::string& error) {
                         Canvas canvas(64, 64);
                         pingSymbol(canvas, kind, {32.f, 32.f}, 54.f);
                         return canvas.savePng(target, error);
                     });
    }
}

} // namespace assetgen::pictures
