/*
 * Builds each battle event as a JSON object whose "t" key holds the kind's text from
 * kEventKindNames, and converts between EventKind values and those texts. Every public builder
 * starts from make, or from fighterEvent when the event concerns one fighter and so also carries
 * "f", then adds the keys of its kind. Builders that take a Fighter, Block, Zone or BattleState
 * copy the fields they send at call time, so the change must already be applied. Nested values
 * such as cells, orbs, records and effects go through the RecordJson helpers.
 */
#include "BattleEngineLib/engine/BattleEvents.h"

#include "BattleEngineLib/engine/RecordJson.h"

#include <algorithm>
#include <string>

namespace sk::battle {

using nlohmann::json;

// Uses the enum value as the row index, which holds only while kEventKindNames lists the kinds in
// the enum's declaration order. UNKNOWN, the value just past the 33 rows, fails the bounds check
// and yields an empty view, as does any other out-of-range value.
std::string_view eventKindName(EventKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    return index < kEventKindNames.size() ? kEventKindNames[index].name : std::string_view{};
}

// Linear scan of the 33 rows with exact, case-sensitive comparison. If a text appeared twice, the
// first row would win; empty or unmatched text gives UNKNOWN.
EventKind eventKindFromName(std::string_view name)
{
    for (const EventKindName& row : kEventKindNames) {
        if (row.name == name) {
            return row.kind;
        }
    }
    return EventKind::UNKNOWN;
}

namespace events {

namespace {

// Base of every event: an object whose only key, "t", holds the kind's text, which is empty for
// UNKNOWN.
json make(EventKind kind)
{
    json event(json::value_t::object);
    event["t"] = std::string(eventKindName(kind));
    return event;
}

// "f" is the fighter the event concerns: the target for damage, heal and combo, and the caster for
// swap and block+.
json fighterEvent(EventKind kind, std::int32_t fighter)
{
    json event = make(kind);
    event["f"] = fighter;
    return event;
}

// Turns a view into an owned JSON string, so the stored text does not refer to the caller's
// buffer.
json text(std::string_view value)
{
    return std::string(value);
}

// Shared body of both "orb-" events: uid, kind and cell. orbTaken adds "f" and orbSwallowed adds
// "reason", so the key present tells the two apart.
json orbCellEvent(const Orb& orb)
{
    json event = make(EventKind::ORB_REMOVED);
    event["uid"] = orb.uid;
    event["kind"] = orb.kind;
    event["x"] = orb.cell.x;
    event["y"] = orb.cell.y;
    return event;
}

} // namespace

json placement(std::int32_t placementMs)
{
    json event = make(EventKind::PLACEMENT);
    event["ms"] = placementMs;
    return event;
}

json place(std::int32_t fighter, Cell cell)
{
    json event = fighterEvent(EventKind::PLACE, fighter);
    event["x"] = cell.x;
    event["y"] = cell.y;
    return event;
}

json ready(std::int32_t fighter, bool isReady)
{
    json event = fighterEvent(EventKind::READY, fighter);
    event["ready"] = isReady;
    return event;
}

json fight(const std::vector<std::int32_t>& order)
{
    json event = make(EventKind::FIGHT);
    event["order"] = order;
    return event;
}

json turn(std::int32_t fighter, std::int32_t round)
{
    json event = fighterEvent(EventKind::TURN, fighter);
    event["round"] = round;
    return event;
}

json timer(std::int32_t fighter, std::int64_t msLeft, std::int64_t bank)
{
    json event = fighterEvent(EventKind::TIMER, fighter);
    event["ms"] = msLeft;
    event["bank"] = bank;
    return event;
}

json endTurn(std::int32_t fighter)
{
    return fighterEvent(EventKind::END_TURN, fighter);
}

json timeout(std::int32_t fighter)
{
    return fighterEvent(EventKind::TIMEOUT, fighter);
}

json cast(std::int32_t fighter, std::string_view spellId, std::int32_t slot, Cell target)
{
    json event = fighterEvent(EventKind::CAST, fighter);
    event["spell"] = text(spellId);
    event["slot"] = slot;
    event["x"] = target.x;
    event["y"] = target.y;
    return event;
}

// Tackles keep the vector's order, each as {step, mp, ap}. With no tackles, "tackles" is an empty
// array rather than a missing key.
json move(const Fighter& fighter, const std::vector<Cell>& path, const std::vector<Tackle>& tackles)
{
    json tackleList = json::array();
    for (const Tackle& tackle : tackles) {
        json entry(json::value_t::object);
        entry["step"] = tackle.step;
        entry["mp"] = tackle.mp;
        entry["ap"] = tackle.ap;
        tackleList.push_back(std::move(entry));
    }
    json event = fighterEvent(EventKind::MOVE, fighter.id);
    event["path"] = cellListToJson(path);
    event["tackles"] = std::move(tackleList);
    event["ap"] = fighter.ap;
    event["mp"] = fighter.mp;
    return event;
}

json statsEvent(const Fighter& fighter)
{
    json event = fighterEvent(EventKind::STATS, fighter.id);
    event["ap"] = fighter.ap;
    event["mp"] = fighter.mp;
    event["hp"] = fighter.hp;
    event["maxHp"] = fighter.maxHp;
    event["shield"] = fighter.shield;
    event["cooldowns"] = intMapToJson(fighter.cooldowns);
    event["casts"] = intMapToJson(fighter.castsThisTurn);
    return event;
}

json emote(std::int32_t fighter, std::int32_t emoteId)
{
    json event = fighterEvent(EventKind::EMOTE, fighter);
    event["id"] = emoteId;
    return event;
}

json orbsAdded(const std::vector<Orb>& orbs)
{
    json list = json::array();
    for (const Orb& orb : orbs) {
        list.push_back(orbToJson(orb));
    }
    json event = make(EventKind::ORB_ADDED);
    event["orbs"] = std::move(list);
    return event;
}

json orbTaken(const Orb& orb, std::int32_t fighter)
{
    json event = orbCellEvent(orb);
    event["f"] = fighter;
    return event;
}

json orbSwallowed(const Orb& orb)
{
    json event = orbCellEvent(orb);
    event["reason"] = text(kShrink);
    return event;
}

json shrink(std::int32_t ring, const std::vector<Cell>& closed)
{
    json event = make(EventKind::SHRINK);
    event["ring"] = ring;
    event["cells"] = cellListToJson(closed);
    return event;
}

// "scores" takes entries 1 and 2 of zone.scores, one per team, and never sends entry 0. For
// example, scores {_, 40, 25} become [40, 25].
json score(const Zone& zone, bool contested)
{
    json event = make(EventKind::SCORE);
    event["scores"] = json::array({zone.scores[1], zone.scores[2]});
    event["holder"] = zone.holder;
    event["contested"] = contested;
    return event;
}

json connection(const Fighter& fighter)
{
    json event = fighterEvent(EventKind::CONNECTION, fighter.id);
    event["connected"] = fighter.connected;
    event["piloted"] = fighter.piloted;
    return event;
}

// Records follow the order of state.fighters. "f" is set after recordToJson, so it is always the
// fighter's id. "reason" is endReasonName's text for state.reason.
json end(const BattleState& state, double hp1, double hp2)
{
    json records = json::array();
    for (const Fighter& fighter : state.fighters) {
        json record = recordToJson(fighter.record, fighter.badges);
        record["f"] = fighter.id;
        records.push_back(std::move(record));
    }
    json event = make(EventKind::END);
    event["winner"] = state.winner;
    event["reason"] = endReasonName(state.reason);
    event["hp1"] = hp1;
    event["hp2"] = hp2;
    event["round"] = state.round;
    event["records"] = std::move(records);
    event["mvp"] = state.mvp;
    return event;
}

// "amount" is the whole hit and "absorbed" the part the shields took. Amount 30 with 12 absorbed
// therefore means 18 hit points lost.
json damage(const Fighter& target, std::int32_t source, std::string_view kind, std::int32_t amount,
            std::int32_t absorbed)
{
    json event = fighterEvent(EventKind::DAMAGE, target.id);
    event["src"] = source;
    event["kind"] = text(kind);
    event["amount"] = amount;
    event["absorbed"] = absorbed;
    event["hp"] = target.hp;
    event["maxHp"] = target.maxHp;
    event["shield"] = target.shield;
    return event;
}

json death(std::int32_t fighter)
{
    return fighterEvent(EventKind::DEATH, fighter);
}

json heal(const Fighter& target, std::int32_t source, std::string_view kind, std::int32_t amount)
{
    json event = fighterEvent(EventKind::HEAL, target.id);
    event["src"] = source;
    event["kind"] = text(kind);
    event["amount"] = amount;
    event["hp"] = target.hp;
    event["maxHp"] = target.maxHp;
    return event;
}

json effectAdded(const Fighter& carrier, const ActiveEffect& effect)
{
    json event = fighterEvent(EventKind::EFFECT_ADDED, carrier.id);
    event["effect"] = activeEffectToJson(effect);
    event["shield"] = carrier.shield;
    return event;
}

json effectRemoved(const Fighter& carrier, std::int32_t uid)
{
    json event = fighterEvent(EventKind::EFFECT_REMOVED, carrier.id);
    event["uid"] = uid;
    event["shield"] = carrier.shield;
    return event;
}

json slide(std::int32_t fighter, std::string_view kind, Cell to)
{
    json event = fighterEvent(EventKind::SLIDE, fighter);
    event["kind"] = text(kind);
    event["x"] = to.x;
    event["y"] = to.y;
    return event;
}

json swap(std::int32_t caster, Cell casterCell, std::int32_t other, Cell otherCell)
{
    json event = fighterEvent(EventKind::SWAP, caster);
    event["other"] = other;
    event["x"] = casterCell.x;
    event["y"] = casterCell.y;
    event["ox"] = otherCell.x;
    event["oy"] = otherCell.y;
    return event;
}

json glyphAdded(const Glyph& glyph)
{
    json event = make(EventKind::GLYPH_ADDED);
    event["glyph"] = glyphToJson(glyph);
    return event;
}

json glyphRemoved(std::int32_t uid)
{
    json event = make(EventKind::GLYPH_REMOVED);
    event["uid"] = uid;
    return event;
}

json glyphTriggered(std::int32_t uid, std::int32_t fighter)
{
    json event = fighterEvent(EventKind::GLYPH_TRIGGERED, fighter);
    event["uid"] = uid;
    return event;
}

// Blocks keep the vector's order; "f" is the caster who laid them.
json blocksAdded(std::int32_t caster, const std::vector<Block>& blocks)
{
    json list = json::array();
    for (const Block& block : blocks) {
        list.push_back(blockToJson(block));
    }
    json event = fighterEvent(EventKind::BLOCK_ADDED, caster);
    event["blocks"] = std::move(list);
    return event;
}

// Has no "f": the block is named by "uid" and its cell, and "src" is the fighter that hit it.
json blockHit(const Block& block, std::int32_t source, std::string_view kind, std::int32_t amount)
{
    json event = make(EventKind::BLOCK_HIT);
    event["uid"] = block.uid;
    event["src"] = source;
    event["kind"] = text(kind);
    event["amount"] = amount;
    // A hit past zero leaves block.hp negative; the event clamps it, so -5 is sent as 0.
    event["hp"] = std::max(0, block.hp);
    event["x"] = block.cell.x;
    event["y"] = block.cell.y;
    return event;
}

// Besides "uid", carries the block's spell, name and cell. "reason" is one of the header's texts,
// such as "caster" when its caster died.
json blockRemoved(const Block& block, std::string_view reason)
{
    json event = make(EventKind::BLOCK_REMOVED);
    event["uid"] = block.uid;
    event["reason"] = text(reason);
    event["spell"] = block.spell;
    event["name"] = block.name;
    event["x"] = block.cell.x;
    event["y"] = block.cell.y;
    return event;
}

// "f" is the target carrying the state and "src" the caster; "percent" is the bonus triggerCombo
// returns.
json combo(std::int32_t target, std::int32_t source, std::string_view name, std::int32_t percent)
{
    json event = fighterEvent(EventKind::COMBO, target);
    event["src"] = source;
    event["name"] = text(name);
    event["percent"] = percent;
    return event;
}

// A team-level event built from make, so it has "team" and no "f".
json surrender(std::int32_t team)
{
    json event = make(EventKind::SURRENDER);
    event["team"] = team;
    return event;
}

} // namespace events

} // namespace sk::battle
