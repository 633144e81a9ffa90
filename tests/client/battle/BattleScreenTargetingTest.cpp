/*
 * Tests the battle screen's targeting feedback: the hint line, the cast preview for an aimed cell
 * and its reuse across frames, dropping a spell that can no longer be paid, next-turn reach for
 * hovered fighters, and tooltips for blocks, orbs and off-map cells. Each TargetingTest starts an
 * engine fight, feeds the active fighter's snapshot to a RecordingScreen as a "BI" message, then
 * edits the screen's authoritative state directly before calling refreshTargeting. Expected
 * previews come from previewCast on that same edited state, so the assertions hold whatever
 * figures the shipped data gives.
 */
#include "BattleScreenTestSupport.h"

#include "BattleEngineLib/bots/CastPreview.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"
#include "client/battle/BattleColorator.h"
#include "client/shell/Palette.h"

#include <gtest/gtest.h>

namespace {

using battletest::RecordingScreen;
using battletest::utf8;
using sk::battle::Cell;

// A fight that has just started on shipped map 1, each fighter with its class's default spells.
struct StartedFight {
    sk::battle::BattleMap map = battletest::shippedRules(1);
    std::unique_ptr<sk::battle::BattleEngine> engine;
    std::int64_t now = 0;

    // Builds two teams of two fighters with default loadouts, starts placement, marks everyone
    // ready and drains the resulting events, so the first turn is running and the event queue
    // starts empty.
    StartedFight()
    {
        const sk::battle::GameData& data = battletest::shippedData();
        engine = std::make_unique<sk::battle::BattleEngine>(&data, map, 7);
        for (int team = 1; team <= 2; ++team) {
            for (int i = 0; i < 2; ++i) {
                // The class index is (team + 2 * i) modulo the class count; with four classes team
                // 1 gets classes 1 and 3 and team 2 gets classes 2 and 0.
                const auto& classDef = data.classes[static_cast<std::size_t>((team + 2 * i) % data.classes.size())];
                const auto loadout = sk::battle::defaultLoadout(classDef);
                engine->addFighter(team, classDef.id, "Joueur" + std::to_string(team) + std::to_string(i),
                                   std::vector<int>(loadout.begin(), loadout.end()), {}, "");
            }
        }
        engine->startPlacement(now);
        // Iterates a copy of the fighters so that setReady changing state.fighters cannot disturb
        // the loop.
        for (const auto& fighter : std::vector<sk::battle::Fighter>(engine->state.fighters))
            engine->setReady(fighter.id, true, now);
        engine->takeEvents();
    }

    int active() const { return engine->state.currentFighterId(); }
    // The snapshot the engine builds for that viewer at the same time used to start the fight.
    nlohmann::json snapshot(int viewer) const { return engine->snapshot(viewer, now); }
};

// True only when both lists have the same length and, position by position, every listed field
// matches, so the order of the entries matters as well as their figures.
bool sameEntries(const std::vector<sk::battle::CastPreviewEntry>& a, const std::vector<sk::battle::CastPreviewEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.fighterId != y.fighterId || x.blockUid != y.blockUid || x.damageMin != y.damageMin ||
            x.damageMax != y.damageMax || x.absorbedMin != y.absorbedMin || x.absorbedMax != y.absorbedMax ||
            x.healMin != y.healMin || x.healMax != y.healMax || x.shieldMin != y.shieldMin ||
            x.shieldMax != y.shieldMax || x.mayFall != y.mayFall || x.surelyFalls != y.surelyFalls ||
            x.lines != y.lines)
            return false;
    }
    return true;
}

class TargetingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The palette mode is static state, so it is set before each test; the expected hints are
        // built from colorName under that mode.
        sk::Palette::setColorBlind(false);
        screen.receive("BI", fight.snapshot(fight.active()));
        // me and enemy point into screen.authoritative.fighters and stay valid only while that
        // vector is not resized.
        me = screen.authoritative.findFighter(fight.active());
        ASSERT_NE(me, nullptr);
        for (auto& fighter : screen.authoritative.fighters) {
            // Takes the first fighter of another team; any later ones are ignored.
            if (fighter.team != me->team && enemy == nullptr)
                enemy = &fighter;
        }
        ASSERT_NE(enemy, nullptr);
    }

    // Puts the enemy on a target cell of a damaging spell of the player's and returns (slot, cell).
    std::pair<int, Cell> aimAtEnemy()
    {
        const auto& data = screen.gameData();
        // Tries the four slots in order; spellForSlot may return null for an empty slot.
        for (int slot = 0; slot < 4; ++slot) {
            const sk::battle::SpellDef* spell = data.spellForSlot(*me, slot);
            // Self-launched spells cannot aim at another cell, and a non-empty checkCastCost
            // result means the caster cannot pay for the spell now.
            if (spell == nullptr || spell->launch == sk::battle::LaunchPattern::SELF ||
                !sk::battle::checkCastCost(*me, *spell).empty())
                continue;
            for (const Cell& cell :
                 sk::battle::validTargets(screen.authoritative, screen.battleMap, data, *me, *spell)) {
                // Occupied cells and the caster's own cell are skipped so the enemy is only ever
                // moved onto a free cell.
                if (screen.authoritative.fighterAt(cell) != nullptr || cell == me->cell)
                    continue;
                const Cell before = enemy->cell;
                // The enemy is moved on the screen's state, not the engine's, so both previewCast
                // here and later refreshTargeting calls see it there.
                enemy->cell = cell;
                const auto preview = sk::battle::previewCast(screen.authoritative, screen.battleMap, data, me->id,
                                                             slot, cell);
                for (const auto& entry : preview) {
                    // On a hit the enemy is left on this cell, which the caller then hovers.
                    if (entry.fighterId == enemy->id && entry.damageMax > 0)
                        return {slot, cell};
                }
                // A miss puts the enemy back before the next candidate cell is tried.
                enemy->cell = before;
            }
        }
        // Slot -1 with cell (-1, -1) means no affordable, non-self spell damages the enemy from
        // any free target; callers assert slot >= 0.
        return {-1, Cell(-1, -1)};
    }

    StartedFight fight;
    RecordingScreen screen;
    sk::battle::Fighter* me = nullptr;
    sk::battle::Fighter* enemy = nullptr;
};

TEST_F(TargetingTest, aimedTargetShowsTheBotsPreviewComputedOncePerTarget)
{
    const auto [slot, cell] = aimAtEnemy();
    ASSERT_GE(slot, 0) << "no damaging spell reaches a free cell in this fight";
    const std::string name = screen.gameData().spellForSlot(*me, slot)->name;
    screen.selectedSlot = slot;
    screen.hoveredCell = cell;
    // Recomputes hint, preview and cell colouring from selectedSlot and hoveredCell.
    screen.refreshTargeting();

    EXPECT_EQ(utf8(screen.targetingHint), name + " : cliquez pour lancer le sort (Échap pour annuler)");
    ASSERT_TRUE(screen.castPreview.valid);
    const auto expected =
        sk::battle::previewCast(screen.authoritative, screen.battleMap, screen.gameData(), me->id, slot, cell);
    EXPECT_TRUE(sameEntries(screen.castPreview.entries, expected));
    EXPECT_TRUE(screen.colorator->isTarget(cell));

    // The same target on the next frames reuses the figures: a marked entry stays as it is.
    screen.castPreview.entries.front().lines.push_back("marque");
    // With the hovered cell unchanged the preview is not recomputed, so the appended line survives
    // three refreshes.
    for (int frame = 0; frame < 3; ++frame)
        screen.refreshTargeting();
    EXPECT_EQ(screen.castPreview.entries.front().lines.back(), "marque");

    // Off every target and every range cell the preview goes and the hint names the target colour.
    screen.hoveredCell = Cell(-5, -5);
    // (-5, -5) lies off the map, so it is neither a target nor a range cell.
    screen.refreshTargeting();
    EXPECT_FALSE(screen.castPreview.valid);
    EXPECT_TRUE(screen.castPreview.entries.empty());
    EXPECT_EQ(utf8(screen.targetingHint),
              name + " : cliquez sur une case " + sk::Palette::colorName(sk::Palette::Targets) + " (Échap pour annuler)");

    // Back on the target, the figures are computed again.
    screen.hoveredCell = cell;
    screen.refreshTargeting();
    // Coming back recomputes from scratch: the marked line is gone and the entries again equal
    // previewCast.
    EXPECT_TRUE(sameEntries(screen.castPreview.entries, expected));
}

TEST_F(TargetingTest, aSpellThatCanNoLongerBePaidIsDroppedWithARedToast)
{
    const auto [slot, cell] = aimAtEnemy();
    ASSERT_GE(slot, 0);
    screen.selectedSlot = slot;
    screen.hoveredCell = cell;
    // Zero action points make the selected spell unaffordable while it is still selected and
    // aimed.
    me->ap = 0;
    screen.refreshTargeting();
    // Instead of a preview, the screen clears the selection and shows exactly one toast lasting
    // 1.5 seconds.
    EXPECT_EQ(screen.selectedSlot, -1);
    ASSERT_EQ(screen.toasts.size(), 1u);
    EXPECT_EQ(screen.toasts[0].colour, sf::Color(255, 110, 90, 255));
    EXPECT_FLOAT_EQ(screen.toasts[0].seconds, 1.5f);
    EXPECT_FALSE(screen.castPreview.valid);
}

TEST_F(TargetingTest, hoveredFightersShowTheirNextTurnReach)
{
    struct Case {
        const char* what;
        bool mine;
        int role;
    };
    // Hovering an enemy with no spell selected names, in the enemy-reach colour, where it can move
    // next turn.
    screen.hoveredCell = enemy->cell;
    screen.hoveredFighterId = enemy->id;
    screen.refreshTargeting();
    EXPECT_EQ(utf8(screen.targetingHint),
              enemy->name + " : déplacement possible au prochain tour en " +
                  sk::Palette::colorName(sk::Palette::EnemyReach));

    // Hovering one's own fighter while able to act shows the cell's tooltip, not a reach.
    screen.hoveredCell = me->cell;
    screen.hoveredFighterId = me->id;
    screen.refreshTargeting();
    EXPECT_EQ(utf8(screen.targetingHint), utf8(screen.cellTooltip(me->cell)));

    // Unable to act (a command awaits its answer): one's own reach in the allied colour.
    screen.actionPending = true;
    screen.refreshTargeting();
    EXPECT_EQ(utf8(screen.targetingHint),
              me->name + " : déplacement possible au prochain tour en " +
                  sk::Palette::colorName(sk::Palette::AllyReach));
}

TEST_F(TargetingTest, cellTooltipsOfWallsOrbsAndTheMapEdge)
{
    auto& state = screen.authoritative;
    // A wall placed at (0, 0) straight into the authoritative state, which is where cellTooltip
    // reads blocks from.
    sk::battle::Block wall;
    wall.uid = 900;
    wall.name = "Mur";
    wall.cell = Cell(0, 0);
    wall.hp = 12;
    wall.maxHp = 20;
    wall.turns = 1;
    wall.move = true;
    wall.sight = true;
    state.blocks.push_back(wall);
    // With turns at 1 the tooltip says "tour" in the singular, and move and sight both true give
    // "bloque le passage et la vue".
    EXPECT_EQ(utf8(screen.cellTooltip(Cell(0, 0))),
              "Mur : 12/20 PV, encore 1 tour, bloque le passage et la vue (un sort de dégâts peut le casser)");
    state.blocks.back().turns = 3;
    state.blocks.back().sight = false;
    // Three turns switch to the plural, and sight set to false turns the clause into "pas la vue".
    EXPECT_EQ(utf8(screen.cellTooltip(Cell(0, 0))),
              "Mur : 12/20 PV, encore 3 tours, bloque le passage, pas la vue (un sort de dégâts peut le casser)");
    state.blocks.back().move = false;
    EXPECT_NE(utf8(screen.cellTooltip(Cell(0, 0))).find("bloque la vue, on peut le traverser"), std::string::npos);

    sk::battle::Orb orb;
    orb.kind = "inconnue";
    orb.cell = Cell(1, 0);
    state.orbs.push_back(orb);
    // The orb's kind "inconnue" does not appear in the expected text.
    EXPECT_EQ(utf8(screen.cellTooltip(Cell(1, 0))), "Orbe : pour le premier qui passe sur la case");

    // Cells with a negative coordinate, or with x equal to the map width (one past the last
    // column), get an empty tooltip.
    EXPECT_EQ(utf8(screen.cellTooltip(Cell(-1, 2))), "");
    EXPECT_EQ(utf8(screen.cellTooltip(Cell(screen.battleMap.width, 0))), "");
}

TEST(TargetingSpectator, spectatorSeesEveryReachInTheEnemyColour)
{
    StartedFight fight;
    // A spectator screen on map 1, fed the snapshot built for viewer -1 rather than for a
    // fighter's id.
    RecordingScreen screen(1, sk::BattleScreen::kSpectator);
    screen.receive("BI", fight.snapshot(-1));
    const sk::battle::Fighter& someone = screen.authoritative.fighters.front();
    screen.hoveredCell = someone.cell;
    screen.hoveredFighterId = someone.id;
    screen.refreshTargeting();
    // The first fighter's reach is named in the enemy-reach colour, whichever team that fighter is
    // on.
    EXPECT_EQ(utf8(screen.targetingHint),
              someone.name + " : déplacement possible au prochain tour en " +
                  sk::Palette::colorName(sk::Palette::EnemyReach));
}

} // namespace
