#include "BattleEngineLib/rules/Geometry.h"

#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace sk::battle {

namespace {

// Coordinates and sizes are taken to 64 bits before any subtraction or
// addition, so extreme values from data or snapshots cannot overflow.
using Wide = std::int64_t;

Wide signOf(Wide v) {
    return (v > 0) - (v < 0);
}

Wide absOf(Wide v) {
    return v < 0 ? -v : v;
}

bool inside(const BattleMap& map, Wide x, Wide y) {
    return x >= 0 && y >= 0 && x < map.width && y < map.height;
}

// Cell built from wide coordinates already known to lie inside the map.
Cell cellAt(Wide x, Wide y) {
    return Cell(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

// Distance of a cell from the caster under a launch pattern, or nothing when the
// pattern cannot reach it at all.
std::optional<Wide> launchDistance(LaunchPattern launch, Wide ax, Wide ay) {
    switch (launch) {
    case LaunchPattern::CIRCLE:
        return ax + ay;
    case LaunchPattern::LINE:
        if (ax != 0 && ay != 0) {
            return std::nullopt;
        }
        return ax + ay;
    case LaunchPattern::DIAGONAL:
        if (ax != ay) {
            return std::nullopt;
        }
        return ax;
    case LaunchPattern::STAR:
        if (ax == 0 || ay == 0) {
            return ax + ay;
        }
        if (ax == ay) {
            return ax;
        }
        return std::nullopt;
    case LaunchPattern::SELF:
        break;
    }
    return std::nullopt;
}

bool distanceInRange(const SpellDef& spell, Wide upperBound, Cell origin, Wide x, Wide y) {
    const auto distance = launchDistance(spell.launch, absOf(x - origin.x), absOf(y - origin.y));
    return distance && *distance >= spell.rangeMin && *distance <= upperBound;
}

// The k (within [first, last]) for which start + k * step lies inside the map,
// as a closed interval; empty when lo > hi.
struct Span {
    Wide lo = 1;
    Wide hi = 0;
    bool contains(Wide k) const { return lo <= k && k <= hi; }
    bool empty() const { return lo > hi; }
};

Span axisSpan(Wide start, Wide step, Wide limit, Span span) {
    if (step == 0) {
        if (start < 0 || start >= limit) {
            return Span{};
        }
        return span;
    }
    if (step > 0) {
        span.lo = std::max(span.lo, -start);
        span.hi = std::min(span.hi, limit - 1 - start);
    } else {
        span.lo = std::max(span.lo, start - (limit - 1));
        span.hi = std::min(span.hi, start);
    }
    return span;
}

struct Arm {
    Wide stepX = 0;
    Wide stepY = 0;
    Span span;
};

// Walks several arms out from (cx, cy) together: for each k, every arm in turn.
// Arms that can meet the map at the same time all start next to it, so the
// walked k stay within the map's size whatever the area's size.
void walkArms(const BattleMap& map, Wide cx, Wide cy, std::vector<Arm> arms, Wide first, Wide last,
              std::vector<Cell>& out) {
    Wide lo = std::numeric_limits<Wide>::max();
    Wide hi = std::numeric_limits<Wide>::min();
    for (Arm& arm : arms) {
        arm.span = axisSpan(cx, arm.stepX, map.width, Span{first, last});
        arm.span = axisSpan(cy, arm.stepY, map.height, arm.span);
        if (!arm.span.empty()) {
            lo = std::min(lo, arm.span.lo);
            hi = std::max(hi, arm.span.hi);
        }
    }
    for (Wide k = lo; k <= hi; ++k) {
        for (const Arm& arm : arms) {
            if (arm.span.contains(k)) {
                out.push_back(cellAt(cx + k * arm.stepX, cy + k * arm.stepY));
            }
        }
    }
}

enum class Disc { Filled, Square, Ring };

// The (ox, oy) walk of CIRCLE, SQUARE and RING, limited to the rows and columns
// of the map before it starts.
void walkDisc(const BattleMap& map, Wide cx, Wide cy, Wide size, Disc disc, std::vector<Cell>& out) {
    const Span rows = axisSpan(cy, 1, map.height, Span{-size, size});
    for (Wide oy = rows.lo; oy <= rows.hi; ++oy) {
        const Wide reach = disc == Disc::Square ? size : size - absOf(oy);
        if (disc == Disc::Ring) {
            if (inside(map, cx - reach, cy + oy)) {
                out.push_back(cellAt(cx - reach, cy + oy));
            }
            if (reach != 0 && inside(map, cx + reach, cy + oy)) {
                out.push_back(cellAt(cx + reach, cy + oy));
            }
            continue;
        }
        const Span columns = axisSpan(cx, 1, map.width, Span{-reach, reach});
        for (Wide ox = columns.lo; ox <= columns.hi; ++ox) {
            out.push_back(cellAt(cx + ox, cy + oy));
        }
    }
}

}  // namespace

Cell direction(Cell from, Cell to) {
    const Wide dx = Wide{to.x} - from.x;
    const Wide dy = Wide{to.y} - from.y;
    if (dx == 0 && dy == 0) {
        return Cell(0, 0);
    }
    const auto sx = static_cast<std::int32_t>(signOf(dx));
    const auto sy = static_cast<std::int32_t>(signOf(dy));
    if (absOf(dx) == absOf(dy)) {
        return Cell(sx, sy);
    }
    if (absOf(dx) > absOf(dy)) {
        return Cell(sx, 0);
    }
    return Cell(0, sy);
}

bool isInRange(const BattleMap& map, Cell origin, const SpellDef& spell, int upperBound, Cell cell) {
    if (spell.launch == LaunchPattern::SELF) {
        return cell == origin;
    }
    return inside(map, cell.x, cell.y) && distanceInRange(spell, upperBound, origin, cell.x, cell.y);
}

std::vector<Cell> rangeCells(const BattleState& state, const BattleMap& map, const GameData& data,
                             const Fighter& caster, const SpellDef& spell) {
    if (spell.launch == LaunchPattern::SELF) {
        return {caster.cell};
    }
    const Wide bound = state.maxRange(data, caster, spell);
    std::vector<Cell> cells;
    if (bound < 0 || bound < spell.rangeMin) {
        return cells;
    }
    // Only the square of half-side `bound` around the caster can be in range;
    // clipping the row-by-row walk to it keeps the order.
    const Span rows = axisSpan(caster.cell.y, 1, map.height, Span{-bound, bound});
    const Span columns = axisSpan(caster.cell.x, 1, map.width, Span{-bound, bound});
    for (Wide oy = rows.lo; oy <= rows.hi; ++oy) {
        const Wide y = caster.cell.y + oy;
        if (spell.launch == LaunchPattern::CIRCLE) {
            // A CIRCLE row holds the columns with rangeMin - ay <= |ox| <= bound - ay:
            // one run of columns left of the hole around the caster and one right of it.
            const Wide ay = absOf(oy);
            const Wide outer = bound - ay;
            const Wide inner = std::max<Wide>(Wide{spell.rangeMin} - ay, 0);
            auto run = [&](Wide from, Wide to) {
                for (Wide ox = std::max(from, columns.lo); ox <= std::min(to, columns.hi); ++ox) {
                    cells.push_back(cellAt(caster.cell.x + ox, y));
                }
            };
            if (inner == 0) {
                run(-outer, outer);
            } else {
                run(-outer, -inner);
                run(inner, outer);
            }
            continue;
        }
        // Off the caster's row, LINE, DIAGONAL and STAR reach at most the
        // caster's column and the two diagonals through it.
        auto visit = [&](Wide ox) {
            const Wide x = caster.cell.x + ox;
            if (columns.contains(ox) && distanceInRange(spell, bound, caster.cell, x, y)) {
                cells.push_back(cellAt(x, y));
            }
        };
        if (oy != 0) {
            const Wide ay = absOf(oy);
            visit(-ay);
            visit(0);
            visit(ay);
            continue;
        }
        for (Wide ox = columns.lo; ox <= columns.hi; ++ox) {
            visit(ox);
        }
    }
    return cells;
}

std::vector<Cell> zoneCells(const BattleMap& map, Cell from, Cell to, const AreaDef& area) {
    std::vector<Cell> cells;
    const Wide cx = to.x;
    const Wide cy = to.y;
    const Wide size = area.size;
    Cell unit = from == to ? Cell(1, 0) : direction(from, to);
    const Wide ux = unit.x;
    const Wide uy = unit.y;
    const bool centreInside = inside(map, cx, cy);

    switch (area.shape) {
    case Shape::SINGLE:
        if (centreInside) {
            cells.push_back(to);
        }
        break;
    case Shape::CIRCLE:
        walkDisc(map, cx, cy, size, Disc::Filled, cells);
        break;
    case Shape::SQUARE:
        walkDisc(map, cx, cy, size, Disc::Square, cells);
        break;
    case Shape::RING:
        walkDisc(map, cx, cy, size, Disc::Ring, cells);
        break;
    case Shape::CROSS:
        if (centreInside) {
            cells.push_back(to);
        }
        walkArms(map, cx, cy, {{1, 0, {}}, {-1, 0, {}}, {0, 1, {}}, {0, -1, {}}}, 1, size, cells);
        break;
    case Shape::LINE:
        walkArms(map, cx, cy, {{ux, uy, {}}}, 0, size, cells);
        break;
    case Shape::PERPENDICULAR:
        if (centreInside) {
            cells.push_back(to);
        }
        walkArms(map, cx, cy, {{-uy, ux, {}}, {uy, -ux, {}}}, 1, size, cells);
        break;
    }
    return cells;
}

std::vector<Cell> freeShapeCells(const BattleState& state, const BattleMap& map, Cell from, Cell to,
                                 const AreaDef& area) {
    std::vector<Cell> cells = zoneCells(map, from, to, area);
    std::erase_if(cells, [&](Cell cell) {
        return !map.isWalkable(cell) || state.fighterAt(cell) != nullptr || state.blockAt(cell) != nullptr;
    });
    return cells;
}

}  // namespace sk::battle
