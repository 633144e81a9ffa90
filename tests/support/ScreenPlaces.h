#pragma once

// Where the program's screens put what a program test clicks, for a window of
// any size, and the signs in a picture of the window that tell which screen it
// shows. Places come from the screens' own layout code where it runs without a
// window (the training setup, the puzzle list, the fights' panels), else from
// the layout rules the screen follows. The signs look at the gold (255, 215, 0)
// that frames the menus' panels and outlines their titles, and at the colours
// a screen alone shows at a place.

#include "client/battle/BattleHud.h"
#include "client/offline/PuzzleListFit.h"
#include "client/offline/PuzzleRules.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace sktest {

struct Point {
    int x;
    int y;
};

struct WindowSize {
    int width;
    int height;
};

inline WindowSize sizeOf(const sf::Image& picture)
{
    return {static_cast<int>(picture.getSize().x), static_cast<int>(picture.getSize().y)};
}

// --- Reading a picture ----------------------------------------------------------

// The frames' and titles' gold as it shows over the dark backgrounds, also
// where the frame is drawn partly transparent. The stars of the menus'
// background are paler and do not count.
inline bool isGold(sf::Color c)
{
    return c.r > 150 && c.g > 110 && c.b < 90 && c.r >= c.g && c.g > c.b + 60;
}

// The longest unbroken run of gold pixels down column x, between rows fromY
// (included) and toY (excluded).
inline int goldRun(const sf::Image& picture, int x, int fromY = 0, int toY = 1 << 20)
{
    const WindowSize size = sizeOf(picture);
    if (x < 0 || x >= size.width) {
        return 0;
    }
    int longest = 0;
    int run = 0;
    for (int y = std::max(fromY, 0); y < std::min(toY, size.height); ++y) {
        run = isGold(picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Whether a gold frame's left edge, at least `length` pixels tall, stands at x
// (a pixel either way: positions are rounded).
inline bool frameEdgeAt(const sf::Image& picture, int x, int length, int fromY = 0, int toY = 1 << 20)
{
    for (int dx = -1; dx <= 1; ++dx) {
        if (goldRun(picture, x + dx, fromY, toY) >= length) {
            return true;
        }
    }
    return false;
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

inline bool near(sf::Color a, sf::Color b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A square of 11 pixels around a point.
inline sf::IntRect around(Point p) { return {p.x - 5, p.y - 5, 11, 11}; }

// --- The login screen -------------------------------------------------------------

// The form is a column of 200 x 25 widgets centred across the window and a
// little above its middle (raised in short windows), on a plate drawn by the
// screen 34 pixels wider on each side, with a 2-pixel gold outline.
struct LoginPlaces {
    Point login;
    Point password;
    Point connect;
    Point training;
    Point tutorial;
    int frameLeft;
};

inline LoginPlaces loginPlaces(WindowSize size)
{
    const int x0 = size.width / 2 - 100;
    const double y0 = std::min(size.height / 2 - 12.5 - 50.0, size.height - 420.0);
    const auto row = [&](double top) { return Point{size.width / 2, static_cast<int>(y0 + top + 12.5)}; };
    return {row(25), row(85), row(180), row(225), row(260), x0 - 36};
}

// The gold "Entraînement" and green "Tutoriel" buttons, in their places (left
// of their captions).
inline bool showsLogin(const sf::Image& picture)
{
    const LoginPlaces places = loginPlaces(sizeOf(picture));
    const int left = places.training.x - 80;
    return near(meanColour(picture, around({left, places.training.y})), sf::Color(184, 156, 8), 30) &&
           near(meanColour(picture, around({left, places.tutorial.y})), sf::Color(90, 161, 95), 30);
}

// The plate drawn by the screen frames the form's widgets.
inline bool loginFormInFrame(const sf::Image& picture)
{
    return frameEdgeAt(picture, loginPlaces(sizeOf(picture)).frameLeft + 1, 300);
}

// --- The training setup ---------------------------------------------------------

// Read from the screen itself, built without a window and laid out for the size.
struct SetupPlaces {
    Point back;
    Point tutorial;
    Point puzzles;
    Point play;
    Point format;
    // The third item of the format list, "1 contre 1", once the list is open
    // under the box (its rows are as tall as the box).
    Point oneAgainstOne;
    // The label of the ally's row.
    sf::IntRect allyLabel;
    int frameLeft;
    int frameHeight;
};

inline Point centreOf(const ui::Widget::Ptr& widget)
{
    const sf::Vector2f at = widget->getAbsolutePosition();
    const sf::Vector2f size = widget->getSize();
    return {static_cast<int>(at.x + size.x / 2.f), static_cast<int>(at.y + size.y / 2.f)};
}

inline SetupPlaces setupPlacesNow(WindowSize size)
{
    ui::Gui gui;
    gui.setSize({static_cast<float>(size.width), static_cast<float>(size.height)});
    sk::TrainingSetupScreen screen(&gui);
    screen.layout(static_cast<float>(size.width), static_cast<float>(size.height));
    const auto button = [&](const std::string& caption) {
        for (const ui::Widget::Ptr& widget : screen.panel->getWidgets()) {
            const auto found = std::dynamic_pointer_cast<ui::Button>(widget);
            if (found != nullptr && ui::toUtf8(found->getText()) == caption) {
                return centreOf(found);
            }
        }
        return Point{-1, -1};
    };
    const sf::Vector2f box = screen.formatBox->getAbsolutePosition();
    const float row = screen.formatBox->getSize().y;
    const sf::Vector2f ally = screen.rowLabels[2]->getAbsolutePosition();
    const sf::Vector2f allySize = screen.rowLabels[2]->getSize();
    const sf::Vector2f panel = screen.panel->getAbsolutePosition();
    return {button("Retour"),
            button("Tutoriel"),
            button("Énigmes"),
            centreOf(screen.playButton),
            centreOf(screen.formatBox),
            {static_cast<int>(box.x + 60.f), static_cast<int>(box.y + row + 2.5f * row)},
            sf::IntRect(static_cast<int>(ally.x), static_cast<int>(ally.y), static_cast<int>(allySize.x),
                        static_cast<int>(allySize.y)),
            static_cast<int>(panel.x),
            static_cast<int>(screen.panel->getSize().y)};
}

// Built once per size: a test asks at every look at the window.
inline SetupPlaces setupPlaces(WindowSize size)
{
    static std::map<std::pair<int, int>, SetupPlaces> known;
    const auto key = std::make_pair(size.width, size.height);
    auto found = known.find(key);
    if (found == known.end()) {
        found = known.emplace(key, setupPlacesNow(size)).first;
    }
    return found->second;
}

inline bool showsSetup(const sf::Image& picture)
{
    const SetupPlaces places = setupPlaces(sizeOf(picture));
    return frameEdgeAt(picture, places.frameLeft, places.frameHeight - 20);
}

// The ally's row is greyed out (1 against 1): its label shows no white, only grey.
inline bool allyRowGreyed(const sf::Image& picture)
{
    const sf::IntRect label = setupPlaces(sizeOf(picture)).allyLabel;
    int white = 0;
    int grey = 0;
    for (int y = label.top; y < label.top + label.height; ++y) {
        for (int x = label.left; x < label.left + label.width; ++x) {
            const sf::Color c = picture.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            white += c.r > 200 && c.g > 200 && c.b > 200 ? 1 : 0;
            grey += near(c, sf::Color(120, 120, 120), 12) ? 1 : 0;
        }
    }
    return white == 0 && grey >= 10;
}

// --- The puzzle list ------------------------------------------------------------

struct PuzzleListPlaces {
    Point firstPuzzle;
    Point back;
    int frameLeft;
    int frameHeight;
};

// From the list built without a window (once) and the fit it makes for the height.
inline PuzzleListPlaces puzzleListPlaces(WindowSize size)
{
    static const std::pair<int, float> rows = [] {
        ui::Gui gui;
        const sk::PuzzleSelectScreen list(&gui);
        return std::make_pair(static_cast<int>(list.puzzleButtons.size()), list.introHeight);
    }();
    const sk::PuzzleListFit fit = sk::fitPuzzleList(rows.first, rows.second, static_cast<float>(size.height), 0);
    const float x = sk::puzzleListPanelX(static_cast<float>(size.width));
    return {{static_cast<int>(x + 20.f + 340.f), static_cast<int>(fit.panelY + fit.rowY(0) + fit.rowHeight / 2.f)},
            {static_cast<int>(x + 270.f + 90.f), static_cast<int>(fit.panelY + fit.backY + 22.f)},
            static_cast<int>(x),
            static_cast<int>(fit.panelHeight)};
}

inline bool showsPuzzleList(const sf::Image& picture)
{
    const PuzzleListPlaces places = puzzleListPlaces(sizeOf(picture));
    return frameEdgeAt(picture, places.frameLeft, places.frameHeight - 20);
}

// --- Fights ------------------------------------------------------------------------

// The heads-up display's buttons along the window's bottom.
inline Point quitPlace(WindowSize size) { return {size.width - 90, size.height - 54}; }
inline Point readyPlace(WindowSize size) { return {size.width / 2, size.height - 60}; }
inline Point endTurnPlace(WindowSize size) { return {size.width / 2 + 71, size.height - 54}; }
inline Point helpPlace(WindowSize size) { return {size.width / 2 + 314, size.height - 54}; }
// "Quitter" of a watched fight, under the match's title mode.
inline Point watchedQuitPlace(WindowSize size) { return {size.width / 2, size.height - 43}; }

// Whether a framed panel of an offline fight, whose left edge is at least
// `length` pixels tall, stands at the top of the window left of the turn
// order. Its place depends on how much the heads-up display leaves free, so
// it is looked for rather than computed.
inline bool fightPanelShown(const sf::Image& picture, int length, int toY)
{
    const WindowSize size = sizeOf(picture);
    const int turnOrderLeft = size.width - static_cast<int>(sk::BattleHud::turnOrderWidth()) - 15;
    for (int x = 0; x < turnOrderLeft; ++x) {
        if (goldRun(picture, x, 40, toY) >= length) {
            return true;
        }
    }
    return false;
}

// The tutorial's framed step panel.
inline bool showsTutorial(const sf::Image& picture) { return fightPanelShown(picture, 70, 400); }

// The puzzle's framed panel with its title, goal and buttons.
inline bool showsPuzzle(const sf::Image& picture) { return fightPanelShown(picture, 120, 500); }

// The rows of a fight's turn order, counted down the window's right side: each
// is a block of a team's colour, 75 pixels tall. None are there until the
// heads-up display is laid out for the window's width.
inline int turnOrderRows(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    const auto teamColour = [](sf::Color c) {
        const bool red = c.r > 110 && c.g < 70 && c.b < 70;
        const bool blue = c.b > 120 && c.r < 70 && c.g < 100;
        return red || blue;
    };
    int rows = 0;
    int run = 0;
    for (int y = 0; y < size.height; ++y) {
        run = teamColour(picture.getPixel(static_cast<unsigned>(size.width - 40), static_cast<unsigned>(y))) ? run + 1
                                                                                                          : 0;
        rows += run == 40 ? 1 : 0;
    }
    return rows;
}

// The turn order of a fight of two against two.
inline bool showsFourFighters(const sf::Image& picture) { return turnOrderRows(picture) == 4; }

} // namespace sktest
