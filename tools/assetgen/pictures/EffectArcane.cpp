// Arcane light and lightning: the mage's casts, orb, dispel, teleports,
// lightning bolt and strike, and the shock wave.

#include "pictures/EffectPainters.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

const Rgba arcaneViolet = Rgba::hex(0xB070FF);
const Rgba arcanePink = Rgba::hex(0xF0B8FF);
const Rgba arcaneDeep = Rgba::hex(0x6A2FD0);
const Rgba stormBlue = Rgba::hex(0x9FD0FF);
const Rgba airWhite = Rgba::hex(0xE6ECFF);

// Motes streaming up a column (`age` 0..1 of the stream).
void risingMotes(Canvas& canvas, Point feet, float spread, float height, int count, float age, std::uint32_t seed,
                 const Rgba& colour, float intensity) {
    // Each particle is offset in the stream's cycle by p.a; it rises from 6 above the feet to
    // height more, its sideways spread halves by the top, and sin(pi*a) fades it in and out so it
    // appears and vanishes at zero brightness.
    for (const Particle& p : particles(seed, count)) {
        const float a = cycle(age, p.a);
        const Point pos{feet.x + (p.b - 0.5f) * spread * (1.f - 0.5f * a), feet.y - 6.f - height * a};
        spark(canvas, pos + Point{0.f, 7.f}, pos, 1.2f + p.c, colour, intensity * std::sin(fxPi * a));
    }
}

} // namespace

void paintArcaneCast(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    // The envelope ramps in over the first quarter (t*4 reaches 1 at 0.25) and is then multiplied
    // by the fade from 0.65.
    const float env = std::min(1.f, f.t * 4.f) * fadeOut(f.t, 0.65f);
    glow(canvas, feet - Point{0.f, 20.f}, 50.f, arcaneDeep, 0.45f * env, 0.9f);
    runeCircle(canvas, feet, 46.f, 23.f, 12, easeOut(std::min(1.f, f.t * 2.f)), f.t * 1.5f, arcaneViolet, env);
    for (const Particle& p : particles(61, 16)) {
        // Starts are staggered by p.a*0.5 and each mote lives 0.5: p.a = 0.4 runs from t = 0.2 to
        // 0.7, and motes outside their window are skipped.
        const float a = clamp01f((f.t - p.a * 0.5f) / 0.5f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b + a * 4.f;
        // Each mote spirals upward: it rises 70 above the feet while its ring shrinks to 30% of
        // 40, and it turns 4 radians over its life.
        const Point pos = onIsoRing(feet - Point{0.f, 70.f * a}, 40.f * (1.f - 0.7f * a), angle);
        mote(canvas, pos, 1.2f + p.c, arcanePink, std::sin(fxPi * a));
    }
}

void paintArcaneOrb(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // The pulse swings between 0.7 and 1.0 once per unit of phase.
    const float pulse = 0.85f + 0.15f * std::sin(fxTau * f.phase);
    glow(canvas, c, 38.f, arcaneDeep, 0.7f * pulse);
    glow(canvas, c, 22.f, arcaneViolet, 0.8f);
    canvas.fillCircle(c, 11.f * pulse,
                      radialGradient(c - Point{3.f, 3.f}, 12.f, arcanePink.lighter(0.5f), arcaneViolet.withAlpha(0.8f)),
                      Blend::Add);
    // Two tilted rings of runes spinning round it, and three motes in orbit.
    for (int k = 0; k < 2; ++k) {
        const float tilt = k == 0 ? 0.5f : -0.7f;
        const float cs = std::cos(tilt), sn = std::sin(tilt);
        for (int i = 0; i < 10; ++i) {
            // Each ring advances one tenth of a turn per unit of phase, exactly one mote spacing,
            // so at phase 1 the ring looks as it did at phase 0; the second ring turns the other
            // way.
            const float a = fxTau * (static_cast<float>(i) / 10.f + f.phase / 10.f * (k == 0 ? 1.f : -1.f));
            const float x = 20.f * std::cos(a), y = 7.f * std::sin(a);
            const Point p{c.x + x * cs - y * sn, c.y + x * sn + y * cs};
            // Motes with sin(a) > 0 are drawn at 0.9 and the rest at 0.4, so one half of each
            // tilted ring reads brighter.
            mote(canvas, p, 0.9f, arcanePink, std::sin(a) > 0.f ? 0.9f : 0.4f);
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The three orbiting motes are a third of a turn apart and make one full turn per unit of
        // phase.
        const float a = fxTau * (f.phase + static_cast<float>(i) / 3.f);
        mote(canvas, {c.x + 26.f * std::cos(a), c.y + 12.f * std::sin(a)}, 1.8f, arcanePink, 1.f);
    }
}

void paintDispelBurst(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    glow(canvas, c, 60.f, arcaneViolet, bump(t, 0.f, 0.4f));
    // A rune ring that shatters: its pieces fly out and spin away.
    const float out = easeOut(t);
    const float life = fadeOut(t, 0.5f);
    // The ring widens from 30 to 40 as it fades; its strength (1 - out)*1.2 reaches 0 when out
    // does 1.
    runeCircle(canvas, c, 30.f + 10.f * out, 30.f + 10.f * out, 12, 1.f, t, arcanePink, (1.f - out) * 1.2f);
    for (const Particle& p : particles(71, 16)) {
        const float angle = fxTau * p.a;
        // The shards fly from 26 out to between 50 and 66, set by p.b, and each spins at its own
        // rate from p.c.
        const float dist = 26.f + 40.f * out * (0.6f + 0.4f * p.b);
        const Point pos{c.x + std::cos(angle) * dist, c.y + std::sin(angle) * dist};
        const float spin = angle + t * (4.f + 6.f * p.c);
        canvas.fillPolygon(regularPolygon(pos, 3, 4.f + 3.f * p.d, spin), solid(arcanePink.withAlpha(life)), Blend::Add);
        glow(canvas, pos, 8.f, arcaneViolet, 0.5f * life);
    }
    const float wave = 10.f + 56.f * out;
    glowRing(canvas, c, wave, wave, 8.f, arcaneViolet, 0.9f * fadeOut(t, 0.3f));
    // The crossed-out sign of a cancelled spell flashes in the middle.
    const float sign = bump(t, 0.05f, 0.6f);
    canvas.strokeCircle(c, 16.f, 3.f, solid(airWhite.withAlpha(sign)), Blend::Add);
    canvas.drawLine(c + Point{-11.f, 11.f}, c + Point{11.f, -11.f}, 3.f, solid(airWhite.withAlpha(sign)), Blend::Add);
}

void paintTeleportOut(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    // The column narrows as easeIn(t) grows, but min(1, t*5) still ramps it in over the first
    // fifth.
    const float width = 46.f * (1.f - easeIn(t)) * std::min(1.f, t * 5.f);
    lightColumn(canvas, feet, width, 120.f, arcaneViolet, fadeOut(t, 0.7f));
    // The ring shrinks from 48 down to 4.
    const float ring = 44.f * (1.f - easeOut(t)) + 4.f;
    lightRing(canvas, feet, ring, ring * 0.5f, 2.f, arcanePink, fadeOut(t, 0.75f));
    // The motes' age runs at 1.5 times t, so the stream cycles faster than the frame clock.
    risingMotes(canvas, feet, 50.f, 120.f, 18, t * 1.5f, 81, arcanePink, fadeOut(t, 0.6f));
    // The closing flash rises and falls between t 0.6 and 1.
    glow(canvas, feet - Point{0.f, 45.f}, 40.f, airWhite, 0.8f * bump(t, 0.6f, 1.f), 1.6f);
}

void paintTeleportIn(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    glow(canvas, feet - Point{0.f, 45.f}, 40.f, airWhite, bump(t, 0.f, 0.35f), 1.6f);
    // The column opens over the first third and starts fading at 0.35.
    const float width = 46.f * easeOut(std::min(1.f, t * 3.f)) * fadeOut(t, 0.35f);
    lightColumn(canvas, feet, width, 120.f, arcaneViolet, 1.f);
    const float ring = 8.f + 44.f * easeOut(t);
    lightRing(canvas, feet, ring, ring * 0.5f, 2.f, arcanePink, fadeOut(t, 0.4f));
    // Motes rain down into place.
    for (const Particle& p : particles(91, 18)) {
        // Each mote starts at p.a*0.4 and lands over the next 0.6 of the clip.
        const float a = clamp01f((t - p.a * 0.4f) / 0.6f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        // Motes fall from 120 above the feet to the ground, easing in as they land, and their
        // sideways spread narrows to 0 by then.
        const Point pos{feet.x + (p.b - 0.5f) * 60.f * (1.f - a), feet.y - 120.f * (1.f - easeOut(a))};
        spark(canvas, pos - Point{0.f, 8.f}, pos, 1.3f + p.c, arcanePink, std::sin(fxPi * a));
    }
}

void paintTeleport(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    glow(canvas, feet - Point{0.f, 45.f}, 46.f, arcaneViolet, 1.1f * bump(t, 0.f, 0.5f), 1.4f);
    lightColumn(canvas, feet, 30.f * bump(t, 0.f, 0.6f), 100.f, arcanePink, 0.8f);
    for (const Particle& p : particles(95, 16)) {
        const float angle = fxTau * p.a;
        // The sparkles burst outward up to 50*p.b, with the vertical spread scaled by 1.2, and
        // each twinkles at its own phase p.d.
        const float dist = 50.f * p.b * easeOut(t);
        const Point pos{feet.x + std::cos(angle) * dist, feet.y - 45.f + std::sin(angle) * dist * 1.2f};
        twinkle(canvas, pos, 4.f + 4.f * p.c, arcanePink, fadeOut(t, 0.4f) * (0.5f + 0.5f * std::sin(fxTau * (t * 2.f + p.d))));
    }
}

void paintLightningBolt(Canvas& canvas, const EffectFrame& f) {
    // The bolt runs at mid-height from 14 inside the left edge to 18 short of the right edge.
    const Point tail{14.f, f.height / 2.f};
    const Point head{f.width - 18.f, f.height / 2.f};
    glow(canvas, {(tail.x + head.x) / 2.f, head.y}, f.width * 0.5f, stormBlue, 0.25f, 0.25f);
    // The seed comes from the frame index, so each frame gets its own jagged path while a given
    // frame repeats.
    const auto seed = static_cast<std::uint32_t>(101 + f.index * 7);
    bolt(canvas, boltPath(tail, head, 9, 12.f, seed), 2.2f, stormBlue, 1.f);
    // A forked branch from somewhere along the bolt.
    const auto main = boltPath(tail, head, 9, 12.f, seed);
    const Point from = main[static_cast<std::size_t>(3 + f.index % 4)];
    const Point to = from + Point{-30.f, (f.index % 2 == 0 ? 1.f : -1.f) * 20.f};
    bolt(canvas, boltPath(from, to, 4, 5.f, seed + 1), 1.1f, stormBlue, 0.7f);
    glow(canvas, head, 20.f, airWhite, 0.9f);
    twinkle(canvas, head, 12.f, airWhite, 0.9f, f.phase * fxPi);
}

void paintLightningImpact(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const Point hit = feet - Point{0.f, 30.f};
    const float t = f.t;
    // The strike is full up to t 0.45 and then fades from 0.6; the bolts themselves stop after 0.6
    // while the glows and ring go on.
    const float strike = t < 0.45f ? 1.f : fadeOut(t, 0.45f) * 0.6f;
    if (t < 0.6f) {
        const auto seed = static_cast<std::uint32_t>(121 + f.index * 3);
        // The main bolt drops from the frame's top edge, 6 to the right of the hit, and a thinner
        // second one comes in from the upper left.
        bolt(canvas, boltPath({hit.x + 6.f, 0.f}, hit, 10, 14.f, seed), 2.6f, stormBlue, strike);
        bolt(canvas, boltPath({hit.x - 20.f, 10.f}, hit, 8, 10.f, seed + 9), 1.2f, stormBlue, 0.6f * strike);
    }
    glow(canvas, hit, 54.f, stormBlue, 1.1f * bump(t, 0.f, 0.5f));
    glow(canvas, hit, 18.f, airWhite, bump(t, 0.f, 0.4f));
    const float wave = 12.f + 40.f * easeOut(t);
    glowRing(canvas, feet, wave, wave * 0.5f, 8.f, stormBlue, 0.9f * fadeOut(t, 0.3f));
    // Crackling arcs leaping off the target.
    for (const Particle& p : particles(122, 6)) {
        // The arcs start staggered by p.a*0.3 and run at 1.4 times t. They grow from 20 to 46
        // long, squashed to 0.7 vertically, and fade as they grow.
        const float a = clamp01f(t * 1.4f - p.a * 0.3f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b;
        const Point end = hit + Point{std::cos(angle), std::sin(angle) * 0.7f} * (20.f + 26.f * a);
        // Each arc's seed mixes the frame index with its particle's p.c, so the arcs differ from
        // each other and from frame to frame.
        bolt(canvas, boltPath(hit, end, 4, 5.f, static_cast<std::uint32_t>(123 + f.index * 11) + static_cast<std::uint32_t>(p.c * 50.f)),
             0.9f, stormBlue, 1.f - a);
    }
}

void paintShockwave(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    const float t = f.t;
    for (int k = 0; k < 2; ++k) {
        // The second ring starts 0.18 later; each runs over 0.82 of the clip, growing from 8 to 72
        // while its width thins from 10 to 6.
        const float a = clamp01f((t - 0.18f * static_cast<float>(k)) / 0.82f);
        if (a <= 0.f) {
            continue;
        }
        const float r = 8.f + 64.f * easeOut(a);
        glowRing(canvas, feet, r, r * 0.5f, 10.f - 4.f * a, airWhite, (k == 0 ? 0.9f : 0.6f) * fadeOut(a, 0.35f));
        lightRing(canvas, feet, r, r * 0.5f, 1.2f, arcanePink, 0.5f * fadeOut(a, 0.3f));
    }
    // Wind streaks pushed outwards.
    for (const Particle& p : particles(131, 14)) {
        const float angle = fxTau * p.a;
        // The streaks are staggered by p.b*0.2. Each spans from 70% of its radius to the full
        // radius on the ground ellipse, lifted by up to 8 by p.c.
        const float a = clamp01f(t * 1.3f - p.b * 0.2f);
        const float r1 = 14.f + 56.f * easeOut(a);
        const Point head = onIsoRing(feet, r1, angle) - Point{0.f, 8.f * p.c};
        const Point tail = onIsoRing(feet, r1 * 0.7f, angle) - Point{0.f, 8.f * p.c};
        spark(canvas, tail, head, 1.3f, airWhite, 0.8f * std::sin(fxPi * a));
    }
    glow(canvas, feet, 40.f, arcaneViolet, 0.5f * bump(t, 0.f, 0.4f), 0.5f);
}

} // namespace assetgen::pictures
