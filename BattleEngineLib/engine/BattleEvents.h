#pragma once

#include "BattleEngineLib/model/BattleState.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sk::battle {

// The 33 kinds of battle event, in catalogue order; UNKNOWN stands for any
// other "t" text.
enum class EventKind : std::uint8_t {
    PLACEMENT,
    PLACE,
    READY,
    FIGHT,
    TURN,
    TIMER,
    END_TURN,
    TIMEOUT,
    CAST,
    MOVE,
    STATS,
    EMOTE,
    ORB_ADDED,
    ORB_REMOVED,
    SHRINK,
    SCORE,
    CONNECTION,
    END,
    DAMAGE,
    DEATH,
    HEAL,
    EFFECT_ADDED,
    EFFECT_REMOVED,
    SLIDE,
    SWAP,
    GLYPH_ADDED,
    GLYPH_REMOVED,
    GLYPH_TRIGGERED,
    BLOCK_ADDED,
    BLOCK_HIT,
    BLOCK_REMOVED,
    COMBO,
    SURRENDER,
    UNKNOWN,
};

struct EventKindName {
    EventKind kind;
    std::string_view name;
};

// The "t" text of every kind, in catalogue order.
inline constexpr std::array<EventKindName, 33> kEventKindNames = {{
    {EventKind::PLACEMENT, "placement"},
    {EventKind::PLACE, "place"},
    {EventKind::READY, "ready"},
    {EventKind::FIGHT, "fight"},
    {EventKind::TURN, "turn"},
    {EventKind::TIMER, "timer"},
    {EventKind::END_TURN, "endturn"},
    {EventKind::TIMEOUT, "timeout"},
    {EventKind::CAST, "cast"},
    {EventKind::MOVE, "move"},
    {EventKind::STATS, "stats"},
    {EventKind::EMOTE, "emote"},
    {EventKind::ORB_ADDED, "orb+"},
    {EventKind::ORB_REMOVED, "orb-"},
    {EventKind::SHRINK, "shrink"},
    {EventKind::SCORE, "score"},
    {EventKind::CONNECTION, "connection"},
    {EventKind::END, "end"},
    {EventKind::DAMAGE, "damage"},
    {EventKind::DEATH, "death"},
    {EventKind::HEAL, "heal"},
    {EventKind::EFFECT_ADDED, "effect+"},
    {EventKind::EFFECT_REMOVED, "effect-"},
    {EventKind::SLIDE, "slide"},
    {EventKind::SWAP, "swap"},
    {EventKind::GLYPH_ADDED, "glyph+"},
    {EventKind::GLYPH_REMOVED, "glyph-"},
    {EventKind::GLYPH_TRIGGERED, "glyph"},
    {EventKind::BLOCK_ADDED, "block+"},
    {EventKind::BLOCK_HIT, "blockhit"},
    {EventKind::BLOCK_REMOVED, "block-"},
    {EventKind::COMBO, "combo"},
    {EventKind::SURRENDER, "surrender"},
}};

// The "t" text of a kind; empty for UNKNOWN.
std::string_view eventKindName(EventKind kind);
// The kind named by a "t" text (exact bytes); UNKNOWN for any other text.
EventKind eventKindFromName(std::string_view name);

namespace events {

// Texts of "kind" ("damage", "heal", "blockhit", "slide") and of "reason"
// ("block-", "orb-").
inline constexpr std::string_view kSpell = "spell";
inline constexpr std::string_view kLifesteal = "lifesteal";
inline constexpr std::string_view kDot = "dot";
inline constexpr std::string_view kHot = "hot";
inline constexpr std::string_view kTerrain = "terrain";
inline constexpr std::string_view kCollision = "collision";
inline constexpr std::string_view kSudden = "sudden";
inline constexpr std::string_view kOrb = "orb";
inline constexpr std::string_view kPush = "push";
inline constexpr std::string_view kPull = "pull";
inline constexpr std::string_view kDash = "dash";
inline constexpr std::string_view kTeleport = "teleport";
inline constexpr std::string_view kShrink = "shrink";
inline constexpr std::string_view kExpired = "expired";
inline constexpr std::string_view kDestroyed = "destroyed";
inline constexpr std::string_view kCaster = "caster";

// A tackle met during a move: the step index it happened in and the points
// it cost.
struct Tackle {
    std::int32_t step = 0;
    std::int32_t mp = 0;
    std::int32_t ap = 0;
};

// One builder per event kind. Each returns the event object with exactly the
// keys of its kind. Builders that take a Fighter, Block or Zone read the values
// "after the change" from it, so call them once the state has been changed.

nlohmann::json placement(std::int32_t placementMs);
nlohmann::json place(std::int32_t fighter, Cell cell);
nlohmann::json ready(std::int32_t fighter, bool isReady);
nlohmann::json fight(const std::vector<std::int32_t>& order);
nlohmann::json turn(std::int32_t fighter, std::int32_t round);
// msLeft: time from now to the new deadline; bank: the part of it taken from
// the fighter's reserve.
nlohmann::json timer(std::int32_t fighter, std::int64_t msLeft, std::int64_t bank);
nlohmann::json endTurn(std::int32_t fighter);
nlohmann::json timeout(std::int32_t fighter);
nlohmann::json cast(std::int32_t fighter, std::string_view spellId, std::int32_t slot, Cell target);
// path: the cells stepped on, without the start cell; "ap" and "mp" are the
// fighter's points after the move.
nlohmann::json move(const Fighter& fighter, const std::vector<Cell>& path, const std::vector<Tackle>& tackles);
// The fighter's current points, hit points, shield, cooldowns (every entry,
// zeros included) and casts this turn.
nlohmann::json statsEvent(const Fighter& fighter);
nlohmann::json emote(std::int32_t fighter, std::int32_t emoteId);
// "orb+": the orbs just laid.
nlohmann::json orbsAdded(const std::vector<Orb>& orbs);
// "orb-" with "f": the orb was taken by the fighter.
nlohmann::json orbTaken(const Orb& orb, std::int32_t fighter);
// "orb-" with "reason" "shrink" and no "f": swallowed by the ring.
nlohmann::json orbSwallowed(const Orb& orb);
nlohmann::json shrink(std::int32_t ring, const std::vector<Cell>& closed);
// Scores of teams 1 and 2 and the holder from the zone, after scoring.
nlohmann::json score(const Zone& zone, bool contested);
// The fighter's connected and piloted flags.
nlohmann::json connection(const Fighter& fighter);
// Winner, reason, round, best player and one record per fighter (with "f")
// from the ended state; hp1 and hp2 are the teams' hit-point shares.
nlohmann::json end(const BattleState& state, double hp1, double hp2);
// "hp", "maxHp" and "shield" from the target after the damage.
nlohmann::json damage(const Fighter& target, std::int32_t source, std::string_view kind, std::int32_t amount,
                      std::int32_t absorbed);
nlohmann::json death(std::int32_t fighter);
// "hp" and "maxHp" from the target after the healing; "amount" is what was
// really added.
nlohmann::json heal(const Fighter& target, std::int32_t source, std::string_view kind, std::int32_t amount);
// "shield" from the carrier after the effect was added.
nlohmann::json effectAdded(const Fighter& carrier, const ActiveEffect& effect);
// "shield" from the carrier after the effect was removed.
nlohmann::json effectRemoved(const Fighter& carrier, std::int32_t uid);
nlohmann::json slide(std::int32_t fighter, std::string_view kind, Cell to);
nlohmann::json swap(std::int32_t caster, Cell casterCell, std::int32_t other, Cell otherCell);
nlohmann::json glyphAdded(const Glyph& glyph);
nlohmann::json glyphRemoved(std::int32_t uid);
nlohmann::json glyphTriggered(std::int32_t uid, std::int32_t fighter);
// Never pushed with an empty list.
nlohmann::json blocksAdded(std::int32_t caster, const std::vector<Block>& blocks);
// "hp" (never below 0) and the cell from the block after the hit.
nlohmann::json blockHit(const Block& block, std::int32_t source, std::string_view kind, std::int32_t amount);
nlohmann::json blockRemoved(const Block& block, std::string_view reason);
nlohmann::json combo(std::int32_t target, std::int32_t source, std::string_view name, std::int32_t percent);
// Sent only by the tournament server.
nlohmann::json surrender(std::int32_t team);

} // namespace events

} // namespace sk::battle
