/*
 * Decides, for each map cell, the tint, overlay colour and hatching that the renderer draws, using
 * sets of cells that the setters fill. The three CellColorator overrides forward to the coordinate
 * versions. Those test set membership in a fixed order, and the first set that matches decides.
 * Each setter replaces one set whole and drops duplicates, while clearTargeting empties the
 * targeting sets together. Colours are read from Palette on every call, so a palette change shows
 * at the next draw without refilling any set.
 */
#include "client/battle/BattleColorator.h"

#include "BattleEngineLib/content/Map.h"
#include "client/shell/Palette.h"

namespace sk {

namespace {

using battle::Cell;

const sf::Color kWhite(255, 255, 255, 255);
const sf::Color kOutsideRingTint(70, 62, 78, 255);
const sf::Color kOutsideRingOverlay(10, 5, 20, 120);
const sf::Color kNoOverlay(0, 0, 0, 0);

// Duplicate cells collapse into one entry; an empty list gives an empty set, which switches that
// highlight off.
std::set<Cell> distinct(const std::vector<Cell>& cells) { return std::set<Cell>(cells.begin(), cells.end()); }

} // namespace

sf::Color BattleColorator::tintColor(const MapCell& cell) { return tintAt(cell.position); }

sf::Color BattleColorator::overlayColor(const MapCell& cell) { return overlayAt(cell.position); }

bool BattleColorator::isHatched(const MapCell& cell) { return hatchedAt(cell.position); }

sf::Color BattleColorator::tintAt(Cell cell) const
{
    // Hover, area, targets and range keep the tile white so that their overlay alone carries the
    // colour. For example, a cell that is both in range and on the path gets a white tint and the
    // Range overlay, not the path colour.
    if (cell == hover_ || area_.count(cell) != 0 || targets_.count(cell) != 0 || range_.count(cell) != 0) {
        return kWhite;
    }
    if (outsideRing_.count(cell) != 0) {
        return kOutsideRingTint;
    }
    if (path_.count(cell) != 0) {
        // The hindered flag recolours the whole path with PathCut, not only the cells past the
        // hindrance.
        return Palette::color(pathHindered_ ? Palette::PathCut : Palette::Path);
    }
    if (reachable_.count(cell) != 0) {
        return Palette::color(Palette::Reachable);
    }
    if (start1_.count(cell) != 0) {
        return Palette::color(Palette::StartCells);
    }
    if (start2_.count(cell) != 0) {
        // Team 2 uses the palette entry that follows StartCells.
        return Palette::color(Palette::StartCells + 1);
    }
    // Glyph colours come last, so any other highlight on the same cell hides them.
    if (auto glyph = glyphs_.find(cell); glyph != glyphs_.end()) {
        return glyph->second;
    }
    return kWhite;
}

sf::Color BattleColorator::overlayAt(Cell cell) const
{
    // Hover is tested first, so an aimed cell shows allowed or refused even when it lies inside an
    // area, a reach or the ring.
    if (cell == hover_) {
        return Palette::color(hoverValid_ ? Palette::AimAllowed : Palette::AimRefused);
    }
    if (area_.count(cell) != 0) {
        return Palette::color(Palette::Area);
    }
    if (targets_.count(cell) != 0) {
        return Palette::color(Palette::Targets);
    }
    if (range_.count(cell) != 0) {
        return Palette::color(Palette::Range);
    }
    if (reach_.count(cell) != 0) {
        return Palette::color(reachEnemy_ ? Palette::EnemyReach : Palette::AllyReach);
    }
    // The ring overlay outranks the zone, so a zone cell that has closed is drawn dark rather than
    // as zone.
    if (outsideRing_.count(cell) != 0) {
        return kOutsideRingOverlay;
    }
    if (zone_.count(cell) != 0) {
        return Palette::color(Palette::ZoneCells);
    }
    return kNoOverlay;
}

bool BattleColorator::hatchedAt(Cell cell) const
{
    // Hatching appears only in colour-blind mode, and there it marks area and ring cells so that
    // they read without relying on hue.
    if (!Palette::colorBlind()) {
        return false;
    }
    return area_.count(cell) != 0 || outsideRing_.count(cell) != 0;
}

void BattleColorator::clearTargeting()
{
    reachable_.clear();
    path_.clear();
    range_.clear();
    targets_.clear();
    area_.clear();
    reach_.clear();
    // Hover returns to the same (-1, -1) that the member starts with; the two flags keep their
    // last values.
    hover_ = Cell(-1, -1);
}

void BattleColorator::setStartCells(const std::vector<Cell>& team1, const std::vector<Cell>& team2)
{
    start1_ = distinct(team1);
    start2_ = distinct(team2);
}

void BattleColorator::setReachable(const std::vector<Cell>& cells) { reachable_ = distinct(cells); }

void BattleColorator::setPath(const std::vector<Cell>& cells, bool hindered)
{
    path_ = distinct(cells);
    pathHindered_ = hindered;
}

void BattleColorator::setRange(const std::vector<Cell>& cells) { range_ = distinct(cells); }

void BattleColorator::setTargets(const std::vector<Cell>& cells) { targets_ = distinct(cells); }

void BattleColorator::setHover(Cell cell, bool valid)
{
    hover_ = cell;
    hoverValid_ = valid;
}

void BattleColorator::setFighterReach(const std::vector<Cell>& cells, bool enemy)
{
    reach_ = distinct(cells);
    reachEnemy_ = enemy;
}

void BattleColorator::setArea(const std::vector<Cell>& cells) { area_ = distinct(cells); }

void BattleColorator::setGlyphs(const std::vector<battle::Glyph>& glyphs, int viewerTeam)
{
    glyphs_.clear();
    for (const battle::Glyph& glyph : glyphs) {
        // A viewer team of 0 never matches, so a spectator sees every glyph in OtherGlyphs.
        // Because the map is written glyph by glyph, a cell shared by two glyphs keeps the colour
        // of the later one.
        const bool own = viewerTeam != 0 && glyph.team == viewerTeam;
        const sf::Color colour = Palette::color(own ? Palette::OwnGlyphs : Palette::OtherGlyphs);
        for (const Cell& cell : glyph.cells) {
            glyphs_[cell] = colour;
        }
    }
}

void BattleColorator::setZone(const std::vector<Cell>& cells) { zone_ = distinct(cells); }

void BattleColorator::setOutsideRing(const std::vector<Cell>& cells) { outsideRing_ = distinct(cells); }

} // namespace sk
