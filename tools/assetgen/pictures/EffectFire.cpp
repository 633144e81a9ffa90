// Fire: the mage's casts, fireball, explosion, burning marks and the fire glyph.

#include "pictures/EffectPainters.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

const Rgba flameYellow = Rgba::hex(0xFFE9A0);
const Rgba flameOrange = Rgba::hex(0xFF8A1E);
const Rgba flameRed = Rgba::hex(0xE0381A);
const Rgba emberColour = Rgba::hex(0xFFB040);

// Embers thrown from `origin`, each on its own path, `age` 0..1 of their flight.
void embers(Canvas& canvas, Point origin, int count, float reach, float rise, float age, std::uint32_t seed,
            float intensity) {
    // Each particle is one ember, and `age` alone moves it along its path.
    for (const Particle& p : particles(seed, count)) {
        // Launches are staggered: an ember leaves at start = 0.3·p.e and uses the rest of the
        // flight. For example, p.e = 0.5 gives start 0.15, so at age 0.5 its own progress is 0.35
        // / 0.85 ≈ 0.41.
        const float start = p.e * 0.3f;
        const float a = clamp01f((age - start) / (1.f - start));
        // Embers whose own progress is at or beyond 0 or 1 (not yet launched, or finished) are
        // skipped.
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.a;
        const float dist = reach * (0.4f + 0.6f * p.b) * easeOut(a);
        // The vertical spread is squashed to 0.6 for the flat ground view. The rise·a² term lifts
        // the ember faster the older it gets.
        const Point pos{origin.x + std::cos(angle) * dist, origin.y + std::sin(angle) * dist * 0.6f - rise * a * a};
        // The tail sits 5 px back horizontally and 3 px back vertically along the heading, giving
        // a short streak. Its intensity falls to 0 as a nears 1.
        const Point tail{pos.x - std::cos(angle) * 5.f, pos.y - std::sin(angle) * 3.f + rise * a * 0.08f};
        spark(canvas, tail, pos, 1.3f + p.c, emberColour, intensity * (1.f - a));
    }
}

// A flickering crown of flame tongues standing on a flat ring.
void flameRing(Canvas& canvas, Point feet, float radius, int count, float height, float flicker, float intensity,
               std::uint32_t seed) {
    const auto ps = particles(seed, count);
    for (int i = 0; i < count; ++i) {
        const Particle& p = ps[static_cast<std::size_t>(i)];
        // Tongues sit in evenly spaced slots round the ring. Each is nudged by 0.5·p.a of a slot,
        // so the crown is not perfectly regular.
        const float angle = fxTau * (static_cast<float>(i) + p.a * 0.5f) / static_cast<float>(count);
        const Point base = onIsoRing(feet, radius, angle);
        // Height swings between 0.2 and 1.0 of `height` as flicker advances, each tongue on its
        // own offset p.b. The sideways sway uses a separate offset, p.d.
        const float h = height * (0.6f + 0.4f * std::sin(fxTau * (flicker + p.b)));
        flameTongue(canvas, base, 13.f + 6.f * p.c, h, 4.f * std::sin(fxTau * (flicker + p.d)), flameYellow,
                    flameOrange, intensity);
    }
}

} // namespace

void paintFireCast(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    // The envelope ramps linearly to 1 by t = 0.2 (t·5) and is then multiplied by fadeOut. It
    // scales every layer of the cast.
    const float env = std::min(1.f, f.t * 5.f) * fadeOut(f.t, 0.6f);
    // The ring widens from 22 to 46 px over the animation.
    const float radius = 22.f + 24.f * easeOut(f.t);
    glow(canvas, feet - Point{0.f, 14.f}, 48.f, flameOrange, 0.35f * env, 0.8f);
    lightRing(canvas, feet, radius, radius * 0.5f, 2.2f, flameOrange, env);
    // A flicker of f.t·2 gives two flicker cycles over the cast. Tongue height also scales with
    // env, so the crown grows in and dies down with it.
    flameRing(canvas, feet, radius, 9, 26.f * env, f.t * 2.f, 0.9f * env, 11);
    embers(canvas, feet - Point{0.f, 6.f}, 16, radius, 70.f, f.t, 12, env);
}

void paintFireball(Canvas& canvas, const EffectFrame& f) {
    const Point head{f.width * 0.68f, f.height / 2.f};
    // The tail: blobs that shrink and cool the farther back they are, scrolling
    // back along the flight.
    for (int i = 0; i < 8; ++i) {
        // s is a blob's distance back along the tail: 0 at the head, up to 1. As phase goes from 0
        // to 1, blob i slides exactly to where blob i+1 started (i = 3 moves from s = 0.375 to
        // 0.5), so the tail keeps scrolling over the loop.
        const float s = (static_cast<float>(i) + f.phase) / 8.f;
        const float x = head.x - 70.f * s;
        const float wobble = 4.f * std::sin(fxTau * (s * 1.5f + f.phase));
        // The radius shrinks from 13 px at the head to 2.6 px at s = 1, and the next two arguments
        // fall with s too, so far blobs are smaller and dimmer.
        fireBall(canvas, {x, head.y + wobble * s}, 13.f * (1.f - 0.8f * s), 0.8f - 0.7f * s, 0.8f * (1.f - s),
                 40u + static_cast<std::uint32_t>(i), f.phase * 3.f);
    }
    // The head is layered: a wide orange glow, the main fireball over it, then a small yellow core
    // on top.
    glow(canvas, head, 36.f, flameOrange, 0.55f);
    fireBall(canvas, head, 15.f, 1.f, 1.f, 41u, f.phase * 4.f);
    glow(canvas, head, 9.f, flameYellow, 0.9f);
    // Sparks shed behind it.
    for (const Particle& p : particles(43, 6)) {
        const float a = cycle(f.phase, p.a);
        // Sparks drift 20 to 80 px behind the head and fan out vertically in proportion to a,
        // fading as a grows.
        const Point pos{head.x - 20.f - 60.f * a, head.y + (p.b - 0.5f) * 30.f * a};
        mote(canvas, pos, 1.2f, emberColour, 1.f - a);
    }
}

void paintFireExplosion(Canvas& canvas, const EffectFrame& f) {
    // The ground point is at 62% of the frame height, and the blast centre sits 22 px above it.
    const Point ground{f.width / 2.f, f.height * 0.62f};
    const Point c = ground - Point{0.f, 22.f};
    const float t = f.t;
    // Flash of the blast.
    glow(canvas, c, 70.f, flameYellow, 1.2f * bump(t, 0.f, 0.3f));
    // The ground ring of the blast wave.
    const float wave = 20.f + 55.f * easeOut(t);
    // The ground ring grows from 20 to 75 px across and is half as tall as it is wide.
    glowRing(canvas, ground, wave, wave * 0.5f, 12.f, flameOrange, 0.7f * fadeOut(t, 0.3f));
    // The fireball swells, cools and thins out.
    const float radius = 14.f + 34.f * easeOut(std::min(1.f, t * 1.6f));
    const float heat = 1.f - t;
    const float life = fadeOut(t, 0.45f);
    // The main ball rises 16 px over the animation.
    fireBall(canvas, c - Point{0.f, 16.f * t}, radius, heat, life, 71, t * 3.f);
    for (const Particle& p : particles(72, 5)) {
        const float angle = fxTau * p.a;
        // Five satellite blobs sit on an ellipse at 0.7 and 0.5 of the main radius around the
        // centre and drift up 10 px with t, so they spread as the ball swells.
        const Point off{std::cos(angle) * radius * 0.7f, std::sin(angle) * radius * 0.5f - 10.f * t};
        // Each satellite's seed is 73 plus p.c·100, truncated, and its phase is offset by p.d.
        fireBall(canvas, c + off, radius * (0.35f + 0.2f * p.b), heat * 0.8f, life * 0.8f,
                 73u + static_cast<std::uint32_t>(p.c * 100.f), t * 3.f + p.d);
    }
    // The embers finish their whole flight by t ≈ 0.77 (t·1.3 clamped).
    embers(canvas, c, 22, 70.f, 30.f, std::min(1.f, t * 1.3f), 74, 1.f);
}

void paintBurnStatus(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    // The body glow pulses once per loop, between 0.13 and 0.23.
    glow(canvas, feet - Point{0.f, 30.f}, 36.f, flameOrange, 0.18f + 0.05f * std::sin(fxTau * f.phase), 1.4f);
    // Small flames at the feet and licking up the body, each on its own beat.
    const Point spots[] = {{-20.f, 0.f}, {16.f, 3.f}, {-8.f, 6.f}, {22.f, -30.f}, {-22.f, -42.f}, {6.f, -60.f}};
    int i = 0;
    for (const Particle& p : particles(81, 6)) {
        // spots holds six offsets matching the six particles, and i walks them in step, so the
        // particle count must not exceed the array length.
        const Point base = feet + spots[i++];
        // Each beat runs twice per loop, offset by p.a. It drives both height (±8 px) and
        // intensity (0.5 to 1.0).
        const float beat = std::sin(fxTau * (f.phase * 2.f + p.a));
        const float h = 22.f + 8.f * beat + 10.f * p.b;
        flameTongue(canvas, base, 13.f + 6.f * p.c, h, 3.f * std::sin(fxTau * (f.phase + p.d)), flameYellow,
                    flameOrange, 0.75f + 0.25f * beat);
    }
    for (const Particle& p : particles(82, 7)) {
        const float a = cycle(f.phase, p.a);
        // Embers climb 80 px per cycle across a 44 px wide band, wavering 5 px sideways.
        const Point pos{feet.x + (p.b - 0.5f) * 44.f + 5.f * std::sin(fxTau * (a + p.c)), feet.y - 10.f - 80.f * a};
        mote(canvas, pos, 1.1f, emberColour, std::sin(fxPi * a));
    }
}

void paintBurnTick(Canvas& canvas, const EffectFrame& f) {
    const Point c{f.width / 2.f, f.height * 0.62f};
    const float env = bump(f.t, 0.f, 1.f);
    glow(canvas, c, 34.f, flameOrange, 0.6f * env);
    for (const Particle& p : particles(91, 7)) {
        // Tongues fan around straight up (−π/2), spread over 2.2 rad by p.a. Each leans outward by
        // cos(angle)·14 px.
        const float angle = -fxPi / 2.f + (p.a - 0.5f) * 2.2f;
        const Point base{c.x + std::cos(angle) * 8.f, c.y + 6.f};
        flameTongue(canvas, base, 16.f, 40.f * env * (0.6f + 0.4f * p.b), std::cos(angle) * 14.f, flameYellow,
                    flameOrange, env);
    }
    // Ten embers fly out 30 px and lift 24 px over the tick.
    embers(canvas, c, 10, 30.f, 24.f, f.t, 92, 0.9f);
}

void paintFireGlyph(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // The pulse swings between 0.5 and 1.0 once per loop and dims the glow, the rune and nothing
    // else.
    const float pulse = 0.75f + 0.25f * std::sin(fxTau * f.phase);
    // One loop turns the five-pointed rune by a fifth of a turn: seamless.
    const float spin = fxTau / 5.f * f.phase;
    glow(canvas, c, 58.f, flameRed, 0.25f * pulse, 0.5f);
    runeCircle(canvas, c, 56.f, 27.f, 20, 1.f, spin, flameOrange, 0.85f * pulse);
    for (int i = 0; i < 5; ++i) {
        // Five tongues sit on a 44 × 21 ellipse at the rune's points, the first at the top (−π/2),
        // and they turn with spin.
        const float a = spin - fxPi / 2.f + fxTau * static_cast<float>(i) / 5.f;
        const Point p{c.x + 44.f * std::cos(a), c.y + 21.f * std::sin(a)};
        // Each tongue beats twice per loop, offset by 0.37 per point so no two flare together.
        const float beat = std::sin(fxTau * (f.phase * 2.f + static_cast<float>(i) * 0.37f));
        flameTongue(canvas, p, 9.f, 11.f + 4.f * beat, 0.f, flameYellow, flameOrange, 0.8f);
    }
    for (const Particle& p : particles(101, 8)) {
        const float a = cycle(f.phase, p.a);
        // Motes rise 26 px from random points inside the ring.
        const Point pos = onIsoRing(c, 50.f * p.b, fxTau * p.c) - Point{0.f, 26.f * a};
        mote(canvas, pos, 0.9f, emberColour, std::sin(fxPi * a) * 0.8f);
    }
}

void paintFireGlyphTrigger(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    // The rise is full at t = 0.4 (t·2.5 clamped).
    const float rise = easeOut(std::min(1.f, t * 2.5f));
    const float life = fadeOut(t, 0.5f);
    glow(canvas, feet, 60.f, flameOrange, 0.5f * life, 0.5f);
    // The circle fades by life and also by (1 − t), so it is gone at the end even before fadeOut.
    runeCircle(canvas, feet, 52.f, 25.f, 20, 1.f, 0.f, flameOrange, 0.8f * life * (1.f - t));
    // The pillar: tongues stacked up the column.
    for (const Particle& p : particles(111, 12)) {
        // Twelve tongues scatter across 50 px by 16 px. Their heights run from 50 to 110 px,
        // scaled by rise, with a ±20% flicker three times over the animation.
        const Point base{feet.x + (p.a - 0.5f) * 50.f, feet.y + (p.b - 0.5f) * 16.f};
        const float h = (50.f + 60.f * p.c) * rise * (0.8f + 0.2f * std::sin(fxTau * (t * 3.f + p.d)));
        flameTongue(canvas, base, 18.f + 10.f * p.e, h, (p.d - 0.5f) * 16.f, flameYellow, flameOrange, 0.6f * life);
    }
    // The fireball climbs 40 px and grows to a 20 px radius as rise reaches 1.
    fireBall(canvas, feet - Point{0.f, 40.f * rise}, 20.f * rise, 1.f - t, life * 0.7f, 112, t * 3.f);
    embers(canvas, feet - Point{0.f, 30.f}, 18, 40.f, 80.f, t, 113, 1.f);
}

void paintGlyphDraw(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // The rune is fully drawn at t = 0.7 (t / 0.7 clamped), and the flash bump spans 0.6 to 1.
    const float drawn = easeOut(std::min(1.f, f.t / 0.7f));
    const float flash = bump(f.t, 0.6f, 1.f);
    const float life = fadeOut(f.t, 0.8f);
    runeCircle(canvas, c, 56.f, 27.f, 20, drawn, 0.f, flameOrange, life);
    glow(canvas, c, 60.f, flameYellow, 0.6f * flash, 0.5f);
    // The tracing point: a bright spark running round the ring.
    const float a = -fxPi / 2.f + fxTau * drawn;
    if (drawn < 1.f) {
        twinkle(canvas, {c.x + 56.f * std::cos(a), c.y + 27.f * std::sin(a)}, 9.f, flameYellow, 1.f, f.t * 3.f);
    }
}

} // namespace assetgen::pictures
