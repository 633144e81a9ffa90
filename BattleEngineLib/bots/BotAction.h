#pragma once

#include "BattleEngineLib/model/Cell.h"

#include <climits>
#include <vector>

namespace sk::battle {

// One action of a computer-controlled fighter, owned by value by the caller.
// A default action is the end of the turn.
struct BotAction {
    enum class Kind : int { Cast = 0, Move = 1, EndTurn = 2 };

    Kind kind = Kind::EndTurn;
    // Spell slot 0 to 3 of a cast; -1 otherwise.
    int slot = -1;
    // Target cell of a cast; (0, 0) otherwise.
    Cell cell{0, 0};
    // The steps of a move, first step first, as findPath gives them; empty otherwise.
    std::vector<Cell> path;

    friend bool operator==(const BotAction&, const BotAction&) = default;
};

// A candidate action with its worth. kNoCandidate with the end of the turn
// says that nothing was found.
struct BotScoredAction {
    static constexpr int kNoCandidate = INT_MIN;

    int score = kNoCandidate;
    BotAction action;
};

} // namespace sk::battle
