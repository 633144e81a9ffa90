#pragma once

#include <string>

namespace sk::battle {

// The outcome of every battle command: `error` is empty on success, otherwise
// the French sentence shown to the player.
struct CommandResult {
    bool ok = true;
    std::string error;

    static CommandResult success() { return {true, {}}; }
    static CommandResult refused(std::string sentence) { return {false, std::move(sentence)}; }
};

// How an engine rolls effect values in [minimum, maximum].
enum class RollMode : int {
    RANDOM = 0,
    MINIMUM = 1,
    MAXIMUM = 2,
};

} // namespace sk::battle
