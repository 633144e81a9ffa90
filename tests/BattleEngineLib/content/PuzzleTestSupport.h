#pragma once

// Shared by the puzzle tests: the shipped game data and maps, and a player
// that runs puzzle steps through the real engine the way the puzzle screen
// does (rolls at their minimum, the engine never ticked).

#include "BattleEngineLib/assets/ShippedContent.h"
#include "BattleEngineLib/content/Puzzle.h"
#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/engine/BattleEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sk::puzzletest {

// The shipped game data, read once (the tests run from the source root).
inline const battle::GameData& shippedData()
{
    EXPECT_EQ(assets_test::shippedGameDataError(), "");
    return assets_test::shippedGameData();
}

// The rules view of a shipped map; an empty map when it cannot be read.
inline battle::BattleMap shippedMap(std::int32_t id)
{
    assets_test::ShippedMap shipped = assets_test::loadShippedMap(id);
    if (shipped.grid == nullptr) {
        ADD_FAILURE() << "map " << id << " not found";
    }
    return std::move(shipped.rules);
}

// An engine over the puzzle's starting position, as the puzzle screen makes it.
inline std::unique_ptr<battle::BattleEngine> puzzleEngine(const battle::GameData& data, const battle::BattleMap& map,
                                                          const PuzzleDef& def)
{
    battle::BattleState state;
    buildPuzzleState(state, data, map, def);
    auto engine = std::make_unique<battle::BattleEngine>(&data, map, state, 1);
    engine->rollMode = battle::RollMode::MINIMUM;
    return engine;
}

// Runs one step; the refusal text, empty when the engine accepted it.
inline std::string playStep(battle::BattleEngine& engine, const PuzzleAction& step)
{
    battle::CommandResult result;
    switch (step.kind) {
    case PuzzleAction::MOVE:
        result = engine.move(step.fighter, step.path, 0);
        break;
    case PuzzleAction::CAST:
        result = engine.cast(step.fighter, step.spell, battle::Cell(step.x, step.y), 0);
        break;
    default:
        result = engine.endTurn(step.fighter, 0);
        break;
    }
    engine.takeEvents();
    return result.ok ? std::string() : (result.error.empty() ? std::string("refused") : result.error);
}

// Ends every team-1 turn of round 1, as a player who does nothing would.
inline void endPlayerTurns(battle::BattleEngine& engine)
{
    for (int guard = 0; guard < 16 && !isPuzzleFailed(engine.state); ++guard) {
        engine.endTurn(engine.state.currentFighterId(), 0);
        engine.takeEvents();
    }
}

} // namespace sk::puzzletest
