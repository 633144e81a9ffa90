/*
 * Draws anti-aliased shapes onto a grid of premultiplied float RGBA pixels and writes it out as an
 * 8-bit PNG. Most shapes build a coverage function from a signed distance and hand it to
 * fillCoverage, which walks the pixel centres of a clipped box and blends each covered pixel
 * through blendPixel. fillPolygon instead computes scanline coverage itself, with eight sub-rows
 * per pixel row. Paints are closures asked for a colour at each pixel centre, so solid colours and
 * gradients plug in the same way. Noise and Rng derive everything from a seed through the same
 * integer mixer, so the same sequence of calls repeats exactly.
 */
#include "pictures/Canvas.h"
#include "pictures/PngWriter.h"

#include <algorithm>
#include <cmath>

namespace assetgen::pictures {

namespace {

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Hermite ease between e0 and e1: 0 at or below e0, 1 at or above e1, with zero slope at both
// ends. Callers must pass e0 different from e1.
float smoothstep(float e0, float e1, float x) {
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.f - 2.f * t);
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is d.
float coverageFromDistance(float d) { return clamp01(0.5f - d); }

// Distance from p to the segment ab, and the position t of the nearest point.
float segmentDistance(Point p, Point a, Point b, float& t) {
    const Point ab = b - a;
    const Point ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // t is the projection of p onto ab as a fraction of its length, clamped to the segment. A
    // zero-length segment takes t = 0, so the distance is measured to a. Example: a = (0,0), b =
    // (10,0), p = (4,3) gives t = 0.4, q = (0,-3) and distance 3.
    t = len2 > 0.f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.f, 1.f) : 0.f;
    const Point q = a + ab * t - p;
    return std::sqrt(q.x * q.x + q.y * q.y);
}

// Approximate signed distance to an axis-aligned ellipse centred on the origin.
float ellipseDistance(float x, float y, float rx, float ry) {
    // The radii are floored at 0.01 so the divisions below stay finite for flat or zero-size
    // ellipses.
    rx = std::max(rx, 0.01f);
    ry = std::max(ry, 0.01f);
    const float nx = x / rx;
    const float ny = y / ry;
    // k is the normalised radius: 1 on the ellipse, below 1 inside it.
    const float k = std::sqrt(nx * nx + ny * ny);
    // At the centre the gradient is undefined, so the distance is taken as minus the smaller
    // radius, which is the centre's depth.
    if (k < 1e-6f) {
        return -std::min(rx, ry);
    }
    // (k - 1) divided by the length of k's gradient is a first-order distance estimate, and it is
    // exact on a circle. Example: rx = ry = 10 and point (15,0) give k = 1.5, g = 0.1 and distance
    // 5.
    const float gx = nx / (rx * k);
    const float gy = ny / (ry * k);
    const float g = std::sqrt(gx * gx + gy * gy);
    return (k - 1.f) / std::max(g, 1e-6f);
}

struct Box {
    int x0, y0, x1, y1;
};

// Integer pixel box around the points, grown by pad. x1 and y1 are exclusive, which is why 1 is
// added after the ceil.
Box boundsOf(const std::vector<Point>& points, float pad) {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (const auto& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {static_cast<int>(std::floor(minX - pad)), static_cast<int>(std::floor(minY - pad)),
            static_cast<int>(std::ceil(maxX + pad)) + 1, static_cast<int>(std::ceil(maxY + pad)) + 1};
}

// Integer mixer made of xor-shifts and multiplies by odd constants. Each step is invertible on 32
// bits, so distinct inputs give distinct outputs and nearby inputs spread apart.
std::uint32_t mixBits(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

} // namespace

// ---------------------------------------------------------------- colours

Rgba Rgba::hex(std::uint32_t rgb, float alpha) {
    // Each byte of 0xRRGGBB is masked out and scaled to [0, 1]. For example, 0x336699 gives r =
    // 0.2, g = 0.4 and b = 0.6, and bits above the low 24 are ignored.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, alpha};
}

Rgba Rgba::mix(const Rgba& other, float t) const {
    // Plain linear interpolation with no clamping, so a t outside [0, 1] extrapolates.
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

Rgba Rgba::scaled(float factor) const {
    // Only the colour channels are clamped, so a factor above 1 saturates each channel at 1 while
    // alpha passes through unchanged.
    return {clamp01(r * factor), clamp01(g * factor), clamp01(b * factor), a};
}

Paint solid(const Rgba& colour) {
    // The colour is captured by value, so later changes to the caller's colour do not reach the
    // paint.
    return [colour](float, float) { return colour; };
}

Paint linearGradient(Point a, Point b, const Rgba& from, const Rgba& to) {
    const Point ab = b - a;
    // len2 is floored so that a == b does not divide by zero. In that case the dot product is zero
    // everywhere, and the paint is `from` everywhere.
    const float len2 = std::max(ab.x * ab.x + ab.y * ab.y, 1e-6f);
    return [=](float x, float y) {
        // t is the projection of (x, y) onto ab divided by its squared length. It is 0 at a and 1
        // at b, and constant along lines perpendicular to ab; e.g. a = (0,0), b = (0,100) and y =
        // 25 give t = 0.25.
        const float t = clamp01(((x - a.x) * ab.x + (y - a.y) * ab.y) / len2);
        return from.mix(to, t);
    };
}

Paint radialGradient(Point centre, float radius, const Rgba& inner, const Rgba& outer, float squash) {
    // Both radii are floored so that a zero radius or zero squash never divides by zero.
    const float ry = std::max(radius * squash, 1e-3f);
    const float rx = std::max(radius, 1e-3f);
    return [=](float x, float y) {
        const float dx = (x - centre.x) / rx;
        const float dy = (y - centre.y) / ry;
        // The elliptic distance is clamped at 1, so every point at or beyond the radius takes
        // `outer`.
        return inner.mix(outer, clamp01(std::sqrt(dx * dx + dy * dy)));
    };
}

// ---------------------------------------------------------------- noise

Noise::Noise(std::uint32_t seed) : seed_(mixBits(seed + 0x9e3779b9U)) {}

// Each coordinate is multiplied in and remixed in turn, so (x, y) and (y, x) hash differently. The
// low 24 bits become a float in [0, 1) with no rounding.
float Noise::hash(int x, int y) const {
    std::uint32_t h = seed_;
    h = mixBits(h ^ static_cast<std::uint32_t>(x) * 0x27d4eb2dU);
    h = mixBits(h ^ static_cast<std::uint32_t>(y) * 0x165667b1U);
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

namespace {

// Bilinear blend of the four corner values with smoothstep-eased weights. The blend has zero slope
// at cell edges, so neighbouring cells join without creases.
float latticeBlend(float fx, float fy, float v00, float v10, float v01, float v11) {
    const float sx = fx * fx * (3.f - 2.f * fx);
    const float sy = fy * fy * (3.f - 2.f * fy);
    const float top = v00 + (v10 - v00) * sx;
    const float bottom = v01 + (v11 - v01) * sx;
    return top + (bottom - top) * sy;
}

// C++ % keeps the sign of the dividend, so negative results are shifted up: wrap(-1, 4) gives 3.
int wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}

} // namespace

// Value noise: the hashed values at the four lattice corners around (x, y) are blended by the
// fractional position. At integer points the result is exactly that point's hash.
float Noise::at(float x, float y) const {
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    return latticeBlend(x - static_cast<float>(ix), y - static_cast<float>(iy), hash(ix, iy), hash(ix + 1, iy),
                        hash(ix, iy + 1), hash(ix + 1, iy + 1));
}

// Octave i samples at scale 2^i with weight 2^-i. The per-octave offsets move the octaves onto
// different lattice points so they do not all line up at the origin. Dividing by the total weight
// keeps the result in [0, 1]; for three octaves the weights 1, 0.5 and 0.25 sum to 1.75. Zero or
// negative octaves return 0.
float Noise::fractal(float x, float y, int octaves) const {
    float sum = 0.f, weight = 1.f, total = 0.f, scale = 1.f;
    for (int i = 0; i < octaves; ++i) {
        sum += at(x * scale + 17.3f * static_cast<float>(i), y * scale - 9.1f * static_cast<float>(i)) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.f;
    }
    return total > 0.f ? sum / total : 0.f;
}

float Noise::periodic(float x, float y, int period) const {
    // A period below 1 is raised to 1 so the modulo in wrap never divides by zero.
    period = std::max(period, 1);
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    // The lattice indices are wrapped rather than the position. Cells x and x + period therefore
    // hash the same corners, and the noise repeats every period units while the blend stays smooth
    // across the seam.
    const int x0 = wrap(ix, period), x1 = wrap(ix + 1, period);
    const int y0 = wrap(iy, period), y1 = wrap(iy + 1, period);
    return latticeBlend(x - static_cast<float>(ix), y - static_cast<float>(iy), hash(x0, y0), hash(x1, y0),
                        hash(x0, y1), hash(x1, y1));
}

// The scale stays an integer and the period grows with it, so an octave at scale s repeats when
// x·s moves by period·s. That means every octave repeats every period input units, and the sum
// still tiles. Unlike fractal, no per-octave offset is added.
float Noise::periodicFractal(float x, float y, int period, int octaves) const {
    float sum = 0.f, weight = 1.f, total = 0.f;
    int scale = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += periodic(x * static_cast<float>(scale), y * static_cast<float>(scale), period * scale) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2;
    }
    return total > 0.f ? sum / total : 0.f;
}

// A xorshift state of zero would stay zero forever; setting the low bit makes the state odd, and
// so non-zero, for every seed.
Rng::Rng(std::uint32_t seed) : state_(mixBits(seed) | 1U) {}

// Three xorshift steps with shifts 13, 17 and 5. Each call updates the state and returns it.
std::uint32_t Rng::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float Rng::uniform() { return static_cast<float>(next() >> 8) / static_cast<float>(1U << 24); }

float Rng::range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

// The result is next() modulo n. For n ≤ 0 it returns 0 without advancing the state.
int Rng::below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

// Returns the corners in the order top, right, bottom, left, at the edge midpoints of the width ×
// height box whose top-left corner is origin.
std::vector<Point> isoDiamond(Point origin, float width, float height) {
    return {{origin.x + width / 2.f, origin.y},
            {origin.x + width, origin.y + height / 2.f},
            {origin.x + width / 2.f, origin.y + height},
            {origin.x, origin.y + height / 2.f}};
}

// ---------------------------------------------------------------- canvas

Canvas::Canvas(unsigned width, unsigned height, const Rgba& clearColour)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.f) {
    // Clearing stores the colour premultiplied, the form that every write to pixels_ keeps.
    clear(clearColour);
}

void Canvas::clear(const Rgba& c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r * c.a;
        pixels_[i + 1] = c.g * c.a;
        pixels_[i + 2] = c.b * c.a;
        pixels_[i + 3] = c.a;
    }
}

// Coverage and the colour's alpha combine into one weight k. Pixels outside the canvas and
// non-positive coverage are ignored, so shapes may run past the edges.
void Canvas::blendPixel(int x, int y, const Rgba& c, float coverage, Blend blend) {
    if (x < 0 || y < 0 || x >= static_cast<int>(width_) || y >= static_cast<int>(height_) || coverage <= 0.f) {
        return;
    }
    float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4];
    const float k = clamp01(coverage) * clamp01(c.a);
    switch (blend) {
    // Source-over on premultiplied data: the destination is scaled by 1 - k and the straight
    // colour times k is added. Example: white at k = 0.5 over opaque black gives (0.5, 0.5, 0.5,
    // 1).
    case Blend::Over: {
        const float inv = 1.f - k;
        p[0] = c.r * k + p[0] * inv;
        p[1] = c.g * k + p[1] * inv;
        p[2] = c.b * k + p[2] * inv;
        p[3] = k + p[3] * inv;
        break;
    }
    case Blend::Add: {
        p[0] = std::min(1.f, p[0] + c.r * k);
        p[1] = std::min(1.f, p[1] + c.g * k);
        p[2] = std::min(1.f, p[2] + c.b * k);
        // Each channel saturates at 1. Alpha rises by half the weight and is kept at least as
        // large as every colour channel, so the stored colour never exceeds its alpha.
        p[3] = std::min(1.f, std::max({p[3] + k * 0.5f, p[0], p[1], p[2]}));
        break;
    }
    // Each channel is pulled toward channel × c by weight k, and alpha is left alone. Multiply can
    // therefore only darken what is there, and fully transparent pixels stay empty.
    case Blend::Multiply: {
        p[0] *= 1.f + (c.r - 1.f) * k;
        p[1] *= 1.f + (c.g - 1.f) * k;
        p[2] *= 1.f + (c.b - 1.f) * k;
        break;
    }
    // Only coverage is used to interpolate from the old pixel to the premultiplied colour. A
    // colour with alpha 0 at full coverage therefore erases the pixel.
    case Blend::Replace: {
        const float w = clamp01(coverage);
        const float inv = 1.f - w;
        p[0] = c.r * c.a * w + p[0] * inv;
        p[1] = c.g * c.a * w + p[1] * inv;
        p[2] = c.b * c.a * w + p[2] * inv;
        p[3] = c.a * w + p[3] * inv;
        break;
    }
    }
}

Rgba Canvas::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(width_) || y >= static_cast<int>(height_)) {
        return {0.f, 0.f, 0.f, 0.f};
    }
    const float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4];
    // Converts back to straight colour. A near-zero alpha is returned as transparent black rather
    // than used as a divisor.
    if (p[3] <= 1e-6f) {
        return {0.f, 0.f, 0.f, 0.f};
    }
    return {clamp01(p[0] / p[3]), clamp01(p[1] / p[3]), clamp01(p[2] / p[3]), clamp01(p[3])};
}

// Overwrites the pixel with no blending, storing the colour premultiplied.
void Canvas::setPixel(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= static_cast<int>(width_) || y >= static_cast<int>(height_)) {
        return;
    }
    float* p = &pixels_[(static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x)) * 4];
    p[0] = c.r * c.a;
    p[1] = c.g * c.a;
    p[2] = c.b * c.a;
    p[3] = c.a;
}

void Canvas::fillCoverage(int x0, int y0, int x1, int y1, const std::function<float(float, float)>& coverage,
                          const Paint& paint, Blend blend) {
    // The requested box is clipped to the canvas, so callers may pass bounds that run off any
    // side. An inverted or fully off-canvas box draws nothing.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, static_cast<int>(width_));
    y1 = std::min(y1, static_cast<int>(height_));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Coverage and paint are both sampled at the pixel centre.
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float cov = coverage(fx, fy);
            if (cov > 0.f) {
                blendPixel(x, y, paint(fx, fy), cov, blend);
            }
        }
    }
}

void Canvas::fillCircle(Point c, float radius, const Paint& paint, Blend blend) {
    fillEllipse(c, radius, radius, paint, blend);
}

void Canvas::fillEllipse(Point c, float rx, float ry, const Paint& paint, Blend blend) {
    // The box reaches one pixel beyond each radius, enough for the half-pixel anti-aliased fringe
    // that coverageFromDistance produces.
    fillCoverage(
        static_cast<int>(std::floor(c.x - rx - 1.f)), static_cast<int>(std::floor(c.y - ry - 1.f)),
        static_cast<int>(std::ceil(c.x + rx + 1.f)) + 1, static_cast<int>(std::ceil(c.y + ry + 1.f)) + 1,
        [=](float x, float y) { return coverageFromDistance(ellipseDistance(x - c.x, y - c.y, rx, ry)); }, paint,
        blend);
}

void Canvas::fillRotatedEllipse(Point c, float rx, float ry, float angle, const Paint& paint, Blend blend) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Any rotation of the ellipse fits inside the circle of its larger radius, so that square,
    // plus a pixel, bounds it.
    const float r = std::max(rx, ry) + 1.f;
    fillCoverage(
        static_cast<int>(std::floor(c.x - r)), static_cast<int>(std::floor(c.y - r)),
        static_cast<int>(std::ceil(c.x + r)) + 1, static_cast<int>(std::ceil(c.y + r)) + 1,
        [=](float x, float y) {
            const float dx = x - c.x, dy = y - c.y;
            // Each pixel's offset is rotated by -angle into the ellipse's own axes before the
            // axis-aligned distance is taken.
            return coverageFromDistance(ellipseDistance(dx * cs + dy * sn, -dx * sn + dy * cs, rx, ry));
        },
        paint, blend);
}

void Canvas::fillPolygon(const std::vector<Point>& points, const Paint& paint, Blend blend) {
    // A NaN or infinite corner (a degenerate computation upstream) has no
    // sensible outline, and would index the coverage row out of bounds.
    const auto finite = [](const Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    // Fewer than three corners enclose no area, so nothing is drawn.
    if (points.size() < 3 || !std::all_of(points.begin(), points.end(), finite)) {
        return;
    }
    // Scanline coverage: 8 sub-rows per pixel row, exact horizontal coverage
    // of each span, non-zero winding.
    constexpr int subRows = 8;
    // The box is padded by a pixel and then clipped; a polygon lying wholly off the canvas returns
    // here.
    const Box box = boundsOf(points, 1.f);
    const int x0 = std::max(box.x0, 0);
    const int x1 = std::min(box.x1, static_cast<int>(width_));
    const int y0 = std::max(box.y0, 0);
    const int y1 = std::min(box.y1, static_cast<int>(height_));
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    // Coverage accumulated per pixel column of the current row, reset for each row.
    std::vector<float> row(static_cast<std::size_t>(x1 - x0) + 1, 0.f);
    std::vector<std::pair<float, int>> crossings;
    const std::size_t n = points.size();
    for (int y = y0; y < y1; ++y) {
        std::fill(row.begin(), row.end(), 0.f);
        bool any = false;
        for (int s = 0; s < subRows; ++s) {
            // The samples sit at the middle of eight equal bands: y + 1/16, y + 3/16, up to y +
            // 15/16.
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / subRows;
            crossings.clear();
            for (std::size_t i = 0; i < n; ++i) {
                const Point a = points[i];
                const Point b = points[(i + 1) % n];
                // Half-open test: an edge counts when one end is at or below sy and the other is
                // strictly above it. A vertex lying exactly on sy is therefore counted once
                // between its two edges, and horizontal edges never count.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                    const float t = (sy - a.y) / (b.y - a.y);
                    // The crossing's x is interpolated along the edge. Its sign records whether
                    // the edge runs down the screen (+1) or up (-1), for the winding count.
                    crossings.emplace_back(a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1);
                }
            }
            if (crossings.size() < 2) {
                continue;
            }
            // Sorted by x. Between each crossing and the next, the running winding number decides
            // whether that span is inside.
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                // Non-zero rule: a span is filled whenever the winding so far is not zero, so
                // overlapping loops of a self-intersecting outline are not cut out.
                if (winding == 0) {
                    continue;
                }
                const float xa = std::max(crossings[i].first, static_cast<float>(x0));
                const float xb = std::min(crossings[i + 1].first, static_cast<float>(x1));
                if (xb <= xa) {
                    continue;
                }
                any = true;
                // Exact horizontal coverage: each span adds its length within each pixel times
                // 1/8. Example: a span from 2.25 to 4.5 in one sub-row adds 0.75/8 to pixel 2, 1/8
                // to pixel 3 and 0.5/8 to pixel 4.
                const int ia = static_cast<int>(std::floor(xa));
                const int ib = static_cast<int>(std::floor(xb));
                const float w = 1.f / subRows;
                if (ia == ib) {
                    row[static_cast<std::size_t>(ia - x0)] += (xb - xa) * w;
                    continue;
                }
                row[static_cast<std::size_t>(ia - x0)] += (static_cast<float>(ia + 1) - xa) * w;
                for (int px = ia + 1; px < ib; ++px) {
                    row[static_cast<std::size_t>(px - x0)] += w;
                }
                // When xb lands exactly on x1, the last pixel lies outside the row and would only
                // receive zero anyway.
                if (ib < x1) {
                    row[static_cast<std::size_t>(ib - x0)] += (xb - static_cast<float>(ib)) * w;
                }
            }
        }
        // Rows with no filled span skip the blending pass.
        if (!any) {
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const float cov = row[static_cast<std::size_t>(x - x0)];
            if (cov > 0.f) {
                const float fx = static_cast<float>(x) + 0.5f;
                const float fy = static_cast<float>(y) + 0.5f;
                // Eight full sub-rows add up to 1; the min keeps float rounding from pushing
                // coverage past it.
                blendPixel(x, y, paint(fx, fy), std::min(cov, 1.f), blend);
            }
        }
    }
}

void Canvas::fillRect(float x, float y, float w, float h, const Paint& paint, Blend blend) {
    // A rectangle goes through the polygon filler, so fractional edges get exact partial coverage.
    // A negative w or h only reverses the winding and still fills.
    fillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, paint, blend);
}

void Canvas::fillRoundedRect(float x, float y, float w, float h, float radius, const Paint& paint, Blend blend) {
    // The radius is clamped to half the shorter side, so a large radius gives a stadium or a
    // circle, and a negative one gives square corners.
    radius = std::clamp(radius, 0.f, std::min(w, h) / 2.f);
    const float cx = x + w / 2.f, cy = y + h / 2.f;
    const float hx = w / 2.f - radius, hy = h / 2.f - radius;
    fillCoverage(
        static_cast<int>(std::floor(x - 1.f)), static_cast<int>(std::floor(y - 1.f)),
        static_cast<int>(std::ceil(x + w + 1.f)) + 1, static_cast<int>(std::ceil(y + h + 1.f)) + 1,
        [=](float px, float py) {
            // Rounded-box signed distance: fold the point into one quadrant, measure from the
            // inner rectangle shrunk by radius, then subtract radius. Example: a 20×10 box at the
            // origin with radius 2, at its centre (10, 5): q = (-8, -3) and d = -3 - 2 = -5.
            const float qx = std::abs(px - cx) - hx;
            const float qy = std::abs(py - cy) - hy;
            const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
            return coverageFromDistance(d);
        },
        paint, blend);
}

void Canvas::strokeCircle(Point c, float radius, float thickness, const Paint& paint, Blend blend) {
    strokeEllipse(c, radius, radius, thickness, paint, blend);
}

void Canvas::strokeEllipse(Point c, float rx, float ry, float thickness, const Paint& paint, Blend blend) {
    // The box is widened by half the thickness plus a pixel for the fringe.
    const float pad = thickness / 2.f + 1.f;
    fillCoverage(
        static_cast<int>(std::floor(c.x - rx - pad)), static_cast<int>(std::floor(c.y - ry - pad)),
        static_cast<int>(std::ceil(c.x + rx + pad)) + 1, static_cast<int>(std::ceil(c.y + ry + pad)) + 1,
        [=](float x, float y) {
            // The absolute distance to the outline minus half the thickness gives a band centred
            // on the ellipse.
            return coverageFromDistance(std::abs(ellipseDistance(x - c.x, y - c.y, rx, ry)) - thickness / 2.f);
        },
        paint, blend);
}

void Canvas::strokePolygon(const std::vector<Point>& points, float thickness, const Paint& paint, bool closed,
                           Blend blend) {
    if (points.size() < 2) {
        return;
    }
    // reach is how far coverage can extend from the path: half the thickness plus the one-pixel
    // fringe.
    const float reach = thickness / 2.f + 1.f;
    const Box box = boundsOf(points, reach);
    // An open path has one segment fewer; a closed one adds the segment from the last point back
    // to the first.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    struct Segment {
        Point a, b;
        float minX, minY, maxX, maxY;
    };
    std::vector<Segment> list;
    list.reserve(segments);
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = points[i], b = points[(i + 1) % points.size()];
        list.push_back({a, b, std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                        std::max(a.y, b.y) + reach});
    }
    fillCoverage(
        box.x0, box.y0, box.x1, box.y1,
        [&](float x, float y) {
            // Coverage comes from the nearest segment only. Joins are therefore round, and
            // overlapping segments never add up to more than one stroke.
            float best = 1e9f;
            for (const auto& seg : list) {
                // Only the segments near the pixel can touch it.
                if (x < seg.minX || x > seg.maxX || y < seg.minY || y > seg.maxY) {
                    continue;
                }
                float t = 0.f;
                best = std::min(best, segmentDistance({x, y}, seg.a, seg.b, t));
            }
            // A pixel near no segment keeps best at 1e9 and gets zero coverage.
            return coverageFromDistance(best - thickness / 2.f);
        },
        paint, blend);
}

void Canvas::drawLine(Point a, Point b, float thickness, const Paint& paint, Blend blend) {
    drawTaperedLine(a, b, thickness, thickness, paint, blend);
}

void Canvas::drawTaperedLine(Point a, Point b, float thicknessA, float thicknessB, const Paint& paint,
                             Blend blend) {
    const float ra = thicknessA / 2.f, rb = thicknessB / 2.f;
    const Box box = boundsOf({a, b}, std::max(ra, rb) + 1.f);
    fillCoverage(
        box.x0, box.y0, box.x1, box.y1,
        [=](float x, float y) {
            float t = 0.f;
            const float d = segmentDistance({x, y}, a, b, t);
            // The radius is interpolated by t, the position of the nearest point on the segment.
            // The stroke therefore widens linearly from a to b, with round caps of radius ra and
            // rb. Example: thicknesses 2 and 6 and a pixel nearest the midpoint give radius 2.
            return coverageFromDistance(d - (ra + (rb - ra) * t));
        },
        paint, blend);
}

void Canvas::softShadow(Point c, float rx, float ry, float opacity, float softness) {
    // softness is clamped so the fade band never has zero width, which also keeps smoothstep's two
    // edges apart.
    softness = std::clamp(softness, 0.01f, 1.f);
    // Used as coverage with opaque black under Over, so each pixel is darkened by exactly the
    // computed fraction.
    const Rgba shade{0.f, 0.f, 0.f, 1.f};
    fillCoverage(
        static_cast<int>(std::floor(c.x - rx - 1.f)), static_cast<int>(std::floor(c.y - ry - 1.f)),
        static_cast<int>(std::ceil(c.x + rx + 1.f)) + 1, static_cast<int>(std::ceil(c.y + ry + 1.f)) + 1,
        [=](float x, float y) {
            const float dx = (x - c.x) / std::max(rx, 0.01f);
            const float dy = (y - c.y) / std::max(ry, 0.01f);
            const float k = std::sqrt(dx * dx + dy * dy);
            // Opacity is full for k ≤ 1 - softness and fades to zero at the ellipse edge, k = 1.
            // Example: softness 0.5 at k = 0.75 gives half the opacity.
            return opacity * (1.f - smoothstep(1.f - softness, 1.f, k));
        },
        solid(shade));
}

void Canvas::mapPixels(const std::function<Rgba(int, int, const Rgba&)>& f) {
    for (unsigned y = 0; y < height_; ++y) {
        for (unsigned x = 0; x < width_; ++x) {
            const int ix = static_cast<int>(x), iy = static_cast<int>(y);
            // Each pixel is read as straight colour, passed to f and stored premultiplied again,
            // row by row.
            setPixel(ix, iy, f(ix, iy, pixel(ix, iy)));
        }
    }
}

void Canvas::composite(const Canvas& other, int ox, int oy, float opacity, Blend blend) {
    for (unsigned y = 0; y < other.height_; ++y) {
        for (unsigned x = 0; x < other.width_; ++x) {
            // Source pixels are read as straight colour and blended with opacity as coverage, so
            // their own alpha still scales them. Fully transparent pixels are skipped, and
            // anything falling off this canvas is dropped by blendPixel.
            const Rgba c = other.pixel(static_cast<int>(x), static_cast<int>(y));
            if (c.a > 0.f) {
                blendPixel(ox + static_cast<int>(x), oy + static_cast<int>(y), c, opacity, blend);
            }
        }
    }
}

// Separable box blur: a horizontal pass into tmp, then a vertical pass back into pixels_, each a
// running sum over 2r + 1 samples. Samples past an edge count as zero while the divisor stays 2r +
// 1, so edges fade toward transparent. Working on premultiplied values keeps transparent pixels
// from tinting their neighbours, and repeated passes give a smoother bell-shaped falloff.
void Canvas::blur(int radius, int passes) {
    if (radius <= 0 || width_ == 0 || height_ == 0) {
        return;
    }
    const int w = static_cast<int>(width_), h = static_cast<int>(height_);
    std::vector<float> tmp(pixels_.size());
    const float norm = 1.f / static_cast<float>(2 * radius + 1);
    auto at = [](std::vector<float>& v, int x, int y, int wd, int ch) -> float& {
        return v[(static_cast<std::size_t>(y) * static_cast<std::size_t>(wd) + static_cast<std::size_t>(x)) * 4 +
                 static_cast<std::size_t>(ch)];
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int ch = 0; ch < 4; ++ch) {
                float sum = 0.f;
                // The window for x = 0 covers columns 0 through radius. It then slides one column
                // per step, dropping x - radius and adding x + radius + 1.
                for (int k = 0; k <= radius && k < w; ++k) {
                    sum += at(pixels_, k, y, w, ch);
                }
                for (int x = 0; x < w; ++x) {
                    at(tmp, x, y, w, ch) = sum * norm;
                    const int out = x - radius, in = x + radius + 1;
                    if (out >= 0) {
                        sum -= at(pixels_, out, y, w, ch);
                    }
                    if (in < w) {
                        sum += at(pixels_, in, y, w, ch);
                    }
                }
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int ch = 0; ch < 4; ++ch) {
                float sum = 0.f;
                for (int k = 0; k <= radius && k < h; ++k) {
                    sum += at(tmp, x, k, w, ch);
                }
                for (int y = 0; y < h; ++y) {
                    at(pixels_, x, y, w, ch) = sum * norm;
                    const int out = y - radius, in = y + radius + 1;
                    if (out >= 0) {
                        sum -= at(tmp, x, out, w, ch);
                    }
                    if (in < h) {
                        sum += at(tmp, x, in, w, ch);
                    }
                }
            }
        }
    }
}

bool Canvas::savePng(const std::filesystem::path& target, std::string& error) const {
    // An empty canvas is reported as an error rather than written.
    if (width_ == 0 || height_ == 0) {
        error = "image vide";
        return false;
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4, 0);
    // Each value is clamped and then rounded to the nearest of 256 levels.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.f)); };
    for (unsigned y = 0; y < height_; ++y) {
        for (unsigned x = 0; x < width_; ++x) {
            // Converted from premultiplied back to straight colour, because PNG stores
            // non-premultiplied alpha.
            const Rgba c = pixel(static_cast<int>(x), static_cast<int>(y));
            const std::uint8_t alpha = byte(c.a);
            if (alpha == 0) {
                continue; // fully transparent pixels stay (0,0,0,0)
            }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width_ + x) * 4];
            p[0] = byte(c.r);
            p[1] = byte(c.g);
            p[2] = byte(c.b);
            p[3] = alpha;
        }
    }
    // The bytes are handed to writePng together with the error string, and its result is returned
    // unchanged.
    return writePng(target, width_, height_, rgba, error);
}

// Coverage test that stands apart from Canvas: 16 samples on a 4×4 grid inside the pixel centred
// on (x, y), each classified by non-zero winding. The result is the fraction of samples inside, in
// steps of 1/16.
float polygonCoverage(const std::vector<Point>& points, float x, float y) {
    if (points.size() < 3) {
        return 0.f;
    }
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            const float px = x - 0.5f + (static_cast<float>(sx) + 0.5f) / 4.f;
            const float py = y - 0.5f + (static_cast<float>(sy) + 0.5f) / 4.f;
            int winding = 0;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Point a = points[i];
                const Point b = points[(i + 1) % points.size()];
                // An edge crossing the sample's height adds or subtracts one, depending on its
                // direction and on which side the sample lies. The side comes from the sign of the
                // cross product, and the total is the winding number.
                if (a.y <= py) {
                    if (b.y > py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) > 0.f) {
                        ++winding;
                    }
                } else if (b.y <= py && (b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y) < 0.f) {
                    --winding;
                }
            }
            inside += winding != 0 ? 1 : 0;
        }
    }
    return static_cast<float>(inside) / 16.f;
}

} // namespace assetgen::pictures
