#pragma once

// Reading a picture of the program's window: colours at a place, the gold
// (255, 215, 0) of the frames and titles, the one-pixel borders of the
// controls, and the rows of a fight's turn order. The signs that tell the
// screens apart (ScreenSigns.h) are made of these.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace sktest {

struct Point {
    int x;
    int y;
};

struct WindowSize {
    int width;
    int height;

    bool operator==(const WindowSize&) const = default;
};

// As test listings name a size: "1280x720".
inline void PrintTo(const WindowSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

inline WindowSize sizeOf(const sf::Image& picture)
{
    return {static_cast<int>(picture.getSize().x), static_cast<int>(picture.getSize().y)};
}

// The colour at (x, y); black outside the picture.
inline sf::Color pixelAt(const sf::Image& picture, int x, int y)
{
    const WindowSize size = sizeOf(picture);
    if (x < 0 || y < 0 || x >= size.width || y >= size.height) {
        return sf::Color::Black;
    }
    return picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

inline bool near(sf::Color a, sf::Color b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The frames' and titles' gold as it shows over the dark backgrounds, also
// where the frame is drawn partly transparent, and the accent of a hovered
// control. The stars of the menus' background are paler and do not count.
inline bool isGold(sf::Color c)
{
    return c.r > 150 && c.g > 110 && c.b < 90 && c.r >= c.g && c.g > c.b + 60;
}

// A control's one-pixel border: the theme's (84, 90, 116), or gold while the
// pointer is on it.
inline bool isControlBorder(sf::Color c)
{
    return near(c, sf::Color(84, 90, 116), 14) || isGold(c);
}

// The share of the pixels from (x, y), `length` pixels to the right
// (`across`) or down, that `is` accepts.
inline double lineShare(const sf::Image& picture, int x, int y, int length, bool across,
                        const std::function<bool(sf::Color)>& is)
{
    if (length <= 0) {
        return 0.0;
    }
    int hits = 0;
    for (int i = 0; i < length; ++i) {
        hits += is(pixelAt(picture, across ? x + i : x, across ? y : y + i)) ? 1 : 0;
    }
    return static_cast<double>(hits) / length;
}

// The best share of the line, moved up to `slack` pixels across its length:
// positions are rounded, and frames are drawn inside or outside their shape.
inline double bestLineShare(const sf::Image& picture, int x, int y, int length, bool across, int slack,
                            const std::function<bool(sf::Color)>& is)
{
    double best = 0.0;
    for (int d = -slack; d <= slack; ++d) {
        best = std::max(best, lineShare(picture, across ? x : x + d, across ? y + d : y, length, across, is));
    }
    return best;
}

// Whether the four sides of `frame` are drawn in pixels that `is` accepts
// (nine in ten of each side, within `slack` pixels of its place). The corners
// are left out: rounded or overlapping there.
inline bool outlineAt(const sf::Image& picture, sf::IntRect frame, int slack,
                      const std::function<bool(sf::Color)>& is)
{
    const int right = frame.left + frame.width - 1;
    const int bottom = frame.top + frame.height - 1;
    const int inset = slack + 2;
    const double wanted = 0.9;
    return bestLineShare(picture, frame.left + inset, frame.top, frame.width - 2 * inset, true, slack, is) >= wanted &&
           bestLineShare(picture, frame.left + inset, bottom, frame.width - 2 * inset, true, slack, is) >= wanted &&
           bestLineShare(picture, frame.left, frame.top + inset, frame.height - 2 * inset, false, slack, is) >= wanted &&
           bestLineShare(picture, right, frame.top + inset, frame.height - 2 * inset, false, slack, is) >= wanted;
}

// A closed gold frame around `frame`.
inline bool goldFrameAt(const sf::Image& picture, sf::IntRect frame, int slack = 2)
{
    return outlineAt(picture, frame, slack, isGold);
}

// A control (button, tab bar, box) with its border around `box`.
inline bool controlAt(const sf::Image& picture, sf::IntRect box, int slack = 1)
{
    return outlineAt(picture, box, slack, isControlBorder);
}

// Every closed gold frame at least `minWidth` x `minHeight` whose top left
// corner lies in `corners`, found by following its sides: each frame once,
// by the outermost pixels of its edges.
inline std::vector<sf::IntRect> goldFramesIn(const sf::Image& picture, sf::IntRect corners, int minWidth,
                                             int minHeight)
{
    const WindowSize size = sizeOf(picture);
    std::vector<sf::IntRect> found;
    const auto gold = [&](int x, int y) { return isGold(pixelAt(picture, x, y)); };
    const int lastX = std::min(corners.left + corners.width, size.width);
    for (int x = std::max(corners.left, 0); x < lastX; ++x) {
        int y = std::max(corners.top, 0);
        const int lastY = std::min(corners.top + corners.height, size.height);
        while (y < lastY) {
            // A left edge starts here: gold going down, not gold just above or to the left.
            if (!gold(x, y) || gold(x, y - 1) || gold(x - 1, y)) {
                ++y;
                continue;
            }
            int height = 0;
            while (y + height < size.height && gold(x, y + height)) {
                ++height;
            }
            int width = 0;
            for (int gap = 0; x + width < size.width && gap <= 2; ++width) {
                gap = gold(x + width, y) || gold(x + width, y + 1) ? 0 : gap + 1;
            }
            width -= 3;
            const sf::IntRect frame(x, y, width, height);
            const bool known = std::any_of(found.begin(), found.end(), [&](const sf::IntRect& other) {
                return std::abs(other.left - x) <= 4 && std::abs(other.top - y) <= 4;
            });
            if (!known && width >= minWidth && height >= minHeight && goldFrameAt(picture, frame, 1)) {
                found.push_back(frame);
            }
            y += std::max(height, 1);
        }
    }
    return found;
}

// The horizontal middle of the topmost gold in the picture, taken over the 40
// rows from its top: on a menu, the middle of its title. -1 without gold.
inline int titleMiddle(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    const auto gold = [&](int x, int y) {
        return isGold(picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    };
    int top = -1;
    for (int y = 0; y < size.height && top < 0; ++y) {
        int count = 0;
        for (int x = 0; x < size.width; ++x) {
            count += gold(x, y) ? 1 : 0;
        }
        top = count >= 3 ? y : -1;
    }
    if (top < 0) {
        return -1;
    }
    int left = size.width;
    int right = -1;
    for (int y = top; y < std::min(top + 40, size.height); ++y) {
        for (int x = 0; x < size.width; ++x) {
            if (gold(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return (left + right) / 2;
}

// The menus centre their title in the window: a title drawn with a view that
// does not match the window (kept from another size, or moved) is off centre.
inline bool titleCentred(const sf::Image& picture)
{
    return std::abs(titleMiddle(picture) - sizeOf(picture).width / 2) <= 4;
}

inline sf::Color meanColour(const sf::Image& picture, sf::IntRect area)
{
    unsigned r = 0, g = 0, b = 0, n = 0;
    const WindowSize size = sizeOf(picture);
    for (int y = std::max(area.top, 0); y < std::min(area.top + area.height, size.height); ++y) {
        for (int x = std::max(area.left, 0); x < std::min(area.left + area.width, size.width); ++x) {
            const sf::Color c = picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    }
    if (n == 0) {
        return sf::Color::Black;
    }
    return sf::Color(static_cast<sf::Uint8>(r / n), static_cast<sf::Uint8>(g / n), static_cast<sf::Uint8>(b / n));
}

// How many pixels of `area` `is` accepts.
inline int countIn(const sf::Image& picture, sf::IntRect area, const std::function<bool(sf::Color)>& is)
{
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            count += is(pixelAt(picture, x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The smallest rectangle holding the points of `area` that `accepts`; none when fewer than `least` are there.
inline std::optional<sf::IntRect> boxWhere(sf::IntRect area, const std::function<bool(int x, int y)>& accepts,
                                           int least)
{
    int left = area.left + area.width;
    int top = area.top + area.height;
    int right = -1;
    int bottom = -1;
    int count = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (accepts(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                ++count;
            }
        }
    }
    if (count < least) {
        return std::nullopt;
    }
    return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}

// What a picture shows anew (a tip, a line of text): the box of the pixels that `is` accepts in `after` and not in
// `before`, at least `least` of them. None between pictures of different sizes.
inline std::optional<sf::IntRect> newPixelsBox(const sf::Image& before, const sf::Image& after,
                                               const std::function<bool(sf::Color)>& is, int least)
{
    const WindowSize size = sizeOf(after);
    if (sizeOf(before) != size) {
        return std::nullopt;
    }
    return boxWhere({0, 0, size.width, size.height},
                    [&](int x, int y) { return is(pixelAt(after, x, y)) && !is(pixelAt(before, x, y)); }, least);
}

// A square of 11 pixels around a point.
inline sf::IntRect around(Point p) { return {p.x - 5, p.y - 5, 11, 11}; }

} // namespace sktest
