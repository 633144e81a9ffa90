// Holy light: the protector's casts, shields, heals, cleansing, anchoring
// and the shield bash.

#include "pictures/EffectPainters.h"
#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

// Palette shared by every painter below; healGreen and holyGold also colour the sparkles.
const Rgba holyGold = Rgba::hex(0xFFD46A);
const Rgba holyWhite = Rgba::hex(0xFFF4D6);
const Rgba shieldBlue = Rgba::hex(0x7FC4FF);
const Rgba healGreen = Rgba::hex(0x86F59A);
const Rgba healLeaf = Rgba::hex(0xC8FF8C);
const Rgba cleanseAqua = Rgba::hex(0x9EEBFF);

// The dome of a shield around a standing fighter.
struct Dome {
    Point centre;
    float rx;
    float ry;
};

// The dome is centred 46 px above the feet, 38 px half-width and 58 px half-height.
Dome domeAround(Point feet) { return {feet - Point{0.f, 46.f}, 38.f, 58.f}; }

// Hexagonal cells over the dome, lit from the bottom up to `reach` (0..1 of
// the height), each `brightness` at most.
void domeCells(Canvas& canvas, const Dome& dome, float reach, float brightness, const Rgba& colour) {
    // Hex grid: columns are 13.5 px apart (1.5·cell) and rows 15.6 px apart (√3·cell), with odd
    // columns shifted half a row. col % 2 is −1 for negative odd columns, still non-zero, so the
    // shift is symmetric. The loops span ±67.5 × ±109 px, wider than the dome.
    const float cell = 9.f;
    for (int row = -7; row <= 7; ++row) {
        for (int col = -5; col <= 5; ++col) {
            const float x = static_cast<float>(col) * cell * 1.5f;
            const float y = static_cast<float>(row) * cell * 1.732f + (col % 2 != 0 ? cell * 0.866f : 0.f);
            const float nx = x / dome.rx, ny = y / dome.ry;
            const float d = nx * nx + ny * ny;
            // Cells beyond 0.92 of the normalised ellipse are skipped, keeping the cells inside
            // the outline.
            if (d > 0.92f) {
                continue;
            }
            const float height = 1.f - (y / dome.ry + 1.f) / 2.f; // 0 at the bottom, 1 at the top
            if (height > reach) {
                continue;
            }
            // Cells near the rim are seen edge-on: brighter.
            const float rim = 0.35f + 0.65f * d;
            // fresh is 0 at the lit front and 1 once the front has moved a quarter of the height
            // past. The factor 0.4 + 0.6·(1 − fresh) makes just-lit cells full and older ones 40%.
            // For example, reach 0.5 and height 0.4 give fresh 0.4 and a factor of 0.76.
            const float fresh = clamp01f((reach - height) * 4.f);
            const Point c = dome.centre + Point{x, y};
            canvas.strokePolygon(regularPolygon(c, 6, cell * 0.92f, 0.f, 1.f), 1.f,
                                 solid(colour.withAlpha(brightness * rim * (0.4f + 0.6f * (1.f - fresh)))), true,
                                 Blend::Add);
        }
    }
}

void plusSign(Canvas& canvas, Point c, float size, const Rgba& colour, float intensity) {
    if (intensity <= 0.f) {
        return;
    }
    // A soft glow is drawn first, then the plus shape lightened and added on top.
    glow(canvas, c, size * 1.3f, colour, 0.5f * intensity);
    canvas.fillPolygon(plusOutline(c, size), solid(colour.lighter(0.4f).withAlpha(intensity)), Blend::Add);
}

} // namespace

void paintHolyCast(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    // The envelope reaches 1 at t = 0.25.
    const float env = std::min(1.f, f.t * 4.f) * fadeOut(f.t, 0.6f);
    lightColumn(canvas, feet, 52.f * env, 128.f, holyGold, 0.7f * env);
    lightRing(canvas, feet, 42.f, 21.f, 1.8f, holyGold, env);
    // Rays turning slowly behind.
    for (int i = 0; i < 8; ++i) {
        // Eight rays turn 0.8 rad over the cast, each running from 14 to 56 px out from a point 50
        // px above the feet.
        const float a = fxTau * static_cast<float>(i) / 8.f + f.t * 0.8f;
        const Point c = feet - Point{0.f, 50.f};
        spark(canvas, c + Point{std::cos(a), std::sin(a)} * 14.f, c + Point{std::cos(a), std::sin(a)} * 56.f, 2.f,
              holyGold, 0.35f * env);
    }
    for (const Particle& p : particles(401, 14)) {
        // Twinkles start up to 0.4 late and rise 110 px, brightest midway.
        const float a = clamp01f((f.t - p.a * 0.4f) / 0.6f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const Point pos{feet.x + (p.b - 0.5f) * 60.f, feet.y - 110.f * a};
        twinkle(canvas, pos, 3.f + 3.f * p.c, holyWhite, std::sin(fxPi * a));
    }
}

void paintShieldUp(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const Dome dome = domeAround(feet);
    const float t = f.t;
    // The cells fill from the bottom and reach the top at t ≈ 0.56 (t·1.8 clamped).
    const float reach = easeOut(std::min(1.f, t * 1.8f));
    const float life = fadeOut(t, 0.7f);
    glow(canvas, dome.centre, 56.f, shieldBlue, 0.35f * life, 1.4f);
    domeCells(canvas, dome, reach, 0.9f * life, shieldBlue);
    // The gold rim and the white outline are scaled by reach as well as life, so the outline firms
    // up as the cells climb.
    glowRing(canvas, dome.centre, dome.rx, dome.ry, 8.f, holyGold, 0.7f * life * reach);
    canvas.strokeEllipse(dome.centre, dome.rx, dome.ry, 1.6f, solid(holyWhite.withAlpha(life * reach)), Blend::Add);
    lightRing(canvas, feet, 40.f, 20.f, 1.6f, holyGold, life);
    // The flash as the dome closes at the top.
    glow(canvas, dome.centre - Point{0.f, dome.ry * 0.9f}, 22.f, holyWhite, bump(t, 0.4f, 0.8f));
}

void paintShieldStatus(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const Dome dome = domeAround(feet);
    const float pulse = 0.8f + 0.2f * std::sin(fxTau * f.phase);
    // The gradient runs from 0.05 alpha at the centre to 0.3 at the rim, with ry/rx passed as its
    // last argument.
    canvas.fillEllipse(dome.centre, dome.rx, dome.ry,
                       radialGradient(dome.centre, dome.rx, shieldBlue.withAlpha(0.05f), shieldBlue.withAlpha(0.3f),
                                      dome.ry / dome.rx),
                       Blend::Add);
    glowRing(canvas, dome.centre, dome.rx, dome.ry, 7.f, shieldBlue, 0.6f * pulse);
    domeCells(canvas, dome, 1.f, 0.3f, shieldBlue);
    // A band of light sweeping up the dome once per loop.
    const float band = dome.centre.y + dome.ry - 2.f * dome.ry * f.phase;
    canvas.fillCoverage(
        static_cast<int>(dome.centre.x - dome.rx), static_cast<int>(dome.centre.y - dome.ry),
        static_cast<int>(dome.centre.x + dome.rx) + 1, static_cast<int>(dome.centre.y + dome.ry) + 1,
        [&](float x, float y) {
            const float nx = (x - dome.centre.x) / dome.rx, ny = (y - dome.centre.y) / dome.ry;
            if (nx * nx + ny * ny > 1.f) {
                return 0.f;
            }
            // Coverage falls quadratically within 10 px of the band: 0.35 on it, 0.0875 at 5 px,
            // none at 10. Pixels outside the ellipse get nothing.
            const float d = std::abs(y - band) / 10.f;
            return d >= 1.f ? 0.f : 0.35f * (1.f - d) * (1.f - d);
        },
        solid(holyWhite), Blend::Add);
    for (const Particle& p : particles(411, 4)) {
        const float a = cycle(f.phase, p.a);
        const float angle = fxTau * p.b;
        // The four twinkles sit on the dome's rim. Raising the sine to the fourth power makes each
        // flash brief.
        const Point pos{dome.centre.x + dome.rx * std::cos(angle), dome.centre.y + dome.ry * std::sin(angle)};
        twinkle(canvas, pos, 5.f, holyWhite, std::pow(std::sin(fxPi * a), 4.f));
    }
}

void paintHealBurst(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    const float life = fadeOut(t, 0.6f);
    glow(canvas, feet - Point{0.f, 44.f}, 50.f, healGreen, 0.6f * bump(t, 0.f, 0.7f), 1.4f);
    // The ring grows from 14 to 44 px.
    const float ring = 14.f + 30.f * easeOut(t);
    lightRing(canvas, feet, ring, ring * 0.5f, 1.8f, healGreen, life);
    // Soft green and gold sparkles rising, with a few crosses among them.
    for (const Particle& p : particles(421, 22)) {
        // Sparkles start up to 0.45 late, each taking 0.55 of t, and spiral 2 rad while rising 100
        // px.
        const float a = clamp01f((t - p.a * 0.45f) / 0.55f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b + a * 2.f;
        const Point pos = onIsoRing(feet - Point{0.f, 100.f * easeOut(a)}, 30.f * (0.4f + 0.6f * p.c), angle);
        // p.d picks the colour: above 0.6 is gold, above 0.25 is green, otherwise leaf.
        const Rgba colour = p.d > 0.6f ? holyGold : (p.d > 0.25f ? healGreen : healLeaf);
        twinkle(canvas, pos, 3.f + 4.f * p.e, colour, std::sin(fxPi * a));
    }
    for (int i = 0; i < 3; ++i) {
        // Three plus signs sit at −22, 0 and +22 px, sized 12, 10 and 12 and starting 0.12 apart.
        // The last one reaches a = 1 at t = 0.94.
        const float a = clamp01f((t - 0.12f * static_cast<float>(i)) / 0.7f);
        const Point pos{feet.x + (static_cast<float>(i) - 1.f) * 22.f, feet.y - 40.f - 60.f * easeOut(a)};
        plusSign(canvas, pos, 12.f - 2.f * static_cast<float>(i % 2), healGreen, std::sin(fxPi * a));
    }
}

void paintHealTick(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    glow(canvas, feet - Point{0.f, 30.f}, 30.f, healGreen, 0.5f * bump(t, 0.f, 0.8f), 1.4f);
    // The single plus rises 40 px over the tick.
    plusSign(canvas, {feet.x, feet.y - 40.f - 40.f * easeOut(t)}, 13.f, healGreen, bump(t, 0.f, 1.f));
    for (const Particle& p : particles(431, 8)) {
        // Twinkles start up to 0.3 late; each finishes its 70 px climb 0.7 later.
        const float a = clamp01f((t - p.a * 0.3f) / 0.7f);
        const Point pos{feet.x + (p.b - 0.5f) * 44.f, feet.y - 20.f - 70.f * a};
        twinkle(canvas, pos, 3.f + 2.f * p.c, p.d > 0.5f ? holyGold : healLeaf, std::sin(fxPi * a));
    }
}

void paintRegenStatus(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    glow(canvas, feet, 44.f, healGreen, 0.22f + 0.06f * std::sin(fxTau * f.phase), 0.5f);
    glowRing(canvas, feet, 36.f, 18.f, 5.f, healGreen, 0.45f);
    // Beads of light running round the ring (an eighth of a turn per loop: seamless with 8 beads).
    for (int i = 0; i < 8; ++i) {
        const float a = fxTau * (static_cast<float>(i) + f.phase) / 8.f;
        // Eight beads move one slot per loop. Beads where sin(a) is positive are drawn at 0.9, the
        // others at 0.5.
        mote(canvas, onIsoRing(feet, 36.f, a), 1.5f, healLeaf, std::sin(a) > 0.f ? 0.9f : 0.5f);
    }
    for (const Particle& p : particles(441, 9)) {
        const float a = cycle(f.phase, p.a);
        const Point pos = onIsoRing(feet, 30.f * p.b, fxTau * p.c) - Point{0.f, 70.f * a};
        // Roughly the particles with p.e above 0.7 twinkle gold, the rest green, each rising 70 px
        // per cycle.
        twinkle(canvas, pos, 2.5f + 2.f * p.d, p.e > 0.7f ? holyGold : healGreen, 0.8f * std::sin(fxPi * a));
    }
}

void paintCleanse(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    const float life = fadeOut(t, 0.65f);
    glow(canvas, feet - Point{0.f, 46.f}, 50.f, cleanseAqua, 0.8f * bump(t, 0.1f, 0.9f), 1.4f);
    // Two ribbons of water spiralling up the body.
    for (int k = 0; k < 2; ++k) {
        std::vector<Point> ribbon;
        // The ribbon's leading end reaches full height at t = 0.625.
        const float head = easeOut(std::min(1.f, t * 1.6f));
        for (int i = 0; i <= 30; ++i) {
            const float s = static_cast<float>(i) / 30.f * head;
            // Adding k·π puts the two ribbons on opposite sides. Each twists 9 rad over its length
            // and turns 3 rad more with t, while its radius narrows from 34 to 20 px and it climbs
            // to 110 px.
            const float angle = fxPi * static_cast<float>(k) + s * 9.f + t * 3.f;
            ribbon.push_back(onIsoRing(feet - Point{0.f, 110.f * s}, 34.f - 14.f * s, angle));
        }
        // A wide aqua stroke goes under a thin white one. Both are open polylines over the same 31
        // points.
        canvas.strokePolygon(ribbon, 5.f, solid(cleanseAqua.withAlpha(0.35f * life)), false, Blend::Add);
        canvas.strokePolygon(ribbon, 2.f, solid(holyWhite.withAlpha(0.8f * life)), false, Blend::Add);
        // The twinkle marks each ribbon's leading end.
        twinkle(canvas, ribbon.back(), 8.f, holyWhite, life, t * 4.f);
    }
    for (const Particle& p : particles(451, 14)) {
        // Sparkles appear from t = 0.3 plus up to 0.3, each lasting 0.4, and drift up 20 px.
        const float a = clamp01f((t - 0.3f - p.a * 0.3f) / 0.4f);
        const Point pos{feet.x + (p.b - 0.5f) * 70.f, feet.y - 20.f - 90.f * p.c - 20.f * a};
        twinkle(canvas, pos, 3.f + 3.f * p.d, cleanseAqua, std::sin(fxPi * a));
    }
}

void paintAnchor(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    // The anchor drops, strikes the ground and sinks as it fades.
    const float drop = easeIn(std::min(1.f, t / 0.3f));
    // The anchor is 94 px above the feet at t = 0, reaches 24 px above once drop hits 1 at t =
    // 0.3, then sinks up to 10 px lower by t = 1.
    const Point at = feet - Point{0.f, 24.f + 70.f * (1.f - drop) - 10.f * smooth(0.3f, 1.f, t)};
    const float life = fadeOut(t, 0.6f);
    const float impact = bump(t, 0.28f, 0.7f);
    // The shadow widens from 8 to 32 px as the anchor falls.
    canvas.softShadow(feet, 24.f * drop + 8.f, 10.f * drop + 4.f, 0.4f * life);
    glow(canvas, feet, 56.f, holyGold, 0.6f * impact, 0.5f);
    const float wave = 12.f + 46.f * smooth(0.28f, 1.f, t);
    // The shock ring appears only after t = 0.28, just before the drop completes, and grows from
    // 12 to 58 px.
    if (t > 0.28f) {
        canvas.strokeEllipse(feet, wave, wave * 0.5f, 3.f, solid(holyGold.withAlpha(fadeOut(t, 0.5f))));
    }
    glow(canvas, at, 30.f, holyGold, 0.4f * life);
    // A dark copy offset 1.5 px down and right sits under the gradient copy as its shadow.
    drawAnchor(canvas, at + Point{1.5f, 1.5f}, 44.f, solid(Rgba::hex(0x5A4210).withAlpha(0.8f * life)));
    drawAnchor(canvas, at, 44.f, linearGradient(at - Point{0.f, 22.f}, at + Point{0.f, 22.f}, holyWhite.withAlpha(life),
                                                  holyGold.darker(0.15f).withAlpha(life)));
    for (const Particle& p : particles(461, 10)) {
        const float a = clamp01f((t - 0.28f) / 0.5f);
        if (a <= 0.f) {
            continue;
        }
        // Angles from π to 2π have a negative sine, which points upward here since smaller y is
        // higher. The 30·a² term pulls the dust back down.
        const float angle = fxPi + fxPi * p.a;
        const Point pos{feet.x + std::cos(angle) * 40.f * p.b * a, feet.y + std::sin(angle) * 26.f * a + 30.f * a * a};
        canvas.fillCircle(pos, 1.5f + 1.5f * p.c, solid(Rgba::hex(0xA89478).withAlpha(1.f - a)));
    }
}

void paintAnchorStatus(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float pulse = 0.75f + 0.25f * std::sin(fxTau * f.phase);
    glow(canvas, c, 50.f, holyGold, 0.2f * pulse, 0.5f);
    glowRing(canvas, c, 46.f, 23.f, 6.f, holyGold, 0.5f * pulse);
    // A ring of chain links turning round the feet (one link step per loop).
    for (int i = 0; i < 12; ++i) {
        const float a = fxTau * (static_cast<float>(i) + f.phase) / 12.f;
        const Point p = onIsoRing(c, 46.f, a);
        // along is the tangent direction of the curve (cos a, 0.5·sin a) at a, used to orient each
        // link along the ring.
        const float along = std::atan2(0.5f * std::cos(a), -std::sin(a));
        // Links where sin(a) is positive are drawn at 0.9, the others at 0.5.
        drawChainLink(canvas, p, 10.f, along, solid(holyGold.withAlpha(std::sin(a) > 0.f ? 0.9f : 0.5f)), Blend::Add);
    }
    drawAnchor(canvas, c, 36.f, solid(holyGold.withAlpha(0.75f * pulse)), 0.5f, Blend::Add);
}

void paintShieldBash(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    const float flash = bump(t, 0.f, 0.5f);
    glow(canvas, c, 50.f, holyGold, 0.9f * flash);
    // The star grows from radii 6/3 to 40/13 as the flash peaks.
    canvas.fillPolygon(starPolygon(c, 8, 34.f * flash + 6.f, 10.f * flash + 3.f, 0.2f),
                       solid(holyWhite.withAlpha(flash)), Blend::Add);
    // The shield's face: a bright arc punched forward.
    const float push = easeOut(std::min(1.f, t * 2.f));
    // The shield arc slides from 18 px to 8 px left of the centre, fully pushed at t = 0.5.
    crescent(canvas, c - Point{18.f - 10.f * push, 0.f}, 34.f, -1.1f, 1.1f, 9.f,
             solid(shieldBlue.lighter(0.3f).withAlpha(fadeOut(t, 0.4f))), 1.f, Blend::Add);
    const float wave = 10.f + 48.f * easeOut(t);
    glowRing(canvas, c, wave, wave * 0.85f, 7.f, holyWhite, 0.8f * fadeOut(t, 0.3f));
    for (const Particle& p : particles(471, 8)) {
        const float angle = fxTau * p.a;
        const float a = clamp01f(t * 1.4f - p.b * 0.2f);
        const Point d{std::cos(angle), std::sin(angle)};
        // Sparks fly out in all directions, each a streak from 14–22 px out to 44–64 px out.
        spark(canvas, c + d * (14.f + 30.f * a), c + d * (22.f + 42.f * a), 1.6f, holyGold, std::sin(fxPi * a));
    }
}

} // namespace assetgen::pictures
