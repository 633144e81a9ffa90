/*
 * Finds where a spell's caster, target and ally can stand on a map, and builds the three-fighter
 * fight that is ready for fighter 0 to cast it. findPlacement tries cells from the map centre
 * outward, with lines in the spell's launch directions, and accepts the first layout for which
 * buildSandbox gives an engine, so search and rebuild run the same checks. buildSandbox plays
 * through the opening turns, with a first hit on the caster or the ally for lifesteal or heals,
 * until the caster can pay for the spell, and returns the engine only when cost and target both
 * pass.
 */
#include "client/offline/FxSandbox.h"

#include "BattleEngineLib/rules/SpellRules.h"

#include <algorithm>
#include <vector>

namespace sk {

namespace {

using battle::Cell;
using battle::EffectType;
using battle::LaunchPattern;
using battle::SpellTarget;

// Only the spell's own effects count; effects inside glyphs are not looked at.
bool hasEffect(const battle::SpellDef& spell, EffectType type)
{
    return std::any_of(spell.effects.begin(), spell.effects.end(),
                       [type](const battle::EffectDef& effect) { return effect.type == type; });
}

// Falls back to the first class when no class has that key; null only when there are no classes.
const battle::ClassDef* classByKey(const battle::GameData& data, const char* key)
{
    for (const battle::ClassDef& classDef : data.classes) {
        if (classDef.key == key) {
            return &classDef;
        }
    }
    return data.classes.empty() ? nullptr : &data.classes.front();
}

bool isOpen(const battle::BattleMap& map, Cell cell)
{
    return map.contains(cell) && map.isWalkable(cell) && !map.blocksSight(cell);
}

} // namespace

// Compares squared distances to the centre, which keeps the same order as the distances.
bool FxSandbox::closerToCentre(Cell a, Cell b, float cx, float cy)
{
    const float ax = static_cast<float>(a.x) - cx;
    const float ay = static_cast<float>(a.y) - cy;
    const float bx = static_cast<float>(b.x) - cx;
    const float by = static_cast<float>(b.y) - cy;
    return ax * ax + ay * ay < bx * bx + by * by;
}

bool FxSandbox::findPlacement(const battle::ClassDef& classDef, int spellIndex, FxPlacement& placement,
                              std::string& error, std::int64_t now) const
{
    // An out-of-range index gives the same message as a map without enough room.
    if (spellIndex < 0 || spellIndex >= static_cast<int>(classDef.spells.size())) {
        error = "pas assez de cases libres.";
        return false;
    }
    const battle::SpellDef& spell = classDef.spells[static_cast<std::size_t>(spellIndex)];
    const bool self = spell.launch == LaunchPattern::SELF;
    const bool pushing = hasEffect(spell, EffectType::PUSH);
    // A self spell uses 3; otherwise the range's top, capped at 4 (2 with a push), but never under
    // the range's bottom nor under 1: range 1 to 6 gives 4, range 1 to 6 with a push gives 2,
    // range 5 to 8 gives 5.
    const int dist = self ? 3 : std::max(1, std::max(spell.rangeMin, std::min(pushing ? 2 : 4, spell.rangeMax)));
    // With a push, three more cells past the target along the line must be open.
    const int need = pushing ? dist + 3 : dist;

    std::vector<Cell> candidates;
    for (std::int32_t y = 0; y < map_.height; ++y) {
        for (std::int32_t x = 0; x < map_.width; ++x) {
            candidates.emplace_back(x, y);
        }
    }
    const float cx = static_cast<float>(map_.width - 1) / 2.f;
    const float cy = static_cast<float>(map_.height - 1) / 2.f;
    // The stable sort keeps row order among cells equally far from the centre.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [cx, cy](Cell a, Cell b) { return closerToCentre(a, b, cx, cy); });

    // A spell launched only along diagonals reaches no target in a straight line.
    static constexpr int kStraight[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    static constexpr int kDiagonal[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const auto& directions = spell.launch == LaunchPattern::DIAGONAL ? kDiagonal : kStraight;
    int failures = 0;
    for (const Cell q : candidates) {
        for (const auto& direction : directions) {
            const int dx = direction[0];
            const int dy = direction[1];
            for (const int s : {1, -1}) {
                // A side step at right angles to the line, taken once on each side: along (1, 0)
                // it is (0, 1), then (0, -1).
                const Cell p(-s * dy, s * dx);
                bool open = true;
                // From the caster's own cell, j = 0, up to `need` cells along the line must be
                // open.
                for (int j = 0; j <= need && open; ++j) {
                    open = isOpen(map_, Cell(q.x + j * dx, q.y + j * dy));
                }
                // The ally stands two side steps from the caster, and the cell between them must
                // be open too.
                open = open && isOpen(map_, Cell(q.x + p.x, q.y + p.y)) &&
                       isOpen(map_, Cell(q.x + 2 * p.x, q.y + 2 * p.y));
                if (!open) {
                    continue;
                }
                FxPlacement candidate;
                candidate.caster = q;
                candidate.target = Cell(q.x + dist * dx, q.y + dist * dy);
                candidate.ally = Cell(q.x + 2 * p.x, q.y + 2 * p.y);
                if (self) {
                    candidate.castCell = q;
                } else if (spell.target == SpellTarget::FREE_CELL || spell.target == SpellTarget::FREE_CELL_OR_ALLY) {
                    // A free-cell spell aims halfway along the line, dist 4 giving 2 cells ahead
                    // and dist 5 giving 2, or at the side cell next to the caster when dist is 1.
                    candidate.castCell =
                        dist >= 2 ? Cell(q.x + dist / 2 * dx, q.y + dist / 2 * dy) : Cell(q.x + p.x, q.y + p.y);
                } else if (spell.target == SpellTarget::ALLY || spell.target == SpellTarget::ALLY_OR_SELF) {
                    candidate.castCell = candidate.ally;
                } else {
                    candidate.castCell = candidate.target;
                }
                // Each layout is checked by building the sandbox itself; a failure leaves its
                // reason in `error`.
                if (buildSandbox(classDef, spellIndex, candidate, error, now) != nullptr) {
                    placement = candidate;
                    return true;
                }
                // After 40 failed builds the search stops, with the last build's reason as the
                // error.
                if (++failures >= 40) {
                    return false;
                }
            }
        }
    }
    if (error.empty()) {
        error = "pas assez de cases libres.";
    }
    return false;
}

std::unique_ptr<battle::BattleEngine> FxSandbox::buildSandbox(const battle::ClassDef& classDef, int spellIndex,
                                                              const FxPlacement& placement, std::string& error,
                                                              std::int64_t now) const
{
    if (spellIndex < 0 || spellIndex >= static_cast<int>(classDef.spells.size())) {
        error = "le lanceur ne peut pas jouer.";
        return nullptr;
    }
    const battle::SpellDef& spell = classDef.spells[static_cast<std::size_t>(spellIndex)];
    // Each build works on its own copy of the map, with team 1 starting on the caster's and ally's
    // cells and team 2 on the target's.
    battle::BattleMap map = map_;
    map.startCells[1] = {placement.caster, placement.ally};
    map.startCells[2] = {placement.target};
    auto engine = std::make_unique<battle::BattleEngine>(&data_, map, 1);

    // The shown spell comes first, then the class's other spells in order, four at most.
    std::vector<int> spells{spellIndex};
    for (int i = 0; i < static_cast<int>(classDef.spells.size()) && spells.size() < 4; ++i) {
        if (i != spellIndex) {
            spells.push_back(i);
        }
    }
    const battle::ClassDef* targetClass = classByKey(data_, "archer");
    const battle::ClassDef* allyClass = classByKey(data_, "guerrier");
    // The code below takes the caster, target and ally as ids 0, 1 and 2, the order they are added
    // in.
    engine->addFighter(1, classDef.id, classDef.name, spells, {}, "");
    engine->addFighter(2, targetClass != nullptr ? targetClass->id : 0, "Cible", {}, {}, "");
    engine->addFighter(1, allyClass != nullptr ? allyClass->id : 0, "Allié", {}, {}, "");
    engine->startPlacement(now);
    for (int id = 0; id < 3; ++id) {
        engine->setReady(id, true, now);
    }

    // Lifesteal has the caster hit first and heals have the ally hit, by the target's first slot,
    // so the spell has something to take back or restore.
    int victim = -1;
    if (hasEffect(spell, EffectType::LIFESTEAL)) {
        victim = 0;
    } else if (hasEffect(spell, EffectType::HEAL) || hasEffect(spell, EffectType::HOT)) {
        victim = 2;
    }
    bool preHitPending = victim >= 0;
    // At most 12 turn ends; it stops on the caster's turn once the first hit is done and the
    // spell's cost can be paid.
    for (int ends = 0; ends < 12 && engine->state.phase == battle::Phase::FIGHT; ++ends) {
        const int current = engine->state.currentFighterId();
        const battle::Fighter* caster = engine->state.findFighter(0);
        if (current == 0 && !preHitPending && caster != nullptr && battle::checkCastCost(*caster, spell).empty()) {
            break;
        }
        if (current == 1 && preHitPending) {
            if (const battle::Fighter* hit = engine->state.findFighter(victim)) {
                engine->cast(1, 0, hit->cell, now);
            }
            preHitPending = false;
        }
        engine->endTurn(current, now);
    }
    // The events of this setup are taken and dropped, so playback starts from the fight as it
    // stands now.
    engine->takeEvents();

    const battle::Fighter* caster = engine->state.findFighter(0);
    // The engine is handed out only mid-fight on the caster's turn with cost and target both
    // accepted; otherwise `error` holds the reason and null is returned.
    if (engine->state.phase == battle::Phase::FIGHT && caster != nullptr && engine->state.currentFighterId() == 0) {
        error = battle::checkCastCost(*caster, spell);
        if (error.empty()) {
            error = battle::checkCastTarget(engine->state, engine->map, data_, *caster, spell, placement.castCell);
        }
        if (error.empty()) {
            return engine;
        }
        return nullptr;
    }
    error = "le lanceur ne peut pas jouer.";
    return nullptr;
}

} // namespace sk
