#pragma once

#include "BattleEngineLib/bots/BotAction.h"
#include "BattleEngineLib/bots/BotOptions.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleMap.h"
#include "BattleEngineLib/model/BattleState.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <random>

namespace sk {

// Computes one bot decision at a time on a worker thread for a screen that
// polls it each frame. Used from one thread only (the screen's). A task works
// on its own copies of the state and map and shares only the read-only game
// data copy and the cancel flag with this object, so the screen may keep
// changing its engine meanwhile.
class AsyncBotDecision {
public:
    // Names a request: the fighter, the turn as the caller numbers it and the
    // action number within that turn.
    struct Key {
        int fighter = -1;
        int turnKey = -1;
        int action = -1;

        friend bool operator==(const Key&, const Key&) = default;
    };

    // The decision a task runs; sk::battle::decideBotAction unless a test
    // gives another.
    using Decision = std::function<battle::BotAction(const battle::BattleState&, const battle::BattleMap&,
                                                     const battle::GameData&, int, std::mt19937&,
                                                     battle::BotOptions)>;

    AsyncBotDecision();
    explicit AsyncBotDecision(Decision decision);
    // Asks a running task to stop and waits for it.
    ~AsyncBotDecision();

    // A running task points at this object's cancel flag.
    AsyncBotDecision(const AsyncBotDecision&) = delete;
    AsyncBotDecision& operator=(const AsyncBotDecision&) = delete;
    AsyncBotDecision(AsyncBotDecision&&) = delete;
    AsyncBotDecision& operator=(AsyncBotDecision&&) = delete;

    // Starts a task for the key, unless one is already held for it. A task held
    // for another key is asked to stop; nothing new starts until it has
    // finished, so the caller asks again on a later frame. The options are
    // copied and their cancel pointer aimed at this object's own flag. The game
    // data is copied once, at the first request that starts a task. A dropped
    // task whose decision failed is only logged.
    void request(const Key& key, const battle::BattleState& state, const battle::BattleMap& map,
                 const battle::GameData& gameData, unsigned int seed, battle::BotOptions options);

    // True when the task held belongs to the key and has finished: its action
    // is moved into `action` and the service becomes idle. A task that was
    // asked to stop for another key never answers. A decision that failed (its
    // task threw) is logged and answers the end of the turn, so the fighter's
    // turn ends as after a refused action and the fight goes on.
    bool poll(const Key& key, battle::BotAction& action);

    // A task is held for the key (running or finished, not yet taken, not
    // asked to stop). Neither waits nor changes anything.
    bool isPending(const Key& key) const;

    // The task held has finished; false when none is held.
    bool isReady() const;

    // A task is held and has not finished yet.
    bool isRunning() const { return holdsTask() && !isReady(); }

    // Asks the task held to stop and makes sure its answer is never handed
    // out, without waiting for it: a screen that starts a new fight, or goes
    // away, calls it so that no decision of the old fight reaches anyone.
    void abandon();

    // Blocks until the task held, if any, has finished; takes nothing. For
    // callers that run fights without a frame clock.
    void wait() const;

    // The action of the task held, waiting for it if needed; the service is
    // left without a task (and idle) even when the decision threw, in which
    // case the exception is thrown here. Only while a task is held (otherwise
    // std::future_error).
    battle::BotAction takeResult();

    // The body of a task: seeds the generator from `seed` and runs the
    // decision with the options' cancel flag published to the search on this
    // thread for exactly the length of the call.
    static battle::BotAction runDecision(const Decision& decision, const battle::BattleState& state,
                                         const battle::BattleMap& map, const battle::GameData& gameData,
                                         int fighterId, unsigned int seed, battle::BotOptions options);

private:
    bool holdsTask() const { return result_.valid(); }
    // takeResult, with a failed decision logged and turned into the end of the
    // turn.
    battle::BotAction takeResultOrEndTurn();

    std::future<battle::BotAction> result_;
    Key key_;
    std::atomic<bool> cancel_{false};
    std::shared_ptr<const battle::GameData> gameData_;
    Decision decision_;
    // The task held was asked to stop for another key: it belongs to no key
    // any more, so its early, less searched answer is never handed out.
    bool abandoned_ = false;
};

}  // namespace sk
