// The drawing surface of the asset generator, on its own.

#include "tools/assetgen/pictures/Canvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using assetgen::pictures::Canvas;
using assetgen::pictures::Point;
using assetgen::pictures::Rgba;
using assetgen::pictures::solid;

// True only when every pixel's alpha is exactly zero, as on a fresh canvas.
bool isBlank(const Canvas& canvas) {
    for (unsigned y = 0; y < canvas.height(); ++y) {
        for (unsigned x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(static_cast<int>(x), static_cast<int>(y)).a != 0.f) {
                return false;
            }
        }
    }
    return true;
}

TEST(Canvas, aPolygonWithANonFinitePointIsSkippedAndTheRestStillDraws) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<Point> badPoints = {{nan, 20.f}, {20.f, nan}, {inf, 20.f}, {20.f, -inf}, {-inf, inf}};
    // For each bad point, a polygon holding it must draw nothing, and a valid polygon drawn next
    // on the same canvas must still show, so the bad call leaves the canvas usable.
    for (const Point& bad : badPoints) {
        SCOPED_TRACE(testing::Message() << "point (" << bad.x << ", " << bad.y << ")");
        Canvas canvas(40, 40);
        canvas.fillPolygon({{4.f, 4.f}, {36.f, 6.f}, bad, {6.f, 34.f}}, solid(Rgba::hex(0xff0000)));
        EXPECT_TRUE(isBlank(canvas));
        canvas.fillPolygon({{4.f, 4.f}, {36.f, 6.f}, {30.f, 34.f}, {6.f, 34.f}}, solid(Rgba::hex(0xff0000)));
        EXPECT_FALSE(isBlank(canvas));
    }
}

} // namespace
