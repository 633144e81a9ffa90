/*
 * Exercises the player commands place, setReady, endTurn, emote and setPiloted on a 6 x 6 open map
 * with two fighters per team. A table of refusals builds an engine in the placement, fight or
 * ended phase, drains its events, snapshots it and checks that each command returns its sentence
 * and changes nothing. The remaining tests follow accepted commands through their state changes
 * and the event batch they leave behind: seat swaps, the last ready starting the fight, turn
 * hand-over, emote spacing and the deadline granted when piloting.
 */
#include "EngineTestSupport.h"

#include "BattleEngineLib/engine/Emotes.h"

#include <climits>
#include <functional>

namespace {

using namespace enginetest;
using sk::battle::CommandResult;
using sk::battle::Phase;

// Two fighters per team in placement on a 6 x 6 map: 0 and 2 on team 1's start
// cells (0, 0) and (1, 0), 1 and 3 on team 2's (5, 5) and (4, 5).
BattleEngine placementEngine(const GameData& data)
{
    // Events from adding fighters and starting placement are dropped, so each test sees only the
    // events of its own commands.
    BattleEngine engine(&data, openMap(6, 6), 1);
    engine.addFighter(1, 1, "A", {}, {}, "");
    engine.addFighter(2, 2, "B", {}, {}, "");
    engine.addFighter(1, 1, "C", {}, {}, "");
    engine.addFighter(2, 2, "D", {}, {}, "");
    engine.startPlacement(0);
    engine.takeEvents();
    return engine;
}

BattleEngine fightEngine(const GameData& data)
{
    // Builds the same line-up straight into the fight phase with turn order 0, 1, 2, 3, so fighter
    // 0 holds the turn.
    BattleEngine engine(&data, openMap(6, 6),
                        fightState({fighter(0, 1, {0, 0}), fighter(1, 2, {5, 5}), fighter(2, 1, {1, 0}),
                                    fighter(3, 2, {4, 5})},
                                   {0, 1, 2, 3}),
                        1);
    return engine;
}

BattleEngine endedEngine(const GameData& data)
{
    BattleEngine engine = fightEngine(data);
    engine.state.phase = Phase::ENDED;
    return engine;
}

// A refusal row: a label for failure output, the engine factory, the command to run and the
// sentence it must return.
struct Refusal {
    const char* name;
    std::function<BattleEngine(const GameData&)> make;
    std::function<CommandResult(BattleEngine&)> command;
    const char* sentence;
};

TEST(Commands, EveryRefusalGivesItsSentenceAndChangesNothing)
{
    const GameData data = engineData();
    const auto readyFirst = [](const GameData& d) {
        BattleEngine engine = placementEngine(d);
        engine.state.fighters[0].ready = true;
        return engine;
    };
    const auto emotedAt1000 = [](const GameData& d) {
        BattleEngine engine = fightEngine(d);
        engine.lastEmote[0] = 1'000;
        return engine;
    };
    // Fighter 3 leaves (4, 5), which makes it a free start cell of team 2; team 1 still may not
    // take it.
    const auto otherStartFree = [](const GameData& d) {
        BattleEngine engine = placementEngine(d);
        engine.state.fighters[3].cell = Cell(3, 3);
        return engine;
    };
    // Team-mate 2 moves off (1, 0) and enemy 1 takes it, so placing there meets an enemy rather
    // than a swap partner.
    const auto enemyOnOwnStart = [](const GameData& d) {
        BattleEngine engine = placementEngine(d);
        engine.state.fighters[1].cell = Cell(1, 0);
        engine.state.fighters[2].cell = Cell(2, 2);
        return engine;
    };
    // Team 7 has no start cells, so even fighter 0's current cell is refused.
    const auto strayTeam = [](const GameData& d) {
        BattleEngine engine = placementEngine(d);
        engine.state.fighters[0].team = 7;
        return engine;
    };
    // In placement, an unknown fighter gets the same sentence from setReady as during the fight.
    // Emote ids outside 0 to 5 are unknown. A time of 3,999 is less than 3,000 after the emote at
    // 1,000, and a clock of LLONG_MIN is refused as too soon as well.
    const Refusal refusals[] = {
        {"place unknown fighter", placementEngine, [](BattleEngine& e) { return e.place(9, Cell(1, 0)); },
         "Placement impossible maintenant."},
        {"place during fight", fightEngine, [](BattleEngine& e) { return e.place(0, Cell(1, 0)); },
         "Placement impossible maintenant."},
        {"place when ready", readyFirst, [](BattleEngine& e) { return e.place(0, Cell(1, 0)); },
         "Annulez « prêt » pour changer de place."},
        {"place off the start cells", placementEngine, [](BattleEngine& e) { return e.place(0, Cell(2, 2)); },
         "Cellule de départ invalide."},
        {"place on the other team's free start cell", otherStartFree,
         [](BattleEngine& e) { return e.place(0, Cell(4, 5)); }, "Cellule de départ invalide."},
        {"place a fighter of a stray team", strayTeam, [](BattleEngine& e) { return e.place(0, Cell(0, 0)); },
         "Cellule de départ invalide."},
        {"place on an own start cell held by an enemy", enemyOnOwnStart,
         [](BattleEngine& e) { return e.place(0, Cell(1, 0)); }, "Cellule occupée."},
        {"ready during fight", fightEngine, [](BattleEngine& e) { return e.setReady(0, true, 0); },
         "Le combat a déjà commencé."},
        {"ready by unknown fighter during fight", fightEngine, [](BattleEngine& e) { return e.setReady(42, true, 0); },
         "Le combat a déjà commencé."},
        {"ready by unknown fighter in placement", placementEngine,
         [](BattleEngine& e) { return e.setReady(42, true, 0); }, "Le combat a déjà commencé."},
        {"end turn in placement", placementEngine, [](BattleEngine& e) { return e.endTurn(0, 0); },
         "Ce n'est pas votre tour."},
        {"end turn of another fighter", fightEngine, [](BattleEngine& e) { return e.endTurn(1, 0); },
         "Ce n'est pas votre tour."},
        {"end turn by unknown fighter", fightEngine, [](BattleEngine& e) { return e.endTurn(-1, 0); },
         "Ce n'est pas votre tour."},
        {"end turn after the end", endedEngine, [](BattleEngine& e) { return e.endTurn(0, 0); },
         "Ce n'est pas votre tour."},
        {"emote by unknown fighter", fightEngine, [](BattleEngine& e) { return e.emote(9, 0, 0); },
         "Aucun combat en cours."},
        {"emote after the end", endedEngine, [](BattleEngine& e) { return e.emote(0, 0, 0); },
         "Aucun combat en cours."},
        {"emote 6", fightEngine, [](BattleEngine& e) { return e.emote(0, 6, 0); }, "Émote inconnue."},
        {"emote -1", fightEngine, [](BattleEngine& e) { return e.emote(0, -1, 0); }, "Émote inconnue."},
        {"emote too soon", emotedAt1000, [](BattleEngine& e) { return e.emote(0, 2, 3'999); },
         "Attendez un peu avant la prochaine émote."},
        {"emote with a clock gone back", emotedAt1000, [](BattleEngine& e) { return e.emote(0, 2, LLONG_MIN); },
         "Attendez un peu avant la prochaine émote."},
    };
    for (const Refusal& refusal : refusals) {
        BattleEngine engine = refusal.make(data);
        // Drains the factory's events so the snapshot compares only what the command itself does.
        engine.takeEvents();
        const EngineImage before(engine);
        const CommandResult result = refusal.command(engine);
        EXPECT_FALSE(result.ok) << refusal.name;
        EXPECT_EQ(result.error, refusal.sentence) << refusal.name;
        expectUntouched(before, engine);
    }
}

// Ids 0 to 5 map to these texts, and any id outside that range gives an empty text.
TEST(Commands, EmoteListHoldsTheSixTexts)
{
    EXPECT_EQ(sk::battle::kEmoteTexts, (std::array<std::string_view, 6>{"Bien joué !", "Merci !", "GG", "Oups !",
                                                                        "Attention !", "À l'attaque !"}));
    EXPECT_EQ(sk::battle::emoteText(5), "À l'attaque !");
    EXPECT_EQ(sk::battle::emoteText(6), "");
    EXPECT_EQ(sk::battle::emoteText(-1), "");
}

// Placing fighter 0 on team-mate 2's cell (1, 0) swaps the two, and the displaced fighter's event
// comes first.
TEST(Commands, PlacingOnATeamMateSwapsTheTwo)
{
    const GameData data = engineData();
    BattleEngine engine = placementEngine(data);
    engine.state.fighters[2].ready = true;  // a ready team-mate can still be moved
    ASSERT_TRUE(engine.place(0, Cell(1, 0)).ok);
    EXPECT_EQ(engine.state.fighters[0].cell, Cell(1, 0));
    EXPECT_EQ(engine.state.fighters[2].cell, Cell(0, 0));
    const json batch = events(engine);
    ASSERT_EQ(kinds(batch), (std::vector<std::string>{"place", "place"}));
    EXPECT_EQ(batch[0], (json{{"t", "place"}, {"f", 2}, {"x", 0}, {"y", 0}}));
    EXPECT_EQ(batch[1], (json{{"t", "place"}, {"f", 0}, {"x", 1}, {"y", 0}}));

    // Placing a fighter on the cell it already holds emits a single place event.
    ASSERT_TRUE(engine.place(0, Cell(1, 0)).ok);
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"place"}));
}

// Readiness can be withdrawn, so the fight starts only when all four fighters are ready at once.
// The last setReady puts its ready event, the fight event and the first turn, stats and timer
// events in one batch, and its time of 5,000 becomes turnStart.
TEST(Commands, LastReadyStartsTheFightInTheSameBatch)
{
    const GameData data = engineData();
    BattleEngine engine = placementEngine(data);
    for (int id : {0, 1, 2}) {
        ASSERT_TRUE(engine.setReady(id, true, 0).ok);
    }
    ASSERT_TRUE(engine.setReady(2, false, 0).ok);
    EXPECT_EQ(engine.state.phase, Phase::PLACEMENT);
    ASSERT_TRUE(engine.setReady(3, true, 0).ok);
    EXPECT_EQ(engine.state.phase, Phase::PLACEMENT);
    ASSERT_TRUE(engine.setReady(2, true, 5'000).ok);
    EXPECT_EQ(engine.state.phase, Phase::FIGHT);
    const std::vector<std::string> got = kinds(events(engine));
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(got.end() - 3, got.end()), (std::vector<std::string>{"turn", "stats", "timer"}));
    EXPECT_EQ(got[got.size() - 8], "ready");
    EXPECT_EQ(got[got.size() - 4], "fight");
    EXPECT_EQ(engine.state.turnStart, 5'000);
}

// With fighters 1 and 3 disconnected, only 0 and 2 need to be ready for the fight to start.
TEST(Commands, DisconnectedFightersDoNotHoldThePlacement)
{
    const GameData data = engineData();
    BattleEngine engine = placementEngine(data);
    engine.state.fighters[1].connected = false;
    engine.state.fighters[3].connected = false;
    engine.setReady(0, true, 0);
    EXPECT_EQ(engine.state.phase, Phase::PLACEMENT);
    engine.setReady(2, true, 0);
    EXPECT_EQ(engine.state.phase, Phase::FIGHT);
}

// Ending fighter 0's turn hands the turn to 1, the next fighter in the order.
TEST(Commands, EndTurnPassesToTheNextFighter)
{
    const GameData data = engineData();
    BattleEngine engine = fightEngine(data);
    ASSERT_TRUE(engine.endTurn(0, 1'000).ok);
    EXPECT_EQ(engine.state.currentFighterId(), 1);
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"endturn", "turn", "stats", "timer"}));
}

// The refused emote at 2,999 leaves no event, so the batch holds three emotes. lastEmote keeps
// 3,000, the time of the last accepted one.
TEST(Commands, EmotesAreSpacedByThreeSeconds)
{
    const GameData data = engineData();
    BattleEngine engine = placementEngine(data);
    EXPECT_TRUE(engine.emote(0, 5, 0).ok);
    EXPECT_EQ(engine.emote(0, 1, 2'999).error, "Attendez un peu avant la prochaine émote.");
    EXPECT_TRUE(engine.emote(0, 1, 3'000).ok);
    // A refusal does not restart the wait, and other fighters are independent.
    EXPECT_TRUE(engine.emote(1, 0, 3'000).ok);
    const json batch = events(engine);
    ASSERT_EQ(batch.size(), 3u);
    EXPECT_EQ(batch[0], (json{{"t", "emote"}, {"f", 0}, {"id", 5}}));
    EXPECT_EQ(engine.lastEmote.at(0), 3'000);
}

// Piloting the current fighter at 30,000 moves turnStart there and the deadline from 52,000 to
// 82,000. That is 30,000 plus the 52,000 the timer event reports, with the bank of 12,000
// unchanged.
TEST(Commands, PilotingDuringTheOwnTurnGrantsAFullTurnFromNow)
{
    const GameData data = engineData();
    BattleEngine engine = fightEngine(data);
    engine.state.fighters[0].bank = 12'000;
    engine.state.turnStart = 0;
    engine.state.deadline = 52'000;
    engine.setPiloted(0, true, 30'000);
    EXPECT_EQ(engine.state.deadline, 82'000);
    EXPECT_EQ(engine.state.turnStart, 30'000);
    const json batch = events(engine);
    ASSERT_EQ(kinds(batch), (std::vector<std::string>{"connection", "timer"}));
    EXPECT_EQ(batch[0], (json{{"t", "connection"}, {"f", 0}, {"connected", true}, {"piloted", true}}));
    EXPECT_EQ(batch[1], (json{{"t", "timer"}, {"f", 0}, {"ms", 52'000}, {"bank", 12'000}}));

    // Piloting a fighter that is already piloted emits nothing. Unpiloting emits only the
    // connection event and leaves the deadline as it is.
    engine.setPiloted(0, true, 31'000);
    EXPECT_TRUE(events(engine).empty());
    engine.setPiloted(0, false, 32'000);
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"connection"}));
    EXPECT_EQ(engine.state.deadline, 82'000);

    // A later deadline stays; another fighter's piloting leaves the timer alone.
    engine.setPiloted(0, true, 0);
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"connection"}));
    engine.setPiloted(1, true, 70'000);
    EXPECT_EQ(kinds(events(engine)), (std::vector<std::string>{"connection"}));
    EXPECT_EQ(engine.state.deadline, 82'000);
    // An unknown fighter id produces no event at all.
    engine.setPiloted(42, true, 0);
    EXPECT_TRUE(events(engine).empty());
}

}  // namespace
