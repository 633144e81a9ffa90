#pragma once

// Where the program's screens put what a program test clicks, and the
// rectangles a picture of the window is read at, for a window of any size.
// Places come from the screens' own layout code where it runs without a window
// (the training setup, the puzzle list), else from the layout rules the screen
// follows (each says which).

#include "support/GameFiles.h"
#include "support/LayoutRects.h"
#include "support/PictureReading.h"

#include "client/battle/BattleHud.h"
#include "client/battle/HelpPanel.h"
#include "client/offline/PuzzleListFit.h"
#include "client/offline/PuzzleRules.h"
#include "client/offline/PuzzleSelectScreen.h"
#include "client/offline/TrainingSetupScreen.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/Rect.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace sktest {

// The places read from screens built in this process come out wrong without
// the game's fonts: such a test stops at once and says what is missing.
inline void requireGameFiles()
{
    if (const std::optional<std::filesystem::path> missing = missingGameFile(".")) {
        throw std::runtime_error("the screens' places need the game's files, and " + missing->string() +
                                 " is missing under " + std::filesystem::current_path().string() +
                                 " (build the project, and run the test from the source root or through ctest)");
    }
}

inline Point centreOf(sf::IntRect box) { return {box.left + box.width / 2, box.top + box.height / 2}; }

inline sf::IntRect rectOf(float left, float top, float width, float height)
{
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)};
}

// --- The login screen -------------------------------------------------------------

// The form is a column of 200 x 25 widgets centred across the window and a
// little above its middle (raised in short windows), on a plate drawn by the
// screen 34 pixels wider on each side, with a 2-pixel gold outline outside it.
struct LoginPlaces {
    Point login;
    Point password;
    Point connect;
    Point training;
    Point tutorial;
    Point options;
    // The plate's outline, outer edge.
    sf::IntRect plate;
    // The message line under the form, as wide as the window, and the
    // download button's face under it.
    sf::IntRect message;
    sf::IntRect download;
};

inline LoginPlaces loginPlaces(WindowSize size)
{
    const float x0 = static_cast<float>(size.width / 2) - 100.f;
    const float y0 = std::min(static_cast<float>(size.height / 2) - 12.5f - 50.f, size.height - 420.f);
    const auto row = [&](float top) { return Point{size.width / 2, static_cast<int>(y0 + top + 12.5f)}; };
    return {row(25),
            row(85),
            row(180),
            row(225),
            row(260),
            row(295),
            rectOf(x0 - 36.f, y0 - 24.f, 272.f, 9 * 25.f + 70.f + 25.f + 22.f + 12.f + 4.f),
            rectOf(0.f, y0 + 10 * 25.f + 80.f, static_cast<float>(size.width), 60.f),
            rectOf(static_cast<float>(size.width / 2) - 200.f, y0 + 10 * 25.f + 128.f, 400.f, 32.f)};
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
    // The framed panel.
    sf::IntRect frame;
};

// Where a widget lies on the window, in whole pixels.
inline sf::IntRect rectOf(const ui::Widget::Ptr& widget)
{
    const sf::FloatRect box = rectOf(*widget);
    return rectOf(box.left, box.top, box.width, box.height);
}

inline Point centreOf(const ui::Widget::Ptr& widget)
{
    const sf::FloatRect box = rectOf(*widget);
    return {static_cast<int>(box.left + box.width / 2.f), static_cast<int>(box.top + box.height / 2.f)};
}

inline SetupPlaces setupPlacesNow(WindowSize size)
{
    requireGameFiles();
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
        throw std::runtime_error("the training setup has no button \"" + caption + "\"");
    };
    const sf::Vector2f box = screen.formatBox->getAbsolutePosition();
    const float row = screen.formatBox->getSize().y;
    return {button("Retour"),
            button("Tutoriel"),
            button("Énigmes"),
            centreOf(screen.playButton),
            centreOf(screen.formatBox),
            {static_cast<int>(box.x + 60.f), static_cast<int>(box.y + row + 2.5f * row)},
            rectOf(screen.rowLabels[2]),
            rectOf(screen.panel)};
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

// --- The puzzle list ------------------------------------------------------------

struct PuzzleListPlaces {
    Point firstPuzzle;
    Point back;
    // The framed panel.
    sf::IntRect frame;
};

// From the list built without a window (once) and the fit it makes for the height.
inline PuzzleListPlaces puzzleListPlaces(WindowSize size)
{
    static const std::pair<int, float> rows = [] {
        requireGameFiles();
        ui::Gui gui;
        const sk::PuzzleSelectScreen list(&gui);
        return std::make_pair(static_cast<int>(list.puzzleButtons.size()), list.introHeight);
    }();
    const sk::PuzzleListFit fit = sk::fitPuzzleList(rows.first, rows.second, static_cast<float>(size.height), 0);
    const float x = sk::puzzleListPanelX(static_cast<float>(size.width));
    return {{static_cast<int>(x + 20.f + 340.f), static_cast<int>(fit.panelY + fit.rowY(0) + fit.rowHeight / 2.f)},
            {static_cast<int>(x + 270.f + 90.f), static_cast<int>(fit.panelY + fit.backY + 22.f)},
            rectOf(x, fit.panelY, 720.f, fit.panelHeight)};
}

// --- The class selection ----------------------------------------------------------

// From the screen's layout rules (outside a ban phase): the main button, 400 x
// 54, centred 76 pixels above the bottom; the arrows beside the class's
// picture in the middle column.
struct ClassSelectionPlaces {
    sf::IntRect mainButton;
    sf::IntRect previous;
    sf::IntRect next;
};

inline ClassSelectionPlaces classSelectionPlaces(WindowSize size)
{
    const float W = static_cast<float>(size.width);
    const float H = static_cast<float>(size.height);
    const float T = H > 1000.f ? 110.f : (H < 700.f ? 56.f : 80.f);
    const float g = T + 64.f;
    const float m = 0.03f * W;
    const float b = H - 76.f;
    const float x0 = 0.36f * W + 2.f * m;
    const float N = 0.24f * W;
    const float arrow = W < 1000.f ? 34.f : 48.f;
    const float s = std::max(std::min({(b - g - 230.f) / 450.f, (N - 2.f * (arrow + 8.f)) / 400.f, 1.f}), 0.15f);
    const float R = x0 + (N - 400.f * s) / 2.f;
    const float arrowTop = g + 36.f + 450.f * s / 2.f - 32.f;
    return {rectOf(W / 2.f - 200.f, b, 400.f, 54.f), rectOf(R - arrow - 8.f, arrowTop, arrow, 64.f),
            rectOf(R + 400.f * s + 8.f, arrowTop, arrow, 64.f)};
}

inline Point lockPlace(WindowSize size) { return centreOf(classSelectionPlaces(size).mainButton); }

// --- The waiting room -------------------------------------------------------------

// From the screen's layout rules: the challenge panel and the preferences
// panel side by side under the subtitle, framed in gold, as tall as each other.
struct WaitingRoomPlaces {
    int top;
    int challengeLeft;
    int challengeWidth;
    int preferencesLeft;
    int preferencesWidth;
};

inline WaitingRoomPlaces waitingRoomPlaces(WindowSize size)
{
    const float w = static_cast<float>(size.width);
    const float h = static_cast<float>(size.height);
    const float top = size.height < 900 ? (h < 700.f ? 128.f : 140.f) : 220.f;
    const float room = w - 60.f;
    const float challenge = std::min(room * 0.52f, 760.f);
    const float preferences = std::min(room - challenge, 600.f);
    const float left = (w - (challenge + 20.f + preferences)) / 2.f;
    return {static_cast<int>(top), static_cast<int>(left), static_cast<int>(challenge),
            static_cast<int>(left + challenge + 20.f), static_cast<int>(preferences)};
}

// --- The spectator and administration lists ------------------------------------

// From the list panels' layout rules: a list as wide as the window leaves (up
// to 1300 pixels), centred, from `top` to 30 pixels above the bottom, with
// "Regarder" (200 x 44) under it.
struct FightListPlaces {
    sf::IntRect watch;
    int left;
};

inline FightListPlaces fightListPlaces(WindowSize size, float top)
{
    const float width = std::min(static_cast<float>(size.width) - 40.f, 1300.f);
    const float height = std::max(static_cast<float>(size.height) - top - 30.f, 200.f);
    const float left = (static_cast<float>(size.width) - width) * 0.5f;
    return {rectOf(left, top + height - 48.f, 200.f, 44.f), static_cast<int>(left)};
}

// The spectator's lists start 300 pixels down, under the director mode's box
// (22 x 22, at 214) and the tabs (at 252).
inline FightListPlaces spectatorListPlaces(WindowSize size) { return fightListPlaces(size, 300.f); }
inline sf::IntRect directorBoxPlace(WindowSize size) { return {spectatorListPlaces(size).left, 214, 22, 22}; }

// The administration's tabs, centred, at 130 pixels down (200 in a window at
// least 900 tall); its panels start 50 pixels below.
inline int adminTabsTop(WindowSize size) { return size.height >= 900 ? 200 : 130; }
inline FightListPlaces adminListPlaces(WindowSize size)
{
    return fightListPlaces(size, static_cast<float>(adminTabsTop(size) + 50));
}

// --- Fights ------------------------------------------------------------------------

// The heads-up display's buttons along the window's bottom, from its layout
// rules: the spell bar (704 wide) centred, "Passer le tour", "Émotes" and "?"
// after it, 90 pixels above the bottom.
inline float hudBarLeft(WindowSize size) { return static_cast<float>(size.width - 704) / 2.f; }
inline sf::IntRect endTurnButtonPlace(WindowSize size)
{
    return rectOf(hudBarLeft(size) + 338.f, static_cast<float>(size.height) - 82.f, 170.f, 56.f);
}
inline sf::IntRect emotesButtonPlace(WindowSize size)
{
    return rectOf(hudBarLeft(size) + 518.f, static_cast<float>(size.height) - 82.f, 110.f, 56.f);
}
inline sf::IntRect helpButtonPlace(WindowSize size)
{
    return rectOf(hudBarLeft(size) + 638.f, static_cast<float>(size.height) - 82.f, 56.f, 56.f);
}
inline Point endTurnPlace(WindowSize size) { return centreOf(endTurnButtonPlace(size)); }
inline Point helpPlace(WindowSize size) { return centreOf(helpButtonPlace(size)); }
inline Point readyPlace(WindowSize size) { return {size.width / 2, size.height - 60}; }

// "Quitter" of an offline fight, and "Abandonner" of a player's online fight
// where the window is wide enough: 150 x 36, 15 pixels from the right, above
// the line of mouse hints (whose height the font decides).
inline int leaveButtonLeft(WindowSize size) { return size.width - 165; }
inline Point quitPlace(WindowSize size) { return {size.width - 90, size.height - 54}; }
// "Abandonner" leaves that corner to "?" in a narrow window and goes under the
// fighter panel.
inline bool surrenderUnderFighterPanel(WindowSize size)
{
    return static_cast<float>(size.width - 165) < hudBarLeft(size) + 328.f + 310.f + 56.f + 10.f;
}

// "Quitter" of a watched fight, 180 x 50: centred (the combat log rises out of
// its way in narrow windows); 68 pixels above the bottom, or higher where it
// would reach the line of mouse hints (whose size the font decides).
inline int watchedQuitButtonLeft(WindowSize size) { return (size.width - 180) / 2; }
inline sf::IntRect watchedQuitButtonPlace(WindowSize size)
{
    return {watchedQuitButtonLeft(size), size.height - 68, 180, 50};
}
inline Point watchedQuitPlace(WindowSize size) { return centreOf(watchedQuitButtonPlace(size)); }

// Where the turn order starts: the fights' top panels stay left of it.
inline int turnOrderLeft(WindowSize size)
{
    return size.width - static_cast<int>(sk::BattleHud::turnOrderWidth()) - 15;
}

// The help panel's left edge, centred.
inline int helpPanelLeft(WindowSize size)
{
    const float width = sk::HelpPanel::panelWidthFor(static_cast<unsigned>(size.width));
    return static_cast<int>(std::max((static_cast<float>(size.width) - width) / 2.f, 0.f));
}

} // namespace sktest
