#pragma once

// A small CPU drawing surface for the generated pictures: premultiplied float
// RGBA pixels, anti-aliased shapes by analytic coverage (with 4x4 supersampling
// for polygons), gradients, a seeded noise and deterministic PNG output.
// Nothing here needs a display, and the same calls always give the same bytes.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen::pictures {

// A straight (not premultiplied) colour with float channels in [0, 1].
struct Rgba {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;

    // From 0xRRGGBB and an alpha in [0, 1].
    static Rgba hex(std::uint32_t rgb, float alpha = 1.f);
    Rgba withAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Mixes toward `other` by t in [0, 1] (alpha too).
    Rgba mix(const Rgba& other, float t) const;
    // Multiplies the colour channels (not alpha), clamped to [0, 1].
    Rgba scaled(float factor) const;
    Rgba lighter(float amount) const { return mix(Rgba{1.f, 1.f, 1.f, a}, amount); }
    Rgba darker(float amount) const { return mix(Rgba{0.f, 0.f, 0.f, a}, amount); }
};

struct Point {
    float x = 0.f;
    float y = 0.f;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }

// How a shape's pixels meet what is already there.
enum class Blend {
    Over,     // ordinary alpha compositing
    Add,      // light: adds colour, keeps the destination alpha at least the source's
    Multiply, // shade: multiplies the colour below, keeps the alpha below
    Replace,  // writes the colour as it is, coverage-weighted (for masks)
};

// A paint: the colour of a shape at a point (for gradients and textures).
using Paint = std::function<Rgba(float x, float y)>;

Paint solid(const Rgba& colour);
// From `from` at point a to `to` at point b, clamped outside.
Paint linearGradient(Point a, Point b, const Rgba& from, const Rgba& to);
// From `inner` at the centre to `outer` at `radius` (and beyond); the vertical
// radius is `radius * squash` for elliptic gradients.
Paint radialGradient(Point centre, float radius, const Rgba& inner, const Rgba& outer, float squash = 1.f);

// Seeded value noise in [0, 1]: smooth, tileable by nothing, deterministic.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    // Smooth noise at (x, y) with one unit per lattice cell.
    float at(float x, float y) const;
    // Sum of `octaves` octaves, each half the size and half the weight; in [0, 1].
    float fractal(float x, float y, int octaves) const;
    // Noise that repeats every `period` units in both directions (integer period).
    float periodic(float x, float y, int period) const;
    float periodicFractal(float x, float y, int period, int octaves) const;
    // A hash of a lattice point in [0, 1], for scattering details.
    float hash(int x, int y) const;

private:
    std::uint32_t seed_;
};

// A tiny deterministic random sequence (xorshift), for scattering details.
class Rng {
public:
    explicit Rng(std::uint32_t seed);
    std::uint32_t next();
    float uniform();                 // [0, 1)
    float range(float lo, float hi); // [lo, hi)
    int below(int n);                // [0, n)

private:
    std::uint32_t state_;
};

// The 120x60 cell diamond of the isometric grid, corners at top (60,0),
// right (120,30), bottom (60,60) and left (0,30), shifted by `origin`.
std::vector<Point> isoDiamond(Point origin = {0.f, 0.f}, float width = 120.f, float height = 60.f);

class Canvas {
public:
    Canvas(unsigned width, unsigned height, const Rgba& clear = Rgba{0.f, 0.f, 0.f, 0.f});

    unsigned width() const { return width_; }
    unsigned height() const { return height_; }

    void clear(const Rgba& colour);

    // One pixel, blended with the given coverage in [0, 1].
    void blendPixel(int x, int y, const Rgba& colour, float coverage = 1.f, Blend blend = Blend::Over);
    // The straight colour at a pixel (transparent outside).
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, const Rgba& colour);

    // Filled shapes. Anti-aliased edges; `paint` gives the colour per pixel.
    void fillCircle(Point centre, float radius, const Paint& paint, Blend blend = Blend::Over);
    void fillEllipse(Point centre, float rx, float ry, const Paint& paint, Blend blend = Blend::Over);
    // An ellipse turned by `angle` radians.
    void fillRotatedEllipse(Point centre, float rx, float ry, float angle, const Paint& paint,
                            Blend blend = Blend::Over);
    // Any simple or self-intersecting polygon (non-zero winding).
    void fillPolygon(const std::vector<Point>& points, const Paint& paint, Blend blend = Blend::Over);
    void fillRect(float x, float y, float w, float h, const Paint& paint, Blend blend = Blend::Over);
    void fillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint,
                         Blend blend = Blend::Over);

    // Outlines and strokes (centred on the path, `thickness` wide, round joins).
    void strokeCircle(Point centre, float radius, float thickness, const Paint& paint, Blend blend = Blend::Over);
    void strokeEllipse(Point centre, float rx, float ry, float thickness, const Paint& paint,
                       Blend blend = Blend::Over);
    void strokePolygon(const std::vector<Point>& points, float thickness, const Paint& paint, bool closed = true,
                       Blend blend = Blend::Over);
    void drawLine(Point a, Point b, float thickness, const Paint& paint, Blend blend = Blend::Over);
    // A line whose thickness goes from `thicknessA` at a to `thicknessB` at b (round ends): limbs, blades.
    void drawTaperedLine(Point a, Point b, float thicknessA, float thicknessB, const Paint& paint,
                         Blend blend = Blend::Over);

    // A blurred dark ellipse under things standing on the ground.
    void softShadow(Point centre, float rx, float ry, float opacity, float softness = 0.5f);

    // Coverage-driven drawing: `coverage(x, y)` in [0, 1], called with the
    // pixel centre (px + 0.5, py + 0.5) for every pixel px in [x0, x1), py in
    // [y0, y1) (clipped to the canvas). The paint is asked at the same point.
    void fillCoverage(int x0, int y0, int x1, int y1, const std::function<float(float, float)>& coverage,
                      const Paint& paint, Blend blend = Blend::Over);

    // Applies `f` to every pixel's straight colour (for tinting, noise, fades).
    void mapPixels(const std::function<Rgba(int x, int y, const Rgba&)>& f);
    // Draws `other` with its top-left at (x, y), scaled by `opacity`.
    void composite(const Canvas& other, int x, int y, float opacity = 1.f, Blend blend = Blend::Over);
    // A box blur of the whole surface with the given radius in pixels (repeated `passes` times).
    void blur(int radius, int passes = 2);

    // Writes a PNG; returns false and fills `error` on failure.
    bool savePng(const std::filesystem::path& target, std::string& error) const;

private:
    unsigned width_;
    unsigned height_;
    std::vector<float> pixels_; // premultiplied RGBA
};

// Coverage of a point by a polygon, with 4x4 samples per pixel.
float polygonCoverage(const std::vector<Point>& points, float x, float y);

} // namespace assetgen::pictures
