#pragma once

// Symbol shapes shared by the spell icons, the ping icons and the effects
// that show the same sign (the anchor of "Ancrage", the cross of a heal, the
// links of a chain...). Outlines are centred on `c` and about `size` tall.

#include "pictures/Canvas.h"

#include <vector>

namespace assetgen::pictures {

// A rectangle with rounded corners, as a polygon (for outlines).
std::vector<Point> roundedRectOutline(float x, float y, float w, float h, float radius);
// A heater shield, point down.
std::vector<Point> shieldOutline(Point c, float size);
// A plus sign with arms `size` long and a third as thick.
std::vector<Point> plusOutline(Point c, float size);
// A drop, point up.
std::vector<Point> dropOutline(Point c, float size);
// A zig-zag lightning bolt from top right to bottom left.
std::vector<Point> boltOutline(Point c, float size);
// A warning triangle, point up.
std::vector<Point> triangleOutline(Point c, float size);

// An anchor: ring, shank, stock and curved arms; `squash` flattens it for
// signs lying on the ground.
void drawAnchor(Canvas& canvas, Point c, float size, const Paint& paint, float squash = 1.f,
                Blend blend = Blend::Over);
// One oval chain link turned by `angle`.
void drawChainLink(Canvas& canvas, Point c, float size, float angle, const Paint& paint, Blend blend = Blend::Over);
// A link of iron (dark rim, grey body, a glint), turned by `angle`.
void drawIronLink(Canvas& canvas, Point c, float size, float angle, float opacity);
// An iron hook whose bend opens towards `angle`, with a short shank behind.
void drawHook(Canvas& canvas, Point c, float size, float angle, float opacity);
// How an arrow looks: its length, shaft thickness, head half-width and feathers.
struct ArrowLook {
    float length = 62.f;
    float shaft = 2.4f;
    float head = 7.f; // half-width of the head
    Rgba fletching = Rgba::hex(0xECE6D8);
};

// An arrow whose tip is at `tip`, pointing along `angle` (radians).
void drawArrow(Canvas& canvas, Point tip, float angle, const ArrowLook& look, float opacity = 1.f);
// A sword from `hilt` to `tip`: blade, guard and grip.
void drawSword(Canvas& canvas, Point hilt, Point tip, float width, const Rgba& blade, const Rgba& grip,
               Blend blend = Blend::Over);

} // namespace assetgen::pictures
