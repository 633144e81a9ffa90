/*
 * Runs a battle's timeline. During placement, fighters are added and options are set, and
 * startPlacement gives each fighter a cell and arms the deadline. tick starts the fight when that
 * deadline passes, or ends the current turn when its timer runs out. startFight applies talent
 * effects, builds the alternating turn order and begins the first turn. Each turn then runs
 * beginTurn, the player's actions, then finishTurn, which charges overtime, ages effects, finds
 * the next alive fighter, handles a new round, and either begins that turn or ends the fight on
 * the round limit. state.phase, state.deadline and placementArmed are the state that tick reads.
 */
#include "BattleEngineLib/engine/BattleEngine.h"

#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/engine/SafeArithmetic.h"
#include "BattleEngineLib/rules/CentreCells.h"
#include "BattleEngineLib/rules/Loadouts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace sk::battle {

namespace {

// Turns a Stat enumerator into the int index that effectiveStat takes.
constexpr int kStat(Stat stat) { return static_cast<int>(stat); }

// Integer ceiling of a / b for b > 0, whatever the sign of a.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    // Division truncates toward zero, so only a positive a with a remainder needs +1. For example,
    // 7/2 gives 3 + 1 = 4, while -7/2 gives -3, which is already the ceiling.
    return (a % b != 0 && a > 0) ? quotient + 1 : quotient;
}

}  // namespace

// Returns the new fighter's id, or -1 when the class is unknown, the team number is rejected, or
// the fight has already left placement at round 0.
int BattleEngine::addFighter(int team, int classId, const std::string& name, const std::vector<int>& spells,
                             const std::vector<std::string>& talents, const std::string& appearance)
{
    const ClassDef* classDef = gameData->findClass(classId);
    if (classDef == nullptr || !isTeamNumber(team) || state.phase != Phase::PLACEMENT || state.round != 0) {
        return -1;
    }
    Fighter fighter;
    // The id is the fighter's index in state.fighters, so ids run 0, 1, 2 and so on in the order
    // fighters are added.
    fighter.id = static_cast<std::int32_t>(state.fighters.size());
    fighter.team = team;
    fighter.classId = classId;
    fighter.name = name;
    fighter.spells = sanitizeLoadout(*classDef, spells);
    fighter.talents = validTalents(*gameData, talents, static_cast<int>(talents.size()));

    // Class and talent stats are summed in 64 bits, then clamped once, so many talents cannot wrap
    // an int32 along the way.
    std::array<std::int64_t, kStatCount> stats{};
    for (std::size_t i = 0; i < stats.size(); ++i) {
        stats[i] = classDef->stats[i];
    }
    for (const std::string& talentId : fighter.talents) {
        if (const TalentDef* talent = gameData->findTalent(talentId)) {
            for (std::size_t i = 0; i < stats.size(); ++i) {
                stats[i] += talent->stats[i];
            }
        }
    }
    for (std::size_t i = 0; i < stats.size(); ++i) {
        fighter.stats[i] = clampToInt32(stats[i]);
    }

    // The fighter starts with full hit points, AP and MP from the final stats, and has no cell
    // until startPlacement.
    fighter.hp = fighter.stats[statIndex(Stat::MAX_HP)];
    fighter.maxHp = fighter.hp;
    fighter.ap = fighter.stats[statIndex(Stat::AP)];
    fighter.mp = fighter.stats[statIndex(Stat::MP)];
    fighter.shield = 0;
    fighter.cell = Cell(-1, -1);
    fighter.bank = secondsToMs(gameData->rules.timeBankSeconds);
    // An unknown appearance id leaves the default appearance in place.
    if (gameData->findAppearance(appearance) != nullptr) {
        fighter.appearance = appearance;
    }
    for (const SpellDef& spell : classDef->spells) {
        // emplace keeps the first entry, so a spell id listed twice keeps the first one's initial
        // cooldown.
        fighter.cooldowns.emplace(spell.id, spell.initialCooldown);
    }
    state.fighters.push_back(std::move(fighter));
    return state.fighters.back().id;
}

void BattleEngine::enableOrbs()
{
    // Orbs can be turned on only before the fight, and they stay off when the game data defines no
    // orb.
    if (state.phase != Phase::PLACEMENT || state.round > 0) {
        return;
    }
    state.orbsEnabled = !gameData->bonuses.orbs.empty();
}

void BattleEngine::enableZone(int pointsToWin)
{
    if (state.phase != Phase::PLACEMENT || state.round > 0) {
        return;
    }
    state.zone.enabled = true;
    state.zone.cells = centreCells(map);
    // The score needed to win is at least 1.
    state.zone.points = std::max(1, pointsToWin);
}

void BattleEngine::setShrinkStartRound(int round)
{
    // A negative round becomes 0, and finishTurn starts the ring by round only when this is above
    // 0.
    state.shrinkStartRound = std::max(0, round);
}

void BattleEngine::startPlacement(std::int64_t now)
{
    for (std::size_t i = 0; i < state.fighters.size(); ++i) {
        // Only the fighters placed earlier in this loop hold a cell.
        const auto isFree = [this, i](Cell cell) {
            return map.isWalkable(cell) &&
                   std::none_of(state.fighters.begin(), state.fighters.begin() + static_cast<std::ptrdiff_t>(i),
                                [cell](const Fighter& other) { return other.alive && other.cell == cell; });
        };
        Fighter& fighter = state.fighters[i];
        std::optional<Cell> chosen;
        // The fighter takes the first free start cell of its team, in list order.
        for (const Cell& cell : map.teamStartCells(fighter.team)) {
            if (isFree(cell)) {
                chosen = cell;
                break;
            }
        }
        // Otherwise it takes the first free walkable cell, scanning row by row from (0,0).
        for (std::int32_t y = 0; y < map.height && !chosen; ++y) {
            for (std::int32_t x = 0; x < map.width && !chosen; ++x) {
                if (isFree(Cell(x, y))) {
                    chosen = Cell(x, y);
                }
            }
        }
        // With no free cell at all, the fighter keeps its earlier cell, which is (-1,-1) for a
        // fighter just added.
        if (chosen) {
            fighter.cell = *chosen;
        }
    }

    const std::int64_t placementMs = secondsToMs(gameData->rules.placementSeconds);
    state.phase = Phase::PLACEMENT;
    state.deadline = saturatingAdd(now, placementMs);
    // tick starts the fight on the deadline only once this flag is set.
    placementArmed = true;
    pushEvent(events::placement(clampToInt32(placementMs)));
}

void BattleEngine::startFight(std::int64_t now)
{
    if (state.phase != Phase::PLACEMENT) {
        return;
    }
    for (Fighter& fighter : state.fighters) {
        // Talent shields are part of the fighter, not something it did.
        const std::int32_t shielded = fighter.record.shielded;
        for (const std::string& talentId : fighter.talents) {
            const TalentDef* talent = gameData->findTalent(talentId);
            if (talent == nullptr) {
                continue;
            }
            for (const EffectDef& effect : talent->effects) {
                // Each talent effect is applied with the fighter as both caster and target, under
                // the source id "__talent".
                applyEffectToTarget(fighter, "__talent", effect, fighter, fighter.cell);
            }
        }
        // Restores the shield total, undoing whatever the talent shields added to it.
        fighter.record.shielded = shielded;
    }
    // The order is computed after talent effects are in place, then the fight event, the orb spawn
    // and the first turn follow.
    computeOrder();
    state.phase = Phase::FIGHT;
    state.round = 1;
    state.turnIndex = 0;
    placementArmed = false;
    pushEvent(events::fight(state.order));
    spawnOrbs();
    beginTurn(now);
}

void BattleEngine::computeOrder()
{
    // The key is initiative * 1000 plus a random draw of 0 to 999, so the draw breaks ties only
    // among equal initiatives. For example, initiative 12 with draw 345 gives 12345, which is
    // above any initiative-11 key (at most 11999).
    struct Entry {
        // 64 bits: an initiative beyond +-2 million must not wrap around.
        std::int64_t key;
        std::int32_t id;
    };
    std::array<std::vector<Entry>, 3> teams;
    for (const Fighter& fighter : state.fighters) {
        const std::int64_t initiative = state.effectiveStat(*gameData, fighter, kStat(Stat::INITIATIVE));
        // One draw is taken for every fighter, even one outside teams 1 and 2, which is left out
        // of the order.
        const std::uint32_t draw = static_cast<std::uint32_t>(rng());
        if (isTeamNumber(fighter.team)) {
            teams[static_cast<std::size_t>(fighter.team)].push_back({initiative * 1000 + draw % 1000, fighter.id});
        }
    }
    for (std::vector<Entry>& team : teams) {
        std::stable_sort(team.begin(), team.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
    }
    // The team whose best key is higher goes first; when the best keys are equal, team 1 goes
    // first.
    const bool teamTwoFirst = !teams[2].empty() && (teams[1].empty() || teams[2].front().key > teams[1].front().key);
    const std::vector<Entry>& first = teamTwoFirst ? teams[2] : teams[1];
    const std::vector<Entry>& second = teamTwoFirst ? teams[1] : teams[2];

    state.order.clear();
    // The two teams alternate, and any fighters left over in the larger team go at the end. For
    // example, team 1 [A, B, C] and team 2 [X] give A X B C.
    for (std::size_t i = 0; i < std::max(first.size(), second.size()); ++i) {
        if (i < first.size()) {
            state.order.push_back(first[i].id);
        }
        if (i < second.size()) {
            state.order.push_back(second[i].id);
        }
    }
}

void BattleEngine::beginTurn(std::int64_t now)
{
    if (state.phase != Phase::FIGHT) {
        return;
    }
    const std::int32_t id = state.currentFighterId();
    Fighter* fighter = state.findFighter(id);
    // A dead or missing current fighter ends its turn at once, and finishTurn moves on to the next
    // fighter.
    if (fighter == nullptr || !fighter->alive) {
        finishTurn(now);
        return;
    }

    fighter->castsThisTurn.clear();
    fighter->castsPerTarget.clear();
    // A negative effective AP or MP becomes 0.
    fighter->ap = std::max(0, state.effectiveStat(*gameData, *fighter, kStat(Stat::AP)));
    fighter->mp = std::max(0, state.effectiveStat(*gameData, *fighter, kStat(Stat::MP)));
    // Cooldowns drop by one at the start of their owner's turn, and never below 0.
    for (auto& [spell, turns] : fighter->cooldowns) {
        if (turns > 0) {
            --turns;
        }
    }
    pushEvent(events::turn(id, state.round));

    // Glyphs and blocks age only on their caster's turn and are removed once below 1. erase
    // returns the next iterator, so the loop skips the increment after erasing.
    for (auto glyph = state.glyphs.begin(); glyph != state.glyphs.end();) {
        if (glyph->caster == id) {
            glyph->turns = saturatingAdd32(glyph->turns, -1);
            if (glyph->turns < 1) {
                pushEvent(events::glyphRemoved(glyph->uid));
                glyph = state.glyphs.erase(glyph);
                continue;
            }
        }
        ++glyph;
    }
    for (Block& block : state.blocks) {
        if (block.caster == id) {
            block.turns = saturatingAdd32(block.turns, -1);
        }
    }
    removeBlocks([id](const Block& block) { return block.caster == id && block.turns < 1; },
                 std::string(events::kExpired));

    // The start-of-turn steps run in a fixed order: damage and healing over time, glyphs, terrain,
    // then sudden death. Each later step runs only if the fighter is still alive.
    tickDotHot(*fighter);
    if (fighter->alive) {
        triggerGlyphs(*fighter);
    }
    if (fighter->alive) {
        applyTerrain(*fighter);
    }
    if (fighter->alive && state.round >= gameData->rules.suddenDeathRound) {
        suddenDeath(*fighter);
    }

    // When checkEnd reports that the fight is over, the turn stops here, with no stats event and
    // no timer.
    if (checkEnd(id)) {
        return;
    }
    emitStats(*fighter);
    if (fighter->alive) {
        startTurnTimer(*fighter, now);
        return;
    }
    // A fighter killed by the start-of-turn steps loses the turn at once.
    finishTurn(now);
}

void BattleEngine::suddenDeath(Fighter& fighter)
{
    const GameRules& rules = gameData->rules;
    // For example, with 5 percent, 300 max HP and a round one past suddenDeathRound, roundsSoFar
    // is 2, so the damage is ceil(5 * 300 * 2 / 100) = 30.
    const std::int64_t roundsSoFar =
        static_cast<std::int64_t>(state.round) - rules.suddenDeathRound + 1;
    // The product of two int32 values always fits in 64 bits, and only the later multiplication by
    // the round count can overflow.
    const std::int64_t percentTimesHp = static_cast<std::int64_t>(rules.suddenDeathPercentPerRound) *
                                        fighter.stats[statIndex(Stat::MAX_HP)];
    std::int64_t product = 0;
    if (__builtin_mul_overflow(percentTimesHp, roundsSoFar, &product)) {
        // roundsSoFar is at least 1 here, so the sign is that of the percentage.
        product = percentTimesHp > 0 ? std::numeric_limits<std::int64_t>::max()
                                     : std::numeric_limits<std::int64_t>::min();
    }
    // The damage has source -1, meaning no fighter dealt it.
    dealDamage(fighter, clampToInt32(ceilDiv(product, 100)), -1, std::string(events::kSudden));
}

void BattleEngine::startTurnTimer(Fighter& fighter, std::int64_t now)
{
    // A fighter that is connected or piloted gets the normal turn plus its whole bank, while an
    // absent one gets the disconnected turn length and no bank. For example, 30 s plus a 20000 ms
    // bank gives a total of 50000 ms.
    const bool present = fighter.connected || fighter.piloted;
    const std::int64_t turnMs =
        secondsToMs(present ? gameData->rules.turnSeconds : gameData->rules.disconnectedTurnSeconds);
    const std::int64_t reserve = present ? fighter.bank : 0;
    const std::int64_t total = saturatingAdd(turnMs, reserve);
    state.turnStart = now;
    state.deadline = saturatingAdd(now, total);
    pushEvent(events::timer(fighter.id, total, reserve));
}

bool BattleEngine::isAliveId(std::int32_t id) const
{
    const Fighter* fighter = state.findFighter(id);
    return fighter != nullptr && fighter->alive;
}

bool BattleEngine::findNextTurn(std::int32_t& index, std::int32_t& round) const
{
    const std::int64_t count = static_cast<std::int64_t>(state.order.size());
    // Starts from the current index, and each wrap past the end adds a round. For example, with 4
    // entries and turnIndex 3, the search goes to index 0 of the next round. A negative index is
    // moved to 0.
    std::int64_t position = state.turnIndex;
    std::int32_t nextRound = state.round;
    // Every entry is visited at most once, so a state whose order names no
    // alive fighter (a broken snapshot) cannot make this loop run for ever.
    for (std::int64_t step = 0; step < count; ++step) {
        ++position;
        if (position >= count) {
            position = 0;
            nextRound = saturatingAdd32(nextRound, 1);
        } else if (position < 0) {
            position = 0;
        }
        if (isAliveId(state.order[static_cast<std::size_t>(position)])) {
            index = static_cast<std::int32_t>(position);
            round = nextRound;
            return true;
        }
    }
    // When no entry is alive, index and round are left as they were.
    return false;
}

void BattleEngine::finishTurn(std::int64_t now)
{
    if (state.phase != Phase::FIGHT) {
        return;
    }
    const std::int32_t id = state.currentFighterId();
    if (Fighter* fighter = state.findFighter(id)) {
        // Overtime is the time used beyond the base turn length. For example, with turnStart 1000,
        // a 30 s turn and now 41000, the overtime is 10000, so a 20000 ms bank drops to 10000, and
        // never below 0.
        const std::int64_t overtime =
            saturatingSub(saturatingSub(now, secondsToMs(gameData->rules.turnSeconds)), state.turnStart);
        if (overtime > 0) {
            fighter->bank = std::max<std::int64_t>(0, saturatingSub(fighter->bank, overtime));
        }
        for (ActiveEffect& effect : fighter->effects) {
            // An effect marked skip is spared one decrement, and the mark is cleared so the next
            // turn counts it.
            if (effect.skip) {
                effect.skip = false;
            } else {
                effect.turns = saturatingAdd32(effect.turns, -1);
            }
        }
        // Effects at 0 turns or fewer are removed.
        removeEffects(*fighter, [](const ActiveEffect& effect) { return effect.turns <= 0; });
        if (fighter->alive) {
            pushEvent(events::endTurn(id));
        }
    }

    const bool anyoneAlive =
        std::any_of(state.fighters.begin(), state.fighters.end(), [](const Fighter& f) { return f.alive; });
    std::int32_t nextIndex = 0;
    std::int32_t nextRound = 0;
    // When no fighter is alive or none can take the next turn, checkEnd decides the outcome and no
    // turn begins.
    if (!anyoneAlive || !findNextTurn(nextIndex, nextRound)) {
        checkEnd(id);
        return;
    }
    // The round changes only when findNextTurn wrapped past the end of the order.
    const bool newRound = nextRound != state.round;
    state.turnIndex = nextIndex;
    state.round = nextRound;

    if (newRound) {
        scoreZone();
        // Zone scoring may have ended the fight, and then nothing more happens.
        if (state.phase != Phase::FIGHT) {
            return;
        }
        // Once started, the ring closes further on every new round; it first starts at
        // shrinkStartRound when that is set.
        if (state.ringStarted || (state.shrinkStartRound > 0 && state.round >= state.shrinkStartRound)) {
            closeRing();
        }
        spawnOrbs();
    }
    // Turns continue through round maxRounds, and the first turn past it ends the fight.
    if (state.round <= gameData->rules.maxRounds) {
        beginTurn(now);
        return;
    }
    endOnRoundLimit();
}

void BattleEngine::endOnRoundLimit()
{
    // Different zone scores decide the winner when the zone is enabled. Otherwise team 2 wins only
    // with a strictly higher hit-point percentage, so ties go to team 1.
    int winner = 1;
    const std::int32_t score1 = state.zone.scoreOf(1);
    const std::int32_t score2 = state.zone.scoreOf(2);
    if (state.zone.enabled && score1 != score2) {
        winner = score2 > score1 ? 2 : 1;
    } else if (teamHpPercent(2) > teamHpPercent(1)) {
        winner = 2;
    }
    end(winner, EndReason::ROUND_LIMIT);
}

void BattleEngine::tick(std::int64_t now)
{
    if (state.phase == Phase::PLACEMENT) {
        // During placement, the fight starts only after startPlacement has armed the deadline.
        if (placementArmed && now >= state.deadline) {
            startFight(now);
        }
    } else if (state.phase == Phase::FIGHT && now >= state.deadline) {
        // A fighting turn that reaches its timer deadline emits a timeout, then ends like a normal
        // turn.
        pushEvent(events::timeout(state.currentFighterId()));
        finishTurn(now);
    }
}

}  // namespace sk::battle
