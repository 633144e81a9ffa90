/*
 * Draws figures out of simple shaded shapes. Vector helpers and a Projector turn figure-space
 * points (x sideways, y up, z forward) into isometric screen points for either facing. Pen draws
 * every solid shape twice: a version shaded against a top-left light goes on the sheet, and a flat
 * channel colour goes on a mask, where outlines count as no channel. Additive lights touch only
 * the sheet. Figure gathers draw callbacks with depths and replays them from lowest depth to
 * highest, so later parts cover earlier ones.
 */
#include "pictures/Figure.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

const Rgba outlineColour = Rgba::hex(0x1a1416);
const Rgba maskNone{0.f, 0.f, 0.f, 1.f};
// The light comes from the top left of the screen.
const Point lightDirection{-0.6f, -0.8f};

// Armour, hair and skin each get their own primary, so each mask component marks one region; None
// and any other value fall through to opaque black.
Rgba maskColour(Channel channel) {
    switch (channel) {
    case Channel::Armour:
        return {1.f, 0.f, 0.f, 1.f};
    case Channel::Hair:
        return {0.f, 1.f, 0.f, 1.f};
    case Channel::Skin:
        return {0.f, 0.f, 1.f, 1.f};
    case Channel::None:
        break;
    }
    return maskNone;
}

// Light and shade of a material by the side of the shape a pixel is on:
// s = -1 on the lit side, +1 on the shaded one.
Rgba tone(const Material& m, float s) {
    s = std::clamp(s, -1.f, 1.f);
    Rgba c = s < 0.f ? m.colour.lighter(-s * 0.26f) : m.colour.darker(s * 0.34f);
    if (m.shine > 0.f) {
        // The highlight peaks at s = -0.55 and falls to zero 0.22 either side: s = -0.44 gives
        // spot 0.5, and anything outside [-0.77, -0.33] gives none.
        const float spot = std::clamp(1.f - std::abs(s + 0.55f) / 0.22f, 0.f, 1.f);
        c = c.mix(Rgba{1.f, 1.f, 1.f, c.a}, spot * m.shine);
    }
    return c;
}

// Uses the ITU-R BT.601 luma weights.
float luminance(const Rgba& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

} // namespace

float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

float length(Vec3 a) { return std::sqrt(dot(a, a)); }

Vec3 normalized(Vec3 a) {
    const float l = length(a);
    // A vector of length near zero maps to straight up instead of dividing by zero.
    return l > 1e-6f ? a * (1.f / l) : Vec3{0.f, 1.f, 0.f};
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Vec3 rotateX(Vec3 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

Vec3 rotateY(Vec3 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// forward_ and right_ are unit ground directions on screen, at right angles to each other.
// BottomRight points forward down-right, and the other facing points forward up-right.
Projector::Projector(Facing facing, Point feet) : facing_(facing), feet_(feet) {
    constexpr float s = 0.70710678f;
    if (facing == Facing::BottomRight) {
        forward_ = {s, s};
        right_ = {-s, s};
    } else {
        forward_ = {s, -s};
        right_ = {s, s};
    }
}

Point Projector::project(Vec3 p) const {
    const float gx = right_.x * p.x + forward_.x * p.z;
    const float gz = right_.y * p.x + forward_.y * p.z;
    // The ground offset's vertical part is halved for the isometric view, and height is subtracted
    // because screen y grows downwards. Example for BottomRight: p = (0, 10, 10) gives gx = gz ≈
    // 7.07, which lands at (feet.x + 7.07, feet.y - 10 + 3.54).
    return {feet_.x + gx, feet_.y - p.y + gz * 0.5f};
}

// The screen-down part of the ground position, before halving; it grows as the point moves lower
// on the screen and ignores height.
float Projector::depth(Vec3 p) const { return right_.y * p.x + forward_.y * p.z; }

// The same measure for a normalized direction, so it lies in [-1, 1]; a zero direction becomes
// straight up and gives 0.
float Projector::towardsViewer(Vec3 d) const {
    const Vec3 n = normalized(d);
    return right_.y * n.x + forward_.y * n.z;
}

Material Material::recoloured(const Rgba& preview, Channel channel) {
    const float l = luminance(preview);
    // Scales the preview to luminance 0.5. Example: (0.2, 0.4, 0.1) has luminance about 0.306 and
    // becomes about (0.327, 0.654, 0.163). A black preview becomes flat mid grey.
    Rgba c = l > 1e-3f ? preview.scaled(0.5f / l) : Rgba{0.5f, 0.5f, 0.5f, 1.f};
    // Bright hues cannot all be scaled to mid grey; bring them there by mixing.
    const float after = luminance(c);
    // Mixing towards black by (after - 0.5) / after multiplies the luminance by 0.5 / after,
    // bringing it back to 0.5; the material is returned with no shine.
    if (after > 0.52f) {
        c = c.mix(Rgba{0.f, 0.f, 0.f, 1.f}, (after - 0.5f) / after);
    }
    return {c, channel, 0.f};
}

Pen::Pen(Canvas& sheet, Canvas& mask) : sheet_(sheet), mask_(mask) {}

void Pen::setScale(Point pivot, float scale) {
    pivot_ = pivot;
    scale_ = scale;
}

std::vector<Point> Pen::map(const std::vector<Point>& points) const {
    std::vector<Point> result;
    result.reserve(points.size());
    for (const auto& p : points) {
        result.push_back(map(p));
    }
    return result;
}

void Pen::capsule(Point a, Point b, float ra, float rb, const Material& m, bool outline) {
    a = map(a);
    b = map(b);
    ra *= scale_;
    rb *= scale_;
    if (outline) {
        // The outline is drawn first and is outlineWidth wider than the body overall, so a rim of
        // half that width stays visible on each side. The mask gets no-channel there, and
        // outlineWidth is not multiplied by the pen's scale.
        sheet_.drawTaperedLine(a, b, 2.f * ra + outlineWidth, 2.f * rb + outlineWidth, solid(outlineColour));
        mask_.drawTaperedLine(a, b, 2.f * ra + outlineWidth, 2.f * rb + outlineWidth, solid(maskNone));
    }
    const Point ab = b - a;
    // The floor keeps the projection finite when both ends map to the same point.
    const float len2 = std::max(ab.x * ab.x + ab.y * ab.y, 1e-6f);
    const Paint paint = [=](float x, float y) {
        const float t = std::clamp(((x - a.x) * ab.x + (y - a.y) * ab.y) / len2, 0.f, 1.f);
        const Point c = a + ab * t;
        const float r = std::max(ra + (rb - ra) * t, 0.5f);
        // Each pixel is projected onto the axis to find its local radius; a pixel towards the
        // light (up-left) gives a negative s and is lit. A pixel a full radius straight above the
        // axis gives s = -0.8: lighter by 0.208, with no highlight.
        return tone(m, ((x - c.x) * lightDirection.x + (y - c.y) * lightDirection.y) / r * -1.f);
    };
    sheet_.drawTaperedLine(a, b, 2.f * ra, 2.f * rb, paint);
    mask_.drawTaperedLine(a, b, 2.f * ra, 2.f * rb, solid(maskColour(m.channel)));
}

void Pen::ellipse(Point centre, float rx, float ry, float angle, const Material& m, bool outline) {
    centre = map(centre);
    rx *= scale_;
    ry *= scale_;
    if (outline) {
        // Growing both radii by half outlineWidth leaves the same rim width as capsule; the
        // rotation `angle` is passed through unscaled.
        sheet_.fillRotatedEllipse(centre, rx + outlineWidth / 2.f, ry + outlineWidth / 2.f, angle, solid(outlineColour));
        mask_.fillRotatedEllipse(centre, rx + outlineWidth / 2.f, ry + outlineWidth / 2.f, angle, solid(maskNone));
    }
    // Shading measures against the larger radius and ignores the rotation, so a long ellipse
    // shades across its whole length as if it were round.
    const float r = std::max({rx, ry, 0.5f});
    const Paint paint = [=](float x, float y) {
        return tone(m, -((x - centre.x) * lightDirection.x + (y - centre.y) * lightDirection.y) / r);
    };
    sheet_.fillRotatedEllipse(centre, rx, ry, angle, paint);
    mask_.fillRotatedEllipse(centre, rx, ry, angle, solid(maskColour(m.channel)));
}

void Pen::polygon(const std::vector<Point>& original, const Material& m, bool outline) {
    // Fewer than three points draw nothing on either canvas.
    if (original.size() < 3) {
        return;
    }
    const std::vector<Point> points = map(original);
    if (outline) {
        sheet_.strokePolygon(points, outlineWidth, solid(outlineColour));
        mask_.strokePolygon(points, outlineWidth, solid(maskNone));
    }
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Point centre{(minX + maxX) / 2.f, (minY + maxY) / 2.f};
    // Shading is centred on the bounding box, with half its larger side as the radius and at least
    // 1 pixel to avoid division by zero.
    const float r = std::max(std::max(maxX - minX, maxY - minY) / 2.f, 1.f);
    const Paint paint = [=](float x, float y) {
        return tone(m, -((x - centre.x) * lightDirection.x + (y - centre.y) * lightDirection.y) / r);
    };
    sheet_.fillPolygon(points, paint);
    mask_.fillPolygon(points, solid(maskColour(m.channel)));
}

// Strokes get one flat colour with no shading and no outline; fewer than two points draw nothing.
void Pen::stroke(const std::vector<Point>& original, float width, const Material& m, bool closed) {
    if (original.size() < 2) {
        return;
    }
    const std::vector<Point> points = map(original);
    width *= scale_;
    sheet_.strokePolygon(points, width, solid(m.colour), closed);
    mask_.strokePolygon(points, width, solid(maskColour(m.channel)), closed);
}

void Pen::dot(Point centre, float radius, const Material& m) {
    centre = map(centre);
    radius *= scale_;
    sheet_.fillCircle(centre, radius, solid(m.colour));
    mask_.fillCircle(centre, radius, solid(maskColour(m.channel)));
}

void Pen::light(Point centre, float radius, const Rgba& colour) {
    centre = map(centre);
    radius *= scale_;
    // Glows are added only to the sheet, fading from `colour` at the centre to nothing at the
    // radius, so the mask keeps whatever channel lies beneath them.
    sheet_.fillCircle(centre, radius, radialGradient(centre, radius, colour, colour.withAlpha(0.f)), Blend::Add);
}

void Pen::lightPolygon(const std::vector<Point>& points, const Rgba& colour) {
    sheet_.fillPolygon(map(points), solid(colour), Blend::Add);
}

// Shadows darken both the sheet and the mask, with the same softness (0.6) on each.
void Pen::shadow(Point centre, float rx, float ry, float opacity) {
    centre = map(centre);
    rx *= scale_;
    ry *= scale_;
    sheet_.softShadow(centre, rx, ry, opacity, 0.6f);
    mask_.softShadow(centre, rx, ry, opacity, 0.6f);
}

void Figure::add(float depth, std::function<void(Pen&)> draw) {
    // The insertion index is kept to break ties between equal depths.
    parts_.push_back({depth, static_cast<int>(parts_.size()), std::move(draw)});
}

void Figure::render(Pen& pen) {
    // The parts are sorted in place by rising depth, and equal depths keep their order of adding,
    // so a higher-depth part is painted over a lower one.
    std::stable_sort(parts_.begin(), parts_.end(), [](const Part& a, const Part& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.order < b.order;
    });
    for (const auto& part : parts_) {
        part.draw(pen);
    }
}

} // namespace assetgen::pictures
