#pragma once

#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/FieldObjects.h"
#include "client/render/CellColorator.h"

#include <SFML/Graphics/Color.hpp>

#include <map>
#include <set>
#include <vector>

namespace sk {

// The battle screen's highlighting: sets of cells that the screen fills
// (targeting, snapshots, placement events) and a fixed precedence that turns
// membership into a tint, an overlay diamond and hatching, in the palette's
// colours of the moment. Holds no rules of its own; needs no window.
class BattleColorator final : public CellColorator {
public:
    BattleColorator() = default;
    ~BattleColorator() = default;

    sf::Color tintColor(const MapCell& cell) override;
    sf::Color overlayColor(const MapCell& cell) override;
    bool isHatched(const MapCell& cell) override;

    // The same decisions for a cell given by its coordinates.
    sf::Color tintAt(battle::Cell cell) const;
    sf::Color overlayAt(battle::Cell cell) const;
    bool hatchedAt(battle::Cell cell) const;

    // Empties reachable, path, range, target, area and reach cells and the
    // hover cell; the flags, start cells, glyphs, zone and ring stay.
    void clearTargeting();
    void setStartCells(const std::vector<battle::Cell>& team1, const std::vector<battle::Cell>& team2);
    void setReachable(const std::vector<battle::Cell>& cells);
    void setPath(const std::vector<battle::Cell>& cells, bool hindered);
    void setRange(const std::vector<battle::Cell>& cells);
    void setTargets(const std::vector<battle::Cell>& cells);
    void setHover(battle::Cell cell, bool valid);
    void setFighterReach(const std::vector<battle::Cell>& cells, bool enemy);
    void setArea(const std::vector<battle::Cell>& cells);
    // Later glyphs of the list win where glyphs overlap; a viewer team of 0
    // sees every glyph as the other team's.
    void setGlyphs(const std::vector<battle::Glyph>& glyphs, int viewerTeam);
    void setZone(const std::vector<battle::Cell>& cells);
    void setOutsideRing(const std::vector<battle::Cell>& cells);

    bool isTarget(battle::Cell cell) const { return targets_.count(cell) != 0; }
    bool isReachable(battle::Cell cell) const { return reachable_.count(cell) != 0; }

    const std::set<battle::Cell>& startCells(int team) const { return team == 1 ? start1_ : start2_; }
    const std::set<battle::Cell>& zoneCells() const { return zone_; }
    battle::Cell hoverCell() const { return hover_; }
    bool hoverValid() const { return hoverValid_; }

private:
    std::set<battle::Cell> start1_;
    std::set<battle::Cell> start2_;
    std::set<battle::Cell> reachable_;
    std::set<battle::Cell> path_;
    bool pathHindered_ = false;
    std::set<battle::Cell> range_;
    std::set<battle::Cell> targets_;
    battle::Cell hover_{-1, -1};
    bool hoverValid_ = false;
    std::set<battle::Cell> reach_;
    bool reachEnemy_ = true;
    std::set<battle::Cell> area_;
    std::map<battle::Cell, sf::Color> glyphs_;
    std::set<battle::Cell> zone_;
    std::set<battle::Cell> outsideRing_;
};

} // namespace sk
