/*
 * Tests FxSandbox, which finds where a spell's caster, target and ally stand and which cell is
 * cast on, then builds an engine for that scene. Helpers load the shared game data and shipped
 * maps, build an open floor of any size, and copy the game data with one spell changed so the
 * placement search and the built engine both read the same spell. Each test calls findPlacement
 * first, which fills an FxPlacement or an error text. Where it goes on, it passes that placement
 * to buildSandbox, whose engine puts fighters 0, 1 and 2 on the caster, target and ally cells.
 */
#include "client/offline/FxSandbox.h"

#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "client/offline/FxGalleryScreen.h"
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using sk::FxPlacement;
using sk::FxSandbox;
using sk::battle::BattleMap;
using sk::battle::Cell;
using sk::battle::ClassDef;
using sk::battle::GameData;

const GameData& data()
{
    // Returns a reference into the store, so every test reads the same loaded data; tests that
    // change a spell copy it first.
    return sk::GameDataStore::instance().ensureLoaded();
}

BattleMap shippedMap(int id)
{
    const std::unique_ptr<sk::Map> grid = sk::MapLibrary::instance().load(id);
    // EXPECT_NE records the failure but lets the test run on, so an unknown id yields a default
    // BattleMap instead of a crash.
    EXPECT_NE(grid, nullptr) << "map " << id;
    return grid ? BattleMap::fromMap(*grid) : BattleMap();
}

// An open floor of width x height cells, every cell walkable and clear.
BattleMap openMap(int width, int height)
{
    // Map 4 is only scanned for a flag value: the first cell, in row order, that is walkable, does
    // not block sight and neither damages nor heals.
    BattleMap map = shippedMap(4);
    BattleMap open;
    open.width = width;
    open.height = height;
    // The size is multiplied as int before the cast, so width and height must be non-negative and
    // small.
    open.flags.assign(static_cast<std::size_t>(width * height), 0);
    // Borrow the walkable flag from a walkable cell of the shipped map.
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            if (map.isWalkable(Cell(x, y)) && !map.blocksSight(Cell(x, y)) && map.cellDamage(Cell(x, y)) == 0 &&
                map.cellHeal(Cell(x, y)) == 0) {
                // Flags are stored row by row, so cell (x, y) sits at x + y * width; the one
                // borrowed value is copied into every cell of the new floor.
                std::fill(open.flags.begin(), open.flags.end(), map.flags[static_cast<std::size_t>(x + y * map.width)]);
                return open;
            }
        }
    }
    // Reached only if map 4 has no such cell; the floor then keeps all-zero flags.
    return open;
}

// The shipped game data with one spell changed, so that the search and the
// sandbox's engine both read the change.
template <typename Change>
GameData dataWithSpell(const std::string& spellId, Change change)
{
    // A copy, so the change never leaks into the shared data that other tests read.
    GameData copy = data();
    for (ClassDef& c : copy.classes) {
        for (sk::battle::SpellDef& spell : c.spells) {
            // Every class holding a spell with this id gets the change, not only the first match.
            if (spell.id == spellId) {
                change(spell);
            }
        }
    }
    return copy;
}

// Searches the given data, so a changed copy's class holds the changed spell; a missing key fails
// the test and returns the first class so it can go on.
const ClassDef& classIn(const GameData& gameData, const std::string& key)
{
    for (const ClassDef& c : gameData.classes) {
        if (c.key == key) {
            return c;
        }
    }
    ADD_FAILURE() << "no class " << key;
    return gameData.classes.front();
}

// Same search as classIn, but over the shared shipped data.
const ClassDef& classWithKey(const std::string& key)
{
    for (const ClassDef& c : data().classes) {
        if (c.key == key) {
            return c;
        }
    }
    ADD_FAILURE() << "no class " << key;
    return data().classes.front();
}

// A missing id fails the test and falls back to index 0.
int spellIndex(const ClassDef& classDef, const std::string& id)
{
    for (std::size_t i = 0; i < classDef.spells.size(); ++i) {
        if (classDef.spells[i].id == id) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no spell " << id;
    return 0;
}

// Every shipped spell gets a sandbox on the map the gallery opens on, in which
// its caster casts it at the cast cell right away.
TEST(FxSandbox, everyShippedSpellIsCastInItsSandboxOnTheGalleryMap)
{
    // The map comes from the gallery's own choice, fxGalleryMap applied to the fxMap of fresh
    // scratch settings, so the test covers the map the gallery opens on.
    const BattleMap map = shippedMap(sk::fxGalleryMap(sktest::freshScratchSettings().fxMap));
    const FxSandbox sandbox(data(), map);
    for (const ClassDef& classDef : data().classes) {
        for (std::size_t i = 0; i < classDef.spells.size(); ++i) {
            const sk::battle::SpellDef& spell = classDef.spells[i];
            SCOPED_TRACE(spell.id);
            FxPlacement placement;
            std::string error;
            ASSERT_TRUE(sandbox.findPlacement(classDef, static_cast<int>(i), placement, error, 0))
                << "no sandbox: " << error;
            std::string again;
            const auto engine = sandbox.buildSandbox(classDef, static_cast<int>(i), placement, again, 0);
            ASSERT_NE(engine, nullptr) << again;
            // The caster, fighter 0, must be the one to act first, so the cast below needs no turn
            // passing.
            EXPECT_EQ(engine->state.currentFighterId(), 0);
            EXPECT_EQ(engine->state.findFighter(0)->cell, placement.caster);
            EXPECT_EQ(engine->state.findFighter(1)->cell, placement.target);
            EXPECT_EQ(engine->state.findFighter(2)->cell, placement.ally);
            // The failure message states that slot 0 holds the spell being shown, so the cast uses
            // slot 0 whatever the spell's index in its class.
            const sk::battle::CommandResult cast = engine->cast(0, 0, placement.castCell, 0);
            EXPECT_TRUE(cast.ok) << "slot 0 holds the spell shown: " << cast.error;
        }
    }
}

TEST(FxSandbox, onAnOpenFloorTheCasterStandsNearestTheCentreFacingPlusX)
{
    using sk::battle::LaunchPattern;
    using sk::battle::SpellDef;
    using sk::battle::SpellTarget;
    // On 13 x 11 the centre cell is (6, 5), the caster's cell in every case below.
    const BattleMap map = openMap(13, 11);
    struct Case {
        const char* what;
        void (*change)(SpellDef&);
        FxPlacement expected;
    };
    // Each expected placement lists caster, target, ally and cast cell. With range 1 to 6 the
    // target goes 4 cells along +x to (10, 5); range 2 to 3 caps it at 3, giving (9, 5). The ally
    // stands two cells below at (6, 7). A free-cell spell at reach 4 casts two steps towards the
    // target, (8, 5). Diagonal launch puts the target at (6, 5) + 4 * (1, 1) = (10, 9) and the
    // ally at (6, 5) + 2 * (-1, 1) = (4, 7).
    const Case cases[] = {
        {"reach 4 on an enemy", [](SpellDef& s) { s.rangeMin = 1; s.rangeMax = 6; },
         {Cell(6, 5), Cell(10, 5), Cell(6, 7), Cell(10, 5)}},
        {"range 2 to 3 gives 3", [](SpellDef& s) { s.rangeMin = 2; s.rangeMax = 3; },
         {Cell(6, 5), Cell(9, 5), Cell(6, 7), Cell(9, 5)}},
        {"self launch casts on the caster, target 3 away",
         [](SpellDef& s) { s.launch = LaunchPattern::SELF; s.target = SpellTarget::ANY; s.rangeMin = 0; s.rangeMax = 0; },
         {Cell(6, 5), Cell(9, 5), Cell(6, 7), Cell(6, 5)}},
        {"free cell at reach 4: two steps towards the target",
         [](SpellDef& s) { s.rangeMin = 1; s.rangeMax = 6; s.target = SpellTarget::FREE_CELL; },
         {Cell(6, 5), Cell(10, 5), Cell(6, 7), Cell(8, 5)}},
        {"free cell at reach 1: between caster and ally",
         [](SpellDef& s) { s.rangeMin = 1; s.rangeMax = 1; s.target = SpellTarget::FREE_CELL; },
         {Cell(6, 5), Cell(7, 5), Cell(6, 7), Cell(6, 6)}},
        {"an ally spell aims at the ally", [](SpellDef& s) { s.rangeMin = 1; s.rangeMax = 6; s.target = SpellTarget::ALLY; },
         {Cell(6, 5), Cell(10, 5), Cell(6, 7), Cell(6, 7)}},
        {"diagonal launch: the target along (1, 1), the ally along (-1, 1)",
         [](SpellDef& s) { s.launch = LaunchPattern::DIAGONAL; s.rangeMin = 1; s.rangeMax = 6; },
         {Cell(6, 5), Cell(10, 9), Cell(4, 7), Cell(10, 9)}},
        {"diagonal free cell at reach 4: two diagonal steps towards the target",
         [](SpellDef& s) { s.launch = LaunchPattern::DIAGONAL; s.rangeMin = 1; s.rangeMax = 6; s.target = SpellTarget::FREE_CELL; },
         {Cell(6, 5), Cell(10, 9), Cell(4, 7), Cell(8, 7)}},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the changed data and the sandbox, so one case's change never reaches
        // the next.
        const GameData changed = dataWithSpell("mage_eclair", c.change);
        const ClassDef& mage = classIn(changed, "mage");
        const FxSandbox sandbox(changed, map);
        FxPlacement placement;
        std::string error;
        ASSERT_TRUE(sandbox.findPlacement(mage, spellIndex(mage, "mage_eclair"), placement, error, 0))
            << c.what << ": " << error;
        // Compares all four cells at once.
        EXPECT_EQ(placement, c.expected) << c.what;
    }
}

// A spell launched along diagonals only tries them in the order (1, 1),
// (1, -1), (-1, 1), (-1, -1): a rock on a diagonal's line, three steps out, sends
// the search on to the next. Whatever the diagonal, the engine's own range rule
// reaches the target from the caster.
TEST(FxSandbox, aDiagonalSpellIsPlacedOnTheFirstOpenDiagonal)
{
    // On a 9 x 9 floor the caster stands at the centre (4, 4). Each rock sits at (4, 4) + 3 *
    // direction: (7, 7), (7, 1), (1, 7). The target goes 4 steps along the first open diagonal,
    // e.g. (8, 0) once (1, 1) is blocked. The ally goes 2 steps along a different diagonal, e.g.
    // (6, 6).
    struct Case {
        const char* what;
        std::vector<Cell> rocks;
        FxPlacement expected;
    };
    const std::vector<Case> cases = {
        {"(1, 1) open", {}, {Cell(4, 4), Cell(8, 8), Cell(2, 6), Cell(8, 8)}},
        {"(1, -1) next", {Cell(7, 7)}, {Cell(4, 4), Cell(8, 0), Cell(6, 6), Cell(8, 0)}},
        {"(-1, 1) next", {Cell(7, 7), Cell(7, 1)}, {Cell(4, 4), Cell(0, 8), Cell(2, 2), Cell(0, 8)}},
        {"(-1, -1) last", {Cell(7, 7), Cell(7, 1), Cell(1, 7)}, {Cell(4, 4), Cell(0, 0), Cell(6, 2), Cell(0, 0)}},
    };
    const GameData changed = dataWithSpell("mage_eclair", [](sk::battle::SpellDef& s) {
        s.launch = sk::battle::LaunchPattern::DIAGONAL;
        s.rangeMin = 1;
        s.rangeMax = 6;
    });
    const ClassDef& mage = classIn(changed, "mage");
    const int index = spellIndex(mage, "mage_eclair");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh floor per case, so rocks from an earlier case are not left behind.
        BattleMap map = openMap(9, 9);
        for (const Cell rock : c.rocks) {
            map.setCell(rock, false, true);
        }
        const FxSandbox sandbox(changed, map);
        FxPlacement placement;
        std::string error;
        ASSERT_TRUE(sandbox.findPlacement(mage, index, placement, error, 0)) << error;
        EXPECT_EQ(placement, c.expected);
        const auto engine = sandbox.buildSandbox(mage, index, placement, error, 0);
        ASSERT_NE(engine, nullptr) << error;
        const sk::battle::Fighter& caster = *engine->state.findFighter(0);
        // Asks the engine's range rule directly, not the sandbox, so the test catches a placement
        // the engine would refuse.
        const std::vector<Cell> reach =
            sk::battle::rangeCells(engine->state, engine->map, changed, caster, mage.spells[static_cast<std::size_t>(index)]);
        EXPECT_NE(std::find(reach.begin(), reach.end(), placement.target), reach.end());
        EXPECT_TRUE(engine->cast(0, 0, placement.castCell, 0).ok);
    }
}

TEST(FxSandbox, aPushingSpellNeedsRoomBehindTheTarget)
{
    // On a floor 7 cells wide, the centre (3, 1) has no free line of reach 2
    // plus 3 along +x: the first placement that works has the room.
    const BattleMap map = openMap(7, 3);
    const GameData changed = dataWithSpell("archer_recul", [](sk::battle::SpellDef& s) {
        s.rangeMin = 1;
        s.rangeMax = 6;
        s.launch = sk::battle::LaunchPattern::CIRCLE;
    });
    const ClassDef& archer = classIn(changed, "archer");
    const FxSandbox sandbox(changed, map);
    FxPlacement placement;
    std::string error;
    ASSERT_TRUE(sandbox.findPlacement(archer, spellIndex(archer, "archer_recul"), placement, error, 0)) << error;
    EXPECT_NE(placement.caster, Cell(3, 1));
    // Halving the offset turns a reach-2 target into a unit step: caster (1, 1) and target (3, 1)
    // give dx 1, dy 0.
    const int dx = (placement.target.x - placement.caster.x) / 2;
    const int dy = (placement.target.y - placement.caster.y) / 2;
    EXPECT_EQ(std::abs(dx) + std::abs(dy), 1) << "a push is shown at reach 2";
    // Steps 0 to 5 cover the caster, the target at 2 and three cells behind it. For caster (1, 1)
    // and dx 1 that is (1, 1) to (6, 1), all inside the 7-wide floor.
    for (int j = 0; j <= 5; ++j) {
        EXPECT_TRUE(map.contains(Cell(placement.caster.x + j * dx, placement.caster.y + j * dy))) << j;
    }
}

TEST(FxSandbox, aMapWithoutRoomNamesTheReason)
{
    // A 2 x 2 floor has only four cells, too few for the scene.
    const BattleMap tiny = openMap(2, 2);
    const FxSandbox sandbox(data(), tiny);
    const ClassDef& mage = classWithKey("mage");
    FxPlacement placement;
    std::string error;
    EXPECT_FALSE(sandbox.findPlacement(mage, 0, placement, error, 0));
    // The exact text for too few free cells.
    EXPECT_EQ(error, "pas assez de cases libres.");
}

TEST(FxSandbox, aCooldownBeyondTwelveTurnsMeansTheCasterCannotPlay)
{
    const BattleMap map = shippedMap(4);
    // A cooldown of 40 keeps the spell from being cast in the sandbox.
    const GameData changed = dataWithSpell("mage_eclair", [](sk::battle::SpellDef& s) { s.initialCooldown = 40; });
    const ClassDef& mage = classIn(changed, "mage");
    const FxSandbox sandbox(changed, map);
    FxPlacement placement;
    std::string error;
    EXPECT_FALSE(sandbox.findPlacement(mage, spellIndex(mage, "mage_eclair"), placement, error, 0));
    EXPECT_FALSE(error.empty());
    // The failure must come from the cooldown, not from the free-cell check.
    EXPECT_NE(error, "pas assez de cases libres.");
}

TEST(FxSandbox, aHealingSpellFindsItsAllyHurtFirst)
{
    const BattleMap map = shippedMap(4);
    const FxSandbox sandbox(data(), map);
    struct Case {
        const char* classKey;
        const char* spell;
        int hurt;  // fighter hit by the target before the show, -1 none
    };
    const Case cases[] = {
        {"protecteur", "protecteur_soin", 2},
        {"mage", "mage_eclair", -1},
    };
    for (const Case& c : cases) {
        const ClassDef& classDef = classWithKey(c.classKey);
        const int index = spellIndex(classDef, c.spell);
        FxPlacement placement;
        std::string error;
        ASSERT_TRUE(sandbox.findPlacement(classDef, index, placement, error, 0)) << c.spell << ": " << error;
        const auto engine = sandbox.buildSandbox(classDef, index, placement, error, 0);
        ASSERT_NE(engine, nullptr) << c.spell;
        // Exactly one fighter is hurt beforehand for the healing spell (fighter 2, the ally), and
        // none for a damage spell.
        for (int id = 0; id < 3; ++id) {
            const sk::battle::Fighter* f = engine->state.findFighter(id);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->record.taken > 0, id == c.hurt) << c.spell << " fighter " << id;
        }
    }
}

// The sandbox must be deterministic: two engines built from one placement, each cast the same way,
// must emit equal event arrays.
TEST(FxSandbox, twoSandboxesOfTheSameSpellPlayTheSameFight)
{
    const BattleMap map = shippedMap(4);
    const FxSandbox sandbox(data(), map);
    const ClassDef& archer = classWithKey("archer");
    FxPlacement placement;
    std::string error;
    ASSERT_TRUE(sandbox.findPlacement(archer, 0, placement, error, 0)) << error;
    const auto first = sandbox.buildSandbox(archer, 0, placement, error, 0);
    const auto second = sandbox.buildSandbox(archer, 0, placement, error, 0);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->cast(0, 0, placement.castCell, 0).ok);
    EXPECT_TRUE(second->cast(0, 0, placement.castCell, 0).ok);
    // Only the "ev" arrays of the two event batches are compared.
    EXPECT_EQ(first->takeEvents()["ev"], second->takeEvents()["ev"]);
}

} // namespace
