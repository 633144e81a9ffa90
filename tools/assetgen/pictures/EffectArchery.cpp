// Bows and arrows: the archer's draws, the four arrows in flight, their
// impacts, the rain of arrows, the recoil blast and the hunter's mark.

#include "pictures/EffectPainters.h"
#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

// Colours shared by the painters below. Wood and steel colour the impact splinters, and the others
// tint trails, glows and the mark.
const Rgba wood = Rgba::hex(0x9A6434);
const Rgba steel = Rgba::hex(0xD4DCE4);
const Rgba markRed = Rgba::hex(0xFF4A3A);
const Rgba poisonGreen = Rgba::hex(0x8CFF5A);
const Rgba toxicDark = Rgba::hex(0x3FAF2A);
const Rgba windWhite = Rgba::hex(0xEAF4FF);

// Speed lines behind a flying arrow.
void motionLines(Canvas& canvas, Point tail, float length, float spread, float phase, const Rgba& colour,
                 float intensity) {
    // Three lines at y offsets of -spread, 0 and +spread from the tail. Each line's length and
    // alpha pulse with shimmer, which the sine keeps between 0.2 and 1.0. A line is therefore 0.76
    // to 1.0 of `length` long. The 0.3 phase step between lines keeps them out of step.
    for (int i = 0; i < 3; ++i) {
        const float offset = (static_cast<float>(i) - 1.f) * spread;
        const float shimmer = 0.6f + 0.4f * std::sin(fxTau * (phase + static_cast<float>(i) * 0.3f));
        // Subtracting {length, -offset} moves the start left and down by offset, and the end is
        // tail plus the same offset, so each line stays horizontal at its own height. It tapers
        // from 0.2 at the far end to 1.4 next to the arrow.
        canvas.drawTaperedLine(tail - Point{length * (0.7f + 0.3f * shimmer), -offset}, tail + Point{0.f, offset}, 0.2f,
                               1.4f, solid(colour.withAlpha(0.45f * intensity * shimmer)), Blend::Add);
    }
}

// An arrow flying right across its frame, with its trail.
void flyingArrow(Canvas& canvas, const EffectFrame& f, const ArrowLook& look, const Rgba& trail, float glowAmount) {
    // The tip sits 6 px in from the right edge, halfway down the frame. The tail lies look.length
    // behind it, so a longer look reaches further left.
    const Point tip{f.width - 6.f, f.height / 2.f};
    const Point tail = tip - Point{look.length, 0.f};
    // Only positive glowAmount adds glow; the plain and heavy arrows pass 0. The wide glow 10 px
    // ahead of the tail pulses between 0.6 and 1.0 of glowAmount with the loop phase.
    if (glowAmount > 0.f) {
        glow(canvas, tail + Point{10.f, 0.f}, 30.f, trail, glowAmount * (0.8f + 0.2f * std::sin(fxTau * f.phase)), 0.3f);
        glow(canvas, tip, 8.f, trail.lighter(0.3f), glowAmount);
    }
    // The speed lines are capped at tail.x long, so their far end never goes left of x = 4. For
    // example, with the tail at x = 20 they start at 24 and reach back at most 20 px.
    motionLines(canvas, tail + Point{4.f, 0.f}, std::min(tail.x, 30.f), 3.5f, f.phase, trail, 1.f);
    // The arrow is drawn last so it covers its own glow and trail. Angle 0 points right.
    drawArrow(canvas, tip, 0.f, look);
}

} // namespace

// gleam scales the alpha of the arc, the streaks and the twinkle, so all three fade in and out
// together.
void paintBowDraw(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    // The bow string's gleam and the air drawn in before the shot.
    const float gleam = bump(t, 0.1f, 0.9f);
    canvas.strokePolygon(
        [&] {
            // 17 points from -1.1 to 1.1 rad on a 22 by 30 ellipse centred 6 px left of c, so the
            // arc bulges to the right. It is left open (false).
            std::vector<Point> arc;
            for (int i = 0; i <= 16; ++i) {
                const float a = -1.1f + 2.2f * static_cast<float>(i) / 16.f;
                arc.push_back({c.x - 6.f + 22.f * std::cos(a), c.y + 30.f * std::sin(a)});
            }
            return arc;
        }(),
        2.f, solid(windWhite.withAlpha(0.6f * gleam)), false, Blend::Add);
    // Eight streaks at fixed angles from seed 201. r shrinks from 46 when easeOut(t) is 0 to 6
    // when it is 1, so the streaks close in on the centre. The tail is 14 px further out than the
    // head, so each streak points inward.
    for (const Particle& p : particles(201, 8)) {
        const float angle = fxTau * p.a;
        const float r = 40.f * (1.f - easeOut(t)) + 6.f;
        const Point head{c.x + std::cos(angle) * r, c.y + std::sin(angle) * r};
        const Point tail{c.x + std::cos(angle) * (r + 14.f), c.y + std::sin(angle) * (r + 14.f)};
        spark(canvas, tail, head, 1.2f, windWhite, 0.6f * gleam * p.b);
    }
    twinkle(canvas, c + Point{14.f, 0.f}, 18.f * gleam, windWhite, gleam, t);
}

void paintBowSky(Canvas& canvas, const EffectFrame& f) {
    const Point bow{f.width / 2.f, f.height * 0.9f};
    for (int i = 0; i < 3; ++i) {
        // Three shots start 0.15 apart and each lasts 0.6 of t; shot 2, for example, runs from t =
        // 0.3 to 0.9. A shot at exactly 0 or 1 is skipped, so finished shots vanish.
        const float a = clamp01f((f.t - 0.15f * static_cast<float>(i)) / 0.6f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        // Shots start at x offsets of -10, 0 and +10, and drift a further ±8a, so the outer shots
        // fan out. The head climbs (height - 10) * easeOut(a) above the bow.
        const float x = bow.x + (static_cast<float>(i) - 1.f) * 10.f;
        const Point head{x + (static_cast<float>(i) - 1.f) * 8.f * a, bow.y - (f.height - 10.f) * easeOut(a)};
        // The tail trails 40 px below the head, but min() stops it below the bow row. The alpha of
        // 1 - a² holds up early and drops late.
        spark(canvas, {x, std::min(bow.y, head.y + 40.f)}, head, 2.f, windWhite, 1.f - a * a);
    }
    glow(canvas, bow, 22.f, windWhite, 0.7f * bump(f.t, 0.f, 0.5f));
}

// Default look, white trail and no glow.
void paintArrow(Canvas& canvas, const EffectFrame& f) { flyingArrow(canvas, f, ArrowLook{}, windWhite, 0.f); }

// The red fletching and red trail match the mark's ring in paintMarkImpact and paintMarkStatus.
void paintArrowMarked(Canvas& canvas, const EffectFrame& f) {
    ArrowLook look;
    look.fletching = markRed;
    flyingArrow(canvas, f, look, markRed, 0.7f);
}

void paintArrowHeavy(Canvas& canvas, const EffectFrame& f) {
    ArrowLook look;
    look.length = 74.f;
    look.shaft = 3.6f;
    look.head = 10.f;
    look.fletching = Rgba::hex(0x5A78A8);
    // Same formula as flyingArrow's tip, so the rings line up with the drawn arrow. Change both
    // together.
    const Point tip{f.width - 6.f, f.height / 2.f};
    // Rings of pushed air sliding back along the shaft.
    for (int i = 0; i < 3; ++i) {
        // The rings take offsets 0, 1/3 and 2/3 in cycle(). As a goes from 0 to 1, a ring slides
        // from 16 to 76 px behind the tip. Its radii widen from 3x9 to 5x17 and it fades to
        // nothing.
        const float a = cycle(f.phase, static_cast<float>(i) / 3.f);
        const Point at = tip - Point{16.f + 60.f * a, 0.f};
        canvas.strokeEllipse(at, 3.f + 2.f * a, 9.f + 8.f * a, 1.4f, solid(windWhite.withAlpha(0.6f * (1.f - a))),
                             Blend::Add);
    }
    // The rings are painted before the arrow, so the shaft covers them.
    flyingArrow(canvas, f, look, windWhite, 0.f);
}

void paintArrowPoison(Canvas& canvas, const EffectFrame& f) {
    ArrowLook look;
    look.fletching = toxicDark;
    // Must match flyingArrow's tip, as in paintArrowHeavy.
    const Point tip{f.width - 6.f, f.height / 2.f};
    for (const Particle& p : particles(211, 6)) {
        const float a = cycle(f.phase, p.a);
        // Each mote drifts from 20 to 80 px behind the tip as a grows. It sinks by 10a² like a
        // drip, is spread ±3 px by p.b, and fades as 1 - a.
        mote(canvas, {tip.x - 20.f - 60.f * a, tip.y + 3.f + 10.f * a * a + (p.b - 0.5f) * 6.f}, 1.2f + p.c,
             poisonGreen, 1.f - a);
    }
    flyingArrow(canvas, f, look, poisonGreen, 0.55f);
}

void paintArrowImpact(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    // The six-point star's outer radius runs 4 to 26 and its inner radius 2 to 8 as flash goes 0
    // to 1. It is drawn first, so the splinters cross over it.
    const float flash = bump(t, 0.f, 0.45f);
    canvas.fillPolygon(starPolygon(c, 6, 22.f * flash + 4.f, 6.f * flash + 2.f, 0.3f),
                       solid(Rgba::hex(0xFFF6D8).withAlpha(flash)));
    // Splinters and chips thrown off.
    for (const Particle& p : particles(221, 10)) {
        const float angle = fxTau * p.a;
        // Distance grows with easeOut(t) toward 10 + 26 p.b. The 20t² term in pos.y pulls the
        // splinters down as they fly.
        const float dist = (10.f + 26.f * p.b) * easeOut(t);
        const Point pos{c.x + std::cos(angle) * dist, c.y + std::sin(angle) * dist + 20.f * t * t};
        // The splinter's direction turns with t at 6 p.c rad per unit of t, so each chip spins at
        // its own rate.
        const Point d{std::cos(angle + t * 6.f * p.c), std::sin(angle + t * 6.f * p.c)};
        // p.d > 0.5 gives a wood splinter, otherwise a steel chip. Each is a 6 px segment centred
        // on pos.
        canvas.drawLine(pos - d * 3.f, pos + d * 3.f, 1.6f, solid((p.d > 0.5f ? wood : steel).withAlpha(fadeOut(t, 0.5f))));
    }
    puff(canvas, c + Point{0.f, 6.f}, 10.f + 14.f * easeOut(t), Rgba::hex(0xC8BCA8), 0.5f * fadeOut(t, 0.3f), 222);
}

void paintMarkImpact(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    // close reaches 1 at t = 0.5 through min(1, 2t). The ring shrinks from radius 44 to 20 while
    // the ticks turn a quarter turn with it.
    const float close = easeOut(std::min(1.f, t * 2.f));
    const float r = 44.f - 24.f * close;
    const float life = fadeOut(t, 0.6f);
    const float spin = fxPi / 2.f * close;
    canvas.strokeCircle(c, r, 2.5f, solid(markRed.withAlpha(life)), Blend::Add);
    glowRing(canvas, c, r, r, 8.f, markRed, 0.5f * life);
    for (int i = 0; i < 4; ++i) {
        const float a = spin + fxTau * static_cast<float>(i) / 4.f;
        const Point d{std::cos(a), std::sin(a)};
        // Each of the four ticks straddles the ring, running from r - 8 to r + 8.
        canvas.drawLine(c + d * (r - 8.f), c + d * (r + 8.f), 2.5f, solid(markRed.withAlpha(life)), Blend::Add);
    }
    // The lock: a red flash when the ring closes.
    glow(canvas, c, 40.f, markRed, 0.9f * bump(t, 0.4f, 0.8f));
    twinkle(canvas, c, 14.f * bump(t, 0.4f, 0.8f), Rgba::hex(0xFFD0C8), bump(t, 0.4f, 0.8f), fxPi / 4.f);
}

void paintPoisonImpact(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    glow(canvas, c, 44.f, toxicDark, 0.8f * fadeOut(t, 0.4f));
    glow(canvas, c, 20.f, poisonGreen, bump(t, 0.f, 0.4f));
    // Droplets splashing out and falling.
    for (const Particle& p : particles(231, 14)) {
        // For p.a within 0 to 1, the angles lie between -0.1π and -0.9π. Their negative sine sends
        // droplets upward, since y grows downward here. The 60t² term then brings them back down.
        const float angle = -fxPi * (0.1f + 0.8f * p.a);
        const float speed = 30.f + 30.f * p.b;
        const Point pos{c.x + std::cos(angle) * speed * t * 1.4f, c.y + std::sin(angle) * speed * t * 1.4f + 60.f * t * t};
        mote(canvas, pos, 1.6f + 1.4f * p.c, poisonGreen, fadeOut(t, 0.5f));
    }
    // Bubbles of the toxic cloud left behind.
    for (const Particle& p : particles(232, 8)) {
        // Bubbles start at t = 0.2 + 0.3 p.a and live 0.5 of t. Over that life each rises 16 px,
        // grows from radius 2 to 6 and fades as 1 - a.
        const float a = clamp01f((t - 0.2f - 0.3f * p.a) / 0.5f);
        if (a <= 0.f || a >= 1.f) {
            continue;
        }
        const Point pos{c.x + (p.b - 0.5f) * 40.f, c.y + (p.c - 0.5f) * 20.f - 16.f * a};
        canvas.strokeCircle(pos, 2.f + 4.f * a, 1.2f, solid(poisonGreen.withAlpha(1.f - a)), Blend::Add);
    }
}

void paintArrowRain(Canvas& canvas, const EffectFrame& f) {
    const Point ground{f.width / 2.f, f.height * 0.833f};
    ArrowLook look;
    look.length = 44.f;
    look.shaft = 2.f;
    look.head = 5.f;
    // d is about (-0.18, 0.98): arrows travel mostly down and a little left, so they come in from
    // the upper right.
    const float angle = fxPi / 2.f + 0.18f;
    const Point d{std::cos(angle), std::sin(angle)};
    for (const Particle& p : particles(241, 7)) {
        // Each arrow waits p.a * 0.45 of t, then takes 0.35 of t to land.
        const float start = p.a * 0.45f;
        const float a = clamp01f((f.t - start) / 0.35f);
        // The test is on f.t rather than a. a is 0 at t == start, and landed arrows (a == 1) must
        // still be drawn.
        if (f.t < start) {
            continue;
        }
        const Point landing{ground.x + (p.b - 0.5f) * 70.f, ground.y + (p.c - 0.5f) * 30.f};
        if (a < 1.f) {
            // The tip starts 170 px back along d and reaches the landing point at a = 1. The white
            // streak trails 40 to 70 px behind it.
            const Point tip = landing - d * (170.f * (1.f - a));
            canvas.drawTaperedLine(tip - d * 70.f, tip - d * 40.f, 0.2f, 1.2f, solid(windWhite.withAlpha(0.4f)), Blend::Add);
            drawArrow(canvas, tip, angle, look);
        } else {
            // Stuck in the ground, with a puff of dust where it landed.
            const float after = clamp01f((f.t - start - 0.35f) / 0.3f);
            puff(canvas, landing, 6.f + 10.f * after, Rgba::hex(0xB8A888), 0.55f * (1.f - after),
                 242u + static_cast<std::uint32_t>(p.d * 100.f));
            // Drawn 8 px past the landing point along d, so the head sits in the ground. It is
            // faded by fadeOut(f.t, 0.8).
            drawArrow(canvas, landing + d * 8.f, angle, look, fadeOut(f.t, 0.8f));
        }
    }
}

void paintPushImpact(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    const float t = f.t;
    glow(canvas, c, 40.f, windWhite, 0.9f * bump(t, 0.f, 0.4f));
    // The wave ring grows from radius 10 to 60 and is squashed to 0.8 in y.
    const float wave = 10.f + 50.f * easeOut(t);
    glowRing(canvas, c, wave, wave * 0.8f, 7.f, windWhite, 0.8f * fadeOut(t, 0.3f));
    for (const Particle& p : particles(251, 12)) {
        const float angle = fxTau * p.a;
        // Each spark's a runs ahead of t by 1.3 and is held back by 0.2 p.b. With p.b = 0, a is
        // 0.5 at t ≈ 0.385. Its alpha, sin(πa), is 0 at both ends and peaks at a = 0.5.
        const float a = clamp01f(t * 1.3f - p.b * 0.2f);
        const float r = 12.f + 50.f * easeOut(a);
        const Point d{std::cos(angle), std::sin(angle) * 0.8f};
        // The spark runs from 0.6 r to r, so it lengthens as it flies out. d's y is squashed to
        // 0.8, as with the wave.
        spark(canvas, c + d * (r * 0.6f), c + d * r, 1.6f, windWhite, std::sin(fxPi * a));
    }
}

void paintMarkStatus(Canvas& canvas, const EffectFrame& f) {
    const Point c = f.centre();
    // pulse swings between 0.6 and 1.0, so the ring radius 16 * pulse + 2 swings between 11.6 and
    // 18.
    const float pulse = 0.8f + 0.2f * std::sin(fxTau * f.phase);
    // A quarter turn per loop: the four-fold reticle comes back to itself.
    const float spin = fxPi / 2.f * f.phase;
    glow(canvas, c, 28.f, markRed, 0.35f * pulse);
    canvas.strokeCircle(c, 16.f * pulse + 2.f, 2.f, solid(markRed.withAlpha(0.95f)), Blend::Add);
    canvas.strokeCircle(c, 5.f, 1.5f, solid(markRed.withAlpha(0.8f)), Blend::Add);
    for (int i = 0; i < 4; ++i) {
        const float a = spin + fxTau * static_cast<float>(i) / 4.f;
        const Point d{std::cos(a), std::sin(a)};
        // n is d turned a quarter turn. Each triangle's base lies 22 px out and is 10 px wide, and
        // its point is 9 px from centre, so the four pointers aim inward.
        const Point n{-d.y, d.x};
        const Point tip = c + d * 9.f;
        canvas.fillPolygon({tip, c + d * 22.f + n * 5.f, c + d * 22.f - n * 5.f}, solid(markRed.withAlpha(0.95f)),
                           Blend::Add);
    }
    canvas.fillCircle(c, 1.6f, solid(Rgba::hex(0xFFE0D8)), Blend::Add);
}

} // namespace assetgen::pictures
