/*
 * Turns engine records into nlohmann::json values: cells, fighters, effects, glyphs, blocks, orbs,
 * fight records, zones and string-to-int tables. Each function builds a fresh value from its
 * argument alone and shares no state. fighterToJson nests the effect, table and record forms, and
 * glyphToJson and zoneToJson reuse the cell-list form. The key names here are the ones
 * RecordJsonReader and the snapshot reader look up. Renaming a key on this side alone makes the
 * reader fall back to its default for that key.
 */
#include "BattleEngineLib/engine/RecordJson.h"

#include "BattleEngineLib/data/StatNames.h"

namespace sk::battle {

using nlohmann::json;

json cellToJson(Cell cell)
{
    // A two-element array rather than an object, so cellFromJson reads it back by index.
    return json::array({cell.x, cell.y});
}

json cellListToJson(const std::vector<Cell>& cells)
{
    json list = json::array();
    for (const Cell& cell : cells) {
        list.push_back(cellToJson(cell));
    }
    return list;
}

const char* activeEffectKindName(EffectType kind)
{
    switch (kind) {
    case EffectType::SHIELD:
        return "SHIELD";
    case EffectType::DOT:
        return "DOT";
    case EffectType::HOT:
        return "HOT";
    case EffectType::STATE:
        return "STATE";
    default:
        // STAT_MOD and every other value share this default, and the reader maps the name back to
        // STAT_MOD.
        return "STAT_MOD";
    }
}

json activeEffectToJson(const ActiveEffect& effect)
{
    json out(json::value_t::object);
    out["uid"] = effect.uid;
    out["kind"] = activeEffectKindName(effect.kind);
    // The stat enum is written by its name, which statFromName turns back into an index on
    // reading.
    out["stat"] = statName(static_cast<int>(effect.stat));
    out["value"] = effect.value;
    out["min"] = effect.min;
    out["max"] = effect.max;
    out["turns"] = effect.turns;
    out["skip"] = effect.skip;
    out["name"] = effect.name;
    out["spell"] = effect.spell;
    out["caster"] = effect.caster;
    out["positive"] = effect.positive;
    out["state"] = effect.state;
    return out;
}

json glyphToJson(const Glyph& glyph)
{
    json out(json::value_t::object);
    out["uid"] = glyph.uid;
    out["caster"] = glyph.caster;
    out["team"] = glyph.team;
    out["spell"] = glyph.spell;
    out["name"] = glyph.name;
    out["cells"] = cellListToJson(glyph.cells);
    out["turns"] = glyph.turns;
    return out;
}

json blockToJson(const Block& block)
{
    json out(json::value_t::object);
    out["uid"] = block.uid;
    out["group"] = block.group;
    out["caster"] = block.caster;
    out["team"] = block.team;
    out["spell"] = block.spell;
    out["name"] = block.name;
    out["x"] = block.cell.x;
    out["y"] = block.cell.y;
    out["hp"] = block.hp;
    out["maxHp"] = block.maxHp;
    out["turns"] = block.turns;
    out["move"] = block.move;
    out["sight"] = block.sight;
    return out;
}

json orbToJson(const Orb& orb)
{
    json out(json::value_t::object);
    out["uid"] = orb.uid;
    out["kind"] = orb.kind;
    out["x"] = orb.cell.x;
    out["y"] = orb.cell.y;
    return out;
}

json recordToJson(const FightRecord& record, const std::vector<std::string>& badges)
{
    json out(json::value_t::object);
    out["dealt"] = record.dealt;
    out["taken"] = record.taken;
    out["healed"] = record.healed;
    out["shielded"] = record.shielded;
    out["kills"] = record.kills;
    out["casts"] = record.casts;
    out["combos"] = record.combos;
    out["zonePoints"] = record.zonePoints;
    out["badges"] = badges;
    return out;
}

json zoneToJson(const Zone& zone)
{
    if (!zone.enabled) {
        // A disabled zone is JSON null. The snapshot reader rebuilds a zone only from an object,
        // so null leaves the zone disabled.
        return nullptr;
    }
    json out(json::value_t::object);
    out["cells"] = cellListToJson(zone.cells);
    out["points"] = zone.points;
    // Only teams 1 and 2 are written, as a two-element array; index 0 of scores is not carried.
    out["scores"] = json::array({zone.scores[1], zone.scores[2]});
    out["holder"] = zone.holder;
    return out;
}

json intMapToJson(const std::map<std::string, std::int32_t>& table)
{
    json out(json::value_t::object);
    for (const auto& [key, value] : table) {
        out[key] = value;
    }
    return out;
}

json fighterToJson(const Fighter& fighter)
{
    json stats(json::value_t::object);
    for (int index = 0; index < kStatCount; ++index) {
        // Stats become an object keyed by stat name over all kStatCount slots, e.g. {"POWER": 12,
        // ...}; the reader skips any name it does not know.
        stats[statName(index)] = fighter.stats[static_cast<std::size_t>(index)];
    }
    json effects = json::array();
    for (const ActiveEffect& effect : fighter.effects) {
        effects.push_back(activeEffectToJson(effect));
    }

    json out(json::value_t::object);
    out["id"] = fighter.id;
    out["stats"] = std::move(stats);
    out["team"] = fighter.team;
    out["classId"] = fighter.classId;
    out["name"] = fighter.name;
    out["spells"] = fighter.spells;
    out["talents"] = fighter.talents;
    out["appearance"] = fighter.appearance;
    out["x"] = fighter.cell.x;
    out["y"] = fighter.cell.y;
    out["hp"] = fighter.hp;
    out["maxHp"] = fighter.maxHp;
    out["shield"] = fighter.shield;
    out["ap"] = fighter.ap;
    out["mp"] = fighter.mp;
    out["alive"] = fighter.alive;
    out["ready"] = fighter.ready;
    out["connected"] = fighter.connected;
    out["piloted"] = fighter.piloted;
    out["bank"] = fighter.bank;
    out["cooldowns"] = intMapToJson(fighter.cooldowns);
    // castsThisTurn goes out under the shorter key "casts", which the snapshot reader reads back
    // into castsThisTurn.
    out["casts"] = intMapToJson(fighter.castsThisTurn);
    out["effects"] = std::move(effects);
    // The badges travel inside the record object, not beside it.
    out["record"] = recordToJson(fighter.record, fighter.badges);
    return out;
}

} // namespace sk::battle
