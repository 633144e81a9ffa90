#pragma once

// The puppet behind every character frame: a small 3D skeleton posed per
// frame, projected for a facing, and drawn as depth-sorted parts. A `Pen`
// paints each part twice, into the sheet with its colours and shading and
// into the mask with the channel of its material (red armour, green hair,
// blue skin), so the two pictures always match pixel for pixel.

#include "pictures/Canvas.h"

#include <functional>
#include <vector>

namespace assetgen::pictures {

struct Vec3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
float length(Vec3 a);
Vec3 normalized(Vec3 a);
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Turns +y towards +z by `angle` (a positive angle tips "up" forwards).
Vec3 rotateX(Vec3 v, float angle);
// Turns +z towards +x by `angle` (a positive angle turns to the right).
Vec3 rotateY(Vec3 v, float angle);

// Which way a sheet faces: towards the viewer and to the right (we see the
// face), or away and to the right (we see the back).
enum class Facing { BottomRight, TopRight };

// Character space: x to the character's right, y up, z forward, in sheet
// pixels, feet on y = 0. The ground is squashed by half as on the map.
class Projector {
public:
    Projector(Facing facing, Point feet);
    Point project(Vec3 p) const;
    // Larger is nearer the viewer.
    float depth(Vec3 p) const;
    // How much a direction points at the viewer, in [-1, 1].
    float towardsViewer(Vec3 direction) const;
    Facing facing() const { return facing_; }

private:
    Facing facing_;
    Point feet_;
    Point right_;   // ground components (screen x, depth) of the character's x axis
    Point forward_; // and of its z axis
};

enum class Channel { None, Armour, Hair, Skin };

struct Material {
    Rgba colour;
    Channel channel = Channel::None;
    float shine = 0.f; // a small specular highlight (metal)

    // A recoloured part: the mask shader keeps only its light and shade
    // (mid grey takes the colour exactly), so the sheet colour is the preview
    // colour brought to mid luminance.
    static Material recoloured(const Rgba& preview, Channel channel);
    static Material plain(std::uint32_t rgb, float shine = 0.f) { return {Rgba::hex(rgb), Channel::None, shine}; }
};

// Paints into the sheet and the mask at once.
class Pen {
public:
    Pen(Canvas& sheet, Canvas& mask);
    // Draws everything `scale` times larger around `pivot` (the feet).
    void setScale(Point pivot, float scale);

    static constexpr float outlineWidth = 3.4f;

    // A limb or a rod: rounded ends, outlined, shaded across its length.
    void capsule(Point a, Point b, float radiusA, float radiusB, const Material& material, bool outline = true);
    void ellipse(Point centre, float rx, float ry, float angle, const Material& material, bool outline = true);
    void polygon(const std::vector<Point>& points, const Material& material, bool outline = true);
    // Flat strokes and dots without outline (trims, straps, eyes).
    void stroke(const std::vector<Point>& points, float width, const Material& material, bool closed = false);
    void dot(Point centre, float radius, const Material& material);
    // Light added to the sheet only (spell glows, swing trails).
    void light(Point centre, float radius, const Rgba& colour);
    void lightPolygon(const std::vector<Point>& points, const Rgba& colour);
    // The blurred shadow under the feet.
    void shadow(Point centre, float rx, float ry, float opacity);

    Canvas& sheet() { return sheet_; }

private:
    Point map(Point p) const { return pivot_ + (p - pivot_) * scale_; }
    std::vector<Point> map(const std::vector<Point>& points) const;

    Canvas& sheet_;
    Canvas& mask_;
    Point pivot_;
    float scale_ = 1.f;
};

// Parts drawn back to front; parts of equal depth keep the order they were added in.
class Figure {
public:
    void add(float depth, std::function<void(Pen&)> draw);
    void render(Pen& pen);

private:
    struct Part {
        float depth;
        int order;
        std::function<void(Pen&)> draw;
    };
    std::vector<Part> parts_;
};

} // namespace assetgen::pictures
