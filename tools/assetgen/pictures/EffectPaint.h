#pragma once

// The brushes of the effect flipbooks: soft additive glows, sparks, rings
// laid flat on the ground, flame tongues, crystal shards, jagged bolts,
// crescents and smoke. Every effect frame is painted from these on a
// transparent canvas, so that the sprites work with additive blending (the
// colour of a pixel is the light it adds) and with ordinary blending alike.

#include "pictures/Canvas.h"

#include <cstdint>
#include <vector>

namespace assetgen::pictures {

inline constexpr float fxPi = 3.14159265f;
inline constexpr float fxTau = 6.28318531f;

// One frame of a flipbook being painted.
struct EffectFrame {
    int index = 0;
    int count = 1;
    float width = 0.f;
    float height = 0.f;
    // Progress of a one-shot effect, (index + 0.5) / count: never exactly 0 or 1.
    float t = 0.f;
    // Position in a loop, index / count in [0, 1): frame `count` would be frame 0 again.
    float phase = 0.f;

    Point centre() const { return {width / 2.f, height / 2.f}; }
    // Where the fighter's feet stand in the sheets that have a ground ring:
    // 32 pixels above the bottom edge, in the middle.
    Point feet() const { return {width / 2.f, height - 32.f}; }
};

// Easing and envelopes on [0, 1].
float clamp01f(float v);
float smooth(float e0, float e1, float x);
float easeOut(float t);
float easeIn(float t);
// 0 before `a`, rising to 1 at the middle of [a, b] and back to 0 at `b`.
float bump(float t, float a, float b);
// 1 until `from`, then down to 0 at 1.
float fadeOut(float t, float from);
// Cyclic offset of a loop phase, in [0, 1).
float cycle(float phase, float offset);

// A direction of `angle` radians on a flat ring seen from the isometric
// camera (half as tall as wide).
Point onIsoRing(Point centre, float radius, float angle);

// A soft light: brightest in the middle, falling off smoothly to nothing at
// `radius`. `squash` makes it elliptic (vertical radius = radius * squash).
void glow(Canvas& canvas, Point centre, float radius, const Rgba& colour, float intensity, float squash = 1.f);
// A soft ring of light (`width` across) lying on an ellipse.
void glowRing(Canvas& canvas, Point centre, float rx, float ry, float width, const Rgba& colour, float intensity);
// A column of light standing on `feet`, `width` across and `height` tall,
// soft across and fading towards the top, with a white core.
void lightColumn(Canvas& canvas, Point feet, float width, float height, const Rgba& colour, float intensity);
// A bright crisp ring with a soft halo: the ground circles of casts and glyphs.
void lightRing(Canvas& canvas, Point centre, float rx, float ry, float thickness, const Rgba& colour, float intensity);
// A streak of light from `tail` to `head`, thin at the tail, with a glowing head.
void spark(Canvas& canvas, Point tail, Point head, float thickness, const Rgba& colour, float intensity);
// A twinkling four-pointed star.
void twinkle(Canvas& canvas, Point centre, float size, const Rgba& colour, float intensity, float angle = 0.f);
// A dot of light with a tight halo: embers, motes, bubbles of light.
void mote(Canvas& canvas, Point centre, float radius, const Rgba& colour, float intensity);
// A flame tongue standing on `base`, leaning by `lean` pixels at its tip.
void flameTongue(Canvas& canvas, Point base, float width, float height, float lean, const Rgba& core,
                 const Rgba& edge, float intensity);
// A crystal shard pointing along `angle` from `centre`.
void shard(Canvas& canvas, Point centre, float length, float width, float angle, const Rgba& fill, float opacity);
// A jagged lightning path from `a` to `b` (the same `seed` gives the same path).
std::vector<Point> boltPath(Point a, Point b, int segments, float jitter, std::uint32_t seed);
// A bolt of light along a path: a wide glow, a coloured body and a white core.
void bolt(Canvas& canvas, const std::vector<Point>& path, float thickness, const Rgba& colour, float intensity);
// A crescent of a circle: the trail of a blade. Angles in radians; the
// crescent is thickest in its middle and `squash` flattens it.
void crescent(Canvas& canvas, Point centre, float radius, float from, float to, float thickness, const Paint& paint,
              float squash = 1.f, Blend blend = Blend::Over);
// A soft round puff of smoke or dust (ordinary blending).
void puff(Canvas& canvas, Point centre, float radius, const Rgba& colour, float opacity, std::uint32_t seed);
// A star-shaped burst polygon (points alternate between the two radii).
std::vector<Point> starPolygon(Point centre, int points, float outer, float inner, float angle, float squash = 1.f);
// A regular polygon (hexagon for a hexagonal shield cell, ...).
std::vector<Point> regularPolygon(Point centre, int sides, float radius, float angle, float squash = 1.f);
// A rune circle on the ground: two rings, `marks` tick strokes and, between
// them, a star of lines, traced up to `drawn` (0..1) of the way round.
void runeCircle(Canvas& canvas, Point centre, float rx, float ry, int marks, float drawn, float spin,
                const Rgba& colour, float intensity);

// A ball of turbulent fire. `heat` 1 is white-hot, 0 a dying red; `time`
// scrolls the turbulence.
void fireBall(Canvas& canvas, Point c, float radius, float heat, float intensity, std::uint32_t seed, float time);
// A six-branched snowflake of light.
void snowflake(Canvas& canvas, Point c, float size, float angle, float intensity);
// A chip of rock: an irregular polygon, lit from the top left.
void rockChip(Canvas& canvas, Point c, float size, float angle, float opacity, std::uint32_t seed);
// A thorny vine growing from `base` along `angle`, bending by `curl` radians
// along its length, drawn up to `growth` (0..1) of its full `length`.
void thornVine(Canvas& canvas, Point base, float length, float angle, float curl, float thickness, float growth,
               float opacity, std::uint32_t seed);

// Scatters `count` particles from a seed: each particle has its own random
// numbers in [0, 1), always the same for the same seed and index, so a
// particle can be followed from frame to frame.
struct Particle {
    float a, b, c, d, e;
};
std::vector<Particle> particles(std::uint32_t seed, int count);

} // namespace assetgen::pictures
