/*
 * Runs one bot decision at a time on a worker thread started with std::async and hands its answer
 * to a caller that polls each frame. request copies the state and map into the task, shares one
 * game data copy and points the options' cancel pointer at cancel_. poll hands the answer out only
 * for the key that started the task. abandon, or a request for another key, raises the flag and
 * marks the task abandoned, so its answer is drained and thrown away once it finishes. A decision
 * that throws is logged and becomes the end of the turn, and the destructor waits for any task
 * still held.
 */
#include "BattleEngineLib/bots/AsyncBotDecision.h"

#include "BattleEngineLib/bots/BotDecision.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <string>
#include <utility>

namespace sk {

AsyncBotDecision::AsyncBotDecision() : AsyncBotDecision(Decision(&battle::decideBotAction)) {}

AsyncBotDecision::AsyncBotDecision(Decision decision) : decision_(std::move(decision)) {}

AsyncBotDecision::~AsyncBotDecision()
{
    // Raised before waiting, so a search that reads the flag at its checkpoints can stop early
    // instead of running to its end.
    cancel_.exchange(true);
    if (holdsTask()) {
        // The task reads cancel_ through a pointer: it must be over before the
        // flag goes. Its result (or exception) is never taken.
        result_.wait();
    }
}

void AsyncBotDecision::request(const Key& key, const battle::BattleState& state, const battle::BattleMap& map,
                               const battle::GameData& gameData, unsigned int seed, battle::BotOptions options)
{
    if (holdsTask()) {
        // The same live key is already answered by the task held, running or finished, so a
        // repeated request each frame starts nothing.
        if (!abandoned_ && key_ == key) {
            return;
        }
        cancel_.exchange(true);
        abandoned_ = true;
        // The old task is still running: nothing starts now, and a request on a later frame finds
        // it finished and drains it.
        if (!isReady()) {
            return;
        }
        // The abandoned task's answer is discarded here; a failure is only logged.
        takeResultOrEndTurn();
    }
    // Only the first starting request copies the game data; later requests reuse that copy and
    // ignore their own gameData argument.
    if (!gameData_) {
        gameData_ = std::make_shared<const battle::GameData>(gameData);
    }
    // Cleared only once no task is held, so the new task starts uncancelled while the old one has
    // already seen the flag.
    cancel_.exchange(false);
    key_ = key;
    abandoned_ = false;
    options.cancel = &cancel_;
    // launch::async: a deferred task would only run when its result is asked
    // for, so it would never report ready to the polling screen.
    result_ = std::async(std::launch::async,
                         [decision = decision_, stateCopy = state, mapCopy = map, data = gameData_,
                          fighterId = key.fighter, seed, options]() {
                             return runDecision(decision, stateCopy, mapCopy, *data, fighterId, seed, options);
                         });
}

bool AsyncBotDecision::poll(const Key& key, battle::BotAction& action)
{
    // Another key, an abandoned task or a task still running all leave everything as it is and
    // answer false.
    if (!isPending(key) || !isReady()) {
        return false;
    }
    action = takeResultOrEndTurn();
    return true;
}

bool AsyncBotDecision::isPending(const Key& key) const
{
    return holdsTask() && !abandoned_ && key_ == key;
}

void AsyncBotDecision::abandon()
{
    if (holdsTask()) {
        cancel_.exchange(true);
        abandoned_ = true;
    }
}

void AsyncBotDecision::wait() const
{
    if (holdsTask()) {
        result_.wait();
    }
}

bool AsyncBotDecision::isReady() const
{
    return holdsTask() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

battle::BotAction AsyncBotDecision::takeResult()
{
    // Idle first, so that a decision that threw leaves no task behind.
    std::future<battle::BotAction> held = std::move(result_);
    // Cleared before get, so the object is idle even when get rethrows the decision's exception.
    key_ = Key{};
    abandoned_ = false;
    return held.get();
}

battle::BotAction AsyncBotDecision::takeResultOrEndTurn()
{
    // Read before takeResult resets key_, so the log names the fighter of the failed task.
    const int fighter = key_.fighter;
    std::string reason;
    try {
        return takeResult();
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
        reason = "erreur inconnue";
    }
    std::cout << "Décision de l'ordinateur en échec pour le combattant " << fighter << " : " << reason << "."
              << std::endl;
    // A default BotAction is the end of the turn.
    return battle::BotAction{};
}

battle::BotAction AsyncBotDecision::runDecision(const Decision& decision, const battle::BattleState& state,
                                                const battle::BattleMap& map, const battle::GameData& gameData,
                                                int fighterId, unsigned int seed, battle::BotOptions options)
{
    std::mt19937 rng(seed);
    // Publishes the cancel pointer to this thread's slot for the length of the decision call.
    const battle::BotCancelScope scope(options.cancel);
    return decision(state, map, gameData, fighterId, rng, options);
}

}  // namespace sk
