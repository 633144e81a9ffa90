/*
 * Previews what a cast would do, for display. A copy of the state is prepared so the caster keeps
 * at least 1 MP and the uid counter sits above every uid in use. The cast is then run on two
 * engines seeded with 1, once with minimum and once with maximum rolls. Each run reads its event
 * batch up to the first sign of the next turn, gathering damage, heals, deaths, blocks and tags
 * per fighter, and credits effects whose uid is at or above the prepared threshold. previewCast
 * then merges both runs into per-fighter and per-block rows holding min/max ranges and may-fall
 * and surely-falls flags.
 */
#include "BattleEngineLib/bots/CastPreview.h"

#include "BattleEngineLib/data/JsonNumbers.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/EffectArithmetic.h"
#include "BattleEngineLib/rules/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace sk::battle {

namespace {

using nlohmann::json;

// Display label of one Stat, kept in the kStatLabels table below.
struct StatLabel {
    std::string_view label;
    // Percent stats read "+20 % puissance", point stats "-1 PM".
    bool percent;
};

// Indexed by Stat.
constexpr std::array<StatLabel, kStatCount> kStatLabels = {{
    {"PV max", false},
    {"PA", false},
    {"PM", false},
    {"initiative", false},
    {"puissance", true},
    {"résistance", true},
    {"portée", false},
    {"soins", true},
    {"tacle", false},
    {"fuite", false},
    {"érosion", true},
}};

constexpr std::string_view kCollisionTag = "Collision";
constexpr std::string_view kSwapTag = "Échange de place";

// The events come from our own engine, but a missing or odd value must not
// throw in the middle of a hover: it counts as 0.
int numberOf(const json& event, const char* key, int absent = 0)
{
    // A missing key or a non-number yields `absent`, which is -1 for fighter and uid keys so they
    // don't fall onto a real id of 0.
    const auto found = event.find(key);
    if (found == event.end() || !found->is_number()) {
        return absent;
    }
    return jsonToInt(*found);
}

std::string_view textOf(const json& event, const char* key)
{
    // The returned view points into the json's own string, so it must not outlive `event`.
    const auto found = event.find(key);
    if (found == event.end() || !found->is_string()) {
        return {};
    }
    return found->get_ref<const std::string&>();
}

void addTo(std::map<int, int>& totals, int key, int amount)
{
    // The sum is formed in 64 bits and passed to clampToInt32, so adding a large amount cannot
    // overflow int arithmetic.
    int& total = totals[key];
    total = clampToInt32(std::int64_t{total} + amount);
}

std::string slideTag(std::string_view kind)
{
    // Push, pull and dash get their own tags; every other slide kind is shown as a teleport.
    if (kind == events::kPush) {
        return "Repoussé";
    }
    if (kind == events::kPull) {
        return "Attiré";
    }
    if (kind == events::kDash) {
        return "Bondit";
    }
    return "Téléporté";
}

std::string statModTag(const ActiveEffect& effect)
{
    // A stat outside the table gets an empty label instead of an out-of-range read.
    const auto index = static_cast<std::size_t>(effect.stat);
    const StatLabel row = index < kStatLabels.size() ? kStatLabels[index] : StatLabel{"", false};
    // Only positive values get an explicit "+", since to_string already writes the "-". Value 20
    // on a percent stat gives "+20 % puissance", -1 on MP gives "-1 PM", and 0 gives "0" with no
    // sign.
    std::string text = effect.value > 0 ? "+" : "";
    text += std::to_string(effect.value);
    text += row.percent ? " % " : " ";
    text += row.label;
    if (effect.name.empty()) {
        return text;
    }
    // A named effect wraps the numbers, as in "Name (+20 % puissance)".
    return effect.name + " (" + text + ")";
}

// The first uid a cast on this state can hand out. A state read from a
// snapshot does not carry the counter, so it is raised above every uid in use:
// otherwise the cast's new effects could not be told from the old ones.
std::int32_t newUidThreshold(const BattleState& state)
{
    std::int64_t threshold = state.nextUid;
    // Raises the threshold past each uid seen. With nextUid 5 and an effect uid 9 the threshold
    // becomes 10.
    const auto above = [&threshold](std::int64_t uid) { threshold = std::max(threshold, uid + 1); };
    for (const Fighter& fighter : state.fighters) {
        for (const ActiveEffect& effect : fighter.effects) {
            above(effect.uid);
        }
    }
    for (const Glyph& glyph : state.glyphs) {
        above(glyph.uid);
    }
    for (const Block& block : state.blocks) {
        // A block's group number is treated as a uid too, so new blocks cannot collide with it.
        above(std::max(block.uid, block.group));
    }
    for (const Orb& orb : state.orbs) {
        above(orb.uid);
    }
    return clampToInt32(threshold);
}

// Kinds at which the cast's own events end: from there on the batch tells the
// start of the next turn (or round), which the cast is not to be credited with.
bool startsNextTurn(EventKind kind)
{
    // TURN, SCORE and SHRINK all belong to what follows the cast's turn; the first of them stops
    // the event reading.
    return kind == EventKind::TURN || kind == EventKind::SCORE || kind == EventKind::SHRINK;
}

// Reads the cast's events into the outcome; returns the uids of the effects
// they announced and whether the batch went on into the next turn.
bool readCastEvents(const json& list, CastPreviewOutcome& outcome, std::unordered_set<int>& announced)
{
    for (const json& event : list) {
        const EventKind kind = eventKindFromName(textOf(event, "t"));
        if (startsNextTurn(kind)) {
            return true;
        }
        // A missing fighter id becomes -1; rows are later built only for ids found in the state.
        const int f = numberOf(event, "f", -1);
        switch (kind) {
        case EventKind::DAMAGE:
            addTo(outcome.damage, f, numberOf(event, "amount"));
            addTo(outcome.absorbed, f, numberOf(event, "absorbed"));
            // Collision damage also tags the victim, so the row says why it was hurt.
            if (textOf(event, "kind") == events::kCollision) {
                outcome.addTag(f, std::string(kCollisionTag));
            }
            break;
        case EventKind::HEAL:
            addTo(outcome.heal, f, numberOf(event, "amount"));
            break;
        case EventKind::DEATH:
            outcome.fallen.insert(f);
            break;
        case EventKind::SLIDE:
            outcome.addTag(f, slideTag(textOf(event, "kind")));
            break;
        case EventKind::COMBO:
            // For example "Combo N +15 %", using the event's name and percent.
            outcome.addTag(f, "Combo " + std::string(textOf(event, "name")) + " +" +
                                  std::to_string(numberOf(event, "percent")) + " %");
            break;
        case EventKind::SWAP:
            // A swap tags both fighters; the partner's id comes from "other".
            outcome.addTag(f, std::string(kSwapTag));
            outcome.addTag(numberOf(event, "other", -1), std::string(kSwapTag));
            break;
        case EventKind::BLOCK_HIT:
            // Block damage is keyed by block uid, not fighter id, and becomes block rows later.
            addTo(outcome.blockDamage, numberOf(event, "uid"), numberOf(event, "amount"));
            break;
        case EventKind::BLOCK_REMOVED:
            // Only removals with the destroyed reason count as a block falling.
            if (textOf(event, "reason") == events::kDestroyed) {
                outcome.destroyedBlocks.insert(numberOf(event, "uid"));
            }
            break;
        case EventKind::EFFECT_ADDED:
            if (const auto effect = event.find("effect"); effect != event.end() && effect->is_object()) {
                // These uids let readNewEffects tell the cast's effects from those created by the
                // next turn's start.
                announced.insert(numberOf(*effect, "uid", -1));
            }
            break;
        default:
            break;
        }
    }
    return false;
}

// Credits the effects the cast created: those numbered from the threshold on,
// and, when the batch ran into the next turn, only those announced before it.
void readNewEffects(const BattleState& after, const GameData& gameData, std::int32_t threshold, RollMode mode,
                    bool cutAtNextTurn, const std::unordered_set<int>& announced, CastPreviewOutcome& outcome)
{
    for (const Fighter& fighter : after.fighters) {
        for (const ActiveEffect& effect : fighter.effects) {
            // Older uids were present before the cast. When the batch was cut, unannounced new
            // uids were created after the cut.
            if (effect.uid < threshold || (cutAtNextTurn && announced.count(effect.uid) == 0)) {
                continue;
            }
            // The roll bound matching this run's mode; shields use the effect's stored value
            // instead.
            const int rolled = mode == RollMode::MAXIMUM ? effect.max : effect.min;
            switch (effect.kind) {
            case EffectType::SHIELD:
                addTo(outcome.shield, fighter.id, effect.value);
                break;
            case EffectType::DOT:
                // Keyed by effect name, so two same-named effects on one fighter keep only the
                // last one read.
                outcome.damagePerTurn[fighter.id][effect.name] =
                    after.damageAfterResistance(gameData, fighter, rolled, effect.bonus);
                break;
            case EffectType::HOT:
                outcome.healPerTurn[fighter.id][effect.name] = raisedByPercent(rolled, effect.bonus);
                break;
            case EffectType::STAT_MOD:
                outcome.addTag(fighter.id, statModTag(effect));
                break;
            case EffectType::STATE:
                outcome.addTag(fighter.id, effect.name);
                break;
            default:
                break;
            }
        }
    }
}

// The copy every run starts from: the fighter keeps at least 1 MP, so that
// spending its last AP does not end its turn on its own, and the uid counter
// sits above every uid in use. False when the fighter is unknown.
bool prepareCopy(const BattleState& state, int fighterId, BattleState& copy, std::int32_t& threshold)
{
    // The caller's state is never touched; every change below is made to the copy.
    copy = state;
    Fighter* fighter = copy.findFighter(fighterId);
    if (fighter == nullptr) {
        return false;
    }
    fighter->mp = std::max(fighter->mp, 1);
    threshold = newUidThreshold(copy);
    // The engine hands out uids from the threshold on, so every effect the cast creates satisfies
    // uid >= threshold.
    copy.nextUid = threshold;
    return true;
}

CastPreviewOutcome runPrepared(const BattleState& prepared, std::int32_t threshold, const BattleMap& map,
                               const GameData& gameData, int fighterId, int slot, Cell target, RollMode mode)
{
    CastPreviewOutcome outcome;
    // Seed 1 makes the same state give the same preview every time.
    BattleEngine engine(&gameData, map, prepared, 1);
    engine.rollMode = mode;
    // A refused cast returns the outcome without `ok` set and with nothing read.
    if (!engine.cast(fighterId, slot, target, 0).ok) {
        return outcome;
    }
    outcome.ok = true;
    const json batch = engine.takeEvents();
    std::unordered_set<int> announced;
    bool cut = false;
    // Events are read only when the batch holds an "ev" array; otherwise no events count and only
    // new effects are credited.
    if (const auto list = batch.find("ev"); list != batch.end() && list->is_array()) {
        cut = readCastEvents(*list, outcome, announced);
    }
    readNewEffects(engine.state, gameData, threshold, mode, cut, announced, outcome);
    return outcome;
}

template <typename Value>
void collectKeys(const std::map<int, Value>& entries, std::set<int>& keys)
{
    for (const auto& entry : entries) {
        keys.insert(entry.first);
    }
}

// Every fighter touched in a run, by any of its maps or by dying.
void collectFighterIds(const CastPreviewOutcome& run, std::set<int>& ids)
{
    collectKeys(run.damage, ids);
    collectKeys(run.heal, ids);
    collectKeys(run.shield, ids);
    collectKeys(run.tags, ids);
    collectKeys(run.damagePerTurn, ids);
    collectKeys(run.healPerTurn, ids);
    ids.insert(run.fallen.begin(), run.fallen.end());
}

// An id missing from a run counts as 0 for that run.
int valueOr0(const std::map<int, int>& totals, int key)
{
    const auto found = totals.find(key);
    return found == totals.end() ? 0 : found->second;
}

void setRange(const std::map<int, int>& a, const std::map<int, int>& b, int key, int& low, int& high)
{
    // Absence counts as 0, so damage of 12 in one run only gives the range 0 to 12.
    const int first = valueOr0(a, key);
    const int second = valueOr0(b, key);
    low = std::min(first, second);
    high = std::max(first, second);
}

void appendMissing(std::vector<std::string>& lines, const std::vector<std::string>& more)
{
    for (const std::string& line : more) {
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
            lines.push_back(line);
        }
    }
}

CastPreviewEntry fighterRow(const CastPreviewOutcome& a, const CastPreviewOutcome& b, int id)
{
    CastPreviewEntry row;
    row.fighterId = id;
    setRange(a.damage, b.damage, id, row.damageMin, row.damageMax);
    setRange(a.absorbed, b.absorbed, id, row.absorbedMin, row.absorbedMax);
    setRange(a.heal, b.heal, id, row.healMin, row.healMax);
    setRange(a.shield, b.shield, id, row.shieldMin, row.shieldMax);
    const bool fallsA = a.fallen.count(id) > 0;
    const bool fallsB = b.fallen.count(id) > 0;
    // mayFall when either run kills the fighter, surelyFalls only when both do.
    row.mayFall = fallsA || fallsB;
    row.surelyFalls = fallsA && fallsB;
    // Tags from the minimum run come first; the maximum run adds only lines not already there.
    if (const auto tags = a.tags.find(id); tags != a.tags.end()) {
        row.lines = tags->second;
    }
    if (const auto tags = b.tags.find(id); tags != b.tags.end()) {
        appendMissing(row.lines, tags->second);
    }
    // Damage-per-turn lines get no sign, heal-per-turn lines a "+".
    appendPerTurnLines(row.lines, a.damagePerTurn, b.damagePerTurn, id, "");
    appendPerTurnLines(row.lines, a.healPerTurn, b.healPerTurn, id, "+");
    return row;
}

}  // namespace

void CastPreviewOutcome::addTag(int fighterId, const std::string& text)
{
    // Tags for one fighter keep insertion order and are never repeated.
    std::vector<std::string>& lines = tags[fighterId];
    if (std::find(lines.begin(), lines.end(), text) == lines.end()) {
        lines.push_back(text);
    }
}

CastPreviewOutcome simulateCastOutcome(const BattleState& state, const BattleMap& map, const GameData& gameData,
                                       int fighterId, int slot, Cell target, RollMode mode)
{
    BattleState copy;
    std::int32_t threshold = 0;
    if (!prepareCopy(state, fighterId, copy, threshold)) {
        // An unknown caster gives a default outcome.
        return {};
    }
    return runPrepared(copy, threshold, map, gameData, fighterId, slot, target, mode);
}

std::vector<CastPreviewEntry> previewCast(const BattleState& state, const BattleMap& map, const GameData& gameData,
                                          int fighterId, int slot, Cell target)
{
    // Both runs start from the same prepared copy; each engine copies it again.
    BattleState copy;
    std::int32_t threshold = 0;
    if (!prepareCopy(state, fighterId, copy, threshold)) {
        return {};
    }
    const CastPreviewOutcome a =
        runPrepared(copy, threshold, map, gameData, fighterId, slot, target, RollMode::MINIMUM);
    const CastPreviewOutcome b =
        runPrepared(copy, threshold, map, gameData, fighterId, slot, target, RollMode::MAXIMUM);
    // The preview is all or nothing: if either run is refused there are no rows.
    if (!a.ok || !b.ok) {
        return {};
    }

    std::vector<CastPreviewEntry> rows;
    std::set<int> ids;
    collectFighterIds(a, ids);
    collectFighterIds(b, ids);
    for (const int id : ids) {
        // Ids not found in the original state, such as -1 from a missing key, get no row.
        if (state.findFighter(id) != nullptr) {
            rows.push_back(fighterRow(a, b, id));
        }
    }

    std::set<int> uids;
    collectKeys(a.blockDamage, uids);
    collectKeys(b.blockDamage, uids);
    for (const int uid : uids) {
        // Only blocks present in the original state get a row.
        if (state.findBlock(uid) == nullptr) {
            continue;
        }
        CastPreviewEntry row;
        row.blockUid = uid;
        setRange(a.blockDamage, b.blockDamage, uid, row.damageMin, row.damageMax);
        const bool destroyedA = a.destroyedBlocks.count(uid) > 0;
        const bool destroyedB = b.destroyedBlocks.count(uid) > 0;
        row.mayFall = destroyedA || destroyedB;
        row.surelyFalls = destroyedA && destroyedB;
        rows.push_back(std::move(row));
    }
    return rows;
}

void appendPerTurnLines(std::vector<std::string>& lines,
                        const std::map<int, std::map<std::string, int>>& minimumRun,
                        const std::map<int, std::map<std::string, int>>& maximumRun, int fighterId,
                        const std::string& sign)
{
    // Names are taken from the maximum run only. The low bound comes from the minimum run's
    // same-named entry, or equals the high bound when absent.
    const auto maximum = maximumRun.find(fighterId);
    if (maximum == maximumRun.end()) {
        return;
    }
    const auto minimum = minimumRun.find(fighterId);
    for (const auto& [name, value] : maximum->second) {
        int low = value;
        if (minimum != minimumRun.end()) {
            if (const auto same = minimum->second.find(name); same != minimum->second.end()) {
                low = same->second;
            }
        }
        // Minimum 3 and maximum 5 give "N 3 à 5/tour"; equal heal values of 4 give "N +4/tour".
        const std::string line = name + " " + sign + formatRange(low, value) + "/tour";
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) {
            lines.push_back(line);
        }
    }
}

std::string formatRange(int a, int b)
{
    // Argument order does not matter: (7, 3) and (3, 7) both give "3 à 7", and (5, 5) gives "5".
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    if (low == high) {
        return std::to_string(low);
    }
    return std::to_string(low) + " à " + std::to_string(high);
}

std::vector<Cell> reachableNextTurn(const BattleState& state, const BattleMap& map, const GameData& gameData,
                                    const Fighter& fighter)
{
    Fighter walker = fighter;
    // The walker's MP is the effective MP stat floored at 0, not the MP left this turn, so the
    // cells assume a fresh MP budget.
    walker.mp = std::max(0, state.effectiveStat(gameData, fighter, static_cast<int>(Stat::MP)));
    return reachableCells(state, map, walker);
}

}  // namespace sk::battle
