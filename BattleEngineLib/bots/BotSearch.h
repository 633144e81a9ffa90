#pragma once

// The search mode of a computer-controlled fighter: candidates are played on
// throw-away engines (seeded with 1, every effect rolled at its minimum and
// then at its maximum) over copies of the state and scored by the change they
// make (BotEvaluation.h). It never draws from a fight's generator and never
// changes the state it is given. The cancel flag of the decision running on
// this thread (botCancelFlag) is read at fixed checkpoints only.

#include "BattleEngineLib/bots/BotAction.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

namespace sk::battle {

// The best cast now. A deep search gives its eight best candidates a second
// look: the best cast that would follow them in the same turn.
BotScoredAction botBestCast(const BattleState& state, const BattleMap& map, const GameData& data,
                            const Fighter& fighter, bool deep);

// The best move, judged by where it leads and by the best cast from there.
// The action is the move alone; the cast is chosen by a later decision.
BotScoredAction botBestMoveThenCast(const BattleState& state, const BattleMap& map, const GameData& data,
                                    const Fighter& fighter);

// The average score of a cast played with minimum and with maximum rolls, or
// BotScoredAction::kNoCandidate when the cast is refused. When `afterMinimum`
// is given it receives the state after the minimum-roll run.
int botSimulateCast(const BattleState& state, const BattleMap& map, const GameData& data, int fighterId, int slot,
                    Cell target, BattleState* afterMinimum);

} // namespace sk::battle
