// Thorns and poison: the archer's bramble trap (cast, growth, the lasting
// glyph and its snap) and the poisoned marks.

#include "pictures/EffectPainters.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

// Paints the frames of the thorn effects and the poison marks. Each painter draws straight onto
// the Canvas from one EffectFrame. The one-shot effects (cast, growth, snap, tick) run on `t`,
// with envelopes built from easeOut, fadeOut, smooth and bump that settle by t = 1. The looping
// glyph and poison status run on `phase` through sin and cycle, so they repeat each time phase
// moves on by 1. All scatter comes from particles() with fixed seeds, so every frame sees the same
// particles and only time moves them.
const Rgba vineGreen = Rgba::hex(0x4E8A2E);
const Rgba vineDark = Rgba::hex(0x2C5119);
const Rgba thornPale = Rgba::hex(0xD8E0A0);
const Rgba leafGreen = Rgba::hex(0x72C44A);
const Rgba natureGlow = Rgba::hex(0x9CFF6A);
const Rgba poisonGreen = Rgba::hex(0x8CFF5A);
const Rgba poisonDeep = Rgba::hex(0x3E9E2A);

// A leaf: a pointed ellipse turned along `angle`.
void leaf(Canvas& canvas, Point c, float size, float angle, float opacity) {
    // The midrib runs 0.8·size either side of the centre along `angle`, in a darker tone at 70% of
    // the leaf's opacity.
    canvas.fillRotatedEllipse(c, size, size * 0.42f, angle, solid(leafGreen.withAlpha(opacity)));
    const Point d{std::cos(angle), std::sin(angle)};
    canvas.drawLine(c - d * (size * 0.8f), c + d * (size * 0.8f), 0.7f, solid(vineDark.withAlpha(0.7f * opacity)));
}

} // namespace

void paintThornCast(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    // Rises linearly to full by t = 0.25, holds, then fades from t = 0.6; at t = 0.1 it is 0.4.
    const float env = std::min(1.f, f.t * 4.f) * fadeOut(f.t, 0.6f);
    glow(canvas, feet - Point{0.f, 10.f}, 46.f, natureGlow, 0.35f * env, 0.6f);
    lightRing(canvas, feet, 40.f, 20.f, 1.6f, natureGlow, 0.8f * env);
    // Leaves whirled up round the caster.
    for (const Particle& p : particles(301, 14)) {
        // Each leaf starts p.a·0.4 late and lives for 0.6 of t; with p.a = 0.5 it appears at t =
        // 0.2 and is gone at t = 0.8.
        const float a = clamp01f((f.t - p.a * 0.4f) / 0.6f);
        // Only leaves strictly inside their life are drawn, so the sin(π·a) opacity below is
        // always positive.
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const float angle = fxTau * p.b + a * 5.f;
        // As it climbs 70 px the orbit shrinks to 60% of its 38 px radius and the leaf sweeps 5
        // rad round it.
        const Point pos = onIsoRing(feet - Point{0.f, 70.f * a}, 38.f * (1.f - 0.4f * a), angle);
        // Turning at 1.7 times the orbit angle makes the leaf tumble as it circles.
        leaf(canvas, pos, 4.f + 2.f * p.c, angle * 1.7f, std::sin(fxPi * a));
    }
}

void paintThornGrow(Canvas& canvas, const EffectFrame& f) {
    const Point ground = f.feet();
    const float t = f.t;
    // Reaches full size by t = 0.45, then sinks smoothly to 0.45 at t = 1; both branches give 1 at
    // t = 0.45, so there is no jump.
    const float growth = t < 0.45f ? easeOut(t / 0.45f) : 1.f - 0.55f * smooth(0.45f, 1.f, t);
    const float opacity = fadeOut(t, 0.75f);
    canvas.softShadow(ground, 40.f, 18.f, 0.35f * opacity);
    const auto ps = particles(311, 7);
    for (int i = 0; i < 7; ++i) {
        const Particle& p = ps[static_cast<std::size_t>(i)];
        // Bases scatter ±30 px across and ±12 px deep around the feet.
        const Point base{ground.x + (p.a - 0.5f) * 60.f, ground.y + (p.b - 0.5f) * 24.f};
        // The same p.a sets both offset and tilt, so vines right of centre lean right (up to 0.45
        // rad off vertical) and the clump fans out.
        const float lean = -fxPi / 2.f + (p.a - 0.5f) * 0.9f;
        // Seed 312 + i gives each vine its own fixed thorn layout across all frames.
        thornVine(canvas, base, 40.f + 24.f * p.c, lean, (p.d - 0.5f) * 2.4f, 5.f + 2.f * p.e, growth, opacity,
             312u + static_cast<std::uint32_t>(i));
    }
    for (const Particle& p : particles(313, 8)) {
        // All leaves share one progress, running from t = 0.1 to t = 0.7.
        const float a = clamp01f((t - 0.1f) / 0.6f);
        // The 30·a² term pulls each leaf back down after its rise of up to 50 px, giving a tossed
        // arc.
        const Point pos{ground.x + (p.a - 0.5f) * 70.f * a, ground.y - 50.f * p.b * a + 30.f * a * a};
        leaf(canvas, pos, 3.5f, p.c * fxTau + t * 6.f, std::sin(fxPi * a) * 0.9f);
    }
}

void paintThornGlyph(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // Breathes between 0.2 and 1.0 once per phase cycle.
    const float pulse = 0.6f + 0.4f * std::sin(fxTau * f.phase);
    glowRing(canvas, c, 50.f, 24.f, 10.f, natureGlow, 0.25f * pulse);
    // Brambles lying round the cell, swaying a little.
    for (int i = 0; i < 8; ++i) {
        const float a = fxTau * static_cast<float>(i) / 8.f;
        // Each vine's sway is a quarter period behind its neighbour's, so the ring ripples rather
        // than moving as one.
        const float sway = 0.12f * std::sin(fxTau * (f.phase + static_cast<float>(i) * 0.25f));
        const Point base = onIsoRing(c, 46.f, a);
        const float along = a + fxPi / 2.f;
        // The tangent of the ground circle is squashed in y like the iso ring; atan2 turns it into
        // a screen angle, so each vine lies along the ellipse.
        const Point dir{std::cos(along), 0.5f * std::sin(along)};
        thornVine(canvas, base, 34.f, std::atan2(dir.y, dir.x) + sway, 0.7f + sway, 3.6f, 1.f, 1.f,
             321u + static_cast<std::uint32_t>(i));
    }
    // A few upright thorns that catch the eye.
    for (int i = 0; i < 5; ++i) {
        // The half-step offset places the five upright thorns between the angles of the lying
        // vines.
        const float a = fxTau * (static_cast<float>(i) + 0.5f) / 5.f;
        const Point base = onIsoRing(c, 30.f, a);
        thornVine(canvas, base, 14.f, -fxPi / 2.f + 0.3f * std::cos(a), 0.4f, 3.f, 1.f, 1.f,
             331u + static_cast<std::uint32_t>(i));
    }
    for (const Particle& p : particles(332, 5)) {
        const float a = cycle(f.phase, p.a);
        mote(canvas, onIsoRing(c, 40.f * p.b, fxTau * p.c) - Point{0.f, 14.f * a}, 1.f, natureGlow,
             0.8f * std::sin(fxPi * a));
    }
}

void paintThornSnap(Canvas& canvas, const EffectFrame& f) {
    const Point ground = f.feet();
    const float t = f.t;
    // Snaps up by t = 0.3, holds until t = 0.45, then drops to 0 at t = 1; at t = 0.4 the clamp
    // gives 0, so rise is still 1.
    const float rise = t < 0.3f ? easeOut(t / 0.3f) : 1.f - easeIn(clamp01f((t - 0.45f) / 0.55f));
    glow(canvas, ground, 40.f, natureGlow, 0.5f * bump(t, 0.f, 0.5f), 0.5f);
    canvas.softShadow(ground, 36.f, 16.f, 0.4f * rise);
    // Spikes snapping shut from both sides, like jaws.
    const auto ps = particles(341, 10);
    for (int i = 0; i < 10; ++i) {
        const Particle& p = ps[static_cast<std::size_t>(i)];
        // Even spikes stand on the left and odd ones on the right.
        const float side = i % 2 == 0 ? -1.f : 1.f;
        const Point base{ground.x + side * (14.f + 22.f * p.a), ground.y + (p.b - 0.5f) * 22.f};
        // Left spikes (side −1) tilt towards +x and right ones towards −x. The tilt grows from 30%
        // to full as rise goes to 1, closing both rows inwards.
        const float lean = -fxPi / 2.f - side * (0.5f + 0.3f * p.c) * (0.3f + 0.7f * rise);
        thornVine(canvas, base, 36.f + 22.f * p.d, lean, -side * 0.6f, 5.f, rise, 1.f, 342u + static_cast<std::uint32_t>(i));
    }
    for (const Particle& p : particles(343, 8)) {
        const float a = clamp01f((t - 0.15f) / 0.6f);
        const Point pos{ground.x + (p.a - 0.5f) * 80.f * a, ground.y - 40.f - 30.f * p.b * a + 50.f * a * a};
        leaf(canvas, pos, 3.5f, p.c * fxTau + t * 8.f, std::sin(fxPi * a));
    }
}

void paintPoisonStatus(Canvas& canvas, const EffectFrame& f) {
    const Point feet = f.feet();
    // A tall haze (squash 1.3) over the body breathes by ±0.08, above a flat pool at the feet.
    glow(canvas, feet - Point{0.f, 30.f}, 40.f, poisonDeep, 0.3f + 0.08f * std::sin(fxTau * f.phase), 1.3f);
    glow(canvas, feet, 34.f, poisonDeep, 0.35f, 0.45f);
    for (const Particle& p : particles(351, 12)) {
        const float a = cycle(f.phase, p.a);
        // Each bubble drifts with its own phase and wobbles 4 px twice per cycle.
        const float x = feet.x + (p.b - 0.5f) * 46.f + 4.f * std::sin(fxTau * (a * 2.f + p.c));
        const Point pos{x, feet.y - 4.f - 86.f * a};
        // Bubbles swell as they rise: the size factor goes from 0.5 to 1.5 over the cycle.
        const float r = 1.6f + 2.6f * p.d * (0.5f + a);
        const float alpha = std::sin(fxPi * a);
        canvas.strokeCircle(pos, r, 1.1f, solid(poisonGreen.withAlpha(alpha)), Blend::Add);
        canvas.fillCircle(pos - Point{r * 0.35f, r * 0.35f}, r * 0.3f, solid(Rgba{1.f, 1.f, 1.f, 0.8f * alpha}),
                          Blend::Add);
    }
    // A drip running down from time to time.
    for (const Particle& p : particles(352, 3)) {
        const float a = cycle(f.phase, p.a);
        // The a² term makes the drip speed up as it falls 56 px from 60 px above the feet.
        const Point pos{feet.x + (p.b - 0.5f) * 30.f, feet.y - 60.f + 56.f * a * a};
        mote(canvas, pos, 1.6f, poisonGreen, 0.8f * (1.f - a));
    }
}

void paintPoisonTick(Canvas& canvas, const EffectFrame& f) {
    // Centred on the frame at 60% of its height, not on the feet.
    const Point c{f.width / 2.f, f.height * 0.6f};
    const float t = f.t;
    glow(canvas, c, 40.f * easeOut(t) + 10.f, poisonDeep, 0.9f * fadeOut(t, 0.3f));
    glow(canvas, c, 16.f, poisonGreen, bump(t, 0.f, 0.5f));
    for (const Particle& p : particles(361, 10)) {
        const float angle = fxTau * p.a;
        // Bubbles burst outwards on an ellipse 0.7 as tall as wide, while the whole spray drifts
        // up 20 px by t = 1.
        const float dist = (8.f + 26.f * p.b) * easeOut(t);
        const Point pos{c.x + std::cos(angle) * dist, c.y + std::sin(angle) * dist * 0.7f - 20.f * t};
        const float r = 2.f + 3.f * p.c;
        canvas.strokeCircle(pos, r * (0.6f + 0.4f * t), 1.1f, solid(poisonGreen.withAlpha(fadeOut(t, 0.5f))), Blend::Add);
    }
}

} // namespace assetgen::pictures
