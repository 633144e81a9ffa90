#pragma once

#include "BattleEngineLib/bots/AsyncBotDecision.h"

#include <cstddef>
#include <memory>

namespace sk {

// Where the decision services of offline screens that went away end their
// days. A service whose search still runs would make its owner's destructor
// wait for the search; instead its task is abandoned (so no answer reaches a
// later fight) and the service is kept here until the task has finished. The
// frame that leaves a fight therefore never waits for a decision.
void retireBotDecision(std::unique_ptr<AsyncBotDecision> service);

// Destroys the kept services whose task has finished; called every frame by
// the offline screens. Returns how many are still kept.
std::size_t sweepRetiredBotDecisions();

} // namespace sk
