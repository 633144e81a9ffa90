/*
 * Ends fights and scores the zone objective. scoreZone gives a point to a team that is alone on
 * the zone, and ends the fight with OBJECTIVE once that team reaches the zone's point goal.
 * checkEnd ends the fight with KO when at most one team still has living fighters. end freezes the
 * state, picks the MVP, gives each fighter its badges and emits the end event with both teams'
 * remaining hit-point percent. The MVP and badges are read from the fight records, so any counters
 * added after end are not reflected in them.
 */
#include "BattleEngineLib/engine/EndOfFight.h"

#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/engine/BattleEvents.h"
#include "BattleEngineLib/model/Badge.h"

#include <algorithm>
#include <array>
#include <span>

namespace sk::battle {

namespace {

// These are the reasons counted as a fight played to its end. Any other reason denies the flawless
// and fast-win badges.
bool playedOut(EndReason reason)
{
    return reason == EndReason::KO || reason == EndReason::ROUND_LIMIT || reason == EndReason::OBJECTIVE;
}

}  // namespace

void BattleEngine::scoreZone()
{
    if (!state.zone.enabled) {
        return;
    }
    // The presence array is indexed by team number, so entries 1 and 2 are read here.
    const std::array<bool, 3> present = state.zonePresence();
    const bool contested = present[1] && present[2];
    std::int32_t scorer = 0;
    // A point goes only to a team alone on the zone. When both teams or neither are present, the
    // holder becomes 0 and nobody scores.
    if (present[1] != present[2]) {
        scorer = present[1] ? 1 : 2;
        state.zone.addScore(scorer, 1);
        for (Fighter& fighter : state.fighters) {
            if (fighter.alive && fighter.team == scorer && state.zone.contains(fighter.cell)) {
                // Each living fighter of the scoring team inside the zone gets a personal point.
                // Three such points earn the zone badge.
                ++fighter.record.zonePoints;
            }
        }
    }
    state.zone.holder = scorer;
    pushEvent(events::score(state.zone, contested));
    // With a goal of 10 points, the call that takes a team's score to 10 ends the fight.
    if (scorer != 0 && state.zone.scoreOf(scorer) >= state.zone.points) {
        end(scorer, EndReason::OBJECTIVE);
    }
}

bool BattleEngine::checkEnd(int lastActor)
{
    if (state.phase == Phase::ENDED) {
        // An ended fight reports true again without calling end a second time.
        return true;
    }
    std::array<bool, 3> standing{};
    for (const Fighter& fighter : state.fighters) {
        // Fighters without a valid team number are ignored, which also keeps the index inside the
        // three-slot array.
        if (fighter.alive && isTeamNumber(fighter.team)) {
            standing[static_cast<std::size_t>(fighter.team)] = true;
        }
    }
    if (standing[1] && standing[2]) {
        return false;
    }
    if (standing[1] != standing[2]) {
        end(standing[1] ? 1 : 2, EndReason::KO);
        return true;
    }
    const Fighter* actor = state.findFighter(lastActor);
    // When no team is left standing, the last actor's team loses. If that actor is unknown or not
    // on team 1, team 1 wins.
    end(actor != nullptr && actor->team == 1 ? 2 : 1, EndReason::KO);
    return true;
}

void BattleEngine::end(int winner, EndReason reason)
{
    state.phase = Phase::ENDED;
    state.winner = winner;
    state.reason = reason;
    // The turn deadline is cleared once the fight is over.
    state.deadline = 0;
    state.mvp = state.computeMvp();
    for (Fighter& fighter : state.fighters) {
        fighter.badges = computeBadges(state, fighter);
    }
    pushEvent(events::end(state, teamHpPercent(1), teamHpPercent(2)));
}

double BattleEngine::teamHpPercent(int team) const
{
    // Summed in 64 bits: snapshots and game data do not bound hit points.
    std::int64_t hp = 0;
    std::int64_t maxHp = 0;
    for (const Fighter& fighter : state.fighters) {
        if (fighter.team != team) {
            continue;
        }
        if (fighter.alive) {
            hp += fighter.hp;
        }
        // Dead fighters still count toward max hit points, so losses lower the percent. For
        // example, two fighters of 100 max hp with one alive at 40 hp give 20.
        maxHp += fighter.stats[statIndex(Stat::MAX_HP)];
    }
    // A team with no max hit points at all gives 0 rather than dividing by zero.
    if (maxHp <= 0) {
        return 0.0;
    }
    return static_cast<double>(hp) * 100.0 / static_cast<double>(maxHp);
}

int BattleState::computeMvp() const
{
    std::int64_t bestScore = 0;
    std::int32_t bestId = -1;
    bool bestWins = false;
    for (const Fighter& fighter : fighters) {
        // 64 bits: large counters must not wrap into a negative score.
        const std::int64_t score = static_cast<std::int64_t>(fighter.record.dealt) + fighter.record.healed +
                                   fighter.record.shielded / 2 + std::int64_t{25} * fighter.record.kills;
        // Fighters with no positive score are never chosen, so -1 means nobody scored. For
        // example, dealt 100 + healed 20 + shielded 30/2 + 1 kill × 25 gives 160.
        if (score <= 0) {
            continue;
        }
        const bool wins = fighter.team == winner;
        // On equal scores, a fighter of the winning team replaces a loser's. Otherwise the fighter
        // found first keeps the title.
        if (score > bestScore || (score == bestScore && wins && !bestWins)) {
            bestScore = score;
            bestId = fighter.id;
            bestWins = wins;
        }
    }
    return bestId;
}

std::vector<std::string> computeBadges(const BattleState& state, const Fighter& fighter)
{
    const FightRecord& record = fighter.record;
    const bool played = playedOut(state.reason);
    const bool won = fighter.team == state.winner;
    bool hasMate = false;
    bool mateStanding = false;
    for (const Fighter& other : state.fighters) {
        // Whether the fighter has any teammate, and whether one of them is still alive, feed the
        // last-one-standing badge.
        if (other.id != fighter.id && other.team == fighter.team) {
            hasMate = true;
            mateStanding = mateStanding || other.alive;
        }
    }

    // One condition per row of the achievement table, in its order.
    const std::array<bool, 9> conditions = {
        fighter.id == state.firstBlood,
        record.kills >= 2,
        record.combos >= 2,
        record.dealt >= 150,
        static_cast<std::int64_t>(record.healed) + record.shielded >= 60,
        played && fighter.alive && record.taken == 0 && record.casts >= 1,
        won && fighter.alive && hasMate && !mateStanding,
        record.zonePoints >= 3,
        won && played && state.reason != EndReason::ROUND_LIMIT && state.round <= 5,
    };
    const std::span<const Badge> table = allBadges();
    std::vector<std::string> earned;
    // The loop is bounded by both sizes, so a shorter table simply drops the conditions past its
    // end.
    for (std::size_t i = 0; i < conditions.size() && i < table.size(); ++i) {
        if (conditions[i]) {
            earned.emplace_back(table[i].id);
        }
    }
    return earned;
}

}  // namespace sk::battle
