#pragma once

// What a picture of the program's window shows: for each screen, a sign that
// only that screen draws, at the places its layout gives for the picture's
// size. A program test waits on these before it clicks, so each must be false
// on every other screen, and above all on the screen a click leaves (a list
// and the fight it opens, a menu and the next one): the screen-signs table
// test holds every sign against real pictures of every screen.
//
// Menus are told apart by their framed panels and their controls at the
// places they alone use; fights by the turn order down the window's right
// side, and then by what the screen adds to the heads-up display: the
// puzzle's and the tutorial's panels, "Quitter" of the offline fights,
// "Abandonner" of a player's online fight, the title mode of a watched fight.

#include "support/PictureReading.h"
#include "support/ScreenPlaces.h"

#include <SFML/Graphics/Image.hpp>

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace sktest {

// --- Fights --------------------------------------------------------------------------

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
        run = teamColour(pixelAt(picture, size.width - 40, y)) ? run + 1 : 0;
        rows += run == 40 ? 1 : 0;
    }
    return rows;
}

// A fight's heads-up display, laid out for the picture's width.
inline bool showsFightHud(const sf::Image& picture) { return turnOrderRows(picture) >= 2; }

// A fighter of the turn order has lost life: the red (225, 70, 60) of its
// card's life bar stops short, and the dark of the bar's empty part goes on
// to the bar's end, near the window's right side, over the bar's rows. Only a
// hit draws it; at full life the red runs to the bar's end, where the card's
// colour follows.
inline bool lifeLostInTurnOrder(const sf::Image& picture)
{
    if (!showsFightHud(picture)) {
        return false;
    }
    const WindowSize size = sizeOf(picture);
    const auto lifeRed = [](sf::Color c) { return near(c, sf::Color(225, 70, 60), 8); };
    const auto empty = [](sf::Color c) { return c.r < 70 && c.g < 70 && c.b < 70; };
    // Where the red of row y gives way to the empty part, after at least 20 red pixels, if any. The empty part is
    // at least 6 pixels long and ends inside the card: a bar cut by the picture's edge (a picture of a wider window)
    // does not count.
    const auto stopAt = [&](int y) {
        int red = 0;
        for (int x = std::max(size.width / 2, size.width - 480); x < size.width; ++x) {
            if (lifeRed(pixelAt(picture, x, y))) {
                ++red;
                continue;
            }
            if (red >= 20 && empty(pixelAt(picture, x, y))) {
                int end = x;
                while (end < size.width && empty(pixelAt(picture, end, y))) {
                    ++end;
                }
                if (end - x >= 6 && end >= size.width - 80 && end < size.width - 8) {
                    return x;
                }
            }
            red = 0;
        }
        return -1;
    };
    int rows = 0;
    int last = -1;
    for (int y = 0; y < size.height; ++y) {
        const int x = stopAt(y);
        rows = x >= 0 && x == last ? rows + 1 : (x >= 0 ? 1 : 0);
        last = x;
        if (rows >= 3) {
            return true;
        }
    }
    return false;
}

// Red text ("Abandonner") in a button.
inline bool redCaptionIn(const sf::Image& picture, sf::IntRect button)
{
    return countIn(picture, button, [](sf::Color c) { return c.r > 130 && c.g < 70 && c.b < 70; }) >= 20;
}

// The topmost control of `width` x `height` with its left edge at `left` and
// its top anywhere from `fromY` to `toY` (heights that the screen's text
// decides) that `accept` takes, if any.
inline std::optional<sf::IntRect> controlInColumn(const sf::Image& picture, int left, int width, int height,
                                                  int fromY, int toY,
                                                  const std::function<bool(sf::IntRect)>& accept = nullptr)
{
    for (int y = fromY; y <= toY; ++y) {
        const sf::IntRect box(left, y, width, height);
        if (controlAt(picture, box, 0) && (!accept || accept(box))) {
            return box;
        }
    }
    return std::nullopt;
}

// The 150 x 36 button at the bottom right ("Quitter" or "Abandonner"), if any.
inline std::optional<sf::IntRect> bottomRightButton(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    return controlInColumn(picture, leaveButtonLeft(size), 150, 36, size.height - 86, size.height - 66);
}

// "Quitter" of an offline fight (puzzle, tutorial, training).
inline bool showsOfflineQuit(const sf::Image& picture)
{
    const std::optional<sf::IntRect> button = bottomRightButton(picture);
    return button && !redCaptionIn(picture, *button);
}

// "Abandonner" of a player's online fight: bottom right, or under the
// fighter panel in a narrow window.
inline bool showsSurrender(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    if (!surrenderUnderFighterPanel(size)) {
        const std::optional<sf::IntRect> button = bottomRightButton(picture);
        return button && redCaptionIn(picture, *button);
    }
    return controlInColumn(picture, 15, 150, 36, 40, size.height / 2 - 1,
                           [&](sf::IntRect box) { return redCaptionIn(picture, box); })
        .has_value();
}

// The framed panel an offline fight lays over the upper half of the window,
// beside the turn order: the puzzle's goal, the tutorial's step.
inline std::optional<sf::IntRect> topPanel(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    const std::vector<sf::IntRect> frames =
        goldFramesIn(picture, {0, 40, turnOrderLeft(size), size.height / 2 - 40}, 300, 64);
    for (const sf::IntRect& frame : frames) {
        // Left of the turn order, or, where that would hide what the panel talks about, against the window's
        // right edge below the turn order.
        const int right = frame.left + frame.width;
        const bool besideTheOrder = right <= turnOrderLeft(size) + 2 || std::abs(right - (size.width - 15)) <= 2;
        if (besideTheOrder && frame.height < size.height * 2 / 3) {
            return frame;
        }
    }
    return std::nullopt;
}

// The buttons standing side by side along the bottom of a panel, counted by
// their upright borders (a button is 34 pixels tall; text never makes such
// a line).
inline int buttonsAlongTheBottom(const sf::Image& picture, sf::IntRect panel)
{
    int borders = 0;
    const int top = panel.top + panel.height - 46;
    for (int x = panel.left + 4; x < panel.left + panel.width - 4; ++x) {
        if (lineShare(picture, x, top + 4, 26, false, isControlBorder) >= 0.95) {
            ++borders;
            ++x;
        }
    }
    return borders / 2;
}

// An offline fight with its panel over the top: how many buttons stand along
// the panel's bottom; nothing without such a fight and panel.
inline std::optional<int> offlinePanelButtons(const sf::Image& picture)
{
    const std::optional<sf::IntRect> panel = topPanel(picture);
    if (!showsFightHud(picture) || !showsOfflineQuit(picture) || !panel) {
        return std::nullopt;
    }
    return buttonsAlongTheBottom(picture, *panel);
}

// The puzzle: its panel with the title, the goal and a row of buttons
// ("Indice", "Recommencer", "Énigmes").
inline bool showsPuzzle(const sf::Image& picture)
{
    const std::optional<int> buttons = offlinePanelButtons(picture);
    return buttons && *buttons >= 2;
}

// The tutorial: its step panel, without the puzzle's row of buttons.
inline bool showsTutorial(const sf::Image& picture)
{
    const std::optional<int> buttons = offlinePanelButtons(picture);
    return buttons && *buttons < 2;
}

// A training fight of two against two: four fighters in the turn order,
// "Quitter", and no panel over the top.
inline bool showsTrainingFight(const sf::Image& picture)
{
    return turnOrderRows(picture) == 4 && showsOfflineQuit(picture) && !topPanel(picture);
}

// A player's online fight: "Abandonner".
inline bool showsFight(const sf::Image& picture) { return showsFightHud(picture) && showsSurrender(picture); }

// "Quitter" of a watched fight (180 x 50, at the bottom), if any.
inline std::optional<sf::IntRect> watchedQuitButton(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    return controlInColumn(picture, watchedQuitButtonLeft(size), 180, 50, size.height - 90, size.height - 60);
}

// A watched fight: "Quitter" under the match's title.
inline bool showsWatchedFight(const sf::Image& picture)
{
    return showsFightHud(picture) && watchedQuitButton(picture).has_value();
}

// "Émotes" of a player's fight, in the spell bar: one who watches has none.
inline bool showsEmotes(const sf::Image& picture) { return controlAt(picture, emotesButtonPlace(sizeOf(picture))); }

// The help panel, opened by the heads-up display's "?": 940 pixels wide (at
// most the window's width less its margins), centred, framed in gold.
inline bool showsHelp(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    const int left = helpPanelLeft(size);
    for (const sf::IntRect& frame : goldFramesIn(picture, {left - 2, 0, 5, size.height}, 600, 300)) {
        if (std::abs(frame.width - static_cast<int>(sk::HelpPanel::panelWidthFor(static_cast<unsigned>(size.width)))) <= 3) {
            return true;
        }
    }
    return false;
}

// The effects gallery: its three fighters (the caster, an ally and the
// target) and "Passer le tour", but no way out among the heads-up display's
// buttons, no panel over the top, and no help over it (which hides the
// buttons of the other fights).
inline bool showsEffectsGallery(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    return turnOrderRows(picture) == 3 && controlAt(picture, endTurnButtonPlace(size)) &&
           !bottomRightButton(picture) && !showsSurrender(picture) &&
           !watchedQuitButton(picture) && !topPanel(picture) && !showsHelp(picture);
}

// The end of a fight: its summary, framed in gold, in the middle of the
// window, narrower than the help.
inline std::optional<sf::IntRect> fightSummaryPanel(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    for (const sf::IntRect& frame : goldFramesIn(picture, {0, 0, size.width / 2, size.height / 2}, 300, 150)) {
        const int middleX = frame.left + frame.width / 2;
        const int middleY = frame.top + frame.height / 2;
        if (std::abs(middleX - size.width / 2) <= 2 && std::abs(middleY - size.height / 2) <= 2 &&
            frame.width < static_cast<int>(sk::HelpPanel::panelWidth()) - 20) {
            return frame;
        }
    }
    return std::nullopt;
}

inline bool showsFightSummary(const sf::Image& picture) { return fightSummaryPanel(picture).has_value(); }

// The summary's button ("Fermer"), 44 pixels tall, centred 16 pixels above
// the panel's bottom.
inline std::optional<Point> summaryClosePlace(const sf::Image& picture)
{
    const std::optional<sf::IntRect> panel = fightSummaryPanel(picture);
    if (!panel) {
        return std::nullopt;
    }
    return Point{panel->left + panel->width / 2, panel->top + panel->height - 38};
}

// --- Menus ---------------------------------------------------------------------------

// The login form on its plate, with the gold "Entraînement" and the green
// "Tutoriel" buttons (looked at left of their captions).
inline bool showsLogin(const sf::Image& picture)
{
    const LoginPlaces places = loginPlaces(sizeOf(picture));
    const int left = places.training.x - 80;
    return goldFrameAt(picture, places.plate) &&
           near(meanColour(picture, around({left, places.training.y})), sf::Color(184, 156, 8), 30) &&
           near(meanColour(picture, around({left, places.tutorial.y})), sf::Color(90, 161, 95), 30);
}

// The training setup's framed panel.
inline bool showsSetup(const sf::Image& picture)
{
    return !showsFightHud(picture) && goldFrameAt(picture, setupPlaces(sizeOf(picture)).frame);
}

// On the training setup, the ally's row greyed out (1 against 1): its label
// shows no white, only grey.
inline bool allyRowGreyed(const sf::Image& picture)
{
    if (!showsSetup(picture)) {
        return false;
    }
    const sf::IntRect label = setupPlaces(sizeOf(picture)).allyLabel;
    const int white = countIn(picture, label, [](sf::Color c) { return c.r > 200 && c.g > 200 && c.b > 200; });
    const int grey = countIn(picture, label, [](sf::Color c) { return near(c, sf::Color(120, 120, 120), 12); });
    return white == 0 && grey >= 10;
}

// The puzzle list's framed panel.
inline bool showsPuzzleList(const sf::Image& picture)
{
    return !showsFightHud(picture) && goldFrameAt(picture, puzzleListPlaces(sizeOf(picture)).frame);
}

// The class selection: its main button and the arrows beside the class.
inline bool showsClassSelection(const sf::Image& picture)
{
    const ClassSelectionPlaces places = classSelectionPlaces(sizeOf(picture));
    return !showsFightHud(picture) && controlAt(picture, places.mainButton) && controlAt(picture, places.previous) &&
           controlAt(picture, places.next);
}

// The waiting room: the challenge panel and the preferences panel, framed in
// gold side by side, as tall as each other.
inline bool showsWaitingRoom(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    const WaitingRoomPlaces places = waitingRoomPlaces(size);
    const auto frameAt = [&](int left, int width) -> std::optional<sf::IntRect> {
        for (const sf::IntRect& frame :
             goldFramesIn(picture, {left - 3, places.top - 3, 7, 7}, width - 6, 100)) {
            if (std::abs(frame.width - width) <= 3) {
                return frame;
            }
        }
        return std::nullopt;
    };
    const std::optional<sf::IntRect> challenge = frameAt(places.challengeLeft, places.challengeWidth);
    const std::optional<sf::IntRect> preferences = frameAt(places.preferencesLeft, places.preferencesWidth);
    return !showsFightHud(picture) && challenge && preferences &&
           std::abs(challenge->height - preferences->height) <= 3;
}

// The spectator's lobby: the director mode's box, and "Regarder" under the lists.
inline bool showsSpectator(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    return !showsFightHud(picture) && controlAt(picture, directorBoxPlace(size)) &&
           controlAt(picture, spectatorListPlaces(size).watch);
}

// The administration: its bar of four tabs (36 pixels tall), centred under
// the subtitle, found by following its top border out from the middle.
inline bool showsAdministration(const sf::Image& picture)
{
    const WindowSize size = sizeOf(picture);
    const int top = adminTabsTop(size);
    const int middle = size.width / 2;
    if (showsFightHud(picture) || !isControlBorder(pixelAt(picture, middle, top))) {
        return false;
    }
    int left = middle;
    int right = middle;
    while (left > 0 && isControlBorder(pixelAt(picture, left - 1, top))) {
        --left;
    }
    while (right < size.width - 1 && isControlBorder(pixelAt(picture, right + 1, top))) {
        ++right;
    }
    const sf::IntRect bar(left, top, right - left + 1, 36);
    if (bar.width < 300 || std::abs(left + right - 2 * middle) > 4 || !controlAt(picture, bar, 0)) {
        return false;
    }
    int separators = 0;
    for (int x = left + 4; x < right - 3; ++x) {
        if (lineShare(picture, x, top + 3, 30, false, isControlBorder) == 1.0) {
            ++separators;
            ++x;
        }
    }
    return separators >= 3;
}

// --- Every screen ----------------------------------------------------------------------

// The screens a program test waits for.
enum class Shown {
    Login,
    TrainingSetup,
    PuzzleList,
    Puzzle,
    Tutorial,
    TrainingFight,
    EffectsGallery,
    ClassSelection,
    WaitingRoom,
    Spectator,
    Administration,
    Fight,
    WatchedFight,
    FightSummary,
};

inline const char* nameOf(Shown screen)
{
    switch (screen) {
    case Shown::Login: return "login";
    case Shown::TrainingSetup: return "training setup";
    case Shown::PuzzleList: return "puzzle list";
    case Shown::Puzzle: return "puzzle";
    case Shown::Tutorial: return "tutorial";
    case Shown::TrainingFight: return "training fight";
    case Shown::EffectsGallery: return "effects gallery";
    case Shown::ClassSelection: return "class selection";
    case Shown::WaitingRoom: return "waiting room";
    case Shown::Spectator: return "spectator screen";
    case Shown::Administration: return "administration screen";
    case Shown::Fight: return "fight";
    case Shown::WatchedFight: return "watched fight";
    case Shown::FightSummary: return "end-of-fight summary";
    }
    return "?";
}

// Names a screen in a test's name and messages.
inline void PrintTo(Shown screen, std::ostream* out) { *out << nameOf(screen); }

inline bool shows(Shown screen, const sf::Image& picture)
{
    switch (screen) {
    case Shown::Login: return showsLogin(picture);
    case Shown::TrainingSetup: return showsSetup(picture);
    case Shown::PuzzleList: return showsPuzzleList(picture);
    case Shown::Puzzle: return showsPuzzle(picture);
    case Shown::Tutorial: return showsTutorial(picture);
    case Shown::TrainingFight: return showsTrainingFight(picture);
    case Shown::EffectsGallery: return showsEffectsGallery(picture);
    case Shown::ClassSelection: return showsClassSelection(picture);
    case Shown::WaitingRoom: return showsWaitingRoom(picture);
    case Shown::Spectator: return showsSpectator(picture);
    case Shown::Administration: return showsAdministration(picture);
    case Shown::Fight: return showsFight(picture);
    case Shown::WatchedFight: return showsWatchedFight(picture);
    case Shown::FightSummary: return showsFightSummary(picture);
    }
    return false;
}

inline bool isFight(Shown screen)
{
    switch (screen) {
    case Shown::Puzzle:
    case Shown::Tutorial:
    case Shown::TrainingFight:
    case Shown::EffectsGallery:
    case Shown::Fight:
    case Shown::WatchedFight:
    case Shown::FightSummary: return true;
    default: return false;
    }
}

// The screen drawn for the picture's size: its sign, read at the places of
// that size, and a menu's title in the window's middle (a title drawn with a
// view kept from another size is off centre).
inline bool laidOut(Shown screen, const sf::Image& picture)
{
    return shows(screen, picture) && (isFight(screen) || titleCentred(picture));
}

} // namespace sktest
