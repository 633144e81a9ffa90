/*
 * Builds the JSON snapshot of one battle state for one viewer. Each fighter, glyph, block and orb
 * is turned into an object by the record helpers, and each list keeps the order of the state's own
 * vector. The map's two start-cell lists are keyed by team number, and the ring settings are
 * grouped under one object. The batch sequence, viewer and remaining milliseconds come from the
 * caller and are written as given.
 */
#include "BattleEngineLib/engine/RecordJson.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

namespace sk::battle {

using nlohmann::json;

json BattleState::toJson(const BattleMap& map, std::uint64_t batchSeq, int viewer, std::int64_t msLeft) const
{
    json fighterList = json::array();
    for (const Fighter& fighter : fighters) {
        fighterList.push_back(fighterToJson(fighter));
    }
    json glyphList = json::array();
    for (const Glyph& glyph : glyphs) {
        glyphList.push_back(glyphToJson(glyph));
    }
    json blockList = json::array();
    for (const Block& block : blocks) {
        blockList.push_back(blockToJson(block));
    }
    json orbList = json::array();
    for (const Orb& orb : orbs) {
        orbList.push_back(orbToJson(orb));
    }
    // Only teams 1 and 2 are written, as the string keys "1" and "2", because entry 0 of the map's
    // array is unused.
    json startCellLists(json::value_t::object);
    startCellLists["1"] = cellListToJson(map.startCells[1]);
    startCellLists["2"] = cellListToJson(map.startCells[2]);
    // Groups the configured shrink round, whether the ring has started, and its current level.
    json ring(json::value_t::object);
    ring["start"] = shrinkStartRound;
    ring["active"] = ringStarted;
    ring["ring"] = ringLevel;

    json snapshot(json::value_t::object);
    snapshot["seq"] = batchSeq;
    snapshot["you"] = viewer;
    snapshot["phase"] = phaseName(phase);
    snapshot["round"] = round;
    snapshot["active"] = currentFighterId();
    snapshot["order"] = order;
    snapshot["ms"] = msLeft;
    snapshot["fighters"] = std::move(fighterList);
    snapshot["glyphs"] = std::move(glyphList);
    snapshot["blocks"] = std::move(blockList);
    snapshot["bonuses"] = orbsEnabled;
    snapshot["orbs"] = std::move(orbList);
    snapshot["startCells"] = std::move(startCellLists);
    snapshot["winner"] = winner;
    snapshot["reason"] = endReasonName(reason);
    snapshot["mvp"] = mvp;
    snapshot["zone"] = zoneToJson(zone);
    // The closed-cell list is obtained from closedCells() at the moment of writing.
    snapshot["closed"] = cellListToJson(closedCells());
    snapshot["shrink"] = std::move(ring);
    return snapshot;
}

} // namespace sk::battle
