/*
 * Builds vector symbol shapes and paints small emblems on a Canvas. The outline functions write
 * their vertices in unit coordinates, about -0.5 to 0.5 with y growing downward, and placed()
 * scales them by size and moves them onto c; roundedRectOutline takes absolute coordinates
 * instead. The draw functions work out their points directly, mostly from a direction d and its
 * perpendicular n. Several of them stack a wider dark pass under a narrower light one so the dark
 * shows as a rim.
 */
#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

constexpr float pi = 3.14159265f;

// Fixed palette for the arrow and the iron pieces; callers combine these with their opacity
// argument through withAlpha.
const Rgba arrowWood = Rgba::hex(0x9A6434);
const Rgba arrowSteel = Rgba::hex(0xD4DCE4);
const Rgba steelGrey = Rgba::hex(0xB4BEC8);
const Rgba steelDark = Rgba::hex(0x4E5864);

// A standard 2D rotation about the origin; because y points down, a positive angle turns clockwise
// on screen.
Point rotated(Point p, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    return {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
}

// Each unit vertex is multiplied by size and offset by c, so (0.5, -0.5) with size 40 and c (100,
// 100) lands at (120, 80).
std::vector<Point> placed(const std::vector<Point>& unit, Point c, float size) {
    std::vector<Point> out;
    out.reserve(unit.size());
    for (const Point& p : unit) {
        out.push_back(c + p * size);
    }
    return out;
}

} // namespace

// Arc centres go top-right, bottom-right, bottom-left, top-left, and each corner gets 7 points
// over a quarter turn, 28 in all, clockwise on screen. The straight edges come from joining the
// last point of one arc to the first of the next. With radius 0 each arc collapses to 7 copies of
// its corner.
std::vector<Point> roundedRectOutline(float x, float y, float w, float h, float radius) {
    const Point corners[] = {{x + w - radius, y + radius}, {x + w - radius, y + h - radius}, {x + radius, y + h - radius},
                             {x + radius, y + radius}};
    std::vector<Point> out;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= 6; ++i) {
            // Corner k spans angles k*pi/2 - pi/2 to k*pi/2; for k = 0, i = 0 is the top of the
            // top-right arc and i = 6 is its right side.
            const float a = -pi / 2.f + pi / 2.f * (static_cast<float>(k) + static_cast<float>(i) / 6.f);
            out.push_back({corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)});
        }
    }
    return out;
}

std::vector<Point> shieldOutline(Point c, float size) {
    // The top edge dips from y -0.5 at the corners to -0.44 in the middle, and the right side then
    // runs straight down to y -0.05.
    std::vector<Point> unit{{-0.42f, -0.5f}, {0.f, -0.44f}, {0.42f, -0.5f}, {0.42f, -0.05f}};
    // The curved lower sides meeting at the point.
    for (int i = 1; i <= 8; ++i) {
        // At s = 1 this gives (0, 0.5), the point; x shrinks with s squared while y follows a
        // sine, so the side bulges outward.
        const float s = static_cast<float>(i) / 8.f;
        unit.push_back({0.42f * (1.f - s * s), -0.05f + 0.55f * std::sin(s * pi / 2.f)});
    }
    // The left side mirrors the right but skips s = 1, so the point is added only once; the
    // closing point brings the total to 20 vertices.
    for (int i = 7; i >= 1; --i) {
        const float s = static_cast<float>(i) / 8.f;
        unit.push_back({-0.42f * (1.f - s * s), -0.05f + 0.55f * std::sin(s * pi / 2.f)});
    }
    unit.push_back({-0.42f, -0.05f});
    return placed(unit, c, size);
}

std::vector<Point> plusOutline(Point c, float size) {
    // a is the arm half-length and b the half-thickness, so the cross is size wide and 0.34 size
    // thick.
    const float a = 0.5f, b = 0.17f;
    return placed({{-b, -a}, {b, -a}, {b, -b}, {a, -b}, {a, b}, {b, b}, {b, a}, {-b, a}, {-b, b}, {-a, b}, {-a, -b},
                   {-b, -b}},
                  c, size);
}

std::vector<Point> dropOutline(Point c, float size) {
    // The drop's point, then a 270-degree arc of radius 0.3 centred at (0, 0.18) from -45 to 225
    // degrees; it passes the bottom at y 0.48 and leaves an upper gap that the polygon closes
    // through the point.
    std::vector<Point> unit{{0.f, -0.5f}};
    for (int i = 0; i <= 16; ++i) {
        const float a = -0.25f * pi + 1.5f * pi * static_cast<float>(i) / 16.f;
        unit.push_back({0.3f * std::cos(a), 0.18f + 0.3f * std::sin(a)});
    }
    return placed(unit, c, size);
}

std::vector<Point> boltOutline(Point c, float size) {
    return placed({{0.12f, -0.5f}, {0.3f, -0.5f}, {0.08f, -0.08f}, {0.26f, -0.08f}, {-0.2f, 0.5f}, {-0.04f, 0.06f},
                   {-0.22f, 0.06f}},
                  c, size);
}

std::vector<Point> triangleOutline(Point c, float size) {
    return placed({{0.f, -0.5f}, {0.52f, 0.42f}, {-0.52f, 0.42f}}, c, size);
}

void drawAnchor(Canvas& canvas, Point c, float size, const Paint& paint, float squash, Blend blend) {
    // Only y offsets are multiplied by squash, so squash 0.5 halves the anchor's height and keeps
    // its width.
    auto at = [&](float x, float y) { return Point{c.x + x * size, c.y + y * size * squash}; };
    const float stroke = size * 0.09f;
    // Ring on top, shank down the middle, stock across.
    const Point ring = at(0.f, -0.4f);
    canvas.strokeEllipse(ring, size * 0.09f, size * 0.09f * squash, stroke * 0.8f, paint, blend);
    // The shank starts at -0.31, the ring's bottom (-0.4 + 0.09), and ends at 0.42, the lowest
    // point of the arm arc.
    canvas.drawLine(at(0.f, -0.31f), at(0.f, 0.42f), stroke, paint, blend);
    canvas.drawLine(at(-0.2f, -0.2f), at(0.2f, -0.2f), stroke, paint, blend);
    // Arms: an arc under the shank ending in two flukes.
    std::vector<Point> arc;
    for (int i = 0; i <= 16; ++i) {
        // Angles from 0.15 pi to 0.85 pi trace the lower half of an ellipse centred at (0, 0.08);
        // index 0 is the right end (x about 0.32) and index 16 the left end.
        const float a = 0.15f * pi + 0.7f * pi * static_cast<float>(i) / 16.f;
        arc.push_back(at(0.36f * std::cos(a), 0.08f + 0.34f * std::sin(a)));
    }
    canvas.strokePolygon(arc, stroke, paint, false, blend);
    for (float side : {-1.f, 1.f}) {
        // Side -1 takes the left end and side 1 takes arc[0], the right end; each fluke points up
        // from its tip, reaching 0.1 size outward and 0.06 size inward.
        const Point tip = arc[side < 0.f ? arc.size() - 1 : 0];
        canvas.fillPolygon({tip + Point{0.f, -size * 0.14f * squash}, tip + Point{side * size * 0.1f, size * 0.02f * squash},
                            tip + Point{-side * size * 0.06f, size * 0.05f * squash}},
                           paint, blend);
    }
}

void drawChainLink(Canvas& canvas, Point c, float size, float angle, const Paint& paint, Blend blend) {
    // The stroke follows an ellipse with half-axes 0.5 and 0.28 of size turned about c, so the
    // link reaches size/2 + 0.08 size along its long axis.
    const float rx = size * 0.5f, ry = size * 0.28f;
    const float thickness = size * 0.16f;
    std::vector<Point> loop;
    for (int i = 0; i < 24; ++i) {
        const float a = 2.f * pi * static_cast<float>(i) / 24.f;
        loop.push_back(c + rotated({rx * std::cos(a), ry * std::sin(a)}, angle));
    }
    canvas.strokePolygon(loop, thickness, paint, true, blend);
}

// A link of iron: dark outline, grey body and a small highlight.
void drawIronLink(Canvas& canvas, Point c, float size, float angle, float opacity) {
    // This dark copy is 1.2 larger, so its outer edge lies past the grey link's and shows as a
    // rim; the grey pass covers its inner side.
    drawChainLink(canvas, c, size + 1.2f, angle, solid(steelDark.darker(0.3f).withAlpha(opacity)));
    drawChainLink(canvas, c, size, angle, solid(steelGrey.withAlpha(opacity)));
    const Point d{std::cos(angle), std::sin(angle)};
    canvas.fillCircle(c - d * (size * 0.25f) + Point{0.f, -size * 0.12f}, size * 0.08f,
                      solid(Rgba::hex(0xF2F7FF).withAlpha(0.8f * opacity)));
}

// The hook at the head of the chain, opening towards `angle`.
void drawHook(Canvas& canvas, Point c, float size, float angle, float opacity) {
    // d is the direction the hook opens toward, and n is d turned a quarter turn.
    const Point d{std::cos(angle), std::sin(angle)};
    const Point n{-d.y, d.x};
    std::vector<Point> curve;
    for (int i = 0; i <= 14; ++i) {
        // Angles from pi/2 to 1.7 pi sweep 216 degrees around c + 0.1 size along d, from the +n
        // side through -d to just past -n, which leaves the gap on the +d side.
        const float a = pi * 0.5f + pi * 1.2f * static_cast<float>(i) / 14.f;
        curve.push_back(c + d * (size * 0.1f) + (d * std::cos(a) + n * std::sin(a)) * (size * 0.38f));
    }
    // The same curve is stroked twice, 0.2 size dark under 0.12 size light, which leaves a dark
    // edge.
    canvas.strokePolygon(curve, size * 0.2f, solid(steelDark.withAlpha(opacity)), false);
    canvas.strokePolygon(curve, size * 0.12f, solid(steelGrey.lighter(0.2f).withAlpha(opacity)), false);
    // A barb triangle at the free end of the bend, pointing toward +n.
    canvas.fillPolygon({curve.back() + n * (size * 0.16f), curve.back() - d * (size * 0.12f), curve.back() - n * (size * 0.1f)},
                       solid(steelGrey.lighter(0.4f).withAlpha(opacity)));
    // The shank runs from half a size behind c to the bend's centre, and it is drawn last so it
    // lies over the bend.
    canvas.drawLine(c - d * (size * 0.5f), c + d * (size * 0.1f), size * 0.14f, solid(steelGrey.withAlpha(opacity)));
}

// An arrow whose tip is at `tip`, pointing along `angle`.
void drawArrow(Canvas& canvas, Point tip, float angle, const ArrowLook& look, float opacity) {
    const Point d{std::cos(angle), std::sin(angle)};
    const Point n{-d.y, d.x};
    // The head is twice its half-width long, so the default head 7 puts the neck 14 px behind the
    // tip, and the default length 62 puts the tail 62 px behind it.
    const Point neck = tip - d * (look.head * 2.f);
    const Point tail = tip - d * look.length;
    canvas.drawLine(tail, neck, look.shaft, solid(arrowWood.withAlpha(opacity)));
    // A thin, lighter stripe offset a quarter shaft toward +n gives the shaft a highlight.
    canvas.drawLine(tail + n * (look.shaft * 0.25f), neck + n * (look.shaft * 0.25f), look.shaft * 0.35f,
                    solid(arrowWood.lighter(0.35f).withAlpha(opacity)));
    // The head: a arrowSteel leaf with a dark back edge.
    const std::vector<Point> head{tip, neck + n * look.head - d * 2.f, neck + d * 2.f, neck - n * look.head - d * 2.f};
    canvas.fillPolygon(head, linearGradient(neck + n * look.head, neck - n * look.head, arrowSteel.withAlpha(opacity),
                                            arrowSteel.darker(0.4f).withAlpha(opacity)));
    canvas.strokePolygon(head, 0.8f, solid(arrowSteel.darker(0.6f).withAlpha(0.7f * opacity)));
    // Two feathers at the tail.
    for (float side : {-1.f, 1.f}) {
        // Feathers start 3 px ahead of the tail and have fixed pixel sizes (13 long, 6 wide) that
        // ignore look.length and look.shaft; side picks which side of the shaft each one flares
        // to.
        const Point root = tail + d * 3.f;
        const std::vector<Point> feather{root, root + d * 13.f, root + d * 5.f + n * (side * 6.f),
                                         root - d * 2.f + n * (side * 6.f)};
        canvas.fillPolygon(feather, solid(look.fletching.withAlpha(opacity)));
    }
}

void drawSword(Canvas& canvas, Point hilt, Point tip, float width, const Rgba& blade, const Rgba& grip, Blend blend) {
    const Point d = tip - hilt;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A hilt equal to the tip gives zero length, and returning here keeps u from dividing by it.
    if (len <= 0.f) {
        return;
    }
    const Point u = d * (1.f / len);
    const Point n{-u.y, u.x};
    // Example: hilt (0, 0), tip (100, 0) and width 10 give u (1, 0), n (0, 1), the guard at x 22
    // and the taper starting at x 88.
    const Point base = hilt + u * (len * 0.22f);
    const Point shoulder = tip - u * (width * 1.2f);
    // Blade with a bright and a shaded half, then the guard and the grip.
    canvas.fillPolygon({base + n * (width / 2.f), shoulder + n * (width / 2.f), tip, base}, solid(blade.lighter(0.35f)),
                       blend);
    // The two blade halves share the base-to-tip centre line: the +n half is lighter and the -n
    // half darker.
    canvas.fillPolygon({base, tip, shoulder - n * (width / 2.f), base - n * (width / 2.f)}, solid(blade.darker(0.2f)),
                       blend);
    // The guard crosses at base and is 2.8 widths long; in the example it runs from (22, 14) to
    // (22, -14).
    canvas.drawLine(base + n * (width * 1.4f), base - n * (width * 1.4f), width * 0.55f, solid(grip.lighter(0.2f)), blend);
    canvas.drawLine(hilt, base, width * 0.5f, solid(grip), blend);
    canvas.fillCircle(hilt, width * 0.45f, solid(grip.lighter(0.3f)), blend);
}

} // namespace assetgen::pictures
