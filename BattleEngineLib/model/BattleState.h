#pragma once

#include "BattleEngineLib/model/Cell.h"
#include "BattleEngineLib/model/FieldObjects.h"
#include "BattleEngineLib/model/Fighter.h"
#include "BattleEngineLib/model/Phase.h"
#include "BattleEngineLib/model/Stat.h"
#include "BattleEngineLib/model/Zone.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace sk::battle {

class BattleMap;
struct GameData;
struct SpellDef;

// The complete state of one fight, as a plain copyable value. Nothing in it
// points outside it: fighters, spells and classes are referred to by id.
//
// Lookups return a pointer into the state (null when nothing matches); it stays
// valid only until the list it points into changes.
struct BattleState {
    Phase phase = Phase::PLACEMENT;
    std::vector<Fighter> fighters;
    // Turn order as fighter ids, fixed when the fight starts.
    std::vector<std::int32_t> order;
    std::int32_t turnIndex = 0;
    // 0 during placement, 1 for the first round of the fight.
    std::int32_t round = 0;
    std::vector<Glyph> glyphs;
    std::vector<Block> blocks;
    bool orbsEnabled = false;
    std::vector<Orb> orbs;
    // End of the placement or of the current turn, ms.
    std::int64_t deadline = 0;
    std::int64_t turnStart = 0;
    std::int32_t winner = 0;
    EndReason reason = EndReason::NONE;
    std::int32_t mvp = -1;
    std::int32_t firstBlood = -1;
    Zone zone;
    // 0: the ring never closes.
    std::int32_t shrinkStartRound = 0;
    bool ringStarted = false;
    std::int32_t ringLevel = 0;
    // Entry y is the mask of row y; bit x set when (x, y) is closed.
    std::vector<std::uint64_t> closedRows;
    // Every new effect, glyph, wall block, wall group and orb takes this value,
    // then the counter is raised by 1.
    std::int32_t nextUid = 1;

    // Id of the fighter whose turn it is during FIGHT, otherwise -1.
    std::int32_t currentFighterId() const;

    Fighter* findFighter(std::int32_t id);
    const Fighter* findFighter(std::int32_t id) const;
    // First alive fighter standing on the cell.
    Fighter* fighterAt(Cell cell);
    const Fighter* fighterAt(Cell cell) const;
    Block* findBlock(std::int32_t uid);
    const Block* findBlock(std::int32_t uid) const;
    Block* blockAt(Cell cell);
    const Block* blockAt(Cell cell) const;
    Orb* orbAt(Cell cell);
    const Orb* orbAt(Cell cell) const;

    // Flag t (1 or 2) set when an alive fighter of team t stands on a zone cell.
    std::array<bool, 3> zonePresence() const;

    // Marks the cell closed by the ring. Only columns 0 to 63 can be closed;
    // rows beyond the largest map are ignored too.
    void closeCell(Cell cell);
    bool isClosed(Cell cell) const;
    // Row by row from y = 0, then x from 0 to 63.
    std::vector<Cell> closedCells() const;
    // Drops closed cells from every glyph, then every glyph left without cells.
    void pruneClosedGlyphs();

    // A fighter could stand on the cell as far as the terrain goes: walkable,
    // not closed, and no movement-blocking wall on it. Fighters, orbs and
    // glyphs play no part.
    bool isOpen(const BattleMap& map, Cell cell) const;

    // The members below belong to the rules, the engine, the bots and the
    // snapshot exchange, and are defined next to them.

    // Base stat plus effects and auras (spell rules).
    int effectiveStat(const GameData& data, const Fighter& fighter, int stat) const;
    // Upper range bound of a spell for this caster (spell rules).
    int maxRange(const GameData& data, const Fighter& fighter, const SpellDef& spell) const;
    // Line of sight between two cells (line-of-sight rules).
    bool hasLineOfSight(const BattleMap& map, Cell from, Cell to) const;
    // Damage once the target's resistance is applied, at least 0 (engine).
    int damageAfterResistance(const GameData& data, const Fighter& target, int base, int bonusPercent) const;
    // Fighter id of the best player, or -1 (end of fight).
    int computeMvp() const;
    // Smallest distance from the cell to an alive fighter of another team;
    // 1000 when there is none (bot evaluation).
    int nearestEnemyDistance(int team, Cell cell) const;
    // Applies one battle event of the client mirror (event application).
    void applyEvent(const nlohmann::json& event);
    // Full snapshot of the state (snapshot format); reads only the map's
    // start cells.
    nlohmann::json toJson(const BattleMap& map, std::uint64_t batchSeq, int viewer, std::int64_t msLeft) const;
    // Replaces the state, and the map's start cells, from a snapshot (snapshot
    // reader).
    void fromJson(BattleMap& map, const nlohmann::json& snapshot);
};

} // namespace sk::battle
