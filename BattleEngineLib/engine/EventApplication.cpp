/*
 * Replays a server event stream onto a client's BattleState mirror. applyEvent reads the kind from
 * "t" and sends fighter kinds to applyFighterEvent for the fighter named by "f", silently dropping
 * them when that fighter is not found. All other kinds go to applyFieldEvent, which ignores kinds
 * it does not know. applyEventList works on a copy, so any JSON exception leaves the mirror
 * untouched. When a map is given, it also checks each event's cells after applying that event.
 * Absent optional keys mostly keep the current value, while require throws for absent mandatory
 * ones.
 */
#include "BattleEngineLib/engine/EventApplication.h"

#include "BattleEngineLib/data/JsonNumbers.h"
#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/RecordJsonReader.h"
#include "BattleEngineLib/engine/SafeArithmetic.h"
#include "BattleEngineLib/model/BattleMap.h"

#include <algorithm>
#include <string>

namespace sk::battle {

using nlohmann::json;
using namespace jsonfield;

namespace {

template <typename List>
void removeUid(List& list, std::int32_t uid)
{
    // Every element with that uid is removed. An unknown uid changes nothing.
    std::erase_if(list, [uid](const auto& element) { return element.uid == uid; });
}

// Glyphs and wall blocks of the caster lose one turn at its turn start; those
// left without turns go.
template <typename List>
void ageCasterObjects(List& list, std::int32_t caster)
{
    for (auto& element : list) {
        if (element.caster == caster) {
            // The subtraction saturates, so a turn count already at the bottom of the int range
            // cannot wrap around.
            element.turns = saturatingAdd32(element.turns, -1);
        }
    }
    // For example, a glyph with 1 turn left drops to 0 and is removed at its caster's next turn
    // start. Other casters' objects are untouched.
    std::erase_if(list, [caster](const auto& element) { return element.caster == caster && element.turns <= 0; });
}

Cell requiredCell(const json& event, std::string_view xKey, std::string_view yKey)
{
    // Both keys must be present before either one is converted.
    const json& x = require(event, xKey);
    const json& y = require(event, yKey);
    return Cell(jsonToInt(x), jsonToInt(y));
}

void keepInt(const json& event, std::string_view key, std::int32_t& member)
{
    // When the key is absent, the member keeps its current value.
    member = intOr(event, key, member);
}

// Absorbed damage empties the shield effects in order; a drained effect stays
// until its own "effect-". Worked in 64 bits so that outside values at the
// ends of the int range cannot overflow.
void drainShields(Fighter& fighter, std::int32_t absorbed)
{
    // For example, 15 absorbed against shields of 10 and 8 leaves them at 0 and 3. Effects that
    // are not shields are skipped.
    std::int64_t left = absorbed;
    for (ActiveEffect& effect : fighter.effects) {
        if (left <= 0) {
            break;
        }
        if (effect.kind != EffectType::SHIELD) {
            continue;
        }
        const std::int64_t drained = std::min<std::int64_t>(left, effect.value);
        effect.value = static_cast<std::int32_t>(effect.value - drained);
        left -= drained;
    }
}

void applyFighterEvent(BattleState& state, EventKind kind, Fighter& fighter, const json& event)
{
    switch (kind) {
    case EventKind::PLACE:
    case EventKind::SLIDE:
        fighter.cell = requiredCell(event, "x", "y");
        break;
    case EventKind::READY: {
        const json& flag = require(event, "ready");
        if (!flag.is_boolean()) {
            throwJsonTypeError(flag, "boolean");
        }
        fighter.ready = flag.get<bool>();
        break;
    }
    case EventKind::TURN: {
        keepInt(event, "round", state.round);
        // The order is searched from the back, so the fighter's last slot sets the turn index. A
        // fighter missing from the order leaves the index unchanged.
        for (std::size_t i = state.order.size(); i > 0; --i) {
            if (state.order[i - 1] == fighter.id) {
                state.turnIndex = static_cast<std::int32_t>(i - 1);
                break;
            }
        }
        // The per-turn cast counters restart at the fighter's turn start, and its glyphs and wall
        // blocks lose one turn.
        fighter.castsThisTurn.clear();
        fighter.castsPerTarget.clear();
        ageCasterObjects(state.glyphs, fighter.id);
        ageCasterObjects(state.blocks, fighter.id);
        break;
    }
    case EventKind::TIMER:
        fighter.bank = int64Or(event, "bank", fighter.bank);
        break;
    case EventKind::END_TURN:
        for (ActiveEffect& effect : fighter.effects) {
            // A skip flag spares one decrement and is used up doing so. Nothing is removed here:
            // an effect leaves only through its EFFECT_REMOVED event.
            if (effect.skip) {
                effect.skip = false;
            } else {
                effect.turns = saturatingAdd32(effect.turns, -1);
            }
        }
        break;
    case EventKind::CAST: {
        const Cell target = requiredCell(event, "x", "y");
        const std::string spell = textOr(event, "spell", "");
        // Casts are counted per spell and per fighter standing on the target cell at this point of
        // the stream. A cast on an empty cell is not counted.
        if (const Fighter* struck = state.fighterAt(target)) {
            std::int32_t& count = fighter.castsPerTarget[spell][struck->id];
            count = saturatingAdd32(count, 1);
        }
        break;
    }
    case EventKind::MOVE: {
        const json& path = require(event, "path");
        // A null or empty path leaves the cell as it is. Otherwise the fighter lands on the last
        // cell of the path.
        if (!path.is_null()) {
            if (!path.is_array()) {
                throwJsonTypeError(path, "array");
            }
            if (!path.empty()) {
                fighter.cell = cellFromJson(path.back());
            }
        }
        keepInt(event, "ap", fighter.ap);
        keepInt(event, "mp", fighter.mp);
        break;
    }
    case EventKind::STATS: {
        keepInt(event, "ap", fighter.ap);
        keepInt(event, "mp", fighter.mp);
        keepInt(event, "hp", fighter.hp);
        keepInt(event, "maxHp", fighter.maxHp);
        keepInt(event, "shield", fighter.shield);
        const json* cooldowns = find(event, "cooldowns");
        const json* casts = find(event, "casts");
        // Unlike the numbers above, an absent cooldown or cast map empties the mirror's map
        // instead of keeping it.
        fighter.cooldowns = cooldowns == nullptr ? std::map<std::string, std::int32_t>{} : intMapFromJson(*cooldowns);
        fighter.castsThisTurn = casts == nullptr ? std::map<std::string, std::int32_t>{} : intMapFromJson(*casts);
        break;
    }
    case EventKind::CONNECTION:
        // Absent keys read as connected and not piloted.
        fighter.connected = boolOr(event, "connected", true);
        fighter.piloted = boolOr(event, "piloted", false);
        break;
    case EventKind::DAMAGE:
    case EventKind::HEAL:
        keepInt(event, "hp", fighter.hp);
        keepInt(event, "maxHp", fighter.maxHp);
        keepInt(event, "shield", fighter.shield);
        // Alive follows hit points, so a heal that brings hp above 0 marks the fighter alive
        // again.
        fighter.alive = fighter.hp > 0;
        if (kind == EventKind::DAMAGE) {
            // Without "absorbed", the value 0 drains no shield.
            drainShields(fighter, intOr(event, "absorbed", 0));
        }
        break;
    case EventKind::DEATH: {
        fighter.alive = false;
        fighter.hp = 0;
        const std::int32_t caster = fighter.id;
        // A death removes all of the fighter's glyphs and wall blocks at once, whatever turns they
        // have left.
        std::erase_if(state.glyphs, [caster](const Glyph& glyph) { return glyph.caster == caster; });
        std::erase_if(state.blocks, [caster](const Block& block) { return block.caster == caster; });
        break;
    }
    case EventKind::EFFECT_ADDED:
        fighter.effects.push_back(activeEffectFromJson(require(event, "effect")));
        keepInt(event, "shield", fighter.shield);
        break;
    case EventKind::EFFECT_REMOVED:
        // An absent uid reads as 0.
        removeUid(fighter.effects, intOr(event, "uid", 0));
        keepInt(event, "shield", fighter.shield);
        break;
    case EventKind::SWAP: {
        const Cell to = requiredCell(event, "x", "y");
        Fighter* other = state.findFighter(intOr(event, "other", -1));
        if (other != nullptr) {
            // Both keys must be there before anything moves; a value of the
            // wrong type is found only after the first fighter has moved.
            require(event, "ox");
            require(event, "oy");
        }
        // When the other fighter is unknown, only this fighter moves, to the given cell.
        fighter.cell = to;
        if (other != nullptr) {
            other->cell = requiredCell(event, "ox", "oy");
        }
        break;
    }
    default:
        break;
    }
}

void applyFieldEvent(BattleState& state, EventKind kind, const json& event)
{
    switch (kind) {
    case EventKind::PLACEMENT:
        state.phase = Phase::PLACEMENT;
        break;
    case EventKind::FIGHT:
        // An absent order gives whatever intListOr returns by default, and the fight restarts at
        // round 1 with the first fighter in the order.
        state.order = intListOr(event, "order");
        state.phase = Phase::FIGHT;
        state.round = 1;
        state.turnIndex = 0;
        break;
    case EventKind::ORB_ADDED:
        for (const json& orb : recordList(event, "orbs")) {
            state.orbs.push_back(orbFromJson(orb));
        }
        break;
    case EventKind::ORB_REMOVED:
        removeUid(state.orbs, intOr(event, "uid", 0));
        break;
    case EventKind::SHRINK: {
        for (const json& cell : recordList(event, "cells")) {
            state.closeCell(cellFromJson(cell));
        }
        // The ring level is one past the event's "ring". For example, ring 2 gives level 3, and
        // the addition saturates at the top of the range.
        state.ringLevel = saturatingAdd32(intOr(event, "ring", 0), 1);
        state.ringStarted = true;
        // Glyphs are pruned only after all the event's cells are closed.
        state.pruneClosedGlyphs();
        break;
    }
    case EventKind::SCORE: {
        const std::vector<std::int32_t> scores = intListOr(event, "scores");
        // Entry 0 of the list is team 1's score. A shorter list leaves team 2's score as it was,
        // and extra entries are ignored.
        for (std::size_t team = 1; team <= 2 && team <= scores.size(); ++team) {
            state.zone.scores[team] = scores[team - 1];
        }
        state.zone.holder = intOr(event, "holder", 0);
        break;
    }
    case EventKind::END: {
        state.phase = Phase::ENDED;
        state.winner = intOr(event, "winner", 0);
        state.reason = endReasonFromName(textOr(event, "reason", ""));
        state.mvp = intOr(event, "mvp", -1);
        for (const json& entry : recordList(event, "records")) {
            // Each record must be an object. Records for unknown fighters are read past without
            // error.
            requireObject(entry);
            if (Fighter* fighter = state.findFighter(intOr(entry, "f", -1))) {
                RecordAndBadges read = recordFromJson(entry);
                fighter->record = read.record;
                fighter->badges = std::move(read.badges);
            }
        }
        break;
    }
    case EventKind::GLYPH_ADDED:
        state.glyphs.push_back(glyphFromJson(require(event, "glyph")));
        break;
    case EventKind::GLYPH_REMOVED:
        removeUid(state.glyphs, intOr(event, "uid", 0));
        break;
    case EventKind::BLOCK_ADDED:
        for (const json& block : recordList(event, "blocks")) {
            state.blocks.push_back(blockFromJson(block));
        }
        break;
    case EventKind::BLOCK_HIT:
        // A hit on an unknown block uid is ignored.
        if (Block* block = state.findBlock(intOr(event, "uid", 0))) {
            keepInt(event, "hp", block->hp);
        }
        break;
    case EventKind::BLOCK_REMOVED:
        removeUid(state.blocks, intOr(event, "uid", 0));
        break;
    default:
        break;
    }
}

bool needsFighter(EventKind kind)
{
    switch (kind) {
    case EventKind::PLACE:
    case EventKind::READY:
    case EventKind::TURN:
    case EventKind::TIMER:
    case EventKind::END_TURN:
    case EventKind::CAST:
    case EventKind::MOVE:
    case EventKind::STATS:
    case EventKind::CONNECTION:
    case EventKind::DAMAGE:
    case EventKind::HEAL:
    case EventKind::DEATH:
    case EventKind::EFFECT_ADDED:
    case EventKind::EFFECT_REMOVED:
    case EventKind::SLIDE:
    case EventKind::SWAP:
        return true;
    default:
        return false;
    }
}

void requireOnMap(const BattleMap& map, Cell cell, const json& where)
{
    if (!map.contains(cell)) {
        // The error is a JSON library exception, so applyEventList's catch turns it into a refusal
        // like any other parse error.
        throw json::out_of_range::create(
            406, "case hors de la carte (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")", &where);
    }
}

// A cell given as two keys, read as the mirror and the presenter read it (an
// absent key is 0); nothing to check when both keys are absent.
void requirePairOnMap(const BattleMap& map, const json& object, std::string_view xKey, std::string_view yKey)
{
    // When only one key is present, the missing one reads as 0 and that cell is checked.
    if (find(object, xKey) == nullptr && find(object, yKey) == nullptr) {
        return;
    }
    requireOnMap(map, Cell(intOr(object, xKey, 0), intOr(object, yKey, 0)), object);
}

void requireListOnMap(const BattleMap& map, const json& object, std::string_view key)
{
    for (const json& cell : recordList(object, key)) {
        // Each cell is checked on its own, and the error points at the offending cell.
        requireOnMap(map, cellFromJson(cell), cell);
    }
}

// Every cell the event carries, by kind: the fighters, models, effects and
// texts placed from them must stay on the map.
void requireCellsOnMap(const BattleMap& map, EventKind kind, const json& event)
{
    // Kinds not listed carry no cells to check.
    switch (kind) {
    case EventKind::PLACE:
    case EventKind::CAST:
    case EventKind::SLIDE:
    case EventKind::ORB_REMOVED:
    case EventKind::BLOCK_HIT:
    case EventKind::BLOCK_REMOVED:
        requirePairOnMap(map, event, "x", "y");
        break;
    case EventKind::SWAP:
        requirePairOnMap(map, event, "x", "y");
        requirePairOnMap(map, event, "ox", "oy");
        break;
    case EventKind::MOVE:
        requireListOnMap(map, event, "path");
        break;
    case EventKind::SHRINK:
        requireListOnMap(map, event, "cells");
        break;
    case EventKind::ORB_ADDED:
        for (const json& orb : recordList(event, "orbs")) {
            requirePairOnMap(map, orb, "x", "y");
        }
        break;
    case EventKind::BLOCK_ADDED:
        for (const json& block : recordList(event, "blocks")) {
            requirePairOnMap(map, block, "x", "y");
        }
        break;
    case EventKind::GLYPH_ADDED:
        requireListOnMap(map, require(event, "glyph"), "cells");
        break;
    default:
        break;
    }
}

bool applyEventList(BattleState& mirror, const BattleMap* map, const json& events, std::string* error)
{
    try {
        if (!events.is_array()) {
            throwJsonTypeError(events, "array");
        }
        // Every event goes to the copy. The first exception abandons it along with all the events
        // before it.
        BattleState copy = mirror;
        for (const json& event : events) {
            copy.applyEvent(event);
            if (map != nullptr) {
                // The check runs after the event is applied, but a failure still discards the
                // copy, so the mirror never sees that event.
                requireCellsOnMap(*map, eventKindFromName(textOr(event, "t", "")), event);
            }
        }
        // The mirror is replaced only after every event has applied and passed its check.
        mirror = std::move(copy);
        return true;
    } catch (const json::exception& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
        return false;
    }
}

} // namespace

void BattleState::applyEvent(const json& event)
{
    requireObject(event);
    const EventKind kind = eventKindFromName(textOr(event, "t", ""));
    Fighter* fighter = nullptr;
    // When "f" is present, it must convert to an int, or applyEvent throws.
    if (const json* id = find(event, "f")) {
        fighter = findFighter(jsonToInt(*id));
    }
    // A fighter event naming no known fighter is dropped without error and does not reach the
    // field events.
    if (needsFighter(kind)) {
        if (fighter != nullptr) {
            applyFighterEvent(*this, kind, *fighter, event);
        }
        return;
    }
    applyFieldEvent(*this, kind, event);
}

bool applyEvents(BattleState& mirror, const json& events, std::string* error)
{
    return applyEventList(mirror, nullptr, events, error);
}

bool applyEvents(BattleState& mirror, const BattleMap& map, const json& events, std::string* error)
{
    return applyEventList(mirror, &map, events, error);
}

bool applyBatch(BattleState& mirror, const json& batch, std::string* error)
{
    try {
        requireObject(batch);
        // The batch must be an object with "ev". applyEvents reports its own failures, so this
        // catch covers only the batch checks.
        return applyEvents(mirror, require(batch, "ev"), error);
    } catch (const json::exception& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
        return false;
    }
}

} // namespace sk::battle
