#pragma once

// Panels that an offline fight lays over the window (puzzle goal, tutorial
// step, effects caption) must leave the HUD readable: the fighter panel, the
// turn header, the turn order, the bottom controls, the combat log and, where
// the screen asks for it, the line its toasts show on. They should also leave
// in view what their text talks about: fighters and cells of the map.

#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/model/Cell.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <vector>

class BattleHud;

namespace sk {

class Camera;

// The parts of the HUD that a panel keeps clear of, in window pixels.
struct HudKeepClear {
    sf::FloatRect fighterPanel;
    sf::FloatRect header;
    float turnOrderLeft = 0.f;
    sf::Vector2f view;
    // Every other shown part: the turn order, the bottom controls, the
    // combat log as far as it never gives way, the end-of-fight summary.
    std::vector<sf::FloatRect> others;
    // The help line above the spell bar, across the window, while it speaks;
    // empty when it does not.
    sf::FloatRect hintLine;
    // The line toasts show on, across the window; empty when not asked for.
    sf::FloatRect toastLine;
    // The whole combat log, where a fighter would be hidden; empty when it is not shown.
    sf::FloatRect combatLog;

    bool operator==(const HudKeepClear& other) const = default;
};

// Measures the HUD as it is laid out for a view of `view` pixels; a screen
// without a HUD has only the turn order's place to keep clear. With
// `withToasts` the line where toasts show is kept clear too, across the whole
// width, so that a panel never has to move when a toast's text changes.
HudKeepClear hudKeepClear(const BattleHud* hud, sf::Vector2f view, bool withToasts);

// Where a top panel goes. It keeps the place it asks for when that hides
// nothing; else it sits, narrowed to no less than `minWidth`, between the
// fighter panel and the turn order; else under the fighter panel, as wide as
// the room left of the turn order allows; else in the first free place from
// the top of the window. Places that also leave the toasts' line and `inView`
// uncovered come first; where none does, `toastsFirst` tells which of the two
// matters more.
// `heightFor` gives the panel's height at a width, since narrowing wraps its
// text. A panel that can narrow further, down to `narrowest`, does so only
// where no wider place is found.
sf::FloatRect placeClearOfHud(sf::Vector2f wanted, float width, float minWidth,
                              const std::function<float(float)>& heightFor, const HudKeepClear& hud,
                              const std::vector<sf::FloatRect>& inView = {}, bool toastsFirst = true,
                              float narrowest = 0.f);

// A screen's panel over the fight: where placeClearOfHud would place it, and
// over no standing fighter (`fighters`: body, cell and name plate, in window
// pixels), since a player reads the fight there. Where the HUD leaves no such
// place, the place the HUD gives it; settleScreenPanel then moves the map.
sf::FloatRect placeOffFighters(sf::Vector2f wanted, float width, float minWidth,
                               const std::function<float(float)>& heightFor, const HudKeepClear& hud,
                               const std::vector<sf::FloatRect>& fighters,
                               const std::vector<sf::FloatRect>& inView = {}, bool toastsFirst = true,
                               float narrowest = 0.f);

// The parts of the HUD that hide the map under them, in window pixels.
std::vector<sf::FloatRect> partsOverTheMap(const HudKeepClear& hud);

// How far the map moves, in window pixels, for every one of `fighters` to
// stand clear of `panel`: the shortest move that keeps them all inside the
// window and clear of the HUD's parts where one does, else the shortest that
// keeps at least `inView` (what the panel talks about) clear of them; zero
// where the panel covers no one and nothing of `inView`, or where no move
// clears it.
sf::Vector2f mapShiftOff(const sf::FloatRect& panel, const std::vector<sf::FloatRect>& fighters,
                         const HudKeepClear& hud, const std::vector<sf::FloatRect>& inView = {});

// A screen's panel has its place: the HUD makes way for it (toasts, texts on
// the map, the combat log), then the map moves so that the fighters stand in
// the room it leaves. With `forHud`, the map also moves where the panel
// covers no one but the HUD or the window's edge hides some of `inView`: a
// screen that frames its map anew. True where every fighter, and all of
// `inView`, then shows inside the window and clear of the panel and the HUD.
bool settleScreenPanel(BattleHud* hud, Camera& camera, sf::Vector2f view, const sf::FloatRect& panel,
                       const std::vector<sf::FloatRect>& fighters, const std::vector<sf::FloatRect>& inView = {},
                       bool forHud = false);

// Where the fighters still in the fight show (body, cell and name plate) in a
// view of `view` pixels under the camera.
std::vector<sf::FloatRect> fightersShown(const Camera& camera, sf::Vector2f view, const battle::BattleState& state);

// Where a panel goes while the end-of-fight summary is up: in the band below
// the summary, else in the one above it; centred on it, else against the
// window's right edge, else its left; the widest first, down to `narrowest`.
// It keeps clear of the summary and of the parts of the HUD that stay put
// whatever the mouse points at: the help line, which speaks of the cell under
// the mouse, moves aside for the panel instead. An empty rectangle where
// neither band holds the panel. Places over none of `fighters` come first.
sf::FloatRect placeBySummary(const sf::FloatRect& summary, float width, float narrowest,
                             const std::function<float(float)>& heightFor, const HudKeepClear& hud,
                             const std::vector<sf::FloatRect>& fighters = {});

// Where fighters standing on `fighters` (body and name plate) and the
// `cells` themselves show in a view of `view` pixels under the camera.
std::vector<sf::FloatRect> shownOnMap(const Camera& camera, sf::Vector2f view,
                                      const std::vector<battle::Cell>& fighters,
                                      const std::vector<battle::Cell>& cells);

// The cells of the fighters still in the fight.
std::vector<battle::Cell> standingFighterCells(const battle::BattleState& state);

} // namespace sk
