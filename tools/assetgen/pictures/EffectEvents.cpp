// Fight events and dazes: orb sparkles, collisions, combos and the combo
// mark, deaths, life drain, being pushed or pulled, stun and stagger.

#include "pictures/EffectPainters.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

// Colours for the fight events and daze effects.
const Rgba gold = Rgba::hex(0xFFD24A);
const Rgba goldPale = Rgba::hex(0xFFF0B0);
const Rgba starYellow = Rgba::hex(0xFFE45A);
const Rgba outlineDark = Rgba::hex(0x2A2418);
const Rgba smoke = Rgba::hex(0x3C3A44);
const Rgba soul = Rgba::hex(0xCFE4FF);
const Rgba lifeRed = Rgba::hex(0xFF3A4E);
const Rgba windWhite = Rgba::hex(0xEAF4FF);

// A five-pointed star with a dark rim, readable on any ground.
void cartoonStar(Canvas& canvas, Point c, float size, float angle, float opacity) {
    // A dark star 1.6 px larger outside and 1.2 px inside is drawn first. The gradient star on top
    // leaves it as a rim.
    canvas.fillPolygon(starPolygon(c, 5, size + 1.6f, size * 0.45f + 1.2f, angle), solid(outlineDark.withAlpha(0.85f * opacity)));
    canvas.fillPolygon(starPolygon(c, 5, size, size * 0.45f, angle),
                       linearGradient(c - Point{0.f, size}, c + Point{0.f, size}, goldPale.withAlpha(opacity),
                                      starYellow.darker(0.1f).withAlpha(opacity)));
}

// Streaks of wind sliding along x: outwards from the middle (`sign` 1) or
// inwards (`sign` -1).
void windStreaks(Canvas& canvas, const EffectFrame& f, float sign, std::uint32_t seed) {
    const Point c = f.centre();
    for (const Particle& p : particles(seed, 12)) {
        // Streaks start p.a * 0.35 late and live 0.65 of t. Streaks at exactly a = 0 or 1 are
        // skipped.
        const float a = clamp01f((f.t - p.a * 0.35f) / 0.65f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        // p.b picks the right or left half. Each streak stays on its own half for its whole life.
        const float side = p.b > 0.5f ? 1.f : -1.f;
        const float y = c.y + (p.c - 0.5f) * f.height * 0.7f;
        // With sign 1, travel goes 0 to 1 outward; with -1 it runs back from the edge to the
        // middle. x spans from 10 px off centre to 4 px inside the frame edge.
        const float travel = sign > 0.f ? easeOut(a) : 1.f - easeOut(a);
        const float x = c.x + side * (10.f + (f.width / 2.f - 14.f) * travel);
        const float len = 14.f + 18.f * p.d;
        const Point head{x, y};
        // The tail sits behind the head in the direction of motion: toward the centre when
        // pushing, outside when pulling.
        const Point tail{x - side * sign * len, y};
        spark(canvas, tail, head, 1.6f, windWhite, std::sin(fxPi * a));
    }
}

} // namespace

void paintSparkles(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    glow(canvas, feet - Point{0.f, 30.f}, 40.f, gold, 0.35f * bump(f.t, 0.f, 0.8f), 1.2f);
    for (const Particle& p : particles(701, 18)) {
        // Motes start up to half the time late and each lives half of t.
        const float a = clamp01f((f.t - p.a * 0.5f) / 0.5f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        // Each rises 20 + 20a, plus 60a scaled by p.d, above a point on the iso ring around the
        // feet.
        const Point pos = onIsoRing(feet, 34.f * p.b, fxTau * p.c) - Point{0.f, 20.f + 60.f * a * p.d + 20.f * a};
        twinkle(canvas, pos, 3.f + 5.f * p.e, p.e > 0.5f ? goldPale : gold, std::sin(fxPi * a), a * 2.f);
    }
}

void paintCollision(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    const float flash = bump(t, 0.f, 0.45f);
    glow(canvas, c, 46.f, goldPale, 0.8f * flash);
    // The seven-point white star swells with flash over the 46 px glow.
    canvas.fillPolygon(starPolygon(c, 7, 36.f * flash + 4.f, 12.f * flash + 2.f, 0.2f), solid(Rgba{1.f, 1.f, 1.f, flash}),
                       Blend::Add);
    const float wave = 10.f + 44.f * easeOut(t);
    glowRing(canvas, c, wave, wave * 0.8f, 6.f, goldPale, 0.8f * fadeOut(t, 0.3f));
    // Little stars knocked loose.
    for (const Particle& p : particles(711, 5)) {
        const float angle = -fxPi * (0.1f + 0.8f * p.a);
        // All the little stars share one a, which reaches 1 at t ≈ 0.83. The 40a² term drags them
        // down after their upward burst.
        const float a = clamp01f(t * 1.2f);
        const Point pos{c.x + std::cos(angle) * 44.f * p.b * a, c.y + std::sin(angle) * 40.f * a + 40.f * a * a};
        twinkle(canvas, pos, 5.f + 3.f * p.c, starYellow, fadeOut(t, 0.5f), a * 3.f);
    }
}

void paintCombo(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    const float life = fadeOut(t, 0.55f);
    glow(canvas, c, 70.f, gold, 0.9f * bump(t, 0.f, 0.5f));
    // A turning crown of rays.
    for (int i = 0; i < 12; ++i) {
        // The crown turns 1.2 rad per unit of t. Even rays reach 70 px and odd rays 50, at full
        // length from t = 0.4.
        const float a = fxTau * static_cast<float>(i) / 12.f + t * 1.2f;
        const Point d{std::cos(a), std::sin(a)};
        const float len = (i % 2 == 0 ? 70.f : 50.f) * easeOut(std::min(1.f, t * 2.5f));
        canvas.drawTaperedLine(c + d * 12.f, c + d * len, 6.f, 0.5f, solid(gold.withAlpha(0.6f * life)), Blend::Add);
    }
    for (int k = 0; k < 2; ++k) {
        // The second ring starts 0.15 later. Each ring grows from radius 14 to 74 over 0.7 of t
        // while fading as 1 - a.
        const float a = clamp01f((t - 0.15f * static_cast<float>(k)) / 0.7f);
        const float r = 14.f + 60.f * easeOut(a);
        lightRing(canvas, c, r, r, 2.f, k == 0 ? gold : goldPale, (1.f - a));
    }
    twinkle(canvas, c, 30.f * bump(t, 0.f, 0.6f), goldPale, bump(t, 0.f, 0.6f), t);
    for (const Particle& p : particles(721, 14)) {
        const float angle = fxTau * p.a;
        // Staggered by up to 0.2 through p.b. Each spark flies out to 35 to 70 px, scaled by p.c,
        // sinks by 20a² and fades in and out with sin(πa).
        const float a = clamp01f(t * 1.3f - p.b * 0.2f);
        const Point pos{c.x + std::cos(angle) * 70.f * easeOut(a) * (0.5f + 0.5f * p.c),
                        c.y + std::sin(angle) * 70.f * easeOut(a) * (0.5f + 0.5f * p.c) + 20.f * a * a};
        twinkle(canvas, pos, 4.f + 4.f * p.d, p.e > 0.5f ? goldPale : starYellow, std::sin(fxPi * a), a * 4.f);
    }
}

void paintComboMark(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // A golden rune spinning like a coin (one full turn per loop).
    const float turn = std::cos(fxTau * f.phase);
    // The diamond is full width at phase 0 and 0.5. It narrows to 0.15 width edge-on at 0.25 and
    // 0.75, and never to zero, so it never vanishes.
    const float width = 0.15f + 0.85f * std::abs(turn);
    const float bob = 2.f * std::sin(fxTau * f.phase);
    const Point at = c + Point{0.f, bob};
    glow(canvas, at, 26.f, gold, 0.5f);
    std::vector<Point> diamond{{at.x, at.y - 18.f}, {at.x + 13.f * width, at.y}, {at.x, at.y + 18.f}, {at.x - 13.f * width, at.y}};
    canvas.fillPolygon(diamond, linearGradient(at - Point{0.f, 18.f}, at + Point{0.f, 18.f}, goldPale, gold.darker(0.2f)),
                       Blend::Add);
    std::vector<Point> inner{{at.x, at.y - 9.f}, {at.x + 6.f * width, at.y}, {at.x, at.y + 9.f}, {at.x - 6.f * width, at.y}};
    canvas.fillPolygon(inner, solid(Rgba{1.f, 1.f, 1.f, 0.9f}), Blend::Add);
    for (int i = 0; i < 3; ++i) {
        const float a = fxTau * (f.phase + static_cast<float>(i) / 3.f);
        // Three motes circle a 22 by 6 ellipse 12 px below the rune. On the lower, front half of
        // the orbit (sin > 0, y down) they are fully opaque, and on the back half at half opacity.
        mote(canvas, {c.x + 22.f * std::cos(a), c.y + 6.f * std::sin(a) + 12.f}, 1.4f, goldPale,
             std::sin(a) > 0.f ? 1.f : 0.5f);
    }
}

void paintDeath(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    // A dark puff where the fighter falls...
    for (const Particle& p : particles(731, 9)) {
        // Smoke puffs start up to 0.25 late and live 0.75 of t. Puffs at exactly 0 or 1 are
        // skipped.
        const float a = clamp01f((t - p.a * 0.25f) / 0.75f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const Point pos = onIsoRing(feet, 40.f * p.b * easeOut(a), fxTau * p.c) - Point{0.f, 10.f + 30.f * a * p.d};
        puff(canvas, pos, 10.f + 14.f * a, smoke, 0.6f * (1.f - a), 732u + static_cast<std::uint32_t>(p.e * 100.f));
    }
    // ...and a pale wisp of soul rising out of it.
    const float rise = easeOut(clamp01f((t - 0.1f) / 0.9f));
    const Point wisp = feet - Point{0.f, 40.f + 80.f * rise};
    const float alpha = bump(t, 0.05f, 1.f);
    glow(canvas, wisp, 26.f, soul, 0.7f * alpha, 1.3f);
    canvas.fillEllipse(wisp, 7.f, 10.f, radialGradient(wisp, 10.f, Rgba{1.f, 1.f, 1.f, alpha}, soul.withAlpha(0.f)), Blend::Add);
    for (int i = 1; i <= 5; ++i) {
        const float s = static_cast<float>(i) / 5.f;
        // The tail glows hang 8 to 30 px below the wisp and sway 5 px with t. They shrink and fade
        // toward the end of the tail.
        const Point tail = wisp + Point{5.f * std::sin(fxTau * (s + t)), 8.f + 22.f * s};
        glow(canvas, tail, 8.f * (1.f - s * 0.6f), soul, 0.5f * alpha * (1.f - s));
    }
}

void paintLifesteal(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const Point heart = feet - Point{0.f, 50.f};
    const float t = f.t;
    glow(canvas, heart, 34.f, lifeRed, 0.6f * bump(t, 0.4f, 1.f), 1.2f);
    // Red motes spiralling in from all round and sinking into the body.
    for (const Particle& p : particles(741, 16)) {
        // Sparks start up to 0.4 late and live 0.6 of t.
        const float a = clamp01f((t - p.a * 0.4f) / 0.6f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        // Each spark's angle turns 3 rad over its life while r falls from 44 to 0 through easeIn.
        // The path spirals inward, squashed to 0.8 in y. The p.c wobble shrinks to 0 on arrival.
        const float angle = fxTau * p.b + a * 3.f;
        const float r = 44.f * (1.f - easeIn(a));
        const Point pos{heart.x + r * std::cos(angle), heart.y + r * 0.8f * std::sin(angle) + 20.f * (1.f - a) * (p.c - 0.5f)};
        // The tail sits 8 px further out and 0.25 rad back, so the streak follows the spiral.
        const Point tail{heart.x + (r + 8.f) * std::cos(angle - 0.25f), heart.y + (r + 8.f) * 0.8f * std::sin(angle - 0.25f)};
        spark(canvas, tail, pos, 1.8f, lifeRed, std::sin(fxPi * a));
    }
}

// Sign 1: streaks run outward from the middle.
void paintPush(Canvas& canvas, const EffectFrame& f) { windStreaks(canvas, f, 1.f, 751); }

void paintPull(Canvas& canvas, const EffectFrame& f) {
    windStreaks(canvas, f, -1.f, 761);
    const Point c = f.centre();
    // A little vortex in the middle, where the fighter is drawn to.
    for (int k = 0; k < 2; ++k) {
        std::vector<Point> spiral;
        for (int i = 0; i <= 20; ++i) {
            const float s = static_cast<float>(i) / 20.f;
            const float a = fxPi * static_cast<float>(k) + s * 5.f - f.t * 6.f;
            spiral.push_back({c.x + 24.f * s * std::cos(a), c.y + 12.f * s * std::sin(a)});
        }
        canvas.strokePolygon(spiral, 1.6f, solid(windWhite.withAlpha(0.7f * bump(f.t, 0.f, 1.f))), false, Blend::Add);
    }
}

void paintStunStatus(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // Three stars circling the head; a third of a turn per loop.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 3; ++i) {
            // f.phase / 3 turns the ring a third of a turn per loop. With three stars a third
            // apart, the last frame meets the first.
            const float a = fxTau * (f.phase / 3.f + static_cast<float>(i) / 3.f);
            const bool front = std::sin(a) > 0.f;
            if ((pass == 1) != front) {
                continue;
            }
            const Point p{c.x + 30.f * std::cos(a), c.y + 9.f * std::sin(a)};
            cartoonStar(canvas, p, front ? 8.f : 6.f, a, front ? 1.f : 0.75f);
        }
    }
}

void paintStaggerStatus(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // Two dizzy spirals turning over the head, one turn per loop.
    for (int k = 0; k < 2; ++k) {
        // Two spirals sit 18 px either side of centre, offset 2 px in y. They turn opposite ways
        // (sign on phase).
        const Point at{c.x + (k == 0 ? -18.f : 18.f), c.y + (k == 0 ? 2.f : -2.f)};
        std::vector<Point> spiral;
        for (int i = 0; i <= 28; ++i) {
            const float s = static_cast<float>(i) / 28.f;
            // 29 points wind two full turns out to 12 by 8 px.
            const float a = s * fxTau * 2.f + fxTau * f.phase * (k == 0 ? 1.f : -1.f);
            spiral.push_back({at.x + 12.f * s * std::cos(a), at.y + 8.f * s * std::sin(a)});
        }
        // A dark 3.6 px stroke under the 2 px orange stroke gives the spiral an outline.
        canvas.strokePolygon(spiral, 3.6f, solid(outlineDark.withAlpha(0.8f)), false);
        canvas.strokePolygon(spiral, 2.f, solid(Rgba::hex(0xFFB04A)), false);
    }
}

} // namespace assetgen::pictures
