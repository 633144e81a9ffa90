/*
 * Builds a training fight from the training settings, drawing every random choice from one
 * generator in a fixed order. buildTrainingFight draws the player's talents, then the engine's
 * seed, then adds the player and the other fighters, sets the optional rules, starts placement,
 * marks the computer's fighters and places them at random. The helpers resolve unknown classes,
 * choose loadouts and pick start cells, each drawing from the same generator in turn.
 */
#include "client/offline/TrainingFight.h"

#include "BattleEngineLib/rules/Loadouts.h"

#include <algorithm>

namespace sk {

namespace {

// A class id the game data knows, else one drawn among its classes (the id
// unchanged when it has none).
int resolveClass(int classId, const battle::GameData& data, std::mt19937& setup) {
    // Example: an unknown class with 4 classes loaded and a draw of 10 gives classes[10 % 4], the
    // third class.
    if (data.findClass(classId) != nullptr || data.classes.empty()) {
        return classId;
    }
    return data.classes[setup() % data.classes.size()].id;
}

std::vector<int> randomLoadout(int classId, const battle::GameData& data, std::mt19937& setup) {
    const battle::ClassDef* classDef = data.findClass(classId);
    // An unknown class gets an empty loadout without a draw.
    return classDef == nullptr ? std::vector<int>{} : battle::shuffledSpellOrder(*classDef, setup);
}

std::vector<int> playerLoadout(int classId, const TrainingSettings& settings, const battle::GameData& data,
                               const TrainingPlayer& player, std::mt19937& setup) {
    const battle::ClassDef* classDef = data.findClass(classId);
    if (classDef == nullptr) {
        return {};
    }
    // Autoplay ignores the saved spells and shuffles; otherwise the saved ones are sanitized, and
    // with no savedSpells function an empty list is sanitized.
    if (settings.autoplay) {
        return battle::shuffledSpellOrder(*classDef, setup);
    }
    return battle::sanitizeLoadout(*classDef, player.savedSpells ? player.savedSpells(classId) : std::vector<int>{});
}

// The fighter's current cell, then its team's free walkable start cells.
void placeAtRandom(battle::BattleEngine& engine, int fighterId, std::mt19937& setup, std::int64_t now) {
    const battle::Fighter* fighter = engine.state.findFighter(fighterId);
    if (fighter == nullptr) {
        return;
    }
    // The current cell is always a candidate, so the list is never empty and the modulo below
    // always has a divisor.
    std::vector<battle::Cell> candidates{fighter->cell};
    for (const battle::Cell cell : engine.map.teamStartCells(fighter->team)) {
        if (engine.map.isWalkable(cell) && engine.state.fighterAt(cell) == nullptr) {
            candidates.push_back(cell);
        }
    }
    engine.place(fighterId, candidates[setup() % candidates.size()]);
    // The fighter is marked ready right after being placed.
    engine.setReady(fighterId, true, now);
}

} // namespace

std::vector<std::string> trainingPlayerTalents(const TrainingSettings& settings, const battle::GameData& data,
                                               std::mt19937& setup) {
    const int count = settings.tournamentTalents;
    // Autoplay draws the talents; otherwise only the chosen talents the data knows are kept, up to
    // count.
    std::vector<std::string> talents = settings.autoplay ? battle::shuffledTalents(data, count, setup)
                                                         : battle::validTalents(data, settings.talents, count);
    const std::vector<std::string> all =
        battle::shuffledTalents(data, static_cast<int>(data.talents.size()), setup);
    // Topped up from a shuffle of every talent, skipping ones already held: with count 3 and one
    // valid choice, the first two other talents of the shuffle are added.
    for (const std::string& id : all) {
        if (static_cast<int>(talents.size()) >= count) {
            break;
        }
        if (std::find(talents.begin(), talents.end(), id) == talents.end()) {
            talents.push_back(id);
        }
    }
    return talents;
}

TrainingFight buildTrainingFight(const TrainingSettings& settings, const battle::GameData& data,
                                 const battle::BattleMap& map, const TrainingPlayer& player, std::mt19937& setup,
                                 std::int64_t now) {
    TrainingFight fight;
    const std::vector<std::string> playerTalents = trainingPlayerTalents(settings, data, setup);
    // The engine's own seed is drawn after the talents, so it too follows from the setup seed.
    fight.engine = std::make_unique<battle::BattleEngine>(&data, map, static_cast<int>(setup()));
    battle::BattleEngine& engine = *fight.engine;

    // The ally is commanded only in two-versus-two with both controlled.
    const bool duo = settings.twoVsTwo && settings.controlBoth;
    const int playerClass = resolveClass(settings.playerClass, data, setup);
    const std::vector<int> playerSpells = playerLoadout(playerClass, settings, data, player, setup);
    // The player is added first and so gets id 0; the ally added next has id 1, which the duo code
    // below relies on.
    engine.addFighter(1, playerClass, "Joueur", playerSpells, playerTalents, player.appearance);

    // The others draw their class, then their talents, then their loadout.
    const auto addOther = [&](int team, int wantedClass, const std::string& name, bool playersLoadout) {
        const int classId = resolveClass(wantedClass, data, setup);
        const std::vector<std::string> talents = battle::shuffledTalents(data, settings.tournamentTalents, setup);
        const std::vector<int> spells = playersLoadout ? playerLoadout(classId, settings, data, player, setup)
                                                       : randomLoadout(classId, data, setup);
        return engine.addFighter(team, classId, name, spells, talents, "");
    };
    if (settings.twoVsTwo) {
        addOther(1, settings.allyClass, duo ? "Allié (vous)" : "Allié (IA)", duo);
        addOther(2, settings.opponent1Class, "Adversaire 1", false);
        addOther(2, settings.opponent2Class, "Adversaire 2", false);
    } else {
        addOther(2, settings.opponent1Class, "Adversaire", false);
    }

    // The optional rules are set before placement starts.
    if (settings.zoneMode) {
        engine.enableZone(kTrainingZonePoints);
    }
    if (settings.orbs) {
        engine.enableOrbs();
    }
    if (settings.shrinkStartTurn > 0) {
        engine.setShrinkStartRound(settings.shrinkStartTurn);
    }
    engine.startPlacement(now);

    // Every fighter but the player starts as computer-played.
    for (const battle::Fighter& fighter : engine.state.fighters) {
        if (fighter.id != kTrainingPlayer) {
            fight.botFighters.insert(fighter.id);
        }
    }
    // The set is copied before the ally is removed, so in a duo the ally is still placed at random
    // before becoming piloted.
    std::set<int> placed = fight.botFighters;
    if (settings.autoplay) {
        placed.insert(kTrainingPlayer);
    }
    if (duo) {
        fight.botFighters.erase(1);
        engine.setPiloted(1, true, now);
    }
    // Fighters are placed in ascending id order, keeping the draws in the same order for one seed.
    for (const int id : placed) {
        placeAtRandom(engine, id, setup, now);
    }
    return fight;
}

} // namespace sk
