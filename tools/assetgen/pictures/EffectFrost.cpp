// Frost: the mage's ice casts, bolt, shattering impact and the frozen mark.

#include "pictures/EffectPainters.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

const Rgba iceWhite = Rgba::hex(0xE8F8FF);
const Rgba iceBlue = Rgba::hex(0x8FD8FF);
const Rgba deepBlue = Rgba::hex(0x3A7BD5);

// Ice spikes standing round a ring on the ground, grown to `growth` (0..1).
void iceSpikes(Canvas& canvas, Point feet, float radius, int count, float height, float growth, float opacity,
               std::uint32_t seed) {
    // Nothing is drawn when the spikes have not grown or are fully transparent.
    if (growth <= 0.f || opacity <= 0.f) {
        return;
    }
    const auto ps = particles(seed, count);
    // Back spikes first, so the front ones cover them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count; ++i) {
            const Particle& p = ps[static_cast<std::size_t>(i)];
            // Spikes sit in evenly spaced slots, each jittered by up to 0.4 of a slot.
            const float angle = fxTau * (static_cast<float>(i) + 0.4f * p.a) / static_cast<float>(count);
            // Pass 0 draws spikes whose angle has a negative sine and pass 1 the rest, so each
            // spike is drawn exactly once.
            const bool back = std::sin(angle) < 0.f;
            if ((pass == 0) != back) {
                continue;
            }
            // The base radius varies between 0.85 and 1.15 of `radius`.
            const Point base = onIsoRing(feet, radius * (0.85f + 0.3f * p.b), angle);
            const float len = height * (0.6f + 0.4f * p.c) * growth;
            // Spikes point up (−π/2) and lean by up to 0.5 rad with cos(angle), plus ±0.15 rad of
            // jitter from p.d.
            const float tilt = -fxPi / 2.f + std::cos(angle) * 0.5f + (p.d - 0.5f) * 0.3f;
            const Point d{std::cos(tilt), std::sin(tilt)};
            // The shard is placed 0.4·len along the tilt from its base, with a width of 0.35·len.
            // Its colour blends toward iceWhite by up to half.
            shard(canvas, base + d * (len * 0.4f), len, len * 0.35f, tilt, iceBlue.mix(iceWhite, p.e * 0.5f),
                  opacity);
        }
    }
}

} // namespace

void paintFrostCast(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    // As with the fire cast, the envelope reaches 1 at t = 0.2, then fades.
    const float env = std::min(1.f, f.t * 5.f) * fadeOut(f.t, 0.6f);
    const float radius = 26.f + 20.f * easeOut(f.t);
    glow(canvas, feet - Point{0.f, 16.f}, 50.f, deepBlue, 0.4f * env, 0.8f);
    lightRing(canvas, feet, radius, radius * 0.5f, 2.f, iceBlue, env);
    // Spikes are fully grown at t = 0.4.
    iceSpikes(canvas, feet, radius * 0.9f, 10, 22.f, easeOut(std::min(1.f, f.t * 2.5f)), env, 21);
    // Snow drawn up into the caster's hands, spiralling.
    for (const Particle& p : particles(22, 18)) {
        // Each mote starts up to 0.4 late and takes 0.6 of t to finish. Motes outside their own
        // span are skipped.
        const float a = clamp01f((f.t - p.a * 0.4f) / 0.6f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b + a * 3.f;
        // The radius closes from radius + 6 down to 6 px while the mote climbs 60 px and turns 3
        // rad, which traces the spiral.
        const float r = radius * (1.f - a) + 6.f;
        const Point pos = onIsoRing(feet - Point{0.f, 60.f * a}, r, angle);
        mote(canvas, pos, 1.1f + p.c, iceWhite, std::sin(fxPi * a));
    }
}

void paintFrostBolt(Canvas& canvas, const EffectFrame& f) {
    const Point head{f.width * 0.72f, f.height / 2.f};
    // A trail of cold mist and glittering snow behind the shard.
    glow(canvas, head - Point{34.f, 0.f}, 44.f, deepBlue, 0.45f, 0.35f);
    glow(canvas, head - Point{14.f, 0.f}, 26.f, iceBlue, 0.55f, 0.6f);
    for (const Particle& p : particles(31, 10)) {
        const float a = cycle(f.phase, p.a);
        // The vertical spread widens from 0.3 to 1.3 times 22 px as motes drift back.
        const Point pos{head.x - 18.f - 70.f * a, head.y + (p.b - 0.5f) * 22.f * (0.3f + a)};
        mote(canvas, pos, 0.9f + 0.6f * p.c, iceWhite, 1.f - a);
    }
    // The flake slides 10 px back and turns a sixth of a turn per loop.
    snowflake(canvas, head - Point{30.f + 10.f * f.phase, 0.f}, 6.f, f.phase * fxTau / 6.f, 0.5f);
    // The main shard points forward, with two smaller shards angled ±0.12 rad, 5 px above and
    // below.
    shard(canvas, head - Point{8.f, 0.f}, 44.f, 13.f, 0.f, iceBlue, 1.f);
    shard(canvas, head - Point{18.f, 5.f}, 22.f, 7.f, 0.12f, iceWhite.mix(iceBlue, 0.5f), 0.9f);
    shard(canvas, head - Point{18.f, -5.f}, 22.f, 7.f, -0.12f, iceWhite.mix(iceBlue, 0.5f), 0.9f);
    glow(canvas, head + Point{8.f, 0.f}, 10.f, iceWhite, 0.8f);
}

void paintFrostImpact(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    glow(canvas, c, 56.f, iceBlue, 0.9f * bump(t, 0.f, 0.45f));
    glow(canvas, c, 60.f, deepBlue, 0.3f * fadeOut(t, 0.4f));
    // A crown of shards bursts out, hangs, then falls apart.
    const float out = easeOut(std::min(1.f, t * 2.2f));
    const float life = fadeOut(t, 0.55f);
    for (const Particle& p : particles(41, 12)) {
        const float angle = fxTau * (p.a + 0.02f * static_cast<float>(0));
        // After t = 0.6 the shards push a further 14 px outward. After t = 0.55 they drop up to 18
        // px, both eased in; this is the falling apart.
        const float dist = (12.f + 32.f * p.b) * out + 14.f * easeIn(clamp01f((t - 0.6f) / 0.4f));
        const Point pos{c.x + std::cos(angle) * dist, c.y + std::sin(angle) * dist * 0.8f + 18.f * easeIn(clamp01f((t - 0.55f) / 0.45f))};
        shard(canvas, pos, (16.f + 12.f * p.c) * (0.5f + 0.5f * out), 7.f + 3.f * p.d, angle, iceBlue, life);
    }
    const Point ring{c.x, c.y + 10.f};
    const float wave = 16.f + 44.f * easeOut(t);
    glowRing(canvas, ring, wave, wave * 0.55f, 9.f, iceBlue, 0.8f * fadeOut(t, 0.3f));
    for (const Particle& p : particles(42, 14)) {
        // Snowflakes start up to 0.2 late (scaled by 1.3), drift out up to 55 by 40 px and rise 10
        // px.
        const float a = clamp01f(t * 1.3f - p.a * 0.2f);
        const float angle = fxTau * p.b;
        const Point pos{c.x + std::cos(angle) * 55.f * p.c * easeOut(a), c.y + std::sin(angle) * 40.f * p.c * easeOut(a) - 10.f * a};
        snowflake(canvas, pos, 2.5f + 2.5f * p.d, a * 2.f, std::sin(fxPi * a));
    }
}

void paintFrostStatus(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float pulse = 0.8f + 0.2f * std::sin(fxTau * f.phase);
    glow(canvas, feet, 48.f, deepBlue, 0.35f * pulse, 0.5f);
    // The ice sheet is an additive ellipse with a radial gradient from 0.35 to 0.05 alpha.
    canvas.fillEllipse(feet, 38.f, 19.f, radialGradient(feet, 38.f, iceBlue.withAlpha(0.35f), iceBlue.withAlpha(0.05f), 0.5f),
                       Blend::Add);
    lightRing(canvas, feet, 38.f, 19.f, 1.6f, iceBlue, 0.7f * pulse);
    // The spikes are fully grown and fixed, so the status loop does not regrow them.
    iceSpikes(canvas, feet, 30.f, 9, 20.f, 1.f, 0.9f, 51);
    // Glints running over the ice, and mist curling up.
    for (const Particle& p : particles(52, 6)) {
        const float a = cycle(f.phase, p.a);
        const Point pos = onIsoRing(feet, 34.f * p.b, fxTau * p.c) - Point{0.f, 16.f * p.d};
        // Cubing the sine keeps each glint dark for most of its cycle and sharp at the peak.
        twinkle(canvas, pos, 4.f + 3.f * p.e, iceWhite, std::pow(std::sin(fxPi * a), 3.f), fxPi / 4.f);
    }
    for (const Particle& p : particles(53, 8)) {
        const float a = cycle(f.phase, p.a);
        // The mist's angle turns by a radians while it rises 40 px.
        const Point pos = onIsoRing(feet, 28.f * p.b, fxTau * p.c + a) - Point{0.f, 40.f * a};
        mote(canvas, pos, 1.f, iceWhite, 0.7f * std::sin(fxPi * a));
    }
}

} // namespace assetgen::pictures
