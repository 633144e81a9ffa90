#pragma once

// Whole 2 v 2 fights between computer-controlled fighters, played headless on
// an engine the way the offline screens play them: one decision per action
// from a generator seeded with a draw of the fight's own generator, at most 12
// actions a turn, and a refused action ends the turn. Used by the fight tests
// and by the speed and strength benchmarks.

#include "BattleEngineLib/bots/BotDecision.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/engine/SnapshotText.h"
#include "BattleEngineLib/rules/Loadouts.h"

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace sk::battle::botfights {

inline constexpr int kActionsPerTurn = 12;
// Far more than 30 rounds of 4 fighters with 12 actions each can use.
inline constexpr int kActionLimit = 2000;

// The training difficulties: 0 easy (35 % blunders), 1 normal, 2 hard (search).
inline BotOptions optionsForDifficulty(int difficulty)
{
    BotOptions options;
    options.blunderPercent = difficulty == 0 ? 35 : 0;
    options.search = difficulty == 2;
    return options;
}

inline const char* difficultyName(int difficulty)
{
    return difficulty == 0 ? "facile" : difficulty == 2 ? "difficile" : "normal";
}

struct FightSetup {
    const GameData* data = nullptr;
    BattleMap map;
    std::uint32_t seed = 1;
    // Options of team 1 and team 2.
    BotOptions team1;
    BotOptions team2;
};

struct FightResult {
    bool ended = false;
    int winner = 0;
    EndReason reason = EndReason::NONE;
    int rounds = 0;
    int actions = 0;
    int refusals = 0;
    // One line per action: who did what, and the refusal if any.
    std::string log;
    std::string finalSnapshot;
    // The first broken invariant, with the action after which it broke.
    std::string invariantError;
};

// What must hold after every action of a fight; empty when all holds.
inline std::string checkInvariants(const BattleEngine& engine)
{
    const BattleState& state = engine.state;
    const BattleMap& map = engine.map;
    if (state.phase != Phase::FIGHT && state.phase != Phase::ENDED) {
        return "phase " + phaseName(state.phase);
    }
    if (state.phase == Phase::FIGHT) {
        const Fighter* current = state.findFighter(state.currentFighterId());
        if (current == nullptr || !current->alive) {
            return "the turn belongs to no alive fighter";
        }
    } else if (state.reason == EndReason::NONE || state.winner < 0 || state.winner > 2) {
        return "ended without a reason or with winner " + std::to_string(state.winner);
    }
    std::multiset<std::int32_t> orderIds(state.order.begin(), state.order.end());
    std::multiset<std::int32_t> fighterIds;
    std::set<Cell> occupied;
    std::set<std::int32_t> uids;
    auto freshUid = [&](std::int32_t uid) { return uid < state.nextUid && uids.insert(uid).second; };
    for (const Fighter& fighter : state.fighters) {
        fighterIds.insert(fighter.id);
        const std::string who = "fighter " + std::to_string(fighter.id) + ": ";
        if (!fighter.alive) {
            if (fighter.hp != 0) {
                return who + "fallen with " + std::to_string(fighter.hp) + " hp";
            }
            continue;
        }
        if (fighter.hp < 1 || fighter.hp > fighter.maxHp) {
            return who + "hp " + std::to_string(fighter.hp) + " of " + std::to_string(fighter.maxHp);
        }
        if (fighter.ap < 0 || fighter.mp < 0 || fighter.shield < 0) {
            return who + "negative AP, MP or shield";
        }
        if (!map.isWalkable(fighter.cell)) {
            return who + "stands outside the walkable cells";
        }
        if (!occupied.insert(fighter.cell).second) {
            return who + "shares its cell";
        }
        const Block* block = state.blockAt(fighter.cell);
        if (block != nullptr && block->move) {
            return who + "stands inside a wall";
        }
        for (const ActiveEffect& effect : fighter.effects) {
            if (!freshUid(effect.uid)) {
                return who + "effect uid " + std::to_string(effect.uid) + " repeated or not below nextUid";
            }
        }
    }
    if (orderIds != fighterIds) {
        return "the turn order does not hold every fighter once";
    }
    for (const Block& block : state.blocks) {
        if (block.hp < 1 && block.maxHp > 0) {
            return "wall block " + std::to_string(block.uid) + " left with " + std::to_string(block.hp) + " hp";
        }
        if (!freshUid(block.uid)) {
            return "wall block uid " + std::to_string(block.uid) + " repeated or not below nextUid";
        }
    }
    for (const Glyph& glyph : state.glyphs) {
        if (!freshUid(glyph.uid)) {
            return "glyph uid " + std::to_string(glyph.uid) + " repeated or not below nextUid";
        }
    }
    for (const Orb& orb : state.orbs) {
        if (!freshUid(orb.uid)) {
            return "orb uid " + std::to_string(orb.uid) + " repeated or not below nextUid";
        }
    }
    return {};
}

inline std::string describe(int fighterId, const BotAction& action)
{
    std::string text = std::to_string(fighterId) + " ";
    switch (action.kind) {
    case BotAction::Kind::Cast:
        return text + "cast " + std::to_string(action.slot) + " (" + std::to_string(action.cell.x) + "," +
               std::to_string(action.cell.y) + ")";
    case BotAction::Kind::Move:
        return text + "move (" + std::to_string(action.path.back().x) + "," + std::to_string(action.path.back().y) +
               ")";
    case BotAction::Kind::EndTurn:
        break;
    }
    return text + "end";
}

// Draws four fighters (classes, loadouts, talents), the fight options and the
// placement from the seed, and starts the fight.
inline void setUpFight(BattleEngine& engine, std::mt19937& rng)
{
    const GameData& data = *engine.gameData;
    for (int i = 0; i < 4; ++i) {
        const ClassDef& classDef = data.classes[rng() % data.classes.size()];
        const std::vector<std::string> talents = shuffledTalents(data, 3, rng);
        const std::vector<std::int32_t> spells = shuffledSpellOrder(classDef, rng);
        engine.addFighter(i < 2 ? 1 : 2, classDef.id, "Bot " + std::to_string(i), spells, talents, "");
    }
    engine.enableOrbs();
    if (rng() % 2 == 0) {
        engine.enableZone(5);
    }
    engine.setShrinkStartRound(12);
    engine.startPlacement(0);
    for (const Fighter& fighter : std::vector<Fighter>(engine.state.fighters)) {
        std::vector<Cell> candidates{fighter.cell};
        for (const Cell& cell : engine.map.teamStartCells(fighter.team)) {
            if (engine.map.isWalkable(cell) && engine.state.fighterAt(cell) == nullptr) {
                candidates.push_back(cell);
            }
        }
        engine.place(fighter.id, candidates[rng() % candidates.size()]);
    }
    for (int id = 0; id < 4; ++id) {
        engine.setReady(id, true, 0);
    }
    engine.takeEvents();
}

// Called with the engine, the deciding fighter and the action taken, after the
// action has been played (for measuring or recording); may be empty.
using ActionHook = std::function<void(const BattleEngine&, int, const BotAction&)>;

// Plays a whole fight. `decide` is decideBotAction unless a caller measures it.
inline FightResult playFight(const FightSetup& setup, const ActionHook& onAction = {},
                             const std::function<BotAction(const BattleState&, const BattleMap&, const GameData&, int,
                                                           std::mt19937&, BotOptions)>& decide = decideBotAction)
{
    FightResult result;
    std::mt19937 rng(setup.seed);
    BattleEngine engine(setup.data, setup.map, static_cast<int>(rng()));
    setUpFight(engine, rng);

    std::int64_t now = 0;
    int turnKey = -1;
    int actionsThisTurn = 0;
    while (engine.state.phase == Phase::FIGHT && result.actions < kActionLimit) {
        const int key = engine.state.round * 100 + engine.state.turnIndex;
        if (key != turnKey) {
            turnKey = key;
            actionsThisTurn = 0;
        }
        const int fighterId = engine.state.currentFighterId();
        const Fighter* fighter = engine.state.findFighter(fighterId);
        BotAction action;
        if (actionsThisTurn < kActionsPerTurn) {
            std::mt19937 decisionRng(static_cast<std::uint32_t>(rng()));
            action = decide(engine.state, engine.map, *engine.gameData, fighterId, decisionRng,
                            fighter->team == 1 ? setup.team1 : setup.team2);
        }
        ++actionsThisTurn;
        ++result.actions;
        now += 700;
        CommandResult outcome;
        switch (action.kind) {
        case BotAction::Kind::Cast:
            outcome = engine.cast(fighterId, action.slot, action.cell, now);
            break;
        case BotAction::Kind::Move:
            outcome = engine.move(fighterId, action.path, now);
            break;
        case BotAction::Kind::EndTurn:
            outcome = engine.endTurn(fighterId, now);
            break;
        }
        result.log += describe(fighterId, action);
        if (!outcome.ok) {
            ++result.refusals;
            result.log += " refused: " + outcome.error;
            engine.endTurn(fighterId, now);
        }
        result.log += "\n";
        engine.takeEvents();
        if (onAction) {
            onAction(engine, fighterId, action);
        }
        if (result.invariantError.empty()) {
            const std::string broken = checkInvariants(engine);
            if (!broken.empty()) {
                result.invariantError = broken + " after action " + std::to_string(result.actions) + " (" +
                                        describe(fighterId, action) + ")";
            }
        }
    }
    result.ended = engine.state.phase == Phase::ENDED;
    result.winner = engine.state.winner;
    result.reason = engine.state.reason;
    result.rounds = engine.state.round;
    result.finalSnapshot = dumpCompact(engine.snapshot(0, now));
    return result;
}

// One shipped map with its rules view.
struct TournamentMap {
    std::int32_t id = 0;
    std::string name;
    BattleMap rules;
};

// The maps of the folder whose tournament flag is set, in id order.
inline std::vector<TournamentMap> tournamentMaps(const MapLibrary& library)
{
    std::vector<TournamentMap> maps;
    for (const std::int32_t id : library.ids()) {
        const std::unique_ptr<Map> grid = library.load(id);
        if (grid != nullptr && grid->tournament) {
            maps.push_back({id, grid->name, BattleMap::fromMap(*grid)});
        }
    }
    return maps;
}

// The shipped game data and tournament maps (the tests and benchmarks run
// from the source root); `error` is empty when the data loaded.
struct ShippedTournament {
    GameData data;
    std::string error;
    std::vector<TournamentMap> maps;

    ShippedTournament()
    {
        data.loadFile("./assets/data/gamedata.json", error);
        maps = tournamentMaps(MapLibrary(MapLibrary::kDefaultRoot));
    }
};

} // namespace sk::battle::botfights
