// Blades, chains and war cries: the warrior's cuts and whirlwind, the
// protector's chain, bleeding and the aura of the war cry.

#include "pictures/EffectPainters.h"
#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

// Palette for these painters; blood and bloodDark are shared by the cuts and the bleed.
const Rgba steelGrey = Rgba::hex(0xB4BEC8);
const Rgba steelDark = Rgba::hex(0x4E5864);
const Rgba bladeWhite = Rgba::hex(0xF2F7FF);
const Rgba bladeBlue = Rgba::hex(0xA8D4FF);
const Rgba blood = Rgba::hex(0xC8142A);
const Rgba bloodDark = Rgba::hex(0x6E0812);
const Rgba rage = Rgba::hex(0xFF6A2A);
const Rgba rageYellow = Rgba::hex(0xFFC24A);

// A blade's trail: a bright crescent whose head is at `head` radians and
// whose tail reaches `sweep` radians back.
void bladeTrail(Canvas& canvas, Point c, float radius, float head, float sweep, float squash, const Rgba& colour,
                float intensity) {
    if (intensity <= 0.f) {
        return;
    }
    // Three layers are drawn: a wide faint arc, the main arc, and a thin white core over the
    // leading 60% of the sweep.
    crescent(canvas, c, radius + 4.f, head - sweep, head, 14.f, solid(colour.withAlpha(0.25f * intensity)), squash,
             Blend::Add);
    crescent(canvas, c, radius, head - sweep, head, 8.f, solid(colour.withAlpha(0.85f * intensity)), squash, Blend::Add);
    crescent(canvas, c, radius - 1.f, head - sweep * 0.6f, head, 3.f, solid(bladeWhite.withAlpha(intensity)), squash,
             Blend::Add);
}

// Drops of blood flung out of a cut.
void bloodDrops(Canvas& canvas, Point c, int count, float spread, float t, std::uint32_t seed) {
    for (const Particle& p : particles(seed, count)) {
        // Angles run from −0.15π to −0.85π and point upward, since smaller y is higher. The 70·t²
        // term pulls each drop back down, adding 70 px by t = 1.
        const float angle = -fxPi * (0.15f + 0.7f * p.a);
        const float speed = spread * (0.5f + 0.5f * p.b);
        const Point pos{c.x + std::cos(angle) * speed * t, c.y + std::sin(angle) * speed * t + 70.f * t * t};
        const float r = 1.5f + 1.8f * p.c;
        const float alpha = fadeOut(t, 0.6f);
        canvas.fillCircle(pos, r, solid(blood.withAlpha(alpha)));
        // A small pale highlight sits up and to the left on each drop.
        canvas.fillCircle(pos - Point{r * 0.3f, r * 0.3f}, r * 0.35f, solid(Rgba::hex(0xFF8A8A).withAlpha(0.7f * alpha)));
    }
}

} // namespace

void paintChainThrow(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // The chain makes 1.5 turns over the throw.
    const float spin = fxTau * f.t * 1.5f;
    const float life = fadeOut(f.t, 0.75f);
    // The blur of the swing, then the links on it.
    crescent(canvas, c, 40.f, spin - 2.4f, spin, 6.f, solid(steelGrey.withAlpha(0.35f * life)), 0.55f);
    for (int i = 0; i < 9; ++i) {
        // Link i trails the spin by 0.26 rad per step. Its radius runs from 40 px at i = 0 to
        // about 16.9 px at i = 8. Odd links are rotated 0.6 rad further, and opacity drops 6% per
        // link.
        const float a = spin - static_cast<float>(i) * 0.26f;
        const float r = 14.f + 26.f * static_cast<float>(9 - i) / 9.f;
        const Point p{c.x + r * std::cos(a), c.y + r * 0.55f * std::sin(a)};
        drawIronLink(canvas, p, 8.f, a + fxPi / 2.f + (i % 2 == 0 ? 0.f : 0.6f), life * (1.f - 0.06f * static_cast<float>(i)));
    }
    // The hook leads the links on a 42 × 23 ellipse at the spin angle.
    drawHook(canvas, {c.x + 42.f * std::cos(spin), c.y + 23.f * std::sin(spin)}, 16.f, spin + fxPi / 2.f, life);
}

void paintChain(Canvas& canvas, const EffectFrame& f) {
    const float y = f.height / 2.f;
    const float head = f.width - 14.f;
    // Links trailing back to the thrower; every other one seen edge-on.
    const float shift = 9.f * f.phase;
    for (float x = head - 16.f + shift; x > 4.f; x -= 9.f) {
        // k counts 9 px steps back from the head, rounded; for example, x = head − 16 gives
        // round(1.78) = 2, a full link. The kind of link depends only on position, and at phase 1
        // the links sit on the phase-0 positions.
        const int k = static_cast<int>(std::lround((head - x) / 9.f));
        const float sag = 1.5f * std::sin(fxTau * (f.phase + x / 60.f));
        if (k % 2 == 0) {
            drawIronLink(canvas, {x, y + sag}, 11.f, 0.f, 1.f);
        } else {
            // An edge-on link is a dark bar under a thinner lighter one, 0.5 px higher.
            canvas.drawLine({x - 5.f, y + sag}, {x + 5.f, y + sag}, 3.2f, solid(steelDark));
            canvas.drawLine({x - 4.f, y + sag - 0.5f}, {x + 4.f, y + sag - 0.5f}, 1.6f, solid(steelGrey));
        }
    }
    // The hook is fixed at the right edge, with a small glint just ahead of it.
    drawHook(canvas, {head, y}, 22.f, 0.f, 1.f);
    glow(canvas, {head + 6.f, y}, 8.f, bladeWhite, 0.4f);
}

void paintChainHook(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    const float flash = bump(t, 0.f, 0.5f);
    glow(canvas, c, 36.f, rageYellow, 0.6f * flash);
    canvas.fillPolygon(starPolygon(c, 5, 26.f * flash + 4.f, 7.f * flash + 2.f, t), solid(Rgba::hex(0xFFF2C0).withAlpha(flash)));
    // The hook faces π and slides from 6 px right to 4 px left of the centre as it fades.
    drawHook(canvas, c + Point{6.f - 10.f * easeOut(t), 0.f}, 26.f, fxPi, fadeOut(t, 0.6f));
    for (const Particle& p : particles(501, 10)) {
        const float angle = fxTau * p.a;
        const float a = clamp01f(t * 1.5f - p.b * 0.2f);
        const Point d{std::cos(angle), std::sin(angle)};
        spark(canvas, c + d * (8.f + 30.f * a), c + d * (14.f + 40.f * a), 1.3f, rageYellow, std::sin(fxPi * a));
    }
}

void paintSlash(Canvas& canvas, const EffectFrame& f) {
    // A diagonal cut across the target: an arc around a point up and to the
    // left, so that its middle passes through the target.
    const Point c = f.centre() + Point{-30.f, -34.f};
    const float t = f.t;
    // The head sweeps from 0.1 to 1.8 rad and arrives at t ≈ 0.59. The tail length grows to 1.4
    // rad by t = 1/3.
    const float head = 0.1f + 1.7f * easeOut(std::min(1.f, t * 1.7f));
    bladeTrail(canvas, c, 62.f, head, 1.4f * std::min(1.f, t * 3.f), 1.f, bladeBlue, fadeOut(t, 0.45f));
    // The glow sits on the target itself, not on the arc's centre.
    glow(canvas, f.centre(), 30.f, bladeWhite, 0.35f * bump(t, 0.1f, 0.6f));
}

void paintHeavyHit(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    const float flash = bump(t, 0.f, 0.45f);
    glow(canvas, c, 56.f, rage, 0.9f * flash);
    canvas.fillPolygon(starPolygon(c, 10, 44.f * flash + 6.f, 14.f * flash + 3.f, 0.1f), solid(rageYellow.withAlpha(flash)),
                       Blend::Add);
    canvas.fillPolygon(starPolygon(c, 10, 24.f * flash + 3.f, 8.f * flash + 2.f, 0.4f), solid(bladeWhite.withAlpha(flash)),
                       Blend::Add);
    const float wave = 12.f + 50.f * easeOut(t);
    glowRing(canvas, c + Point{0.f, 16.f}, wave, wave * 0.5f, 10.f, rageYellow, 0.8f * fadeOut(t, 0.3f));
    for (const Particle& p : particles(511, 12)) {
        const float angle = fxTau * p.a;
        const float a = clamp01f(t * 1.4f - p.b * 0.2f);
        const Point d{std::cos(angle), std::sin(angle) * 0.8f};
        spark(canvas, c + d * (16.f + 36.f * a), c + d * (26.f + 46.f * a), 2.f, rage, std::sin(fxPi * a));
    }
}

void paintWhirlwind(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    const float life = std::min(1.f, t * 5.f) * fadeOut(t, 0.7f);
    const Point c = feet - Point{0.f, 26.f};
    // Three sweeping blades turning round the warrior, two full turns.
    for (int k = 0; k < 3; ++k) {
        // The blades are 120° apart and each makes two full turns over t. The leading blade is
        // drawn at full strength, the other two at 70%.
        const float head = fxTau * (2.f * t + static_cast<float>(k) / 3.f);
        bladeTrail(canvas, c, 70.f, head, 1.6f, 0.45f, bladeBlue, life * (k == 0 ? 1.f : 0.7f));
    }
    glowRing(canvas, feet, 76.f, 38.f, 10.f, bladeWhite, 0.4f * life);
    for (const Particle& p : particles(521, 14)) {
        const float angle = fxTau * (p.a + t * 1.5f);
        // Sparks ride a ring 50 to 80 px out, each with its tail 0.35 rad behind.
        const Point pos = onIsoRing(feet, 50.f + 30.f * p.b, angle) - Point{0.f, 10.f * p.c};
        const Point tail = onIsoRing(feet, 50.f + 30.f * p.b, angle - 0.35f) - Point{0.f, 10.f * p.c};
        spark(canvas, tail, pos, 1.4f, bladeWhite, 0.6f * life);
    }
}

void paintBloodSlash(Canvas& canvas, const EffectFrame& f) {
    // The mirror of the plain slash, in crimson.
    const Point centre = f.centre();
    const Point c = centre + Point{30.f, -34.f};
    const float t = f.t;
    // Using π minus the plain slash's angle mirrors it left to right. The arc runs from head to
    // head + sweep, so its tail falls on the mirrored side; the centre is 30 px right rather than
    // left.
    const float head = fxPi - 0.1f - 1.7f * easeOut(std::min(1.f, t * 1.7f));
    const float sweep = 1.4f * std::min(1.f, t * 3.f);
    const float life = fadeOut(t, 0.45f);
    // Three crescents are drawn: dark red wide, lighter red medium, pale thin core, each shorter
    // than the last.
    crescent(canvas, c, 64.f, head, head + sweep, 13.f, solid(bloodDark.withAlpha(0.8f * life)));
    crescent(canvas, c, 62.f, head, head + sweep * 0.85f, 8.f, solid(blood.lighter(0.15f).withAlpha(life)));
    crescent(canvas, c, 61.f, head, head + sweep * 0.5f, 3.f, solid(Rgba::hex(0xFFC0C0).withAlpha(life)));
    // The drops finish their flight at t ≈ 0.83 (t·1.2 clamped).
    bloodDrops(canvas, centre, 12, 60.f, std::min(1.f, t * 1.2f), 531);
    // Red motes drawn back up towards the warrior's strength.
    for (const Particle& p : particles(532, 8)) {
        const float a = clamp01f((t - 0.35f - 0.3f * p.a) / 0.4f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const Point from{centre.x + (p.b - 0.5f) * 60.f, centre.y + (p.c - 0.5f) * 30.f};
        // Motes ease in from scattered points around the cut toward a spot 40 px above it.
        const Point pos = from + (Point{centre.x, centre.y - 40.f} - from) * easeIn(a);
        glow(canvas, pos, 7.f, blood.lighter(0.3f), std::sin(fxPi * a));
    }
}

void paintDeepCut(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    const float life = fadeOut(t, 0.6f);
    // Two quick strokes crossing, then the wound they leave, dripping.
    for (int k = 0; k < 2; ++k) {
        // Stroke k starts at 0.18·k and is fully drawn 0.2 later. The first runs top-left to
        // bottom-right, the second top-right to bottom-left.
        const float start = 0.18f * static_cast<float>(k);
        const float a = clamp01f((t - start) / 0.2f);
        if (a <= 0.f) {
            continue;
        }
        const Point from = k == 0 ? c + Point{-30.f, -28.f} : c + Point{30.f, -28.f};
        const Point to = k == 0 ? c + Point{30.f, 28.f} : c + Point{-30.f, 28.f};
        const Point end = from + (to - from) * easeOut(a);
        canvas.drawTaperedLine(from, end, 1.f, 8.f, solid(bloodDark.withAlpha(0.85f * life)));
        canvas.drawTaperedLine(from, end, 0.5f, 4.f, solid(blood.lighter(0.2f).withAlpha(life)));
        // The pale highlight covers only the stroke's leading 60%, from 40% of the way along to
        // its end.
        canvas.drawTaperedLine(from + (end - from) * 0.4f, end, 0.3f, 1.4f, solid(Rgba::hex(0xFFD0D0).withAlpha(life)));
    }
    // The drops start at t = 0.2 and finish by about t = 0.97.
    bloodDrops(canvas, c, 10, 50.f, clamp01f((t - 0.2f) * 1.3f), 541);
    for (const Particle& p : particles(542, 4)) {
        const float a = clamp01f((t - 0.35f - 0.2f * p.a) / 0.5f);
        // Drips start from t = 0.35 plus up to 0.2 and fall 40·a² px below the wound.
        const Point pos{c.x + (p.b - 0.5f) * 40.f, c.y + 6.f + 40.f * a * a};
        canvas.fillEllipse(pos, 1.8f, 2.6f, solid(blood.withAlpha(std::sin(fxPi * a))));
    }
}

void paintBleedStatus(Canvas& canvas, const EffectFrame& f) {
    const Point top{f.width / 2.f, 20.f};
    for (const Particle& p : particles(551, 4)) {
        const float a = cycle(f.phase, p.a);
        const float x = top.x + (p.b - 0.5f) * 30.f;
        // Each drop swells on the wound, falls and splashes.
        if (a < 0.35f) {
            // The drop swells from 6 to 13 px in the first 35% of its cycle. The falling drop
            // keeps 13 px and starts from the same point, so the hand-off matches, then falls 62
            // px quadratically.
            const float swell = a / 0.35f;
            canvas.fillPolygon(dropOutline({x, top.y + (p.c - 0.5f) * 14.f}, 6.f + 7.f * swell),
                               solid(blood.withAlpha(0.9f * swell)));
        } else {
            const float fall = (a - 0.35f) / 0.65f;
            const Point pos{x, top.y + (p.c - 0.5f) * 14.f + 62.f * fall * fall};
            const float alpha = fadeOut(fall, 0.7f);
            canvas.fillPolygon(dropOutline(pos, 13.f), solid(blood.withAlpha(alpha)));
            canvas.fillCircle(pos + Point{-1.f, 1.f}, 1.f, solid(Rgba::hex(0xFF9A9A).withAlpha(0.8f * alpha)));
        }
    }
}

void paintWarCry(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const Point mouth = feet - Point{0.f, 76.f};
    const float t = f.t;
    glow(canvas, mouth, 40.f, rage, 0.7f * bump(t, 0.f, 0.5f));
    // Rings of the shout rolling out, one after another.
    for (int k = 0; k < 4; ++k) {
        // Four rings start 0.14 apart, each taking 0.6 of t. The fourth starts at 0.42 and is
        // still growing at t = 1.
        const float a = clamp01f((t - 0.14f * static_cast<float>(k)) / 0.6f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float r = 10.f + 80.f * easeOut(a);
        glowRing(canvas, mouth, r, r * 0.7f, 9.f * (1.f - a) + 3.f, rage, 0.9f * (1.f - a));
        canvas.strokeEllipse(mouth, r, r * 0.7f, 1.5f, solid(rageYellow.withAlpha(0.8f * (1.f - a))), Blend::Add);
    }
    const float ring = 20.f + 60.f * easeOut(t);
    // A ground ring grows from 20 to 80 px under the warrior.
    glowRing(canvas, feet, ring, ring * 0.5f, 8.f, rage, 0.6f * fadeOut(t, 0.3f));
    for (const Particle& p : particles(561, 12)) {
        // Sparks start from t = 0.1 plus up to 0.4 and rise 90 px in 0.5 of t.
        const float a = clamp01f((t - 0.1f - p.a * 0.4f) / 0.5f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const Point pos = onIsoRing(feet, 40.f * p.b, fxTau * p.c) - Point{0.f, 90.f * a};
        spark(canvas, pos + Point{0.f, 10.f}, pos, 1.6f, rageYellow, std::sin(fxPi * a));
    }
}

void paintPowerStatus(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    glow(canvas, feet, 40.f, rage, 0.3f, 0.5f);
    glowRing(canvas, feet, 32.f, 16.f, 6.f, rage, 0.45f + 0.1f * std::sin(fxTau * f.phase));
    // Red flames of rage flickering up round the body.
    for (int i = 0; i < 7; ++i) {
        // Seven flames are evenly spaced, offset by 0.3 rad. Each beats twice per loop, offset
        // 0.29 per flame, and sways on a separate once-per-loop wave.
        const float a = fxTau * static_cast<float>(i) / 7.f + 0.3f;
        const Point base = onIsoRing(feet, 28.f, a);
        const float beat = std::sin(fxTau * (f.phase * 2.f + static_cast<float>(i) * 0.29f));
        flameTongue(canvas, base, 14.f, 34.f + 10.f * beat, 4.f * std::sin(fxTau * (f.phase + static_cast<float>(i) * 0.5f)),
                    rage, blood, 0.45f);
    }
    for (const Particle& p : particles(571, 8)) {
        const float a = cycle(f.phase, p.a);
        // Embers rise 80 px per cycle from random points inside a 30 px ring.
        mote(canvas, onIsoRing(feet, 30.f * p.b, fxTau * p.c) - Point{0.f, 80.f * a}, 1.1f, rageYellow,
             std::sin(fxPi * a));
    }
}

} // namespace assetgen::pictures
