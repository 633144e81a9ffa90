/*
 * Rebuilds a BattleState, and optionally the map's start cells, from a server snapshot.
 * BattleState::fromJson reads every top-level key into a fresh state through the jsonfield helpers
 * and the record readers. Missing keys therefore take defaults, and a wrongly typed value throws
 * before anything is replaced. The map's start cells are swapped in and the state is assigned only
 * at the end, so a throw leaves both the state and the map as they were.
 */
#include "BattleEngineLib/data/StatNames.h"
#include "BattleEngineLib/engine/RecordJsonReader.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <array>
#include <optional>

namespace sk::battle {

using nlohmann::json;
using namespace jsonfield;

namespace {

Phase phaseFromName(const std::string& name)
{
    if (name == "FIGHT") {
        return Phase::FIGHT;
    }
    if (name == "ENDED") {
        return Phase::ENDED;
    }
    // Any other name, including an absent phase, gives PLACEMENT.
    return Phase::PLACEMENT;
}

Fighter fighterFromJson(const json& value)
{
    requireObject(value);
    Fighter fighter;
    fighter.id = intOr(value, "id", 0);
    fighter.team = intOr(value, "team", 0);
    fighter.classId = intOr(value, "classId", 0);
    fighter.name = textOr(value, "name", "");
    fighter.spells = intListOr(value, "spells");
    fighter.talents = textListOr(value, "talents");
    fighter.appearance = textOr(value, "appearance", "");
    fighter.cell = Cell(intOr(value, "x", 0), intOr(value, "y", 0));
    fighter.hp = intOr(value, "hp", 0);
    fighter.maxHp = intOr(value, "maxHp", 0);
    fighter.shield = intOr(value, "shield", 0);
    fighter.ap = intOr(value, "ap", 0);
    fighter.mp = intOr(value, "mp", 0);
    // alive and connected default to true, so a fighter record missing them counts as in play.
    fighter.alive = boolOr(value, "alive", true);
    fighter.ready = boolOr(value, "ready", false);
    fighter.connected = boolOr(value, "connected", true);
    fighter.piloted = boolOr(value, "piloted", false);
    fighter.bank = int64Or(value, "bank", 0);
    if (const json* stats = find(value, "stats")) {
        for (const auto& [name, number] : intMapFromJson(*stats)) {
            int index = 0;
            // Unknown stat names are skipped, and stats that are not listed keep the value a fresh
            // Fighter has.
            if (statFromName(name, index)) {
                fighter.stats[static_cast<std::size_t>(index)] = number;
            }
        }
    }
    if (const json* cooldowns = find(value, "cooldowns")) {
        fighter.cooldowns = intMapFromJson(*cooldowns);
    }
    if (const json* casts = find(value, "casts")) {
        fighter.castsThisTurn = intMapFromJson(*casts);
    }
    const auto& effects = recordList(value, "effects");
    fighter.effects.reserve(effects.size());
    for (const json& effect : effects) {
        fighter.effects.push_back(activeEffectFromJson(effect));
    }
    if (const json* record = find(value, "record")) {
        RecordAndBadges read = recordFromJson(*record);
        fighter.record = read.record;
        fighter.badges = std::move(read.badges);
    }
    return fighter;
}

Zone zoneFromJson(const json& value)
{
    Zone zone;
    // Reached only for an object, so a present zone is always enabled, even with an empty cells
    // list.
    zone.enabled = true;
    for (const json& cell : recordList(value, "cells")) {
        zone.cells.push_back(cellFromJson(cell));
    }
    zone.points = intOr(value, "points", 0);
    const std::vector<std::int32_t> scores = intListOr(value, "scores");
    // The JSON scores[0] goes to team 1 and scores[1] to team 2; e.g. [5] sets only team 1, and
    // entries past the second are ignored.
    for (std::size_t team = 1; team <= 2 && team <= scores.size(); ++team) {
        zone.scores[team] = scores[team - 1];
    }
    zone.holder = intOr(value, "holder", 0);
    return zone;
}

// Position of the last entry of the order equal to the fighter id, or 0.
std::int32_t turnIndexOf(const std::vector<std::int32_t>& order, std::int32_t fighterId)
{
    // Searching from the back: order [4, 7, 4] with active 4 gives index 2; an id missing from the
    // order, or a missing active key, gives 0.
    for (std::size_t i = order.size(); i > 0; --i) {
        if (order[i - 1] == fighterId) {
            return static_cast<std::int32_t>(i - 1);
        }
    }
    return 0;
}

} // namespace

void BattleState::fromJson(BattleMap& map, const json& snapshot)
{
    requireObject(snapshot);
    // Everything is read into `fresh` and the start-cell lists first; the
    // state and the map change only once the whole snapshot has been read.
    BattleState fresh;
    fresh.phase = phaseFromName(textOr(snapshot, "phase", ""));
    fresh.round = intOr(snapshot, "round", 0);
    fresh.order = intListOr(snapshot, "order");
    fresh.winner = intOr(snapshot, "winner", 0);
    fresh.reason = endReasonFromName(textOr(snapshot, "reason", ""));
    fresh.mvp = intOr(snapshot, "mvp", -1);
    // This must follow the order read just above, because the active fighter is located by its
    // place in that order.
    fresh.turnIndex = turnIndexOf(fresh.order, intOr(snapshot, "active", -1));
    const auto& fighterList = recordList(snapshot, "fighters");
    fresh.fighters.reserve(fighterList.size());
    for (const json& fighter : fighterList) {
        fresh.fighters.push_back(fighterFromJson(fighter));
    }
    for (const json& glyph : recordList(snapshot, "glyphs")) {
        fresh.glyphs.push_back(glyphFromJson(glyph));
    }
    for (const json& block : recordList(snapshot, "blocks")) {
        fresh.blocks.push_back(blockFromJson(block));
    }
    // The orb switch travels under the key "bonuses".
    fresh.orbsEnabled = boolOr(snapshot, "bonuses", false);
    for (const json& orb : recordList(snapshot, "orbs")) {
        fresh.orbs.push_back(orbFromJson(orb));
    }
    if (const json* zone = find(snapshot, "zone"); zone != nullptr && zone->is_object()) {
        fresh.zone = zoneFromJson(*zone);
    }
    for (const json& cell : recordList(snapshot, "closed")) {
        fresh.closeCell(cellFromJson(cell));
    }
    if (const json* ring = find(snapshot, "shrink"); ring != nullptr && ring->is_object()) {
        // The ring state is read only from an object; if "shrink" is absent or not an object, all
        // three fields keep the defaults of fresh.
        fresh.shrinkStartRound = intOr(*ring, "start", 0);
        fresh.ringStarted = boolOr(*ring, "active", false);
        fresh.ringLevel = intOr(*ring, "ring", 0);
    }

    std::optional<std::array<std::vector<Cell>, 2>> startCells;
    if (const json* lists = find(snapshot, "startCells")) {
        // A present startCells key, even null, replaces both lists: null clears them, and an
        // object sets each team from its "1" and "2" lists.
        startCells.emplace();
        if (!lists->is_null()) {
            requireObject(*lists);
            for (std::size_t team = 0; team < 2; ++team) {
                for (const json& cell : recordList(*lists, team == 0 ? "1" : "2")) {
                    (*startCells)[team].push_back(cellFromJson(cell));
                }
            }
        }
    }

    // Without the key the map keeps its current start cells.
    if (startCells) {
        map.startCells[1] = std::move((*startCells)[0]);
        map.startCells[2] = std::move((*startCells)[1]);
    }
    *this = std::move(fresh);
}

} // namespace sk::battle
