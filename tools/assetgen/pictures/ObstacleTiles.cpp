// Obstacle tiles: things standing on a cell, drawn over a ground of their own
// so the cell is never a hole.

#include "pictures/TilePainter.h"
#include "pictures/TilePictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

constexpr float pi = 3.14159265f;

// The outline colour shared by the crate, pillar, low wall and boulder.
const Rgba outlineColour = Rgba::hex(0x1b1512, 0.9f);

// Planks across a box face given by its four corners (top-left, top-right,
// bottom-right, bottom-left).
void planks(Canvas& canvas, Point tl, Point tr, Point br, Point bl, int count, const Rgba& line) {
    // Draws count - 1 lines, each joining the same fraction of the left edge (tl to bl) and the
    // right edge (tr to br); count 3 gives lines at 1/3 and 2/3, and a count of 1 or less draws
    // nothing.
    for (int i = 1; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        canvas.drawLine(tl + (bl - tl) * t, tr + (br - tr) * t, 1.f, solid(line));
    }
}

// A wooden crate with planks and a diagonal brace on its two front faces.
void crate(Canvas& canvas, const CellGeometry& cell, float u0, float v0, float u1, float v1, float bottom,
           float height) {
    const BoxStyle wood{Rgba::hex(0xc29a5e), Rgba::hex(0xa77b45), Rgba::hex(0x83592f), outlineColour, 1.4f};
    paintBox(canvas, cell, u0, v0, u1, v1, bottom, height, wood);
    // base and lid are the cell raised to the box's bottom and top, so at(u, v) on them gives the
    // face corners at those heights.
    const CellGeometry base = cell.raised(bottom), lid = cell.raised(bottom + height);
    const Rgba line = Rgba::hex(0x4d3219, 0.7f);
    // Front-left face: corners at v1.
    planks(canvas, lid.at(u0, v1), lid.at(u1, v1), base.at(u1, v1), base.at(u0, v1), 3, line);
    // Front-right face: corners at u1, running from v1 to v0.
    planks(canvas, lid.at(u1, v1), lid.at(u1, v0), base.at(u1, v0), base.at(u1, v1), 3, line);
    const Rgba brace = Rgba::hex(0x6b4521);
    // Each brace runs from the bottom of one end of a front face to the top of the other, pulled 2
    // px in at both ends; braces are drawn after paintBox so they lie over the faces.
    canvas.drawLine(base.at(u0, v1) + Point{2.f, -2.f}, lid.at(u1, v1) + Point{-2.f, 2.f}, 2.4f, solid(brace));
    canvas.drawLine(base.at(u1, v1) + Point{2.f, -2.f}, lid.at(u1, v0) + Point{-2.f, 2.f}, 2.4f,
                    solid(brace.darker(0.2f)));
    // The lid gets the same three-plank pattern, drawn fainter.
    planks(canvas, lid.at(u0, v0), lid.at(u1, v0), lid.at(u1, v1), lid.at(u0, v1), 3, line.withAlpha(0.45f));
}

// A faceted ice crystal from its foot, leaning by `lean` pixels.
void crystal(Canvas& canvas, Point foot, float width, float height, float lean) {
    // lean moves the tip by its full amount, the ridge by 0.75 and the shoulders by 0.7, while the
    // base stays put, so the crystal tilts instead of sliding.
    const Point tip = {foot.x + lean, foot.y - height};
    const Point shoulderL = {foot.x - width * 0.5f + lean * 0.7f, foot.y - height * 0.72f};
    const Point shoulderR = {foot.x + width * 0.5f + lean * 0.7f, foot.y - height * 0.72f};
    const Point ridge = {foot.x + width * 0.08f + lean * 0.75f, foot.y - height * 0.76f};
    const Point baseL = {foot.x - width * 0.5f, foot.y - 2.f};
    const Point baseR = {foot.x + width * 0.5f, foot.y - 2.f};
    // baseM sits 2 px below the foot and the side corners 2 px above it, which gives the bottom
    // edge a shallow V.
    const Point baseM = {foot.x + width * 0.08f, foot.y + 2.f};
    const Rgba light = Rgba::hex(0xdff4ff, 0.95f), mid = Rgba::hex(0x8fcdee, 0.92f), dark = Rgba::hex(0x4f97c8, 0.92f);
    // The ridge-to-baseM line splits the body into a lit left face and a darker right face, and
    // the two triangles above form the point.
    canvas.fillPolygon({baseL, shoulderL, ridge, baseM}, linearGradient(shoulderL, baseM, light, mid));
    canvas.fillPolygon({baseM, ridge, shoulderR, baseR}, linearGradient(ridge, baseR, mid, dark));
    canvas.fillPolygon({shoulderL, tip, ridge}, solid(Rgba::hex(0xf4fcff, 0.97f)));
    canvas.fillPolygon({ridge, tip, shoulderR}, solid(Rgba::hex(0xaee0f7, 0.95f)));
    // The silhouette outline comes first, then white highlights along the ridge and the left edge.
    canvas.strokePolygon({baseL, shoulderL, tip, shoulderR, baseR, baseM}, 1.3f, solid(Rgba::hex(0x2b5a7e, 0.9f)));
    canvas.drawLine(ridge, baseM, 0.9f, solid(Rgba{1.f, 1.f, 1.f, 0.7f}));
    canvas.drawLine(shoulderL + Point{1.5f, 2.f}, baseL + Point{2.f, -3.f}, 1.2f, solid(Rgba{1.f, 1.f, 1.f, 0.8f}));
}

} // namespace

Canvas paintTreeTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, grassGround(0x9a5u));
    grassTufts(canvas, cell, 0x7e1u, 8);
    const Point foot = cell.centre;
    canvas.softShadow({foot.x + 6.f, foot.y + 2.f}, 46.f, 22.f, 0.45f, 0.7f);

    // Trunk and roots.
    const Rgba bark = Rgba::hex(0x6a4a2e), barkDark = Rgba::hex(0x3e2a19);
    const Point top = {foot.x + 2.f, foot.y - 62.f};
    // Each root is drawn twice, dark first and then a slightly shorter, thinner bark line on top,
    // so the dark shows as an edge.
    for (const float side : {-1.f, 1.f}) {
        canvas.drawTaperedLine({foot.x + side * 4.f, foot.y - 8.f}, {foot.x + side * 15.f, foot.y + 3.f}, 8.f, 2.5f,
                               solid(barkDark));
        canvas.drawTaperedLine({foot.x + side * 4.f, foot.y - 8.f}, {foot.x + side * 14.f, foot.y + 2.f}, 6.f, 1.5f,
                               solid(bark));
    }
    // The narrower gradient trunk drawn over the wider dark one leaves a dark edge; the gradient
    // runs across x from foot - 8 to foot + 8, lighter on the left.
    canvas.drawTaperedLine({foot.x, foot.y - 2.f}, top, 21.f, 13.f, solid(barkDark));
    canvas.drawTaperedLine({foot.x, foot.y - 2.f}, top, 17.f, 10.f,
                           linearGradient({foot.x - 8.f, 0.f}, {foot.x + 8.f, 0.f}, Rgba::hex(0x8a6440), bark.darker(0.25f)));
    // Six short vertical bark streaks at random heights 8 to 55 px above the foot, drawn from a
    // constant seed.
    Rng rng(0x7e2u);
    for (int i = 0; i < 6; ++i) {
        const float y = foot.y - rng.range(8.f, 55.f);
        const float x = foot.x + rng.range(-5.f, 5.f);
        canvas.drawLine({x, y}, {x + rng.range(-1.f, 1.f), y - rng.range(5.f, 10.f)}, 1.f, solid(barkDark.withAlpha(0.7f)));
    }
    canvas.drawTaperedLine({top.x, top.y + 14.f}, {top.x - 22.f, top.y - 8.f}, 7.f, 3.f, solid(bark));
    canvas.drawTaperedLine({top.x, top.y + 10.f}, {top.x + 24.f, top.y - 12.f}, 7.f, 3.f, solid(bark.darker(0.1f)));

    // The crown: an outline blob, then clumps of leaves lit from the top left.
    const Point crown = {foot.x, foot.y - 92.f};
    struct Clump {
        Point at;
        float r;
    };
    std::vector<Clump> clumps;
    Rng leaves(0x7e3u);
    // Taking the square root of the uniform draw spreads clumps evenly over the area of the 40 x
    // 34 ellipse around crown instead of bunching them at its centre.
    for (int i = 0; i < 34; ++i) {
        const float a = leaves.range(0.f, 2.f * pi);
        const float d = std::sqrt(leaves.uniform());
        clumps.push_back({{crown.x + std::cos(a) * d * 40.f, crown.y + std::sin(a) * d * 34.f}, leaves.range(12.f, 19.f)});
    }
    // Sorting by y paints upper clumps first, so lower ones overlap them; stable_sort keeps the
    // generation order for equal y.
    std::stable_sort(clumps.begin(), clumps.end(), [](const Clump& a, const Clump& b) { return a.at.y < b.at.y; });
    // Every outline goes down before any leaves, so later fills cover the outlines between clumps
    // and the dark shows only around the crown's edge.
    for (const auto& c : clumps) {
        canvas.fillCircle(c.at, c.r + 2.2f, solid(Rgba::hex(0x142a12)));
    }
    for (const auto& c : clumps) {
        // lit falls toward the right and downward: a clump at the crown centre gets 0.5, and one
        // 20 px left and 14 px up gets 0.5 + 0.22 + 0.2 = 0.92.
        const float lit = std::clamp(0.5f - (c.at.x - crown.x) / 90.f - (c.at.y - crown.y) / 70.f, 0.f, 1.f);
        const Rgba base = Rgba::hex(0x2d5a24).mix(Rgba::hex(0x5e9a3c), lit);
        canvas.fillCircle(c.at, c.r,
                          radialGradient({c.at.x - c.r * 0.35f, c.at.y - c.r * 0.45f}, c.r * 1.3f,
                                         base.lighter(0.22f), base.darker(0.35f)));
    }
    // Leaf sparkle on the lit side.
    for (int i = 0; i < 40; ++i) {
        // Angles from pi to 2 pi have a negative sine, so the sparkles fall in the upper half of
        // the crown, shifted 8 px left; they continue the leaves sequence after the clumps.
        const float a = leaves.range(pi, 2.f * pi);
        const float d = leaves.range(0.3f, 0.95f);
        const Point p = {crown.x + std::cos(a) * d * 40.f - 8.f, crown.y + std::sin(a) * d * 32.f};
        canvas.fillEllipse(p, 2.2f, 1.4f, solid(Rgba::hex(0x9ccf62, 0.7f)));
    }
    return canvas;
}

Canvas paintPillarTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, flagstoneGround(0xf1a6u));
    const Point foot = cell.centre;
    canvas.softShadow({foot.x + 10.f, foot.y + 3.f}, 40.f, 17.f, 0.4f, 0.6f);
    const BoxStyle stone{Rgba::hex(0xcfc8ba), Rgba::hex(0xaea796), Rgba::hex(0x8b8475), outlineColour, 1.3f};
    // The plinth is a 12-high box over the middle of the cell, under the shaft.
    paintBox(canvas, cell, 0.22f, 0.22f, 0.78f, 0.78f, 0.f, 12.f, stone);
    // The shaft: a fluted cylinder lit from the left.
    const float radius = 17.f, bottom = foot.y - 10.f, top = foot.y - 88.f;
    const Paint shaft = [&](float x, float) {
        // t runs from 0 at the shaft's left edge to 1 at its right; light peaks at 1.0 at t 0.3
        // and falls to about 0.73 at t 0 and 0.03 at t 1.
        const float t = std::clamp((x - (foot.x - radius)) / (2.f * radius), 0.f, 1.f);
        const float light = 1.f - std::pow(std::abs(t - 0.3f) * 1.4f, 1.5f);
        // Five flute cycles across the width, as a factor between 0.84 and 1.0.
        const float flute = 0.92f + 0.08f * std::cos(t * 2.f * pi * 5.f);
        return Rgba::hex(0x958d7d).mix(Rgba::hex(0xe6dfd0), std::clamp(light, 0.f, 1.f)).scaled(flute);
    };
    // The outline rect and ellipse are 1.2 px larger than the shaft and drawn first, so they show
    // only as an edge down both sides and around the rounded foot.
    canvas.fillRect(foot.x - radius - 1.2f, top, 2.f * radius + 2.4f, bottom - top, solid(outlineColour));
    canvas.fillEllipse({foot.x, bottom}, radius + 1.2f, radius * 0.5f + 1.2f, solid(outlineColour));
    // The ellipse rounds the shaft's foot, and the rect drawn next covers the ellipse's upper
    // half.
    canvas.fillEllipse({foot.x, bottom}, radius, radius * 0.5f, shaft);
    canvas.fillRect(foot.x - radius, top, 2.f * radius, bottom - top, shaft);
    // A crack and a little ivy.
    canvas.strokePolygon({{foot.x + 6.f, top + 30.f}, {foot.x + 2.f, top + 40.f}, {foot.x + 7.f, top + 48.f},
                          {foot.x + 3.f, top + 58.f}},
                         1.f, solid(Rgba::hex(0x4d463c, 0.7f)), false);
    Rng ivy(0x1f7u);
    // Ivy climbs from 3 px inside the left edge of the shaft bottom in 9 steps of 5 to 8 px, with
    // leaves alternating right for even i and left for odd i.
    Point p = {foot.x - radius + 3.f, bottom};
    for (int i = 0; i < 9; ++i) {
        const Point q = {p.x + ivy.range(-2.f, 4.f), p.y - ivy.range(5.f, 8.f)};
        canvas.drawLine(p, q, 1.3f, solid(Rgba::hex(0x2f5a24)));
        canvas.fillEllipse({q.x + (i % 2 == 0 ? 3.f : -3.f), q.y}, 3.f, 2.f, solid(Rgba::hex(0x4f8a36)));
        p = q;
    }
    // The capital.
    paintBox(canvas, cell, 0.24f, 0.24f, 0.76f, 0.76f, 88.f, 7.f, stone);
    // The upper slab is wider (0.2 to 0.8) and starts at 95, on top of the 7-high slab below it,
    // which begins at 88, the height of the shaft top.
    paintBox(canvas, cell, 0.2f, 0.2f, 0.8f, 0.8f, 95.f, 8.f, stone);
    return canvas;
}

Canvas paintIceRockTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, snowGround(0x5e0u));
    const Point foot = cell.centre;
    canvas.softShadow({foot.x + 8.f, foot.y + 4.f}, 42.f, 17.f, 0.3f, 0.6f);
    // The tall central crystal comes third, then the two small ones whose feet are lowest on
    // screen, so they overlap it.
    crystal(canvas, {foot.x - 22.f, foot.y - 4.f}, 20.f, 38.f, -6.f);
    crystal(canvas, {foot.x + 20.f, foot.y - 2.f}, 22.f, 44.f, 7.f);
    crystal(canvas, {foot.x - 2.f, foot.y + 2.f}, 30.f, 66.f, 2.f);
    crystal(canvas, {foot.x + 8.f, foot.y + 12.f}, 16.f, 26.f, 5.f);
    crystal(canvas, {foot.x - 14.f, foot.y + 10.f}, 14.f, 20.f, -4.f);
    return canvas;
}

Canvas paintCrateTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, dirtGround(0xd17u));
    canvas.softShadow({cell.centre.x + 8.f, cell.centre.y + 2.f}, 46.f, 20.f, 0.35f, 0.6f);
    // The third crate stacks on the first: its bottom of 30 equals the first crate's height, and
    // its footprint (0.2 to 0.48 by 0.5 to 0.8) lies inside the first's (0.12 to 0.52 by 0.42 to
    // 0.86).
    crate(canvas, cell, 0.12f, 0.42f, 0.52f, 0.86f, 0.f, 30.f);
    crate(canvas, cell, 0.5f, 0.14f, 0.86f, 0.5f, 0.f, 26.f);
    crate(canvas, cell, 0.2f, 0.5f, 0.48f, 0.8f, 30.f, 22.f);
    return canvas;
}

Canvas paintLowWallTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    // Bare earth: the wall stands on grass, snow and ash maps alike.
    paintGround(canvas, cell, dirtGround(0xd17u));
    pebbles(canvas, cell, 0x10b1u, 6, Rgba::hex(0x9a8b7a));
    const BoxStyle stone{Rgba::hex(0xb6ae9e), Rgba::hex(0x978f7f), Rgba::hex(0x7a7364), outlineColour, 1.3f};
    // The wall spans almost the whole u range but only 0.28 of v, so it is long and thin across
    // the cell.
    const float u0 = 0.03f, u1 = 0.97f, v0 = 0.36f, v1 = 0.64f, height = 17.f;
    canvas.softShadow(cell.at(0.55f, 0.7f), 50.f, 14.f, 0.3f, 0.6f);
    paintBox(canvas, cell, u0, v0, u1, v1, 0.f, height, stone);
    // Courses of stones on the long face.
    const CellGeometry base = cell;
    const Rgba joint = Rgba::hex(0x4f4a41, 0.8f);
    // The loop runs only once (course 1), which gives a single joint at half height, 8.5 px.
    for (int course = 1; course < 2; ++course) {
        const float h = height * static_cast<float>(course) / 2.f;
        canvas.drawLine(base.raised(h).at(u0, v1), base.raised(h).at(u1, v1), 1.f, solid(joint));
    }
    for (int i = 1; i < 8; ++i) {
        // Joints are staggered: odd i sit half a step right in the upper course, and even i sit at
        // whole steps in the lower one. i = 1 gives u of about 0.206, from 8.5 to 17 high; i = 2
        // gives about 0.265, from 0 to 8.5.
        const float u = u0 + (u1 - u0) * (static_cast<float>(i) + (i % 2 == 0 ? 0.f : 0.5f)) / 8.f;
        const bool lower = i % 2 == 0;
        const Point a = base.raised(lower ? 0.f : height / 2.f).at(u, v1);
        const Point b = base.raised(lower ? height / 2.f : height).at(u, v1);
        canvas.drawLine(a, b, 1.f, solid(joint));
    }
    // Moss along the top.
    Rng moss(0x10a1u);
    for (int i = 0; i < 10; ++i) {
        // Moss sits on the wall's top face, inset 0.05 in u and 0.04 in v from its edges.
        const Point p = cell.raised(height).at(moss.range(u0 + 0.05f, u1 - 0.05f), moss.range(v0 + 0.04f, v1 - 0.04f));
        canvas.fillEllipse(p, moss.range(2.f, 4.f), moss.range(1.f, 2.f), solid(Rgba::hex(0x5a7f36, 0.8f)));
    }
    return canvas;
}

Canvas paintBoulderTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, grassGround(0x9a5u));
    grassTufts(canvas, cell, 0x50e1u, 6);
    const Point foot = cell.centre;
    canvas.softShadow({foot.x + 8.f, foot.y + 4.f}, 48.f, 20.f, 0.45f, 0.6f);
    // An irregular rounded rock, a few facets and moss on top.
    const Point centre = {foot.x, foot.y - 22.f};
    const Noise shape(0x50e2u);
    std::vector<Point> outline;
    for (int i = 0; i < 48; ++i) {
        const float a = 2.f * pi * static_cast<float>(i) / 48.f;
        // i / 6 spans 0 to 8 over the 48 points, the same 8 passed as the period, so the wobble at
        // the last point leads back into the first.
        const float wobble = 0.86f + 0.22f * shape.periodic(static_cast<float>(i) / 6.f, 0.5f, 8);
        const float ry = std::sin(a) > 0.f ? 26.f : 40.f; // flat underside, domed top
        outline.push_back({centre.x + std::cos(a) * 44.f * wobble, centre.y + std::sin(a) * ry * wobble});
    }
    // The stroke goes first and the fill after, so the fill covers the inner half of the 3 px
    // stroke and leaves the outer half as the rim.
    canvas.strokePolygon(outline, 3.f, solid(outlineColour));
    canvas.fillPolygon(outline, radialGradient({centre.x - 16.f, centre.y - 22.f}, 62.f, Rgba::hex(0xb5b0a6),
                                                Rgba::hex(0x4f4b46)));
    const Rgba facet = Rgba::hex(0x3c3935, 0.55f);
    // The facet lines are open polylines (last argument false) that meet at shared points to
    // suggest edges.
    canvas.strokePolygon({{centre.x - 30.f, centre.y - 4.f}, {centre.x - 6.f, centre.y - 10.f},
                          {centre.x + 10.f, centre.y + 12.f}},
                         1.4f, solid(facet), false);
    canvas.strokePolygon({{centre.x - 6.f, centre.y - 10.f}, {centre.x + 8.f, centre.y - 30.f}}, 1.2f, solid(facet),
                         false);
    canvas.strokePolygon({{centre.x + 10.f, centre.y + 12.f}, {centre.x + 34.f, centre.y - 2.f}}, 1.2f, solid(facet),
                         false);
    // A fading white ellipse up and to the left, toward the light.
    canvas.fillEllipse({centre.x - 14.f, centre.y - 20.f}, 16.f, 10.f,
                       radialGradient({centre.x - 14.f, centre.y - 20.f}, 16.f, Rgba{1.f, 1.f, 1.f, 0.22f},
                                      Rgba{1.f, 1.f, 1.f, 0.f}, 0.6f));
    Rng moss(0x50e3u);
    for (int i = 0; i < 26; ++i) {
        // Angles from 1.2 pi to 1.8 pi cover the top of the rock on screen, at 55 to 90 percent of
        // its 42 x 36 radii.
        const float a = moss.range(pi * 1.2f, pi * 1.8f);
        const float d = moss.range(0.55f, 0.9f);
        const Rgba green = Rgba::hex(0x4c7330).mix(Rgba::hex(0x7a9e45), moss.uniform());
        canvas.fillEllipse({centre.x + std::cos(a) * 42.f * d, centre.y + std::sin(a) * 36.f * d}, moss.range(2.f, 3.5f),
                           moss.range(1.2f, 2.f), solid(green.withAlpha(0.85f)));
    }
    return canvas;
}

} // namespace assetgen::pictures
