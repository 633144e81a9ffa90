/*
 * Dresses and arms a Puppet. Each add function builds 3D points from the skeleton p.s, turns them
 * into screen points with p.at, and registers one or more drawing closures on p.figure. A part's
 * depth is a body depth (torso, head, hand) or the depth of its own centre, plus a small bias;
 * this places it just in front of or behind that body part. The closures capture finished screen
 * points and front/back choices by value, so all projection happens at add time and Figure::render
 * only paints. Front/back choices come from facesViewer and view.towardsViewer.
 */
#include "pictures/Gear.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

constexpr float pi = 3.14159265f;

// The sign of this 2D cross product gives the turn from o→a to o→b; zero means the three points
// are collinear.
float cross2(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The convex hull of screen points (monotone chain), for cloth volumes.
std::vector<Point> hull(std::vector<Point> pts) {
    // Points are sorted by x, then y. The lower chain is built forwards and the upper chain
    // backwards, and each chain pops any point that does not make a strict turn. h needs at most
    // 2n slots. The closing point equals the first and is dropped by resize(k - 1). Fewer than
    // three points come back sorted, unchanged.
    std::sort(pts.begin(), pts.end(), [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (pts.size() < 3) {
        return pts;
    }
    std::vector<Point> h(pts.size() * 2);
    std::size_t k = 0;
    for (const auto& p : pts) {
        while (k >= 2 && cross2(h[k - 2], h[k - 1], p) <= 0.f) {
            --k;
        }
        h[k++] = p;
    }
    for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        const Point p = pts[i - 1];
        while (k >= t && cross2(h[k - 2], h[k - 1], p) <= 0.f) {
            --k;
        }
        h[k++] = p;
    }
    h.resize(k - 1);
    return h;
}

// Removes the part of v along axis and rescales the rest to unit length. axis is expected to be a
// unit vector.
Vec3 perpendicular(Vec3 v, Vec3 axis) { return normalized(v - axis * dot(v, axis)); }

// Screen-space unit normal of a projected segment.
Point screenNormal(Point a, Point b) {
    const Point d = b - a;
    const float l = std::max(std::sqrt(d.x * d.x + d.y * d.y), 1e-3f);
    return {-d.y / l, d.x / l};
}

// An uncoloured dark material, used for the arrow shafts in the quiver.
const Material darkMaterial = Material::plain(0x2a1e1a);

} // namespace

void addSkirt(Puppet& p, const Material& cloth, const Material& trim, float hemHeight, float hemRadius) {
    const Skeleton& s = p.s;
    const Vec3 waistCentre = s.pelvis + s.spine * 6.f;
    // The hem follows the legs: centred between the knees and ankles, wider with the stride.
    const Vec3 legs = (s.knee[Left] + s.knee[Right] + s.ankle[Left] + s.ankle[Right]) * 0.25f;
    const float stride = std::abs(s.ankle[Left].z - s.ankle[Right].z);
    // The hem always sits at least 10 px below the waist. Example: waist at y=60 and hemHeight 55
    // give drop 10 and a hem at y=50.
    const float drop = std::max(waistCentre.y - hemHeight, 10.f);
    // The hem centre is blended 60/40 (x) and 70/30 (z) between the leg average and the pelvis, so
    // the skirt follows a stride without leaving the hips.
    Vec3 hemCentre{legs.x * 0.6f + s.pelvis.x * 0.4f, waistCentre.y - drop, legs.z * 0.7f + s.pelvis.z * 0.3f};
    if (p.pose.fall != 0.f) {
        // A fallen body takes its skirt with it.
        hemCentre = s.pelvis - s.spine * drop;
    }
    std::vector<Point> outline;
    std::vector<Point> hem;
    std::vector<std::pair<Point, Point>> folds;
    const float waistR = p.build.waistRadius + 2.f;
    // Samples 24 directions around the body. The outline gets both the waist ring and the hem
    // ring, and their hull becomes the silhouette. flatDir keeps the hem horizontal even when the
    // torso leans. A stride of 20 widens the hem radius by 6.
    for (int i = 0; i < 24; ++i) {
        const float a = 2.f * pi * static_cast<float>(i) / 24.f;
        const Vec3 dir = s.bodyRight * std::sin(a) + s.bodyForward * std::cos(a);
        const Vec3 top = waistCentre + dir * waistR;
        const Vec3 flatDir{dir.x, 0.f, dir.z};
        const Vec3 bottom = hemCentre + flatDir * (hemRadius + stride * 0.3f) + Vec3{0.f, 0.f, 0.f};
        outline.push_back(p.at(top));
        outline.push_back(p.at(bottom));
        // Only hem points facing the viewer form the visible trim. Folds start from every fourth
        // sample (i = 2, 6, …, 22) among those, 8 px below the waist ring.
        if (p.view.towardsViewer(dir) > 0.05f) {
            hem.push_back(p.at(bottom));
            if (i % 4 == 2) {
                folds.emplace_back(p.at(waistCentre + dir * waistR - s.spine * 8.f), p.at(bottom));
            }
        }
    }
    // The visible hem is one arc: order it from one side to the other.
    std::sort(hem.begin(), hem.end(), [](Point a, Point b) { return a.x < b.x; });
    const std::vector<Point> shape = hull(outline);
    const Material foldMaterial{cloth.colour.darker(0.3f), cloth.channel, 0.f};
    // A depth of -0.5 sorts the skirt just behind the torso part. Inside the closure the fill,
    // folds and hem trim are painted in that order, so the trim lies on top.
    p.figure.add(p.torsoDepth() - 0.5f, [=](Pen& pen) {
        pen.polygon(shape, cloth);
        for (const auto& [a, b] : folds) {
            pen.stroke({a, b}, 2.2f, foldMaterial);
        }
        pen.stroke(hem, 5.f, trim);
    });
}

void addBelt(Puppet& p, float height, const Material& strap, const Material& buckle) {
    std::vector<std::pair<float, Point>> ring;
    // 33 samples run from -π to π inclusive. Keeping directions down to -0.25 lets the band wrap
    // slightly past the silhouette edge before the points are sorted left to right.
    for (int i = 0; i <= 32; ++i) {
        const float a = -pi + 2.f * pi * static_cast<float>(i) / 32.f;
        const Vec3 dir = p.s.bodyRight * std::sin(a) + p.s.bodyForward * std::cos(a);
        if (p.view.towardsViewer(dir) > -0.25f) {
            ring.emplace_back(a, p.at(p.torsoSurface(height, a, 1.f)));
        }
    }
    std::vector<Point> band;
    for (const auto& e : ring) {
        band.push_back(e.second);
    }
    std::sort(band.begin(), band.end(), [](Point a, Point b) { return a.x < b.x; });
    const bool front = p.facesViewer(p.s.bodyForward, 0.f);
    const Point buckleAt = p.at(p.torsoSurface(height, 0.f, 2.f));
    // The belt sits just in front of the torso. A wider darker stroke goes first, then the strap
    // colour on top, leaving a 1.25 px dark edge on each side. The buckle, at angle 0 with a
    // larger offset, appears only when the body faces the viewer.
    p.figure.add(p.torsoDepth() + 0.15f, [=](Pen& pen) {
        pen.stroke(band, 8.f, Material{strap.colour.darker(0.4f), strap.channel, 0.f});
        pen.stroke(band, 5.5f, strap);
        if (front) {
            pen.ellipse(buckleAt, 5.f, 4.5f, 0.f, buckle);
        }
    });
}

void addCloak(Puppet& p, const Material& cloth, float length) {
    const Skeleton& s = p.s;
    const Vec3 back = s.bodyForward * -1.f;
    // The cloak trails further back as the pose shifts backwards and as the stride opens. Example:
    // shift.z = -10 and a stride of 20 add 2 + 4 = 6 px.
    const float sway = -p.pose.shift.z * 0.2f + std::abs(s.ankle[Left].z - s.ankle[Right].z) * 0.2f;
    const Vec3 topL = s.shoulder[Left] + back * 5.f + s.spine * 3.f;
    const Vec3 topR = s.shoulder[Right] + back * 5.f + s.spine * 3.f;
    const Vec3 drop = s.spine * -length;
    const Vec3 bottomL = topL + drop + back * (8.f + sway) - s.bodyRight * 7.f;
    const Vec3 bottomR = topR + drop + back * (8.f + sway) + s.bodyRight * 7.f;
    // The middle of the hem hangs 4 px lower and further back than the corners, giving the cloak a
    // pointed hem.
    const Vec3 bottomM = (bottomL + bottomR) * 0.5f + back * 4.f - s.spine * 4.f;
    const std::vector<Point> shape = {p.at(topL), p.at(topR), p.at(bottomR), p.at(bottomM), p.at(bottomL)};
    const Point foldA = p.at((topL + topR) * 0.5f + back * 3.f), foldB = p.at(bottomM);
    const Point foldC = p.at(topL * 0.7f + topR * 0.3f + back * 3.f), foldD = p.at(bottomL * 0.6f + bottomM * 0.4f);
    const Material fold{cloth.colour.darker(0.35f), cloth.channel, 0.f};
    // Depth is taken at the cloak's own centre rather than the torso's, so it sorts against the
    // body by where it actually hangs.
    p.figure.add(p.depth((topL + topR + bottomM) * (1.f / 3.f)), [=](Pen& pen) {
        pen.polygon(shape, cloth);
        pen.stroke({foldA, foldB}, 2.5f, fold);
        pen.stroke({foldC, foldD}, 2.f, fold);
    });
}

void addHood(Puppet& p, const Material& cloth) {
    const Skeleton& s = p.s;
    const float r = p.build.headRadius;
    const Vec3 right = p.headRight();
    // When the back of the head faces the viewer, the hood's mass goes in front of the head
    // (+0.2). Otherwise it goes behind (-0.2) so the face stays visible.
    const bool backVisible = p.facesViewer(s.headForward * -1.f, 0.f);
    const Vec3 mass = s.head - s.headForward * (r * 0.22f) + s.headUp * (r * 0.12f);
    const Vec3 peak = s.head - s.headForward * (r * 1.15f) + s.headUp * (r * 0.95f);
    const std::vector<Point> cowl = {p.at(s.head + right * (r * 1.05f) - s.headUp * (r * 0.2f)),
                                     p.at(s.shoulder[Right] + s.spine * 4.f),
                                     p.at(s.chest + s.spine * 2.f - s.bodyForward * 6.f),
                                     p.at(s.shoulder[Left] + s.spine * 4.f),
                                     p.at(s.head - right * (r * 1.05f) - s.headUp * (r * 0.2f))};
    // The cowl polygon runs from one side of the head over both shoulders and a point behind the
    // chest, draping the neck just in front of the torso.
    p.figure.add(p.torsoDepth() + 0.2f, [=](Pen& pen) { pen.polygon(cowl, cloth); });
    const Point massAt = p.at(mass);
    const std::vector<Point> tip = {p.at(mass + right * (r * 0.5f) + s.headUp * (r * 0.6f)), p.at(peak),
                                    p.at(mass - right * (r * 0.5f) + s.headUp * (r * 0.6f)), p.at(mass)};
    const Material shade{cloth.colour.darker(0.45f), cloth.channel, 0.f};
    p.figure.add(p.headDepth() + (backVisible ? 0.2f : -0.2f), [=](Pen& pen) {
        pen.polygon(tip, cloth);
        pen.ellipse(massAt, r * 1.16f, r * 1.12f, 0.f, cloth);
    });
    if (!backVisible) {
        // The opening around the face: the hood's rim over the forehead.
        const Point brow = p.at(s.head + s.headUp * (r * 0.62f) - s.headForward * (r * 0.05f));
        std::vector<Point> rim;
        for (int i = 0; i <= 12; ++i) {
            // The rim arc spans -1.6 to 1.6 rad around the head's forward direction in 13 samples,
            // tilted slightly upwards. It is drawn above the head, over the brow ellipse.
            const float a = -1.6f + 3.2f * static_cast<float>(i) / 12.f;
            const Vec3 dir = normalized(s.headForward * std::cos(a) + right * std::sin(a) + s.headUp * 0.1f);
            rim.push_back(p.at(s.head + dir * (r * 1.08f) + s.headUp * (r * 0.05f)));
        }
        p.figure.add(p.headDepth() + 0.35f, [=](Pen& pen) {
            pen.ellipse(brow, r * 1.08f, r * 0.6f, 0.f, cloth);
            pen.stroke(rim, 3.f, shade);
        });
    }
}

void addWizardHat(Puppet& p, const Material& felt, const Material& band) {
    const Skeleton& s = p.s;
    const float r = p.build.headRadius;
    const Vec3 brim = s.head + s.headUp * (r * 0.58f);
    // The crown bends backwards: the middle is 26 px up and 5 px back, and the tip 42 px up and 26
    // px back. The widths below are fixed screen pixels, not scaled by headRadius.
    const Vec3 mid = brim + s.headUp * 26.f - s.headForward * 5.f;
    const Vec3 tip = brim + s.headUp * 42.f - s.headForward * 26.f;
    const Point b = p.at(brim), m = p.at(mid), t = p.at(tip);
    const Point bandTop = p.at(brim + s.headUp * 6.f);
    const float d = p.headDepth() + 0.6f;
    const Point star = p.at(brim + s.headUp * 14.f + s.headForward * 11.f);
    const bool front = p.facesViewer(s.headForward, -0.2f);
    p.figure.add(d, [=](Pen& pen) {
        pen.ellipse(b, 38.f, 15.f, 0.f, felt);
        // The cone's base runs 20 px to each side of the brim centre and narrows to about 10 px at
        // the middle point. The band is a 6 px strip over the same base, drawn without outline.
        pen.polygon({{b.x - 20.f, b.y + 1.f}, {m.x - 11.f, m.y}, {t.x, t.y}, {m.x + 10.f, m.y}, {b.x + 20.f, b.y + 1.f},
                     {b.x, b.y + 4.f}},
                    felt);
        pen.polygon({{b.x - 20.f, b.y + 1.f}, {bandTop.x - 18.f, bandTop.y}, {bandTop.x + 18.f, bandTop.y},
                     {b.x + 20.f, b.y + 1.f}, {b.x, b.y + 4.f}},
                    band, false);
        if (front) {
            // A little star on the crown.
            std::vector<Point> pts;
            // The star has 10 points alternating outer radius 6.5 and inner radius 2.7, 36° apart,
            // starting at -π/2. The -0.2 facing threshold keeps it visible slightly past profile.
            for (int i = 0; i < 10; ++i) {
                const float a = -pi / 2.f + pi * static_cast<float>(i) / 5.f;
                const float rr = i % 2 == 0 ? 6.5f : 2.7f;
                pts.push_back({star.x + std::cos(a) * rr, star.y + std::sin(a) * rr});
            }
            pen.polygon(pts, band, false);
        }
    });
}

void addHelmet(Puppet& p, const Material& steel, const Material& plume) {
    const Skeleton& s = p.s;
    const float r = p.build.headRadius;
    const Point dome = p.at(s.head + s.headUp * 2.f);
    const Vec3 right = p.headRight();
    const bool front = p.facesViewer(s.headForward, 0.05f);
    const Material slit = Material::plain(0x1c1a1e);
    std::vector<Point> visor;
    // The visor arc spans ±0.95 rad around the face, keeping only samples that face the viewer
    // beyond -0.1. It is drawn only with at least two points, so a one-point stroke never happens.
    for (int i = 0; i <= 8; ++i) {
        const float a = -0.95f + 1.9f * static_cast<float>(i) / 8.f;
        const Vec3 dir = normalized(s.headForward * std::cos(a) + right * std::sin(a) + s.headUp * 0.05f);
        if (p.view.towardsViewer(dir) > -0.1f) {
            visor.push_back(p.at(s.head + dir * (r * 1.1f)));
        }
    }
    const Point noseTop = p.at(s.head + normalized(s.headForward + s.headUp * 0.45f) * (r * 1.12f));
    const Point noseBottom = p.at(s.head + normalized(s.headForward - s.headUp * 0.35f) * (r * 1.12f));
    const Vec3 crestBase = s.head + s.headUp * (r * 1.05f);
    // Four crest points, from the forehead over the top to low behind the head. The three capsules
    // taper by 1.2 each: radii 6→5, 4.8→3.8, 3.6→2.6.
    const std::vector<Point> crest = {p.at(crestBase + s.headForward * (r * 0.3f)), p.at(crestBase - s.headForward * (r * 0.5f) + s.headUp * 6.f),
                                      p.at(crestBase - s.headForward * (r * 1.2f) - s.headUp * 6.f),
                                      p.at(crestBase - s.headForward * (r * 1.5f) - s.headUp * (r * 1.0f))};
    const Material darkSteel{steel.colour.darker(0.3f), Channel::None, 0.3f};
    p.figure.add(p.headDepth() + 0.4f, [=](Pen& pen) {
        pen.ellipse(dome, r * 1.1f, r * 1.12f, 0.f, steel);
        if (front && visor.size() >= 2) {
            pen.stroke(visor, 5.f, slit);
            pen.stroke({noseTop, noseBottom}, 4.5f, darkSteel);
        }
        for (std::size_t i = 0; i + 1 < crest.size(); ++i) {
            pen.capsule(crest[i], crest[i + 1], 6.f - static_cast<float>(i) * 1.2f, 5.f - static_cast<float>(i) * 1.2f,
                        plume);
        }
    });
}

void addHeadband(Puppet& p, const Material& cloth) {
    const Skeleton& s = p.s;
    const float r = p.build.headRadius;
    const Vec3 right = p.headRight();
    std::vector<Point> band;
    for (int i = 0; i <= 16; ++i) {
        const float a = -pi + 2.f * pi * static_cast<float>(i) / 16.f;
        // The 0.75 upward tilt lifts the ring above the head centre, so the band circles the brow.
        // Both ends of the loop (-π and π) give the same point.
        const Vec3 dir = normalized(s.headForward * std::cos(a) + right * std::sin(a) + s.headUp * 0.75f);
        if (p.view.towardsViewer(dir) > -0.05f) {
            band.push_back(p.at(s.head + dir * (r * 1.02f)));
        }
    }
    std::sort(band.begin(), band.end(), [](Point a, Point b) { return a.x < b.x; });
    const Vec3 knot = s.head - s.headForward * r + s.headUp * (r * 0.35f);
    // The knot sits at the back of the head, and its tail hangs 10 px back and 16 px down. The
    // tail is in front of the head (+0.5) only when the back of the head is seen.
    const Point k0 = p.at(knot), k1 = p.at(knot - s.headForward * 10.f - s.headUp * 16.f);
    const bool backVisible = p.facesViewer(s.headForward * -1.f, 0.f);
    p.figure.add(p.headDepth() + 0.45f, [=](Pen& pen) { pen.stroke(band, 5.f, cloth); });
    p.figure.add(p.headDepth() + (backVisible ? 0.5f : -0.5f), [=](Pen& pen) { pen.capsule(k0, k1, 3.f, 2.f, cloth); });
}

void addPauldrons(Puppet& p, const Material& steel, float radius) {
    for (int side = 0; side < 2; ++side) {
        const Point c = p.at(p.s.shoulder[side] + p.s.spine * 4.f);
        const Point rim = p.at(p.s.shoulder[side] - p.s.spine * 3.f);
        // Each pauldron is a lower rim ellipse under a cap ellipse, sorted just in front of its
        // own shoulder.
        p.figure.add(p.depth(p.s.shoulder[side]) + 0.8f, [=](Pen& pen) {
            pen.ellipse(rim, radius * 0.95f, radius * 0.6f, 0.f, steel);
            pen.ellipse(c, radius, radius * 0.82f, 0.f, steel);
        });
    }
}

void addTabard(Puppet& p, const Material& cloth, const Material& trim, bool emblem) {
    const Skeleton& s = p.s;
    const bool front = p.facesViewer(s.bodyForward, -0.15f);
    // When the front is not seen, the panel moves to the back of the torso (angle π) and its
    // outward push reverses. The -0.15 threshold keeps the front panel slightly past profile.
    const float side = front ? 0.f : pi;
    const float top = p.build.torso - 4.f;
    const Vec3 out = front ? s.bodyForward : s.bodyForward * -1.f;
    const Vec3 lowL = p.torsoSurface(-26.f, side - 0.5f, 3.f) + out * 1.f;
    const Vec3 lowR = p.torsoSurface(-26.f, side + 0.5f, 3.f) + out * 1.f;
    // Six corners: ±0.55 rad at the top, ±0.5 rad at height 2, and the two lower corners at height
    // -26, pushed 1 px outward. The trim traces the closed outline over the fill.
    const std::vector<Point> panel = {p.at(p.torsoSurface(top, side - 0.55f, 1.f)), p.at(p.torsoSurface(top, side + 0.55f, 1.f)),
                                      p.at(p.torsoSurface(2.f, side + 0.5f, 2.f)), p.at(lowR), p.at(lowL),
                                      p.at(p.torsoSurface(2.f, side - 0.5f, 2.f))};
    const Point cross0 = p.at(p.torsoSurface(top - 6.f, side, 2.f)), cross1 = p.at(p.torsoSurface(10.f, side, 3.f));
    const Point bar0 = p.at(p.torsoSurface(top - 16.f, side - 0.3f, 2.f)), bar1 = p.at(p.torsoSurface(top - 16.f, side + 0.3f, 2.f));
    p.figure.add(p.torsoDepth() + 0.1f, [=](Pen& pen) {
        pen.polygon(panel, cloth);
        pen.stroke(panel, 2.5f, trim, true);
        if (emblem) {
            pen.stroke({cross0, cross1}, 5.f, trim);
            pen.stroke({bar0, bar1}, 5.f, trim);
        }
    });
}

void addQuiver(Puppet& p, const Material& leather, const Material& fletching) {
    const Skeleton& s = p.s;
    const Vec3 back = s.bodyForward * -1.f;
    // The quiver is slung diagonally: the bottom sits beside the pelvis on bodyRight and the top
    // sits on the other side of the chest, both 6 px beyond the body radius behind it.
    const Vec3 bottom = s.pelvis + s.spine * 8.f + s.bodyRight * 10.f + back * (p.build.waistRadius + 6.f);
    const Vec3 top = s.chest + s.spine * 16.f - s.bodyRight * 10.f + back * (p.build.chestRadius + 6.f);
    const Vec3 axis = normalized(top - bottom);
    const Point b = p.at(bottom), t = p.at(top);
    std::vector<std::pair<Point, Point>> arrows;
    // Three arrows sit 4 px apart across the mouth. Their tips fan by -2, 0 and 2 px and reach 14
    // px out along the quiver axis.
    for (int i = 0; i < 3; ++i) {
        const Vec3 base = top + s.bodyRight * (static_cast<float>(i) * 4.f - 4.f);
        arrows.emplace_back(p.at(base), p.at(base + axis * 14.f + s.bodyRight * (static_cast<float>(i) * 2.f - 2.f)));
    }
    // The quiver sorts 1 in front of its own centre when the back faces the viewer and 1 behind
    // otherwise. Arrows are painted before the leather body, so their bases are hidden by it.
    p.figure.add(p.depth((top + bottom) * 0.5f) + (p.facesViewer(back) ? 1.f : -1.f), [=](Pen& pen) {
        for (const auto& [a, c] : arrows) {
            pen.capsule(a, c, 1.5f, 1.5f, darkMaterial, false);
            // (a + 2c)/3 lies two thirds of the way from base to tip, so the fletching covers the
            // last third of each arrow.
            pen.capsule({(a.x + c.x * 2.f) / 3.f, (a.y + c.y * 2.f) / 3.f}, c, 3.2f, 2.4f, fletching);
        }
        pen.capsule(b, t, 7.f, 8.5f, leather);
        pen.stroke({{t.x - 7.f, t.y + 2.f}, {t.x + 7.f, t.y - 2.f}}, 3.f, Material{leather.colour.lighter(0.25f), Channel::None, 0.f});
    });
    if (p.facesViewer(s.bodyForward, 0.f)) {
        // The strap across the chest.
        const Point a = p.at(p.torsoSurface(p.build.torso - 2.f, 0.9f, 1.f));
        const Point m = p.at(p.torsoSurface(p.build.torso * 0.5f, 0.f, 2.f));
        const Point c = p.at(p.torsoSurface(2.f, -0.9f, 1.f));
        // The strap runs from near the top of the torso through the middle to near the bottom, at
        // angles 0.9, 0 and -0.9. It is added only when the chest faces the viewer.
        p.figure.add(p.torsoDepth() + 0.12f, [=](Pen& pen) { pen.stroke({a, m, c}, 5.f, leather); });
    }
}

void addFurMantle(Puppet& p, const Material& fur) {
    const Skeleton& s = p.s;
    const Point c = p.at(s.chest + s.spine * 3.f);
    const float w = p.build.shoulderHalf + 9.f;
    std::vector<Point> tufts;
    // Nine tufts run along the lower half of an arc from angle 0 to π: x from c.x - 0.9w to c.x +
    // 0.9w, and y 4 to 13 px below the centre. Each is a short stroke 5 px down.
    for (int i = 0; i < 9; ++i) {
        const float a = pi * static_cast<float>(i) / 8.f;
        tufts.push_back({c.x - std::cos(a) * w * 0.9f, c.y + std::sin(a) * 9.f + 4.f});
    }
    const Material dark{fur.colour.darker(0.35f), fur.channel, 0.f};
    p.figure.add(p.torsoDepth() + 0.3f, [=](Pen& pen) {
        pen.ellipse(c, w, 13.f, 0.f, fur);
        for (const auto& t : tufts) {
            pen.stroke({t, {t.x + 1.5f, t.y + 5.f}}, 2.2f, dark);
        }
    });
}

void addStaff(Puppet& p, int side, const Material& wood, const Rgba& crystal) {
    const Vec3 grip = p.s.wrist[side];
    const Vec3 dir = p.s.tool[side];
    // The shaft runs from 56 px behind the grip to 74 px ahead of it, and the gem floats 12 px
    // past the top, between the two prongs.
    const Vec3 low = grip - dir * 56.f, high = grip + dir * 74.f;
    const Vec3 gem = grip + dir * 86.f;
    const Point a = p.at(low), b = p.at(high), g = p.at(gem);
    const Point prong0 = p.at(high + dir * 10.f + p.s.bodyRight * 8.f), prong1 = p.at(high + dir * 10.f - p.s.bodyRight * 8.f);
    const Material gemMaterial{crystal, Channel::None, 0.6f};
    const float glow = p.pose.glow;
    p.figure.add(p.handDepth(side) - 0.3f, [=](Pen& pen) {
        pen.capsule(a, b, 3.2f, 4.2f, wood);
        pen.capsule(b, prong0, 2.5f, 1.6f, wood);
        pen.capsule(b, prong1, 2.5f, 1.6f, wood);
        pen.polygon({{g.x, g.y - 11.f}, {g.x + 7.f, g.y}, {g.x, g.y + 10.f}, {g.x - 7.f, g.y}}, gemMaterial);
        // The glow radius grows from 16 to 46 and its alpha from 0.35 to 1.0 as pose.glow goes
        // from 0 to 1.
        pen.light(g, 16.f + 30.f * glow, crystal.withAlpha(0.35f + 0.65f * glow));
    });
}

void addBow(Puppet& p, int side, const Material& wood) {
    const Skeleton& s = p.s;
    const Vec3 grip = s.wrist[side];
    const Vec3 axis = s.tool[side];
    // The belly points forward, tilted 0.3 towards the bow hand's own side. It is made
    // perpendicular to the bow axis, so the limbs curve in the bow's plane.
    const Vec3 belly = perpendicular(s.bodyForward + s.bodyRight * (side == Left ? -0.3f : 0.3f), axis);
    const float limb = 48.f;
    const Vec3 topMid = grip + axis * (limb * 0.55f) + belly * 2.f;
    const Vec3 topTip = grip + axis * limb - belly * 13.f;
    const Vec3 botMid = grip - axis * (limb * 0.55f) + belly * 2.f;
    const Vec3 botTip = grip - axis * limb - belly * 13.f;
    const float pull = p.pose.draw;
    // At rest the nock lies on the line between the limb tips. When drawing, it moves towards the
    // other wrist and reaches it at pull ≥ 1/1.2. Example: pull 0.5 moves it 0.6 of the way.
    Vec3 nock = grip - belly * 13.f;
    if (pull > 0.f) {
        nock = lerp(nock, s.wrist[1 - side], std::min(pull * 1.2f, 1.f));
    }
    const Point g = p.at(grip), tm = p.at(topMid), tt = p.at(topTip), bm = p.at(botMid), bt = p.at(botTip), n = p.at(nock);
    const bool arrow = p.pose.arrowNocked;
    // The arrow aims from the nock to a point 6 px ahead of the grip. It is 78 px long, with its
    // head starting at 70, so the steel point is 8 px long and 8 px wide.
    const Vec3 arrowDir = normalized(grip + belly * 6.f - nock);
    const Point arrowTail = n, arrowHead = p.at(nock + arrowDir * 78.f);
    const Point headBase = p.at(nock + arrowDir * 70.f);
    const Material string = Material::plain(0xeee6cc);
    const Material shaft = Material::plain(0xcaa46a);
    const Material steel = Material::plain(0xd0d6dc, 0.5f);
    const Material feather = Material::plain(0xd9483a);
    p.figure.add(p.handDepth(side) - 0.2f, [=](Pen& pen) {
        // The string is painted first so the limbs cover its ends. The 10 px vertical capsule at
        // the grip is the handle wrap.
        pen.stroke({tt, n, bt}, 1.8f, string);
        pen.capsule(g, tm, 4.f, 3.5f, wood);
        pen.capsule(tm, tt, 3.5f, 1.8f, wood);
        pen.capsule(g, bm, 4.f, 3.5f, wood);
        pen.capsule(bm, bt, 3.5f, 1.8f, wood);
        pen.capsule({g.x, g.y - 5.f}, {g.x, g.y + 5.f}, 4.5f, 4.5f, Material::plain(0x5a3820));
        if (arrow) {
            const Point nrm = screenNormal(headBase, arrowHead);
            pen.stroke({arrowTail, headBase}, 2.6f, shaft);
            pen.polygon({arrowHead, {headBase.x + nrm.x * 4.f, headBase.y + nrm.y * 4.f},
                         {headBase.x - nrm.x * 4.f, headBase.y - nrm.y * 4.f}},
                        steel, false);
            // The feathers cover the first 15% of the shaft, measured from the tail.
            pen.capsule(arrowTail, {arrowTail.x + (headBase.x - arrowTail.x) * 0.15f, arrowTail.y + (headBase.y - arrowTail.y) * 0.15f},
                        3.f, 2.f, feather, false);
        }
    });
}

void addShield(Puppet& p, int side, const Material& face, const Material& rim, const Material& emblem) {
    const Skeleton& s = p.s;
    const Vec3 normal = s.tool[side];
    // up is world up with its component along the shield normal removed. across completes the
    // frame, so the outline table maps x to across and y to up.
    const Vec3 up = perpendicular({0.f, 1.f, 0.f}, normal);
    const Vec3 across = normalized(cross(up, normal));
    const Vec3 centre = (s.elbow[side] + s.wrist[side]) * 0.5f + normal * 8.f + up * 4.f - across * 4.f;
    // A kite shield: flat-topped, pointed at the bottom.
    const float outline[][2] = {{-27.f, 30.f}, {-14.f, 34.f}, {0.f, 35.f},  {14.f, 34.f},  {27.f, 30.f},
                                {28.f, 8.f},   {22.f, -14.f}, {12.f, -32.f}, {0.f, -44.f}, {-12.f, -32.f},
                                {-22.f, -14.f}, {-28.f, 8.f}};
    std::vector<Point> outer, inner;
    for (const auto& o : outline) {
        outer.push_back(p.at(centre + across * (o[0] * 1.12f) + up * (o[1] * 1.12f)));
        inner.push_back(p.at(centre + across * (o[0] * 0.92f) + up * (o[1] * 0.93f + 1.f) + normal * 1.f));
    }
    const bool front = p.facesViewer(normal, 0.f);
    const Point e0 = p.at(centre + up * 24.f + normal * 2.f), e1 = p.at(centre - up * 26.f + normal * 2.f);
    const Point e2 = p.at(centre - across * 16.f + up * 6.f + normal * 2.f), e3 = p.at(centre + across * 16.f + up * 6.f + normal * 2.f);
    const Material back = Material::plain(0x6b4a2e);
    const Material strap = Material::plain(0x3c2716);
    const Point s0 = p.at(centre - across * 14.f + up * 8.f - normal * 2.f), s1 = p.at(centre + across * 14.f + up * 8.f - normal * 2.f);
    // The shield sorts 5 in front of its centre when its face is seen and 1 in front when its back
    // is seen. The front shows the face and a cross emblem; the back shows wood and a strap set 2
    // px behind the centre plane.
    const float d = p.depth(centre) + (front ? 3.f : -1.f) + 2.f;
    p.figure.add(d, [=](Pen& pen) {
        pen.polygon(outer, rim);
        if (front) {
            pen.polygon(inner, face, false);
            pen.stroke({e0, e1}, 6.f, emblem);
            pen.stroke({e2, e3}, 6.f, emblem);
        } else {
            pen.polygon(inner, back, false);
            pen.stroke({s0, s1}, 5.f, strap);
        }
    });
}

void addMace(Puppet& p, int side, const Material& handle, const Material& head) {
    const Vec3 grip = p.s.wrist[side];
    const Vec3 dir = p.s.tool[side];
    // The handle runs from 10 px behind the grip to 36 px ahead, and the head sits at 42.
    const Point a = p.at(grip - dir * 10.f), b = p.at(grip + dir * 36.f), h = p.at(grip + dir * 42.f);
    const Point n = screenNormal(a, b);
    // The mace sorts 0.4 in front of the hand when it points at the viewer and 0.4 behind
    // otherwise.
    const float depthBias = p.facesViewer(dir) ? 0.4f : -0.4f;
    p.figure.add(p.handDepth(side) + depthBias, [=](Pen& pen) {
        pen.capsule(a, b, 3.f, 3.f, handle);
        // Two triangular flanges reach 15 px out along the screen normal on either side of the
        // head. The small knob at 0.22 of the handle vector beyond the head caps it.
        for (const float sign : {-1.f, 1.f}) {
            pen.polygon({{h.x + n.x * sign * 15.f, h.y + n.y * sign * 15.f}, {h.x + 4.f, h.y - 5.f}, {h.x - 4.f, h.y + 5.f}},
                        head);
        }
        pen.ellipse(h, 10.f, 10.f, 0.f, head);
        pen.ellipse({h.x + (b.x - a.x) * 0.22f, h.y + (b.y - a.y) * 0.22f}, 3.f, 3.f, 0.f, head);
    });
}

void addGreatsword(Puppet& p, int side, const Material& blade, const Material& guard, const Material& grip) {
    const Vec3 hand = p.s.wrist[side];
    const Vec3 dir = p.s.tool[side];
    const Point pommel = p.at(hand - dir * 18.f), gripEnd = p.at(hand + dir * 6.f);
    // The blade runs from 12 px to 124 px along the tool direction. It is 7 px to each side at the
    // base and 5.5 px near the tip (108), then comes to a point.
    const Point base = p.at(hand + dir * 12.f), nearTip = p.at(hand + dir * 108.f), tip = p.at(hand + dir * 124.f);
    const Point guardAt = p.at(hand + dir * 9.f);
    Point n = screenNormal(base, tip);
    // When the projected blade is shorter than 20 px in x plus y distance, the screen normal would
    // be unreliable, so a horizontal width is used.
    if (std::abs(base.x - tip.x) + std::abs(base.y - tip.y) < 20.f) {
        n = {1.f, 0.f}; // seen end on: a short wide blade rather than nothing
    }
    const std::vector<Point> shape = {{base.x + n.x * 7.f, base.y + n.y * 7.f}, {nearTip.x + n.x * 5.5f, nearTip.y + n.y * 5.5f}, tip,
                                      {nearTip.x - n.x * 5.5f, nearTip.y - n.y * 5.5f}, {base.x - n.x * 7.f, base.y - n.y * 7.f}};
    const Point f0 = p.at(hand + dir * 16.f), f1 = p.at(hand + dir * 92.f);
    const Material fuller{blade.colour.darker(0.25f), Channel::None, 0.f};
    // Depth is the mean of the hand and a point 80 px along the blade, so the long blade sorts by
    // its middle rather than by the hand.
    const float d = (p.handDepth(side) + p.depth(hand + dir * 80.f)) * 0.5f;
    p.figure.add(d, [=](Pen& pen) {
        pen.polygon(shape, blade);
        pen.stroke({f0, f1}, 2.5f, fuller);
        pen.capsule(pommel, gripEnd, 3.5f, 3.5f, grip);
        pen.ellipse(pommel, 5.f, 5.f, 0.f, guard);
        // The crossguard is a bar 32 px long along the blade's screen normal, 9 px ahead of the
        // hand.
        pen.capsule({guardAt.x + n.x * 16.f, guardAt.y + n.y * 16.f}, {guardAt.x - n.x * 16.f, guardAt.y - n.y * 16.f}, 3.6f, 3.6f,
                    guard);
    });
}

void addGlow(Puppet& p, Vec3 at, float radius, const Rgba& colour, float strength) {
    // A strength of 0.01 or less adds nothing.
    if (strength <= 0.01f) {
        return;
    }
    const Point c = p.at(at);
    // Depth 1000 sorts the glow after any part of lower depth. Its outer radius runs from 0.6 to
    // 1.2 times radius as strength goes from 0 to 1, under a white core of 0.35 times radius.
    // Example: strength 0.5 gives 0.9·radius at alpha 0.4.
    p.figure.add(1000.f, [=](Pen& pen) {
        pen.light(c, radius * (0.6f + 0.6f * strength), colour.withAlpha(0.8f * strength));
        pen.light(c, radius * 0.35f, Rgba{1.f, 1.f, 1.f, 0.9f * strength});
    });
}

} // namespace assetgen::pictures
