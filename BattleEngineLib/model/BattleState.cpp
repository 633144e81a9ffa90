/*
 * Implements the battle state's lookups, turn query and ring-closure bookkeeping. Each lookup pair
 * goes through one template helper that scans its list linearly and returns the first match, so
 * the const and non-const forms share a single predicate. Cells closed by the ring are kept as one
 * 64-bit mask per row in closedRows. closeCell grows and sets that list, while isClosed,
 * closedCells, pruneClosedGlyphs and isOpen only read it, and isOpen also consults the map and any
 * movement-blocking block.
 */
#include "BattleEngineLib/model/BattleState.h"

#include "BattleEngineLib/model/BattleMap.h"

#include <algorithm>

namespace sk::battle {

namespace {

// Only 64 columns fit a row mask.
constexpr std::int32_t kClosableColumns = 64;

// The first element of `list` that `matches`, or null; shared by the const and
// non-const lookups.
template <typename List, typename Pred>
auto firstMatch(List& list, Pred matches) -> decltype(&*list.begin())
{
    const auto found = std::find_if(list.begin(), list.end(), matches);
    // Dereferencing the iterator keeps the list's constness, so a const list yields a const
    // pointer.
    return found == list.end() ? nullptr : &*found;
}

// Templated on the state type so one body serves both const and non-const BattleState, with the
// deduced return type following it.
template <typename State>
auto fighterWithId(State& state, std::int32_t id)
{
    return firstMatch(state.fighters, [id](const Fighter& f) { return f.id == id; });
}

template <typename State>
auto aliveFighterOn(State& state, Cell cell)
{
    // Dead fighters are skipped, so a corpse never hides an alive fighter on the same cell; among
    // several alive ones the earliest in the list wins.
    return firstMatch(state.fighters, [cell](const Fighter& f) { return f.alive && f.cell == cell; });
}

template <typename State>
auto blockWithUid(State& state, std::int32_t uid)
{
    return firstMatch(state.blocks, [uid](const Block& b) { return b.uid == uid; });
}

template <typename State>
auto blockOn(State& state, Cell cell)
{
    return firstMatch(state.blocks, [cell](const Block& b) { return b.cell == cell; });
}

template <typename State>
auto orbOn(State& state, Cell cell)
{
    return firstMatch(state.orbs, [cell](const Orb& o) { return o.cell == cell; });
}

} // namespace

std::int32_t BattleState::currentFighterId() const
{
    // Outside FIGHT, or with turnIndex off the order list (say 3 with three ids), there is no
    // current fighter.
    if (phase != Phase::FIGHT || turnIndex < 0 || static_cast<std::size_t>(turnIndex) >= order.size()) {
        return -1;
    }
    return order[static_cast<std::size_t>(turnIndex)];
}

Fighter* BattleState::findFighter(std::int32_t id) { return fighterWithId(*this, id); }
const Fighter* BattleState::findFighter(std::int32_t id) const { return fighterWithId(*this, id); }
Fighter* BattleState::fighterAt(Cell cell) { return aliveFighterOn(*this, cell); }
const Fighter* BattleState::fighterAt(Cell cell) const { return aliveFighterOn(*this, cell); }
Block* BattleState::findBlock(std::int32_t uid) { return blockWithUid(*this, uid); }
const Block* BattleState::findBlock(std::int32_t uid) const { return blockWithUid(*this, uid); }
Block* BattleState::blockAt(Cell cell) { return blockOn(*this, cell); }
const Block* BattleState::blockAt(Cell cell) const { return blockOn(*this, cell); }
Orb* BattleState::orbAt(Cell cell) { return orbOn(*this, cell); }
const Orb* BattleState::orbAt(Cell cell) const { return orbOn(*this, cell); }

std::array<bool, 3> BattleState::zonePresence() const
{
    // Index 0 stays false, since only teams 1 and 2 pass isTeamNumber.
    std::array<bool, 3> present{};
    for (const Fighter& fighter : fighters) {
        if (fighter.alive && isTeamNumber(fighter.team) && zone.contains(fighter.cell)) {
            present[static_cast<std::size_t>(fighter.team)] = true;
        }
    }
    return present;
}

void BattleState::closeCell(Cell cell)
{
    // Rows past the largest map are ignored so that a stray far-away cell
    // cannot make the row list grow without bound.
    if (cell.x < 0 || cell.x >= kClosableColumns || cell.y < 0 || cell.y >= kMaxMapSide) {
        return;
    }
    const auto row = static_cast<std::size_t>(cell.y);
    if (closedRows.size() <= row) {
        // Missing rows are added as all-open zero masks; e.g. closing (5, 2) on an empty list
        // makes three rows and sets row 2 to 32, bit 5.
        closedRows.resize(row + 1, 0);
    }
    closedRows[row] |= std::uint64_t{1} << cell.x;
}

bool BattleState::isClosed(Cell cell) const
{
    // Rows never grown by closeCell count as open, and reading never resizes the list.
    if (cell.x < 0 || cell.x >= kClosableColumns || cell.y < 0 ||
        static_cast<std::size_t>(cell.y) >= closedRows.size()) {
        return false;
    }
    return (closedRows[static_cast<std::size_t>(cell.y)] >> cell.x & 1U) != 0;
}

std::vector<Cell> BattleState::closedCells() const
{
    std::vector<Cell> cells;
    for (std::size_t y = 0; y < closedRows.size(); ++y) {
        for (std::int32_t x = 0; x < kClosableColumns; ++x) {
            if ((closedRows[y] >> x & 1U) != 0) {
                cells.emplace_back(x, static_cast<std::int32_t>(y));
            }
        }
    }
    return cells;
}

void BattleState::pruneClosedGlyphs()
{
    for (Glyph& glyph : glyphs) {
        // Cells are stripped first, so the second pass sees, and drops, each glyph left empty.
        std::erase_if(glyph.cells, [this](Cell cell) { return isClosed(cell); });
    }
    std::erase_if(glyphs, [](const Glyph& glyph) { return glyph.cells.empty(); });
}

bool BattleState::isOpen(const BattleMap& map, Cell cell) const
{
    if (!map.isWalkable(cell) || isClosed(cell)) {
        return false;
    }
    const Block* block = blockAt(cell);
    // A block whose move flag is false leaves the cell open.
    return block == nullptr || !block->move;
}

} // namespace sk::battle
