// Dust and stone: the charge's dust, the rampart rising, the ground
// cracking under the rubble and the breaking of a wall block.

#include "pictures/EffectPainters.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

// Colours for the dust and stone effects. holyGold is used only by the rampart's flare.
const Rgba dust = Rgba::hex(0xC4B394);
const Rgba stone = Rgba::hex(0x8E877A);
const Rgba stoneDark = Rgba::hex(0x4A443B);
const Rgba crackGlow = Rgba::hex(0xFFA040);
const Rgba holyGold = Rgba::hex(0xFFD46A);

// Dust kicked up round `centre`: puffs that swell, drift outwards and thin out.
void dustCloud(Canvas& canvas, Point centre, int count, float reach, float rise, float age, std::uint32_t seed) {
    // Each puff starts p.a * 0.25 into age and lives 0.75 of it. Puffs at exactly a = 0 or 1 are
    // skipped, so they pop neither in nor out at full size.
    for (const Particle& p : particles(seed, count)) {
        const float a = clamp01f((age - p.a * 0.25f) / 0.75f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b;
        // Each puff moves out along the iso ring to reach * (0.3 + 0.7 p.c), eased, and lifts by
        // rise * a.
        const Point pos = onIsoRing(centre, reach * (0.3f + 0.7f * p.c) * easeOut(a), angle) - Point{0.f, rise * a};
        // Size grows with a. Alpha 0.7(1 - a)² + 0.05 thins quickly, for example 0.225 at a = 0.5.
        // Each puff gets a seed from the cloud seed and p.e.
        puff(canvas, pos, 6.f + 12.f * p.d * (0.4f + 0.6f * a), dust, 0.7f * (1.f - a) * (1.f - a) + 0.05f,
             seed * 31u + static_cast<std::uint32_t>(p.e * 1000.f));
    }
}

} // namespace

void paintDustDash(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    dustCloud(canvas, feet, 12, 62.f, 14.f, f.t, 601);
    // Pebbles skittering away.
    for (const Particle& p : particles(602, 8)) {
        const float angle = fxTau * p.a;
        // Every pebble shares one a, which reaches 1 at t ≈ 0.77. p.c scales the height of its
        // single hop, 14 sin(πa).
        const float a = clamp01f(f.t * 1.3f);
        const Point pos = onIsoRing(feet, 60.f * p.b * easeOut(a), angle) - Point{0.f, 14.f * std::sin(fxPi * a) * p.c};
        rockChip(canvas, pos, 1.8f + 1.2f * p.d, p.e * fxTau, fadeOut(f.t, 0.6f), 603u + static_cast<std::uint32_t>(p.e * 100.f));
    }
}

void paintWallRise(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    // Golden lines of the rampart's blessing flare up the footprint...
    const float flare = bump(t, 0.f, 0.7f);
    glow(canvas, feet - Point{0.f, 40.f}, 56.f, holyGold, 0.5f * flare, 1.3f);
    for (int i = 0; i < 4; ++i) {
        // Four golden lines rise from the footprint's corners. They reach 110 px at t = 0.5
        // (min(1, 2t)) and taper from 4 wide to 0.5.
        const auto corners = isoDiamond({feet.x - 50.f, feet.y - 25.f}, 100.f, 50.f);
        const Point base = corners[static_cast<std::size_t>(i)];
        canvas.drawTaperedLine(base, base - Point{0.f, 110.f * easeOut(std::min(1.f, t * 2.f))}, 4.f, 0.5f,
                               solid(holyGold.withAlpha(0.7f * flare)), Blend::Add);
    }
    // The same diamond as the rising lines, stroked closed (true).
    canvas.strokePolygon(isoDiamond({feet.x - 50.f, feet.y - 25.f}, 100.f, 50.f), 2.f,
                         solid(holyGold.withAlpha(0.8f * fadeOut(t, 0.5f))), true, Blend::Add);
    // ...while the stones push up through a ring of dust.
    dustCloud(canvas, feet, 14, 56.f, 24.f, t, 611);
    for (const Particle& p : particles(612, 10)) {
        // Stones start 0.3 p.a late and take about 0.71 of t. Each arcs up 70 sin(πa) px, scaled
        // by 0.5 + 0.5 p.d, while drifting outward.
        const float a = clamp01f(t * 1.4f - p.a * 0.3f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b;
        const Point pos = onIsoRing(feet, 20.f + 30.f * p.c * a, angle) - Point{0.f, 70.f * std::sin(fxPi * a) * (0.5f + 0.5f * p.d)};
        rockChip(canvas, pos, 2.5f + 2.f * p.e, a * 6.f, 1.f, 613u + static_cast<std::uint32_t>(p.e * 100.f));
    }
}

void paintGroundCrack(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    // The cracks and shadow reach full size at t = 0.4 (2.5t).
    const float grow = easeOut(std::min(1.f, t * 2.5f));
    const float life = fadeOut(t, 0.7f);
    canvas.softShadow(feet, 56.f * grow, 26.f * grow, 0.35f * life);
    // Cracks running out over the flat ground, glowing hot inside.
    for (int i = 0; i < 7; ++i) {
        // Seven cracks spaced a seventh of a turn apart, all shifted 0.3 of a step.
        const float angle = fxTau * (static_cast<float>(i) + 0.3f) / 7.f;
        const Point end = onIsoRing(feet, 64.f * grow, angle);
        auto path = boltPath(feet, end, 6, 6.f, 621u + static_cast<std::uint32_t>(i));
        for (auto& p : path) {
            // Squashes each crack's y toward the feet row by 0.9, flattening its zigzag onto the
            // ground.
            p.y = feet.y + (p.y - feet.y) * 0.9f;
        }
        // A wide dark stroke comes first and a thin additive glow goes on top, so the heat shows
        // inside the crack.
        canvas.strokePolygon(path, 3.6f, solid(stoneDark.darker(0.5f).withAlpha(0.95f * life)), false);
        canvas.strokePolygon(path, 1.2f, solid(crackGlow.withAlpha(0.8f * life * bump(t, 0.05f, 0.8f))), false,
                             Blend::Add);
    }
    dustCloud(canvas, feet, 12, 60.f, 20.f, t, 622);
    for (const Particle& p : particles(623, 12)) {
        const float a = clamp01f(t * 1.3f - p.a * 0.2f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b;
        const Point pos = onIsoRing(feet, 50.f * p.c * a, angle) - Point{0.f, 44.f * std::sin(fxPi * a) * p.d};
        rockChip(canvas, pos, 2.5f + 2.5f * p.e, a * 5.f, 1.f, 624u + static_cast<std::uint32_t>(p.e * 100.f));
    }
}

void paintStoneBreak(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const Point c = feet - Point{0.f, 30.f};
    const float t = f.t;
    dustCloud(canvas, feet - Point{0.f, 10.f}, 12, 50.f, 30.f, t, 631);
    // The block bursts into chunks that fly and fall.
    for (const Particle& p : particles(632, 14)) {
        const float angle = -fxPi * (0.05f + 0.9f * p.a);
        const float speed = 40.f + 50.f * p.b;
        // Each chunk flies out on an upward angle while 110t² pulls it down.
        const Point pos{c.x + std::cos(angle) * speed * t, c.y + std::sin(angle) * speed * t * 1.2f + 110.f * t * t};
        // min() stops a chunk at its own ground line, feet.y ± 10 by p.c, so it lands and stays
        // there instead of falling through.
        const float landed = std::min(pos.y, feet.y + (p.c - 0.5f) * 20.f);
        rockChip(canvas, {pos.x, landed}, 3.f + 4.f * p.d, t * 8.f * (p.e - 0.5f), fadeOut(t, 0.7f),
                 633u + static_cast<std::uint32_t>(p.e * 100.f));
    }
    // A short flash over the block at the start.
    glow(canvas, c, 30.f, Rgba::hex(0xFFF0D0), 0.5f * bump(t, 0.f, 0.3f));
}

} // namespace assetgen::pictures
