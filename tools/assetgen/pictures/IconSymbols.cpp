#include "pictures/IconSymbols.h"

#include <cmath>

namespace assetgen::pictures {

namespace {

constexpr float pi = 3.14159265f;

Point rotated(Point p, float angle) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    return {p.x * cs - p.y * sn, p.x * sn + p.y * cs};
}

std::vector<Point> placed(const std::vector<Point>& unit, Point c, float size, float angle = 0.f) {
    std::vector<Point> out;
    out.reserve(unit.size());
    for (const Point& p : unit) {
        out.push_back(c + rotated(p, angle) * size);
    }
    return out;
}

} // namespace

std::vector<Point> shieldOutline(Point c, float size) {
    std::vector<Point> unit{{-0.42f, -0.5f}, {0.f, -0.44f}, {0.42f, -0.5f}, {0.42f, -0.05f}};
    // The curved lower sides meeting at the point.
    for (int i = 1; i <= 8; ++i) {
        const float s = static_cast<float>(i) / 8.f;
        unit.push_back({0.42f * (1.f - s * s), -0.05f + 0.55f * std::sin(s * pi / 2.f)});
    }
    for (int i = 7; i >= 1; --i) {
        const float s = static_cast<float>(i) / 8.f;
        unit.push_back({-0.42f * (1.f - s * s), -0.05f + 0.55f * std::sin(s * pi / 2.f)});
    }
    unit.push_back({-0.42f, -0.05f});
    return placed(unit, c, size);
}

std::vector<Point> plusOutline(Point c, float size) {
    const float a = 0.5f, b = 0.17f;
    return placed({{-b, -a}, {b, -a}, {b, -b}, {a, -b}, {a, b}, {b, b}, {b, a}, {-b, a}, {-b, b}, {-a, b}, {-a, -b},
                   {-b, -b}},
                  c, size);
}

std::vector<Point> dropOutline(Point c, float size) {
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

std::vector<Point> chevronOutline(Point c, float size, float angle) {
    return placed({{0.5f, 0.f}, {-0.1f, 0.5f}, {-0.4f, 0.5f}, {0.15f, 0.f}, {-0.4f, -0.5f}, {-0.1f, -0.5f}}, c, size,
                  angle);
}

std::vector<Point> arrowOutline(Point c, float size, float angle) {
    return placed({{0.5f, 0.f}, {0.1f, 0.36f}, {0.1f, 0.13f}, {-0.5f, 0.13f}, {-0.5f, -0.13f}, {0.1f, -0.13f},
                   {0.1f, -0.36f}},
                  c, size, angle);
}

void drawAnchor(Canvas& canvas, Point c, float size, const Paint& paint, float squash, Blend blend) {
    auto at = [&](float x, float y) { return Point{c.x + x * size, c.y + y * size * squash}; };
    const float stroke = size * 0.09f;
    // Ring on top, shank down the middle, stock across.
    const Point ring = at(0.f, -0.4f);
    canvas.strokeEllipse(ring, size * 0.09f, size * 0.09f * squash, stroke * 0.8f, paint, blend);
    canvas.drawLine(at(0.f, -0.31f), at(0.f, 0.42f), stroke, paint, blend);
    canvas.drawLine(at(-0.2f, -0.2f), at(0.2f, -0.2f), stroke, paint, blend);
    // Arms: an arc under the shank ending in two flukes.
    std::vector<Point> arc;
    for (int i = 0; i <= 16; ++i) {
        const float a = 0.15f * pi + 0.7f * pi * static_cast<float>(i) / 16.f;
        arc.push_back(at(0.36f * std::cos(a), 0.08f + 0.34f * std::sin(a)));
    }
    canvas.strokePolygon(arc, stroke, paint, false, blend);
    for (float side : {-1.f, 1.f}) {
        const Point tip = arc[side < 0.f ? arc.size() - 1 : 0];
        canvas.fillPolygon({tip + Point{0.f, -size * 0.14f * squash}, tip + Point{side * size * 0.1f, size * 0.02f * squash},
                            tip + Point{-side * size * 0.06f, size * 0.05f * squash}},
                           paint, blend);
    }
}

void drawChainLink(Canvas& canvas, Point c, float size, float angle, const Paint& paint, Blend blend) {
    const float rx = size * 0.5f, ry = size * 0.28f;
    const float thickness = size * 0.16f;
    std::vector<Point> loop;
    for (int i = 0; i < 24; ++i) {
        const float a = 2.f * pi * static_cast<float>(i) / 24.f;
        loop.push_back(c + rotated({rx * std::cos(a), ry * std::sin(a)}, angle));
    }
    canvas.strokePolygon(loop, thickness, paint, true, blend);
}

void drawSword(Canvas& canvas, Point hilt, Point tip, float width, const Rgba& blade, const Rgba& grip, Blend blend) {
    const Point d = tip - hilt;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0.f) {
        return;
    }
    const Point u = d * (1.f / len);
    const Point n{-u.y, u.x};
    const Point base = hilt + u * (len * 0.22f);
    const Point shoulder = tip - u * (width * 1.2f);
    // Blade with a bright and a shaded half, then the guard and the grip.
    canvas.fillPolygon({base + n * (width / 2.f), shoulder + n * (width / 2.f), tip, base}, solid(blade.lighter(0.35f)),
                       blend);
    canvas.fillPolygon({base, tip, shoulder - n * (width / 2.f), base - n * (width / 2.f)}, solid(blade.darker(0.2f)),
                       blend);
    canvas.drawLine(base + n * (width * 1.4f), base - n * (width * 1.4f), width * 0.55f, solid(grip.lighter(0.2f)), blend);
    canvas.drawLine(hilt, base, width * 0.5f, solid(grip), blend);
    canvas.fillCircle(hilt, width * 0.45f, solid(grip.lighter(0.3f)), blend);
}

} // namespace assetgen::pictures
