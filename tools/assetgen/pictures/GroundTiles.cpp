// Ground tiles: the flat cells fighters walk on.

#include "pictures/TilePainter.h"
#include "pictures/TilePictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

// Single-precision pi, used for the petal angles, crack headings and ripple phase below.
constexpr float pi = 3.14159265f;

// Draws one flower centred on `at`: a stem running down from just below the centre, five petals a
// fifth of a turn apart (each nudged by up to 0.5 radians), and a round heart. Every random choice
// comes from the caller's `rng`, so a fixed scatter seed gives the same flowers each run.
void flower(Canvas& canvas, Point at, Rng& rng) {
    static const std::uint32_t petals[] = {0xf4f1e8, 0xf6d54a, 0xe98fb4, 0xa98fe0, 0xf08a5d};
    // The table has five entries, matching the bound passed to below(), so adding a colour means
    // raising both.
    const Rgba petal = Rgba::hex(petals[rng.below(5)]);
    const float r = rng.range(1.3f, 1.9f);
    canvas.drawLine({at.x, at.y + 1.f}, {at.x + rng.range(-1.f, 1.f), at.y + 4.f}, 0.9f, solid(Rgba::hex(0x2f5f26)));
    for (int i = 0; i < 5; ++i) {
        const float a = 2.f * pi * static_cast<float>(i) / 5.f + rng.range(0.f, 0.5f);
        // Petal centres sit on a ring squashed to 0.6 vertically, so the flower looks flat on the
        // ground; with r = 1.5, a petal pointing straight down would sit only 0.9 below the centre
        // instead of 1.5.
        canvas.fillEllipse({at.x + std::cos(a) * r, at.y + std::sin(a) * r * 0.6f}, r * 0.8f, r * 0.6f,
                           solid(petal));
    }
    // The heart is drawn last, so it covers the inner ends of the petals.
    canvas.fillCircle(at, r * 0.55f, solid(Rgba::hex(0xf2b531)));
}

} // namespace

// Plain and flowered grass pass the same value to grassGround but use different tuft seeds. The
// flowered tile draws 9 tufts instead of 14, leaving room for its 16 flowers.
Canvas paintGrassTile(Point anchor, bool flowers) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    const std::uint32_t seed = flowers ? 0x6a11u : 0x6a10u;
    paintGround(canvas, cell, grassGround(0x9a5u));
    grassTufts(canvas, cell, seed, flowers ? 9 : 14);
    if (flowers) {
        // The flowers use seed + 1, so their positions come from a stream separate from the
        // tufts'.
        scatter(cell, seed + 1u, 16, 0.12f, [&](Point at, Rng& rng) { flower(canvas, at, rng); });
    }
    return canvas;
}

// Dense grass: a shaded diamond under the blades, then 64 scattered clumps of a few blades each,
// some of them topped with a seed head.
Canvas paintTallGrassTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, grassGround(0x9a5u));
    // The shade the tall blades cast on their own ground.
    canvas.fillPolygon(cell.diamond(-6.f), solid(Rgba{0.05f, 0.12f, 0.03f, 0.25f}));
    scatter(cell, 0x7a11u, 64, 0.04f, [&](Point at, Rng& rng) {
        const int blades = 2 + rng.below(3);
        for (int i = 0; i < blades; ++i) {
            const float height = rng.range(26.f, 52.f);
            const float lean = rng.range(-9.f, 9.f);
            const Point root = {at.x + rng.range(-2.f, 2.f), at.y + rng.range(-1.f, 1.f)};
            // Each blade bends at a point 55% of its height up and 35% of its lean across. For
            // example, height 40 and lean 8 put the bend 22 up and 2.8 across, and the tip 40 up
            // and 8 across.
            const Point mid = {root.x + lean * 0.35f, root.y - height * 0.55f};
            const Point tip = {root.x + lean, root.y - height};
            // One tone drives both ends (the top at 60% strength), so a blade's base and tip
            // darken or lighten together.
            const float tone = rng.uniform();
            const Rgba base = Rgba::hex(0x2c5a22).mix(Rgba::hex(0x3f7a2e), tone);
            const Rgba top = Rgba::hex(0x7fae46).mix(Rgba::hex(0xb9c862), tone * 0.6f);
            // Both halves use the same root-to-tip gradient, so the colour runs on across the
            // bend; their widths meet at 2.2 where the halves join.
            canvas.drawTaperedLine(root, mid, 3.2f, 2.2f, linearGradient(root, tip, base, top));
            canvas.drawTaperedLine(mid, tip, 2.2f, 0.3f, linearGradient(root, tip, base, top));
        }
        // A clump gets a seed head only when this draw falls under 0.18.
        if (rng.uniform() < 0.18f) {
            // A seed head on a few stems.
            const Point head = {at.x + rng.range(-4.f, 4.f), at.y - rng.range(40.f, 54.f)};
            canvas.drawLine({head.x, head.y + 10.f}, head, 1.f, solid(Rgba::hex(0x8c9a4a)));
            canvas.fillEllipse(head, 1.8f, 4.f, solid(Rgba::hex(0xd2c27a)));
        }
    });
    return canvas;
}

// The crack Rng has a constant seed of its own, so every dirt tile gets the same three cracks, and
// then nine pebbles.
Canvas paintDirtTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, dirtGround(0xd17u));
    // A few dry cracks.
    Rng rng(0xc4acu);
    for (int i = 0; i < 3; ++i) {
        // Each crack starts inside the middle half of the cell's u and v range.
        Point p = cell.at(rng.range(0.25f, 0.75f), rng.range(0.25f, 0.75f));
        float a = rng.range(0.f, 2.f * pi);
        for (int s = 0; s < 4; ++s) {
            // Steps are 5 across but only 2.6 down, to follow the flattened ground; each turn
            // wanders by at most 0.8 radians.
            const Point q = {p.x + std::cos(a) * 5.f, p.y + std::sin(a) * 2.6f};
            canvas.drawLine(p, q, 1.f, solid(Rgba::hex(0x3e2a1c, 0.55f)));
            // Carrying the end point forward makes the four segments one connected line.
            p = q;
            a += rng.range(-0.8f, 0.8f);
        }
    }
    pebbles(canvas, cell, 0xd18u, 9, Rgba::hex(0x9a8b7a));
    return canvas;
}

Canvas paintSandTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    const Noise noise(0x5a7du);
    // The colour function works in cell coordinates u and v. It mixes two sand tones by noise,
    // then scales the result by a ripple term.
    GroundStyle style{[noise](float u, float v) {
                          const float n = cellNoise(noise, u, v, 3, 3);
                          // Wind ripples: whole waves per cell, so they join the next cell.
                          const float warp = (cellNoise(noise, v, u, 2, 2) - 0.5f) * 0.9f;
                          // 3·(u+v) gives three whole periods as u+v goes from 0 to 1. With no
                          // warp, u+v = 1/6 lands on sin(π) = 0. The factor 0.96 + 0.05·ripple
                          // spans 0.91 to 1.01.
                          const float ripple = std::sin(2.f * pi * (3.f * (u + v) + warp));
                          const Rgba low = Rgba::hex(0xcfae74), high = Rgba::hex(0xead29c);
                          // Stretching the noise by 1.2 before clamping means any n above about
                          // 0.83 gives the full light tone.
                          return low.mix(high, std::clamp(n * 1.2f, 0.f, 1.f))
                              .scaled(0.96f + 0.05f * ripple);
                      },
                      Rgba::hex(0xb89763), Rgba::hex(0x7a5f3c), 12.f, 0x5a7du};
    paintGround(canvas, cell, style);
    pebbles(canvas, cell, 0x5a7eu, 5, Rgba::hex(0xc9b79b));
    scatter(cell, 0x5a7fu, 3, 0.2f, [&](Point at, Rng& rng) {
        // Small shells.
        const Rgba shell = Rgba::hex(0xf3e4d0).scaled(rng.range(0.9f, 1.05f));
        canvas.fillEllipse(at, 2.2f, 1.5f, solid(shell));
        canvas.drawLine({at.x - 1.2f, at.y}, {at.x + 1.2f, at.y - 0.6f}, 0.5f, solid(Rgba::hex(0xc5a88a)));
    });
    return canvas;
}

Canvas paintFlagstoneTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, flagstoneGround(0xf1a6u));
    // Moss in a few joints.
    scatter(cell, 0xf1a7u, 4, 0.15f, [&](Point at, Rng& rng) {
        // Each of the four spots is five small translucent circles jittered within ±3 across and
        // ±1.5 down.
        for (int i = 0; i < 5; ++i) {
            canvas.fillCircle({at.x + rng.range(-3.f, 3.f), at.y + rng.range(-1.5f, 1.5f)}, rng.range(0.8f, 1.6f),
                              solid(Rgba::hex(0x5d7a3a, 0.75f)));
        }
    });
    return canvas;
}

Canvas paintSnowTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    paintGround(canvas, cell, snowGround(0x5e0u));
    // Each sparkle is an additive near-white dot. A translucent copy drawn after it, shifted 0.5
    // right and 0.6 down, covers part of the dot's lower right.
    scatter(cell, 0x5e1u, 12, 0.1f, [&](Point at, Rng& rng) {
        const float r = rng.range(0.6f, 1.2f);
        canvas.fillCircle(at, r, solid(Rgba{1.f, 1.f, 1.f, 0.9f}), Blend::Add);
        canvas.fillCircle({at.x + 0.5f, at.y + 0.6f}, r, solid(Rgba::hex(0x8fa6c8, 0.35f)));
    });
    return canvas;
}

Canvas paintAshTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    const Noise noise(0xa5u);
    GroundStyle style{[noise](float u, float v) {
                          const float n = cellNoise(noise, u, v, 3, 4);
                          // The noise is mapped through 1.5n − 0.2 and clamped: n ≤ 0.133 gives
                          // the dark tone and n ≥ 0.8 gives the light one.
                          return Rgba::hex(0x3e3a39).mix(Rgba::hex(0x77716c), std::clamp(n * 1.5f - 0.2f, 0.f, 1.f));
                      },
                      Rgba::hex(0x3f3634), Rgba::hex(0x211c1b), 12.f, 0xa5u};
    paintGround(canvas, cell, style);
    scatter(cell, 0xa6u, 10, 0.12f, [&](Point at, Rng& rng) {
        // Charcoal bits and pale flakes.
        if (rng.uniform() < 0.6f) {
            canvas.fillRotatedEllipse(at, rng.range(1.5f, 3.f), rng.range(0.8f, 1.4f), rng.range(0.f, pi),
                                      solid(Rgba::hex(0x1c1918)));
        } else {
            canvas.fillCircle(at, rng.range(0.6f, 1.1f), solid(Rgba::hex(0xb9b2aa, 0.8f)));
        }
    });
    return canvas;
}

Canvas paintEmbersTile(Point anchor) {
    Canvas canvas = tileCanvas(anchor);
    const CellGeometry cell{anchor};
    const Noise noise(0xe3bu);
    const Noise cracks(0xe3cu);
    GroundStyle style{[noise](float u, float v) {
                          const float n = cellNoise(noise, u, v, 3, 3);
                          return Rgba::hex(0x231c1a).mix(Rgba::hex(0x4a3b35), n);
                      },
                      Rgba::hex(0x3a2a24), Rgba::hex(0x1a1312), 12.f, 0xe3bu};
    paintGround(canvas, cell, style);
    // Glowing veins where a ridge of seamless noise runs: a soft halo, then the hot core.
    Canvas glow(canvas.width(), canvas.height());
    auto vein = [&](float x, float y) {
        float u = 0.f, v = 0.f;
        // Points near the cell's edges (outside 0.03–0.97 in u or v) get no vein.
        cell.toCell(x, y, u, v);
        if (u < 0.03f || v < 0.03f || u > 0.97f || v > 0.97f) {
            return 0.f;
        }
        const float n = cellNoise(cracks, u, v, 3, 3);
        // Coverage peaks where the noise is exactly 0.5 and falls linearly to zero at 0.035 away,
        // which makes the veins thin ridges; n = 0.5175 gives coverage 0.5.
        return std::clamp(1.f - std::abs(n - 0.5f) / 0.035f, 0.f, 1.f);
    };
    glow.fillCoverage(0, 0, static_cast<int>(canvas.width()), static_cast<int>(canvas.height()), vein,
                      solid(Rgba::hex(0xff6a14)));
    // The layer is copied before blurring, so the sharp layer is kept for the core.
    Canvas halo = glow;
    halo.blur(3, 2);
    // The blurred halo is added first, then the sharp veins are laid over it with normal blending.
    canvas.composite(halo, 0, 0, 1.f, Blend::Add);
    canvas.composite(glow, 0, 0, 1.f);
    // Recolours the vein layer and squares its alpha, so only the densest middle of a vein (alpha
    // 0.5 becomes 0.25) gets the bright core at 0.8 strength.
    glow.mapPixels([](int, int, const Rgba& c) { return Rgba{1.f, 0.85f, 0.45f, c.a * c.a}; });
    canvas.composite(glow, 0, 0, 0.8f);
    scatter(cell, 0xe3du, 7, 0.15f, [&](Point at, Rng& rng) {
        // Live coals.
        const float r = rng.range(1.6f, 2.6f);
        // Each coal is an additive halo 2 wider than the coal, with a radially shaded ellipse over
        // it.
        canvas.fillCircle(at, r + 2.f, solid(Rgba::hex(0xff5a10, 0.25f)), Blend::Add);
        canvas.fillEllipse(at, r, r * 0.7f, radialGradient(at, r, Rgba::hex(0xffd070), Rgba::hex(0xc4300c)));
    });
    return canvas;
}

} // namespace assetgen::pictures
