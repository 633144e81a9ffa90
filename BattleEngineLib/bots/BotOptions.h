#pragma once

#include <atomic>

namespace sk::battle {

// How a computer-controlled fighter decides. Passed by value into a decision,
// so a decision service can point its own copy's `cancel` at its own flag
// without touching the caller's options.
struct BotOptions {
    // Chance in percent that the greedy mode picks a random acceptable action;
    // 0 or less never.
    int blunderPercent = 0;
    // Simulated search instead of the greedy scoring.
    bool search = false;
    // Set by the decision service to abandon the decision early; may be null.
    // The decision only ever loads it.
    std::atomic<bool>* cancel = nullptr;
};

// The slot holding the cancel flag of the search running on this thread; null
// outside a search. Every thread has its own, so decisions on different threads
// never see each other's flag. Reached through a function rather than an extern
// thread_local variable: GCC's sanitizers misreport stores through the latter.
const std::atomic<bool>*& botCancelFlagSlot();

// The cancel flag of the search running on this thread; null outside a search.
inline const std::atomic<bool>* botCancelFlag() { return botCancelFlagSlot(); }

// True when the search running on this thread has been asked to stop.
inline bool botCancelled()
{
    const std::atomic<bool>* flag = botCancelFlagSlot();
    return flag != nullptr && flag->load();
}

// Points this thread's cancel slot at a flag for the lifetime of the guard and puts the
// previous pointer back on every way out, exceptions included.
class BotCancelScope {
public:
    explicit BotCancelScope(const std::atomic<bool>* flag) : previous_(botCancelFlagSlot()) { botCancelFlagSlot() = flag; }
    ~BotCancelScope() { botCancelFlagSlot() = previous_; }
    BotCancelScope(const BotCancelScope&) = delete;
    BotCancelScope& operator=(const BotCancelScope&) = delete;

private:
    const std::atomic<bool>* previous_;
};

} // namespace sk::battle
