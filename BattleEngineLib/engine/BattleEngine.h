#pragma once

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/engine/CommandResult.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace sk::battle {

// Refusal texts of the engine's own commands, as shown to the player.
namespace commandRefusal {
inline constexpr std::string_view kNotYourTurn = "Ce n'est pas votre tour.";
inline constexpr std::string_view kNoMp = "Plus de PM.";
inline constexpr std::string_view kPlacementClosed = "Placement impossible maintenant.";
inline constexpr std::string_view kUnreadyToMove = "Annulez « prêt » pour changer de place.";
inline constexpr std::string_view kBadStartCell = "Cellule de départ invalide.";
inline constexpr std::string_view kCellTaken = "Cellule occupée.";
inline constexpr std::string_view kFightStarted = "Le combat a déjà commencé.";
inline constexpr std::string_view kNoFight = "Aucun combat en cours.";
inline constexpr std::string_view kUnknownEmote = "Émote inconnue.";
inline constexpr std::string_view kEmoteTooSoon = "Attendez un peu avant la prochaine émote.";
}  // namespace commandRefusal

// The authoritative rules of one fight. Driven entirely by calls: it never
// reads a clock (every time-dependent operation takes `now` in milliseconds on
// the caller's clock) and has no thread of its own. Construction only copies,
// because the bot search builds many engines per decision.
class BattleEngine {
public:
    BattleEngine(const GameData* data, const BattleMap& map, int seed);
    BattleEngine(const GameData* data, const BattleMap& map, const BattleState& state, int seed);

    // --- Engine object: rolls, events, snapshot --------------------------------
    int roll(int minimum, int maximum);
    void pushEvent(nlohmann::json event);
    nlohmann::json takeEvents();
    nlohmann::json snapshot(int viewer, std::int64_t now) const;

    // --- Set-up and turn cycle ---------------------------------------------------
    int addFighter(int team, int classId, const std::string& name, const std::vector<int>& spells,
                   const std::vector<std::string>& talents, const std::string& appearance);
    void enableOrbs();
    void enableZone(int pointsToWin);
    void setShrinkStartRound(int round);
    void startPlacement(std::int64_t now);
    void startFight(std::int64_t now);
    void computeOrder();
    void beginTurn(std::int64_t now);
    void finishTurn(std::int64_t now);
    void tick(std::int64_t now);

    // --- Zone objective, end of fight ---------------------------------------------
    void scoreZone();
    bool checkEnd(int lastActor);
    void end(int winner, EndReason reason);
    double teamHpPercent(int team) const;

    // --- Player commands ------------------------------------------------------------
    CommandResult place(int fighterId, Cell cell);
    CommandResult setReady(int fighterId, bool ready, std::int64_t now);
    CommandResult endTurn(int fighterId, std::int64_t now);
    CommandResult emote(int fighterId, int emoteId, std::int64_t now);
    void setPiloted(int fighterId, bool piloted, std::int64_t now);
    CommandResult move(int fighterId, const std::vector<Cell>& path, std::int64_t now);

    // --- Cast and spell effects -------------------------------------------------------
    CommandResult cast(int fighterId, int slot, Cell target, std::int64_t now);
    void applyOnCastPassive(Fighter& caster);
    void applySpellEffect(Fighter& caster, const SpellDef& spell, const EffectDef& effect, Cell target,
                          const std::vector<int>& fighterIds, const std::vector<int>& blockUids);
    void applyEffectToTarget(Fighter& caster, const std::string& sourceId, const EffectDef& effect,
                             Fighter& target, Cell cell);
    static bool matchesDispelPolarity(const EffectDef& effect, const ActiveEffect& active);

    // --- Damage, healing and combos ---------------------------------------------------
    int computeDamage(const Fighter& caster, const Fighter& target, int base, int comboBonusPercent) const;
    int dealDamage(Fighter& target, int amount, int sourceFighterId, const std::string& kind);
    int heal(Fighter& target, int amount, int sourceFighterId, const std::string& kind);
    int triggerCombo(Fighter& caster, const EffectDef& effect, Fighter& target);
    static bool isDepletedShield(const ActiveEffect& active);
    static bool isComboState(const EffectDef& effect, const ActiveEffect& active);

    // --- Active effects --------------------------------------------------------------
    void addActiveEffect(Fighter& fighter, ActiveEffect effect, bool replace);
    void removeEffects(Fighter& fighter, const std::function<bool(const ActiveEffect&)>& predicate);
    void tickDotHot(Fighter& fighter);
    void applyTerrain(Fighter& fighter);
    static bool isSameEffect(const ActiveEffect& added, const ActiveEffect& active);

    // --- Displacements ------------------------------------------------------------------
    void pushPull(const Fighter& caster, Fighter& target, int distance, bool pull);
    void slide(Fighter& fighter, Cell destination, const std::string& kind);

    // --- Glyphs and walls ---------------------------------------------------------------
    void placeWalls(const Fighter& caster, const SpellDef& spell, const EffectDef& effect, Cell target);
    void damageBlock(int uid, int amount, int sourceFighterId, const std::string& kind);
    void removeBlocks(const std::function<bool(const Block&)>& predicate, const std::string& reason);
    void triggerGlyphs(Fighter& fighter);
    static bool hasBlockUid(int uid, const Block& block);

    // --- Shrinking ring and orbs --------------------------------------------------------
    bool closeRing();
    bool isBlockInRing(const Block& block) const;
    void spawnOrbs();
    void pickUpOrb(Fighter& fighter, Cell cell);

    // --- "stats" event -------------------------------------------------------------------
    void emitStats(const Fighter& fighter);

    // Members, in the documented order. The owner reads `state` and `map` and sets
    // `rollMode` right after construction when it needs fixed rolls.
    std::vector<Cell> centreCache;
    bool centreCacheReady = false;
    const GameData* gameData = nullptr;
    BattleMap map;
    BattleState state;
    std::mt19937 rng;
    RollMode rollMode = RollMode::RANDOM;
    int seed = 0;
    std::uint64_t batchSeq = 0;
    nlohmann::json pending = nlohmann::json::array();
    std::map<int, std::int64_t> lastEmote;

private:
    // Internal helpers of the turn cycle, commands, move, ring and orbs.
    // (engine core)

    // Placement ends on time only once startPlacement has set its deadline
    // (any value of the clock, 0 included, is a valid deadline).
    bool placementArmed = false;

    // The turn order position and round of the next alive fighter after the
    // current one; false when no entry of the order names an alive fighter.
    bool findNextTurn(std::int32_t& index, std::int32_t& round) const;
    bool isAliveId(std::int32_t id) const;
    void startTurnTimer(Fighter& fighter, std::int64_t now);
    void suddenDeath(Fighter& fighter);
    void endOnRoundLimit();
    // Where the ring puts a fighter standing on a cell it closed; false when
    // no cell qualifies.
    bool ringRefuge(const Fighter& fighter, std::int32_t columns, Cell& refuge) const;
    void ensureCentreCells();

    // Internal helpers of the cast and its effects.
    // (cast and effects)

    // The state's next uid; the counter is raised by 1 (held at the 32-bit limit).
    std::int32_t takeUid();
    // addActiveEffect with the skip flag chosen by the caller instead of the
    // usual "own turn and turns left" rule.
    void addEffectWithSkip(Fighter& fighter, ActiveEffect effect, bool replace, bool skip);
    // The active effect that a SHIELD, DOT, HOT, STAT_MOD or STATE effect gives.
    ActiveEffect makeActiveEffect(const Fighter& caster, const std::string& sourceId, const EffectDef& effect);
    // Combo, roll, damage formula and hit of a DAMAGE or LIFESTEAL effect on one
    // fighter, and the caster's share of a LIFESTEAL.
    void strike(Fighter& caster, const EffectDef& effect, Fighter& target);
    // The TELEPORT effect of a cast: a jump to a free cell or a swap with an ally.
    void teleport(Fighter& caster, const EffectDef& effect, Cell target);
    // A damaging effect of a cast on the wall blocks of its area.
    void hitBlocks(const Fighter& caster, const EffectDef& effect, const std::vector<int>& blockUids);
    // The GLYPH effect of a cast.
    void layGlyph(const Fighter& caster, const SpellDef& spell, const EffectDef& effect, Cell target);
};

} // namespace sk::battle
