/*
 * Tests the tutorial script as plain logic: its nine lessons and their texts, the clamping of
 * setCurrent, and advance, which moves on by one lesson when the context it is given satisfies the
 * current one. TutorialContext holds what one frame saw: the battle state, map, start cell,
 * hovered cell and fighter, selected spell, and flags for a hit, a cast, a ping, a turn end and a
 * special cell seen. Each case fills only the fields a lesson reads. A last test checks that map 8
 * and the game data hold what the lessons' texts name, including a real engine walk to (4, 4).
 */
#include "client/offline/TutorialScript.h"

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/engine/BattleEngine.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using sk::TutorialContext;
using sk::TutorialScript;
using sk::battle::BattleState;
using sk::battle::Cell;
using sk::battle::Phase;

std::string utf8(const sf::String& text)
{
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

sk::battle::BattleMap tutorialMap()
{
    // Map 8 is the one the tutorial uses, as the last test's comment states.
    const std::unique_ptr<sk::Map> grid = sk::MapLibrary::instance().load(8);
    EXPECT_NE(grid, nullptr) << "the tutorial map is shipped";
    // A missing map records a failure but returns an empty BattleMap, so the calling test still
    // runs.
    return grid ? sk::battle::BattleMap::fromMap(*grid) : sk::battle::BattleMap();
}

// A state with the player (id 0) on `player` and the dummy (id 1) on (9, 9).
BattleState fightState(Cell player, Phase phase = Phase::FIGHT)
{
    BattleState state;
    // Only phase, ids, teams and cells are set; the phase defaults to FIGHT.
    state.phase = phase;
    sk::battle::Fighter me;
    me.id = 0;
    me.team = 1;
    me.cell = player;
    sk::battle::Fighter dummy;
    dummy.id = 1;
    dummy.team = 2;
    dummy.cell = Cell(9, 9);
    state.fighters = {me, dummy};
    return state;
}

TEST(TutorialScript, nineLessonsInOrderWithContinueOnlyOnTheSpecialCells)
{
    const TutorialScript script;
    const char* titles[] = {"Placement", "Déplacement", "Cases spéciales", "Sorts",    "Attaque",
                            "Fin du tour", "Anticiper",  "Signal",          "Victoire"};
    ASSERT_EQ(script.steps.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(utf8(script.steps[i].title), titles[i]);
        // The continue button is offered only at index 2, the special cells lesson.
        EXPECT_EQ(script.steps[i].showContinue, i == 2) << titles[i];
        EXPECT_FALSE(script.steps[i].text.isEmpty()) << titles[i];
    }
    EXPECT_EQ(utf8(script.steps[0].text), "Avant le combat, chacun choisit sa case de départ : cliquez sur une des "
                                          "cases vert foncé, puis sur le bouton Prêt.");
    EXPECT_EQ(script.current, 0);
}

TEST(TutorialScript, theTurnLessonNamesTheTurnDurationOfTheGameData)
{
    const std::string prefix = "Quand vous n'avez plus de PA (étoile jaune) ou plus rien à faire, cliquez sur le "
                               "bouton Passer le tour. En tournoi, un tour dure ";
    struct Case {
        int seconds;
        const char* written;
    };
    // The duration is written as given, with no range check; -5 appears as "-5".
    for (const Case c : {Case{30, "30"}, Case{45, "45"}, Case{-5, "-5"}}) {
        EXPECT_EQ(utf8(TutorialScript::standardSteps(c.seconds)[5].text), prefix + c.written + " secondes.");
    }
    // A default-built script takes turnSeconds from the loaded game data.
    const int held = sk::GameDataStore::instance().ensureLoaded().rules.turnSeconds;
    EXPECT_EQ(utf8(TutorialScript().steps[5].text), prefix + std::to_string(held) + " secondes.");
}

TEST(TutorialScript, setCurrentClampsAndTheLastLessonStaysShownOnceFinished)
{
    TutorialScript script;
    struct Case {
        int asked;
        int current;
        const char* shown;
    };
    // -3 clamps to 0 and 99 to 9, one past the last index; at 9, currentStep still shows the ninth
    // lesson, Victoire.
    for (const Case c : {Case{-3, 0, "Placement"}, Case{4, 4, "Attaque"}, Case{99, 9, "Victoire"}, Case{9, 9, "Victoire"}}) {
        script.setCurrent(c.asked);
        EXPECT_EQ(script.current, c.current) << c.asked;
        EXPECT_EQ(utf8(script.currentStep().title), c.shown) << c.asked;
    }
    EXPECT_TRUE(script.finished());
    TutorialContext everything;
    const BattleState ended = fightState(Cell(1, 1), Phase::ENDED);
    everything.state = &ended;
    everything.dummyHit = everything.pinged = everything.turnEnded = everything.specialSeen = true;
    // Once finished, advance returns false even with every flag set and an ended state, and
    // current stays at 9.
    EXPECT_FALSE(script.advance(everything));
    EXPECT_EQ(script.current, 9);
}

TEST(TutorialScript, eachLessonCompletesOnlyOnWhatItAsks)
{
    const sk::battle::BattleMap map = tutorialMap();
    const BattleState placement = fightState(Cell(2, 2), Phase::PLACEMENT);
    const BattleState atStart = fightState(Cell(2, 2));
    const BattleState moved = fightState(Cell(3, 2));
    const BattleState ended = fightState(Cell(3, 2), Phase::ENDED);
    TutorialContext base;
    base.map = &map;
    // The same start cell the player stands on in atStart, so being there counts as not moved.
    base.startCell = Cell(2, 2);

    struct Case {
        int step;
        const char* what;
        TutorialContext context;
        bool done;
    };
    // Copies base and applies one change, so each case differs from base only where it says.
    auto with = [&base](auto change) {
        TutorialContext c = base;
        change(c);
        return c;
    };
    // Step 0 passes once a state is out of placement; step 1 only when the player is found and off
    // a known start cell; step 2 on specialSeen even with the pointer outside the map; step 3 on
    // any selected slot, 0 included, or a cast; step 4 only on a hit; step 5 only on a turn end;
    // step 6 only while hovering the dummy, id 1; step 7 only on a ping; step 8 only on an ended
    // state.
    const Case cases[] = {
        {0, "no state", base, false},
        {0, "still placing", with([&](TutorialContext& c) { c.state = &placement; }), false},
        {0, "fighting", with([&](TutorialContext& c) { c.state = &atStart; }), true},
        {1, "no state", with([](TutorialContext&) {}), false},
        {1, "on the start cell", with([&](TutorialContext& c) { c.state = &atStart; }), false},
        {1, "moved, start unknown", with([&](TutorialContext& c) { c.state = &moved; c.startCell = Cell(-1, -1); }), false},
        {1, "player missing", with([&](TutorialContext& c) { c.state = &moved; c.playerId = 7; }), false},
        {1, "moved", with([&](TutorialContext& c) { c.state = &moved; }), true},
        {2, "continue pressed, mouse outside", with([](TutorialContext& c) { c.specialSeen = true; c.hoveredCell = Cell(-5, -5); }), true},
        {2, "outside the map", with([](TutorialContext& c) { c.hoveredCell = Cell(-1, 0); }), false},
        {2, "no map", with([](TutorialContext& c) { c.map = nullptr; c.hoveredCell = Cell(1, 1); }), false},
        {3, "nothing selected", base, false},
        {3, "slot 0", with([](TutorialContext& c) { c.selectedSpell = 0; }), true},
        {3, "chosen and cast within one frame", with([](TutorialContext& c) { c.spellCast = true; }), true},
        {4, "spell selected and dummy hovered", with([](TutorialContext& c) { c.selectedSpell = 1; c.hoveredFighter = 1; }), false},
        {4, "dummy hit", with([](TutorialContext& c) { c.dummyHit = true; }), true},
        {5, "pinged", with([](TutorialContext& c) { c.pinged = true; }), false},
        {5, "turn ended", with([](TutorialContext& c) { c.turnEnded = true; }), true},
        {6, "hovering the player", with([](TutorialContext& c) { c.hoveredFighter = 0; }), false},
        {6, "hovering the dummy", with([](TutorialContext& c) { c.hoveredFighter = 1; }), true},
        {7, "turn ended", with([](TutorialContext& c) { c.turnEnded = true; }), false},
        {7, "pinged", with([](TutorialContext& c) { c.pinged = true; }), true},
        {8, "no state", base, false},
        {8, "fighting", with([&](TutorialContext& c) { c.state = &moved; }), false},
        {8, "ended", with([&](TutorialContext& c) { c.state = &ended; }), true},
    };
    for (const Case& c : cases) {
        // A fresh script for each case, so no progress carries over from one case to the next.
        TutorialScript script;
        script.setCurrent(c.step);
        EXPECT_EQ(script.advance(c.context), c.done) << "step " << c.step << ": " << c.what;
        // current rises by exactly one when the lesson is done and stays put otherwise.
        EXPECT_EQ(script.current, c.step + (c.done ? 1 : 0)) << "step " << c.step << ": " << c.what;
    }
}

TEST(TutorialScript, movingAwayAndBackLeavesTheMoveLessonOpen)
{
    TutorialScript script;
    script.setCurrent(1);
    // Only the final position is checked: back on the start cell, the move lesson stays open
    // whatever happened before.
    const BattleState back = fightState(Cell(2, 2));
    TutorialContext c;
    c.state = &back;
    c.startCell = Cell(2, 2);
    EXPECT_FALSE(script.advance(c));
}

TEST(TutorialScript, oneLessonPerCallEvenWhenTheNextOneAlreadyHolds)
{
    TutorialScript script;
    script.setCurrent(3);
    TutorialContext c;
    c.selectedSpell = 1;
    c.dummyHit = true;
    // The context satisfies lessons 3 and 4 at once, yet each call moves on only one; lesson 5
    // then wants a turn end, which is not set.
    EXPECT_TRUE(script.advance(c));
    EXPECT_EQ(script.current, 4);
    EXPECT_TRUE(script.advance(c));
    EXPECT_EQ(script.current, 5);
    EXPECT_FALSE(script.advance(c));
}

// The tutorial's lessons rely on what map 8 and the game data hold: start
// cells for both teams, every kind of special cell the third lesson names, a
// walk to (4, 4) for the move demonstration, the warrior and the archer, and
// the warrior's Charge and Taillade in slots 1 and 0 as the fifth lesson says.
TEST(TutorialMap, mapEightHoldsWhatTheLessonsTalkAbout)
{
    const sk::battle::GameData& data = sk::GameDataStore::instance().ensureLoaded();
    const sk::battle::BattleMap map = tutorialMap();
    // Team 1's start cells take the player and team 2's the dummy.
    ASSERT_FALSE(map.startCells[1].empty());
    ASSERT_FALSE(map.startCells[2].empty());

    bool ember = false;
    bool spring = false;
    bool tallGrass = false;
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const Cell cell(x, y);
            // A special cell the player cannot step on would not serve the third lesson, so it is
            // skipped.
            if (!map.isWalkable(cell)) {
                continue;
            }
            ember = ember || map.cellDamage(cell) > 0;
            spring = spring || map.cellHeal(cell) > 0;
            tallGrass = tallGrass || map.blocksSight(cell);
        }
    }
    EXPECT_TRUE(ember) << "a walkable cell that burns";
    EXPECT_TRUE(spring) << "a walkable cell that heals";
    EXPECT_TRUE(tallGrass) << "a walkable cell that hides";

    const sk::battle::ClassDef* warrior = data.findClass(4);
    ASSERT_NE(warrior, nullptr);
    ASSERT_NE(data.findClass(2), nullptr);
    ASSERT_GE(warrior->spells.size(), 2u);
    // The spell slots are checked by name: slot 0 is Taillade and slot 1 is Charge.
    EXPECT_EQ(warrior->spells[0].name, "Taillade");
    EXPECT_EQ(warrior->spells[1].name, "Charge");

    // Place the player on the first team-1 start cell and the dummy on the
    // first team-2 one, start the fight, and walk to (4, 4) on the first turn.
    sk::battle::BattleEngine engine(&data, map, 7);
    // The player is addressed as id 0 below, so this first fighter is taken to get id 0; team 1,
    // class 4.
    engine.addFighter(1, 4, "Joueur", {}, {"garde"}, "");
    const int dummy = engine.addFighter(2, 2, "Mannequin", {}, {"garde"}, "");
    // The dummy is placed and readied first; once the player is ready too, the phase must be
    // FIGHT.
    engine.startPlacement(0);
    EXPECT_TRUE(engine.place(dummy, map.startCells[2].front()).ok);
    EXPECT_TRUE(engine.setReady(dummy, true, 0).ok);
    EXPECT_TRUE(engine.place(0, map.startCells[1].front()).ok);
    EXPECT_TRUE(engine.setReady(0, true, 0).ok);
    ASSERT_EQ(engine.state.phase, Phase::FIGHT);
    // If the dummy holds the first turn, it ends it so that the player moves first.
    if (engine.state.currentFighterId() == dummy) {
        ASSERT_TRUE(engine.endTurn(dummy, 0).ok);
    }
    ASSERT_EQ(engine.state.currentFighterId(), 0);
    // An empty path means (4, 4) cannot be reached from the start cell on this map.
    const std::vector<Cell> path = sk::battle::findPath(engine.state, map, *engine.state.findFighter(0), Cell(4, 4));
    EXPECT_FALSE(path.empty()) << "the move demonstration walks to (4, 4)";
    // The move must also be accepted within the player's first turn, not merely be reachable.
    EXPECT_TRUE(engine.move(0, path, 0).ok);
}

} // namespace
