/*
 * Holds the shared painting kit for the effect painters: timing curves, isometric ring placement
 * and additive light primitives built on Canvas. Most primitives hand Canvas::fillCoverage a pixel
 * rectangle and a lambda that returns the coverage at a point, plus either a solid paint or a
 * second lambda that returns the colour there. Layered strokes and glows use Blend::Add, so
 * overlaps brighten. Randomness comes from Rng and Noise seeded by the caller, so the same seed
 * draws the same shape on every frame. particles() turns a seed into a fixed list of five-value
 * records.
 */
#include "pictures/EffectPaint.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

float clamp01f(float v) { return std::clamp(v, 0.f, 1.f); }

float smooth(float e0, float e1, float x) {
    const float t = clamp01f((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

// Cubic ease that is fast at the start and flat at the end; 0.5 maps to 0.875.
float easeOut(float t) {
    const float u = 1.f - clamp01f(t);
    return 1.f - u * u * u;
}

// Quadratic ease that is slow at the start; 0.5 maps to 0.25.
float easeIn(float t) {
    const float u = clamp01f(t);
    return u * u;
}

// A half sine that is 0 outside (a, b) and peaks at 1 midway; bump(t, 0, 0.5) peaks at t = 0.25.
float bump(float t, float a, float b) {
    if (t <= a || t >= b) {
        return 0.f;
    }
    return std::sin(fxPi * (t - a) / (b - a));
}

// Holds at 1 until `from`, then falls smoothly to 0 at t = 1; fadeOut(0.8, 0.6) gives 0.5.
float fadeOut(float t, float from) { return t <= from ? 1.f : 1.f - smooth(from, 1.f, t); }

float cycle(float phase, float offset) {
    const float v = phase + offset;
    // Subtracting the floor keeps the result in [0, 1) even for negative sums; −0.25 becomes 0.75.
    return v - std::floor(v);
}

Point onIsoRing(Point centre, float radius, float angle) {
    // The vertical radius is halved, so a circle on the ground is drawn as a 2:1 ellipse.
    return {centre.x + radius * std::cos(angle), centre.y + radius * 0.5f * std::sin(angle)};
}

namespace {

// Distance in pixels from the ellipse's outline (negative inside), close
// enough for soft shapes.
float ellipseOffset(float dx, float dy, float rx, float ry) {
    // Floors on the radii keep the divisions finite for degenerate ellipses.
    rx = std::max(rx, 0.01f);
    ry = std::max(ry, 0.01f);
    const float nx = dx / rx, ny = dy / ry;
    // k is the normalised radius, which is exactly 1 on the outline.
    const float k = std::sqrt(nx * nx + ny * ny);
    if (k < 1e-5f) {
        // At the centre the gradient has no direction, so the result is taken as the smaller
        // radius inside.
        return -std::min(rx, ry);
    }
    const float gx = nx / (rx * k), gy = ny / (ry * k);
    // First-order estimate: (k − 1) divided by the gradient length of k. For a circle of radius 10
    // and a point 15 px out, k = 1.5 and the gradient is 0.1, giving 5 px.
    return (k - 1.f) / std::max(std::sqrt(gx * gx + gy * gy), 1e-6f);
}

// Flooring the low edge and ceiling the high edge rounds coverage boxes outwards.
int floorInt(float v) { return static_cast<int>(std::floor(v)); }
int ceilInt(float v) { return static_cast<int>(std::ceil(v)); }

// Returns steps + 1 points with both ends included; steps must be at least 1.
std::vector<Point> arcPoints(Point centre, float rx, float ry, float from, float to, int steps) {
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

} // namespace

// Coverage falls as (1 − d²)³ over the squashed ellipse. This gives full intensity at the centre
// and reaches zero with zero slope at the rim; at d = 0.5 it is about 0.42 of intensity.
void glow(Canvas& canvas, Point c, float radius, const Rgba& colour, float intensity, float squash) {
    if (radius <= 0.f || intensity <= 0.f) {
        return;
    }
    const float ry = std::max(radius * squash, 0.01f);
    canvas.fillCoverage(
        floorInt(c.x - radius), floorInt(c.y - ry), ceilInt(c.x + radius) + 1, ceilInt(c.y + ry) + 1,
        [=](float x, float y) {
            const float dx = (x - c.x) / radius, dy = (y - c.y) / ry;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= 1.f) {
                return 0.f;
            }
            const float f = 1.f - d2;
            return intensity * f * f * f;
        },
        solid(colour), Blend::Add);
}

void lightColumn(Canvas& canvas, Point feet, float width, float height, const Rgba& colour, float intensity) {
    // The width test also keeps `half` away from zero before it is used as a divisor.
    if (intensity <= 0.f || width <= 0.5f) {
        return;
    }
    const Point mid = feet - Point{0.f, height / 2.f};
    // The squash makes the halo's vertical radius 0.55·height; with width 10 and height 80 it is
    // 16 px wide and 44 px tall, centred mid-column.
    glow(canvas, mid, width * 1.6f, colour, 0.35f * intensity, height / (width * 1.6f) * 0.55f);
    // Soft across, fading towards the top, with a white core.
    const float half = width / 2.f;
    canvas.fillCoverage(
        static_cast<int>(feet.x - half) - 1, static_cast<int>(feet.y - height) - 1, static_cast<int>(feet.x + half) + 2,
        static_cast<int>(feet.y) + 2,
        [=](float x, float y) {
            // across goes from 1 on the centre line to 0 at the edges, and across^1.5 sharpens it.
            // `up` fades the column to nothing at the top. `base` ramps from 0 at 2 px below the
            // feet to full 4 px above, softening the bottom edge.
            const float across = 1.f - std::min(1.f, std::abs(x - feet.x) / half);
            const float up = clamp01f((feet.y - y) / height);
            const float base = clamp01f((feet.y + 2.f - y) / 6.f);
            return intensity * across * std::sqrt(across) * (1.f - up) * base;
        },
        [=](float x, float) {
            const float across = 1.f - std::min(1.f, std::abs(x - feet.x) / half);
            // Whitens towards the centre line, up to an 80% mix of white.
            return colour.mix(Rgba{1.f, 1.f, 1.f, 1.f}, across * across * 0.8f);
        },
        Blend::Add);
}

void glowRing(Canvas& canvas, Point c, float rx, float ry, float width, const Rgba& colour, float intensity) {
    if (intensity <= 0.f || width <= 0.f) {
        return;
    }
    const float half = width / 2.f;
    canvas.fillCoverage(
        floorInt(c.x - rx - half - 1.f), floorInt(c.y - ry - half - 1.f), ceilInt(c.x + rx + half + 1.f) + 1,
        ceilInt(c.y + ry + half + 1.f) + 1,
        [=](float x, float y) {
            // d measures the distance from the outline in half-widths, so the band reaches width/2
            // on each side and falls off as (1 − d²)².
            const float d = std::abs(ellipseOffset(x - c.x, y - c.y, rx, ry)) / half;
            if (d >= 1.f) {
                return 0.f;
            }
            const float f = 1.f - d * d;
            return intensity * f * f;
        },
        solid(colour), Blend::Add);
}

void lightRing(Canvas& canvas, Point c, float rx, float ry, float thickness, const Rgba& colour, float intensity) {
    // Three layers: a soft halo six times as wide at 45% intensity, the stroke itself, then a
    // lighter core 0.4 as thick.
    glowRing(canvas, c, rx, ry, thickness * 6.f, colour, 0.45f * intensity);
    canvas.strokeEllipse(c, rx, ry, thickness, solid(colour.withAlpha(intensity)), Blend::Add);
    canvas.strokeEllipse(c, rx, ry, thickness * 0.4f, solid(colour.lighter(0.7f).withAlpha(0.7f * intensity)),
                         Blend::Add);
}

void spark(Canvas& canvas, Point tail, Point head, float thickness, const Rgba& colour, float intensity) {
    if (intensity <= 0.f) {
        return;
    }
    // The widths go from thin at the tail to wide at the head: a faint wide streak first, then a
    // brighter, narrower line, then a glow on the head.
    canvas.drawTaperedLine(tail, head, thickness * 0.15f, thickness * 2.2f, solid(colour.withAlpha(0.35f * intensity)),
                           Blend::Add);
    canvas.drawTaperedLine(tail, head, thickness * 0.1f, thickness, solid(colour.lighter(0.3f).withAlpha(intensity)),
                           Blend::Add);
    glow(canvas, head, thickness * 2.5f, colour.lighter(0.5f), 0.6f * intensity);
}

void twinkle(Canvas& canvas, Point c, float size, const Rgba& colour, float intensity, float angle) {
    if (intensity <= 0.f || size <= 0.f) {
        return;
    }
    glow(canvas, c, size * 0.9f, colour, 0.5f * intensity);
    // An inner radius of 14% of the outer keeps the four rays thin; the white centre dot never
    // shrinks below 0.6 px.
    canvas.fillPolygon(starPolygon(c, 4, size, size * 0.14f, angle), solid(colour.lighter(0.4f).withAlpha(intensity)),
                       Blend::Add);
    canvas.fillCircle(c, std::max(size * 0.12f, 0.6f), solid(Rgba{1.f, 1.f, 1.f, intensity}), Blend::Add);
}

void mote(Canvas& canvas, Point c, float radius, const Rgba& colour, float intensity) {
    if (intensity <= 0.f || radius <= 0.f) {
        return;
    }
    // The halo reaches 3.2 times the dot's radius, at 45% of its intensity.
    glow(canvas, c, radius * 3.2f, colour, 0.45f * intensity);
    canvas.fillCircle(c, radius, solid(colour.lighter(0.45f).withAlpha(intensity)), Blend::Add);
}

void flameTongue(Canvas& canvas, Point base, float width, float height, float lean, const Rgba& core,
                 const Rgba& edge, float intensity) {
    if (intensity <= 0.f || height <= 1.f) {
        return;
    }
    // Teardrop outline: full and round at the base, narrowing to a curled tip.
    auto outline = [&](float w, float h) {
        constexpr int steps = 12;
        std::vector<Point> points;
        for (int i = 0; i <= steps; ++i) {
            const float s = static_cast<float>(i) / steps;
            // The half-width narrows as (1 − s)^1.3 to zero at the tip. A factor rising from 0.75
            // at the base to 1 at s = 0.25 makes the flame widest a little above the base.
            const float half = w / 2.f * std::pow(1.f - s, 1.3f) * (0.75f + 0.25f * std::sin(fxPi / 2.f * std::min(s / 0.25f, 1.f)));
            // The lean grows with s², so the body stays put and the tip curls over.
            points.push_back({base.x - half + lean * s * s, base.y - h * s});
        }
        for (int i = steps; i >= 0; --i) {
            const float s = static_cast<float>(i) / steps;
            const float half = w / 2.f * std::pow(1.f - s, 1.3f) * (0.75f + 0.25f * std::sin(fxPi / 2.f * std::min(s / 0.25f, 1.f)));
            points.push_back({base.x + half + lean * s * s, base.y - h * s});
        }
        // Seven points on a half ellipse below the base round off the bottom. Its 0.375·w
        // horizontal radius equals the half-width at s = 0, so it joins the sides without a step.
        for (int i = 1; i < 8; ++i) {
            const float a = fxPi * static_cast<float>(i) / 8.f;
            points.push_back({base.x + std::cos(a) * w * 0.375f, base.y + std::sin(a) * w * 0.3f});
        }
        return points;
    };
    // This is the tip of the full-size outline and ends the gradient for all three layers, so the
    // smaller inner layers fade out before reaching it.
    const Point top{base.x + lean, base.y - height};
    glow(canvas, base - Point{0.f, height * 0.3f}, std::max(width, height * 0.6f), edge, 0.25f * intensity);
    canvas.fillPolygon(outline(width, height),
                       linearGradient(base, top, edge.withAlpha(0.85f * intensity), edge.darker(0.3f).withAlpha(0.1f * intensity)),
                       Blend::Add);
    // The middle and core layers are scaled-down outlines from the same base, so they nest inside
    // the outer one.
    canvas.fillPolygon(outline(width * 0.68f, height * 0.72f),
                       linearGradient(base, top, edge.lighter(0.35f).withAlpha(0.7f * intensity), edge.withAlpha(0.f)),
                       Blend::Add);
    canvas.fillPolygon(outline(width * 0.38f, height * 0.42f),
                       linearGradient(base, top, core.withAlpha(0.9f * intensity), core.withAlpha(0.f)), Blend::Add);
}

void shard(Canvas& canvas, Point c, float length, float width, float angle, const Rgba& fill, float opacity) {
    if (opacity <= 0.f) {
        return;
    }
    const Point d{std::cos(angle), std::sin(angle)};
    const Point n{-d.y, d.x};
    // Tip 0.6 of the length ahead and back 0.4 behind. The side corners sit 0.05 behind the
    // centre, so the widest point is near the middle.
    const Point tip = c + d * (length * 0.6f);
    const Point back = c - d * (length * 0.4f);
    const Point side1 = c + n * (width / 2.f) - d * (length * 0.05f);
    const Point side2 = c - n * (width / 2.f) - d * (length * 0.05f);
    // The gradient runs across the width, lighter on side1, so one face looks lit.
    canvas.fillPolygon({tip, side1, back, side2}, linearGradient(side1, side2, fill.lighter(0.55f).withAlpha(opacity),
                                                                  fill.darker(0.15f).withAlpha(opacity)));
    // The bright facet edge that makes it read as a crystal.
    canvas.drawLine(back, tip, std::max(width * 0.12f, 0.7f), solid(Rgba{1.f, 1.f, 1.f, 0.7f * opacity}),
                    Blend::Add);
}

std::vector<Point> boltPath(Point a, Point b, int segments, float jitter, std::uint32_t seed) {
    Rng rng(seed);
    std::vector<Point> path;
    const Point ab = b - a;
    const float len = std::sqrt(ab.x * ab.x + ab.y * ab.y);
    // A zero-length bolt gets a zero normal, so every point collapses onto a.
    const Point n = len > 0.f ? Point{-ab.y / len, ab.x / len} : Point{0.f, 0.f};
    path.push_back(a);
    for (int i = 1; i < segments; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(segments);
        // The sin taper is 0 at both ends and 1 midway, so the endpoints stay fixed and the middle
        // wanders most; with 4 segments the offsets are scaled by 0.71, 1 and 0.71.
        const float taper = std::sin(fxPi * s);
        path.push_back(a + ab * s + n * (rng.range(-1.f, 1.f) * jitter * taper));
    }
    path.push_back(b);
    return path;
}

void bolt(Canvas& canvas, const std::vector<Point>& path, float thickness, const Rgba& colour, float intensity) {
    if (intensity <= 0.f || path.size() < 2) {
        return;
    }
    // Three passes from wide and faint to a thin white core give the bolt its glow.
    canvas.strokePolygon(path, thickness * 5.f, solid(colour.withAlpha(0.18f * intensity)), false, Blend::Add);
    canvas.strokePolygon(path, thickness * 2.f, solid(colour.withAlpha(0.55f * intensity)), false, Blend::Add);
    canvas.strokePolygon(path, thickness * 0.8f, solid(Rgba{1.f, 1.f, 1.f, intensity}), false, Blend::Add);
}

void crescent(Canvas& canvas, Point c, float radius, float from, float to, float thickness, const Paint& paint,
              float squash, Blend blend) {
    constexpr int steps = 28;
    std::vector<Point> outline;
    for (int i = 0; i <= steps; ++i) {
        const float s = static_cast<float>(i) / steps;
        const float a = from + (to - from) * s;
        outline.push_back({c.x + radius * std::cos(a), c.y + radius * squash * std::sin(a)});
    }
    for (int i = steps; i >= 0; --i) {
        const float s = static_cast<float>(i) / steps;
        const float a = from + (to - from) * s;
        // Thick towards the leading end, a thin tail behind.
        const float r = radius - thickness * std::pow(std::sin(fxPi * s * 0.92f + 0.04f), 1.5f) * (0.35f + 0.65f * s);
        outline.push_back({c.x + r * std::cos(a), c.y + r * squash * std::sin(a)});
    }
    canvas.fillPolygon(outline, paint, blend);
}

void puff(Canvas& canvas, Point c, float radius, const Rgba& colour, float opacity, std::uint32_t seed) {
    if (opacity <= 0.f || radius <= 0.5f) {
        return;
    }
    const Noise noise(seed);
    canvas.fillCoverage(
        floorInt(c.x - radius), floorInt(c.y - radius), ceilInt(c.x + radius) + 1, ceilInt(c.y + radius) + 1,
        [=, &noise](float x, float y) {
            const float dx = (x - c.x) / radius, dy = (y - c.y) / radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The noise is sampled in pixel space at 0.09, so nearby puffs with the same seed
            // share its pattern.
            const float n = noise.fractal(x * 0.09f, y * 0.09f, 3);
            // The noise shifts where the falloff starts, making the outline ragged; the last
            // factor also thins the inside unevenly.
            const float edge = 1.f - smooth(0.45f + 0.35f * n, 1.f, d);
            return opacity * edge * (0.65f + 0.35f * n);
        },
        [=, &noise](float x, float y) {
            // Lit from above: a little lighter on the upper side.
            const float shade = clamp01f(0.5f - (y - c.y) / (2.f * radius));
            return colour.lighter(0.25f * shade).darker(0.15f * noise.at(x * 0.2f, y * 0.2f));
        });
}

std::vector<Point> starPolygon(Point c, int points, float outer, float inner, float angle, float squash) {
    std::vector<Point> out;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Vertices alternate between outer and inner radius, π/points apart, starting at angle −
        // π/2; a 4-point star has 8 vertices.
        const float a = angle - fxPi / 2.f + fxPi * static_cast<float>(i) / static_cast<float>(points);
        out.push_back({c.x + r * std::cos(a), c.y + r * squash * std::sin(a)});
    }
    return out;
}

std::vector<Point> regularPolygon(Point c, int sides, float radius, float angle, float squash) {
    std::vector<Point> out;
    for (int i = 0; i < sides; ++i) {
        // The first vertex sits at `angle` and the rest follow evenly round the circle.
        const float a = angle + fxTau * static_cast<float>(i) / static_cast<float>(sides);
        out.push_back({c.x + radius * std::cos(a), c.y + radius * squash * std::sin(a)});
    }
    return out;
}

void runeCircle(Canvas& canvas, Point c, float rx, float ry, int marks, float drawn, float spin, const Rgba& colour,
                float intensity) {
    drawn = clamp01f(drawn);
    if (drawn <= 0.f || intensity <= 0.f) {
        return;
    }
    const Paint ink = solid(colour.withAlpha(intensity));
    const Paint bright = solid(colour.lighter(0.6f).withAlpha(0.8f * intensity));
    const float start = spin - fxPi / 2.f;
    // The outer arc starts at spin − π/2 and is traced round by the fraction `drawn`.
    const float end = start + fxTau * drawn;
    // Point count grows with the traced length: 64 for a full circle, at least 4.
    const int steps = std::max(4, static_cast<int>(64.f * drawn));
    glowRing(canvas, c, rx, ry, 10.f, colour, 0.35f * intensity * drawn);
    canvas.strokePolygon(arcPoints(c, rx, ry, start, end, steps), 2.2f, ink, false, Blend::Add);
    canvas.strokePolygon(arcPoints(c, rx, ry, start, end, steps), 0.9f, bright, false, Blend::Add);
    // Negating the angles mirrors the inner ring, so it is traced the opposite way.
    canvas.strokePolygon(arcPoints(c, rx * 0.8f, ry * 0.8f, -start, -start - fxTau * drawn, steps), 1.4f, ink, false,
                         Blend::Add);
    // Tick marks between the rings, written in as the circle is traced.
    for (int i = 0; i < marks; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(marks);
        // Marks appear in order as the arc passes them; with 12 marks and drawn = 0.5, marks 0 to
        // 6 are drawn.
        if (s > drawn) {
            break;
        }
        const float a = start + fxTau * s;
        const Point p1{c.x + rx * 0.83f * std::cos(a), c.y + ry * 0.83f * std::sin(a)};
        const Point p2{c.x + rx * 0.97f * std::cos(a + 0.06f), c.y + ry * 0.97f * std::sin(a + 0.06f)};
        canvas.drawLine(p1, p2, 1.6f, ink, Blend::Add);
    }
    // A five-pointed star inside, its lines growing once the rings are half done.
    const float star = clamp01f((drawn - 0.4f) / 0.6f);
    if (star > 0.f) {
        for (int i = 0; i < 5; ++i) {
            const float a1 = spin - fxPi / 2.f + fxTau * static_cast<float>(i) / 5.f;
            // Joining each vertex to the one two steps on traces a pentagram.
            const float a2 = spin - fxPi / 2.f + fxTau * static_cast<float>(i + 2) / 5.f;
            const Point p1{c.x + rx * 0.78f * std::cos(a1), c.y + ry * 0.78f * std::sin(a1)};
            const Point p2{c.x + rx * 0.78f * std::cos(a2), c.y + ry * 0.78f * std::sin(a2)};
            canvas.drawLine(p1, p1 + (p2 - p1) * star, 1.3f, solid(colour.withAlpha(0.75f * intensity)), Blend::Add);
        }
    }
}

// A ball of turbulent fire. `heat` 1 is white-hot, 0 a dying red; `time`
// scrolls the turbulence.
void fireBall(Canvas& canvas, Point c, float radius, float heat, float intensity, std::uint32_t seed, float time) {
    if (radius <= 0.5f || intensity <= 0.f) {
        return;
    }
    const Noise noise(seed);
    // The box reaches 1.35 radii, past the 1.2 radii where the density formula reaches zero.
    const float reach = radius * 1.35f;
    canvas.fillCoverage(
        static_cast<int>(c.x - reach), static_cast<int>(c.y - reach), static_cast<int>(c.x + reach) + 2,
        static_cast<int>(c.y + reach) + 2,
        [&](float x, float y) {
            const float dx = (x - c.x) / radius, dy = (y - c.y) / radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float n = noise.fractal(dx * 2.2f + time, dy * 2.2f - time * 1.7f, 3);
            const float density = 1.2f - d + (n - 0.5f) * 0.9f;
            // With neutral noise (n = 0.5), coverage is full out to 0.575 radii and fades to zero
            // at 1.2.
            return intensity * clamp01f(density * 1.6f);
        },
        [&](float x, float y) {
            const float dx = (x - c.x) / radius, dy = (y - c.y) / radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float n = noise.fractal(dx * 2.2f + time, dy * 2.2f - time * 1.7f, 3);
            // heat scales the core from 35% to full, so at heat 0 it never passes 0.35 and never
            // reaches the pale band.
            const float core = clamp01f(1.1f - d + (n - 0.5f) * 0.6f) * (0.35f + 0.65f * heat);
            // Above 0.55 the colour blends from orange towards pale yellow. At heat 1 the neutral
            // centre clamps to core 1 and is fully pale.
            if (core > 0.55f) {
                return Rgba::hex(0xFF8A1E).mix(Rgba::hex(0xFFE9A0), clamp01f((core - 0.55f) * 3.f));
            }
            // Below 0.55 the colour blends from red to orange and is darkened more for low heat
            // and thin core.
            return Rgba::hex(0xE0381A).mix(Rgba::hex(0xFF8A1E), clamp01f(core / 0.55f)).scaled(0.55f + 0.45f * heat + 0.3f * core);
        },
        Blend::Add);
}

// A six-branched snowflake of light.
void snowflake(Canvas& canvas, Point c, float size, float angle, float intensity) {
    if (intensity <= 0.f) {
        return;
    }
    glow(canvas, c, size * 1.2f, Rgba::hex(0x8FD8FF), 0.35f * intensity);
    const Paint ink = solid(Rgba::hex(0xE8F8FF).withAlpha(intensity));
    for (int i = 0; i < 6; ++i) {
        const float a = angle + fxTau * static_cast<float>(i) / 6.f;
        const Point d{std::cos(a), std::sin(a)};
        const Point tip = c + d * size;
        canvas.drawLine(c, tip, std::max(size * 0.12f, 0.8f), ink, Blend::Add);
        // Each arm carries two side branches at 60% of its length, splayed ±0.7 rad and 0.32 of
        // the arm's length.
        const Point mid = c + d * (size * 0.6f);
        for (float side : {-1.f, 1.f}) {
            const float b = a + side * 0.7f;
            canvas.drawLine(mid, mid + Point{std::cos(b), std::sin(b)} * (size * 0.32f), std::max(size * 0.08f, 0.7f),
                            ink, Blend::Add);
        }
    }
}

// A chip of rock: an irregular polygon, lit from the top left.
void rockChip(Canvas& canvas, Point c, float size, float angle, float opacity, std::uint32_t seed) {
    if (opacity <= 0.f) {
        return;
    }
    Rng rng(seed);
    std::vector<Point> outline;
    // Corners are evenly spaced in angle but each has its own radius between 65% and 100% of size,
    // which makes the outline irregular.
    const int corners = 5 + rng.below(3);
    for (int i = 0; i < corners; ++i) {
        const float a = angle + fxTau * static_cast<float>(i) / static_cast<float>(corners);
        const float r = size * rng.range(0.65f, 1.f);
        outline.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    // The gradient runs across the bounding square from a lighter top-left to a darker
    // bottom-right.
    canvas.fillPolygon(outline, linearGradient(c - Point{size, size}, c + Point{size, size},
                                               Rgba::hex(0x8E877A).lighter(0.3f).withAlpha(opacity), Rgba::hex(0x4A443B).withAlpha(opacity)));
    canvas.strokePolygon(outline, 0.8f, solid(Rgba::hex(0x4A443B).darker(0.3f).withAlpha(0.8f * opacity)));
}

// A thorny vine growing from `base`, bending by `curl` radians along its
// length, drawn up to `growth` (0..1) of its full `length`.
void thornVine(Canvas& canvas, Point base, float length, float angle, float curl, float thickness, float growth,
          float opacity, std::uint32_t seed) {
    if (growth <= 0.f || opacity <= 0.f) {
        return;
    }
    constexpr int segments = 10;
    const auto ps = particles(seed, segments);
    Point p = base;
    float a = angle;
    // growth shortens every step, so a half-grown vine keeps its full curl and taper but is half
    // as long.
    const float step = length * growth / segments;
    for (int i = 0; i < segments; ++i) {
        const float s = static_cast<float>(i) / segments;
        // The heading turns before each step, so even the first segment is already turned by
        // curl/10.
        a += curl / segments;
        const Point next = p + Point{std::cos(a), std::sin(a)} * step;
        // The width tapers from `thickness` at the base to 0.15 of it at the tip.
        const float w0 = thickness * (1.f - 0.85f * s);
        const float w1 = thickness * (1.f - 0.85f * (s + 1.f / segments));
        // Three passes per segment: a darker outline 1.6 px wider, the body, then a thin highlight
        // shifted up-left.
        canvas.drawTaperedLine(p, next, w0 + 1.6f, w1 + 1.6f, solid(Rgba::hex(0x16280C).withAlpha(0.8f * opacity)));
        canvas.drawTaperedLine(p, next, w0, w1, solid(Rgba::hex(0x4E8A2E).mix(Rgba::hex(0x2C5119), 0.4f - 0.4f * s).withAlpha(opacity)));
        canvas.drawTaperedLine(p + Point{-0.4f, -0.4f} * w0, next + Point{-0.4f, -0.4f} * w1, w0 * 0.3f, w1 * 0.3f,
                               solid(Rgba::hex(0x72C44A).withAlpha(0.6f * opacity)));
        // A thorn on alternate sides.
        if (i % 2 == 1 && i < segments - 1) {
            const float side = ps[static_cast<std::size_t>(i)].a > 0.5f ? 1.f : -1.f;
            const Point n{-std::sin(a) * side, std::cos(a) * side};
            const Point d{std::cos(a), std::sin(a)};
            const float size = w0 * 1.3f + 1.5f;
            // The thorn's base runs from 0.3·size behind to 0.6·size ahead of the joint, and its
            // point stands out along the normal.
            canvas.fillPolygon({p + d * (size * 0.6f), p - d * (size * 0.3f), p + n * size + d * (size * 0.5f)},
                               solid(Rgba::hex(0xD8E0A0).withAlpha(opacity)));
        }
        p = next;
    }
}

std::vector<Particle> particles(std::uint32_t seed, int count) {
    Rng rng(seed);
    std::vector<Particle> out;
    // A negative count is reserved as zero and returns an empty list.
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        out.push_back({rng.uniform(), rng.uniform(), rng.uniform(), rng.uniform(), rng.uniform()});
    }
    return out;
}

} // namespace assetgen::pictures
