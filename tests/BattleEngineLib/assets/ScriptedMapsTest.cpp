// The two maps that offline screens script around: the tutorial (map 8),
// whose lessons move the player to (4, 4) and charge the dummy from there, and
// the effects gallery (map 4), which must find room near its middle to show
// every spell. Checked with the same rules the fights use.

#include "ShippedContent.h"

#include "BattleEngineLib/data/GameData.h"
#include "BattleEngineLib/model/BattleState.h"
#include "BattleEngineLib/rules/Geometry.h"
#include "BattleEngineLib/rules/Paths.h"
#include "BattleEngineLib/rules/SpellRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sk::assets_test {
namespace {

using battle::BattleState;
using battle::Cell;
using battle::Fighter;
using battle::GameData;
using battle::SpellDef;

// A fighter as a fight adds it: class stats plus talent stats, full points.
Fighter makeFighter(const GameData& data, std::int32_t id, std::int32_t team, int classId, Cell cell,
                    const std::vector<std::string>& talents = {})
{
    Fighter fighter;
    fighter.id = id;
    fighter.team = team;
    fighter.classId = classId;
    fighter.cell = cell;
    if (const battle::ClassDef* classDef = data.findClass(classId)) {
        fighter.stats = classDef->stats;
    }
    for (const std::string& talentId : talents) {
        if (const battle::TalentDef* talent = data.findTalent(talentId)) {
            for (std::size_t s = 0; s < fighter.stats.size(); ++s) {
                fighter.stats[s] += talent->stats[s];
            }
        }
        fighter.talents.push_back(talentId);
    }
    fighter.hp = fighter.maxHp = fighter.stats[static_cast<int>(battle::Stat::MAX_HP)];
    fighter.ap = fighter.stats[static_cast<int>(battle::Stat::AP)];
    fighter.mp = fighter.stats[static_cast<int>(battle::Stat::MP)];
    return fighter;
}

class ScriptedMaps : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(shippedGameDataError().empty()) << shippedGameDataError(); }

    const GameData& data = shippedGameData();
};

// The tutorial: the player (class 4, talent "garde") against the dummy
// (class 2, talent "garde") placed on the first team-2 start cell.
TEST_F(ScriptedMaps, TutorialLessonsCanBePlayedOnMap8)
{
    const ShippedMap map = loadShippedMap(8);
    ASSERT_NE(map.grid, nullptr);
    const battle::BattleMap& rules = map.rules;
    ASSERT_FALSE(rules.startCells[1].empty());
    ASSERT_FALSE(rules.startCells[2].empty());
    EXPECT_FALSE(map.grid->tournament);

    // "Cases spéciales": embers burn for 8, the spring heals 6, tall grass hides and can be walked.
    const auto anyCell = [&](auto test) {
        for (const MapCell& cell : map.grid->cells) {
            if (test(cell.position)) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(anyCell([&](Cell c) { return rules.isWalkable(c) && rules.cellDamage(c) == 8; }));
    EXPECT_TRUE(anyCell([&](Cell c) { return rules.isWalkable(c) && rules.cellHeal(c) == 6; }));
    EXPECT_TRUE(anyCell([&](Cell c) { return rules.isWalkable(c) && rules.blocksSight(c); }));

    const Cell lessonCell{4, 4};
    const Cell dummyCell = rules.startCells[2].front();
    BattleState state;
    state.fighters.push_back(makeFighter(data, 0, 1, 4, rules.startCells[1].front(), {"garde"}));
    state.fighters.push_back(makeFighter(data, 1, 2, 2, dummyCell, {"garde"}));
    Fighter& player = state.fighters[0];

    // "Déplacement": (4, 4) is one turn's walk from the player's start cell.
    const std::vector<Cell> path = battle::findPath(state, rules, player, lessonCell);
    ASSERT_FALSE(path.empty());
    const battle::PathValidation walk = battle::validatePath(state, rules, data, player, path);
    EXPECT_TRUE(walk.error.empty()) << walk.error;
    EXPECT_EQ(walk.path.size(), path.size()) << "le déplacement dépasse les PM du guerrier";

    // "Attaque": Charge reaches the dummy from (4, 4), in a straight line 2 to 5 cells away.
    player.cell = lessonCell;
    EXPECT_TRUE(dummyCell.x == lessonCell.x || dummyCell.y == lessonCell.y);
    const int distance = std::abs(dummyCell.x - lessonCell.x) + std::abs(dummyCell.y - lessonCell.y);
    EXPECT_GE(distance, 2);
    EXPECT_LE(distance, 5);
    EXPECT_EQ(rules.cellDamage(dummyCell), 0);
    EXPECT_EQ(rules.cellHeal(dummyCell), 0);
    EXPECT_FALSE(rules.blocksSight(dummyCell));
    EXPECT_TRUE(state.hasLineOfSight(rules, lessonCell, dummyCell));
    const battle::ClassDef* guerrier = data.findClass(4);
    ASSERT_NE(guerrier, nullptr);
    const SpellDef& charge = guerrier->spells.at(1);
    EXPECT_EQ(battle::checkCastTarget(state, rules, data, player, charge, dummyCell), "");

    // The dash lands next to the dummy, from where Taillade reaches it too.
    const Cell step = battle::direction(lessonCell, dummyCell);
    const Cell landing{dummyCell.x - step.x, dummyCell.y - step.y};
    EXPECT_TRUE(state.isOpen(rules, landing));
    EXPECT_EQ(state.fighterAt(landing), nullptr);
    player.cell = landing;
    EXPECT_EQ(battle::checkCastTarget(state, rules, data, player, guerrier->spells.at(0), dummyCell), "");

    // "Le mannequin a passé son tour : à vous": the dummy's initiative always wins.
    const Fighter& dummy = state.fighters[1];
    EXPECT_GT(state.effectiveStat(data, dummy, static_cast<int>(battle::Stat::INITIATIVE)),
              state.effectiveStat(data, player, static_cast<int>(battle::Stat::INITIATIVE)));
}

// The gallery's placement: the caster on a cell near the middle, the target
// `dist` cells along a free line (a diagonal for a spell launched along
// diagonals only), an ally two cells to the side, and the cast cell by the
// spell's target kind.
struct GalleryPlacement {
    Cell caster, target, ally, castCell;
};

bool isClear(const battle::BattleMap& map, Cell cell)
{
    return map.isWalkable(cell) && !map.blocksSight(cell);
}

std::string tryGallery(const GameData& data, const battle::BattleMap& map, const battle::ClassDef& classDef,
                       const SpellDef& spell)
{
    const bool pushing = std::any_of(spell.effects.begin(), spell.effects.end(),
                                     [](const battle::EffectDef& e) { return e.type == battle::EffectType::PUSH; });
    int dist = 3;
    if (spell.launch != battle::LaunchPattern::SELF) {
        dist = std::max(1, std::max(spell.rangeMin, std::min(pushing ? 2 : 4, spell.rangeMax)));
    }
    const int need = pushing ? dist + 3 : dist;
    std::vector<Cell> candidates;
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < map.width; ++x) {
            candidates.push_back({x, y});
        }
    }
    const float cx = (map.width - 1) / 2.0f;
    const float cy = (map.height - 1) / 2.0f;
    std::stable_sort(candidates.begin(), candidates.end(), [&](Cell a, Cell b) {
        return (a.x - cx) * (a.x - cx) + (a.y - cy) * (a.y - cy) < (b.x - cx) * (b.x - cx) + (b.y - cy) * (b.y - cy);
    });
    const battle::ClassDef* archer = nullptr;
    const battle::ClassDef* guerrier = nullptr;
    for (const battle::ClassDef& c : data.classes) {
        archer = c.key == "archer" ? &c : archer;
        guerrier = c.key == "guerrier" ? &c : guerrier;
    }
    std::string lastRefusal = "pas assez de cases libres.";
    int failures = 0;
    // A spell launched along diagonals only has its target on a diagonal.
    const std::vector<Cell> directions = spell.launch == battle::LaunchPattern::DIAGONAL
                                             ? std::vector<Cell>{{1, 1}, {1, -1}, {-1, 1}, {-1, -1}}
                                             : std::vector<Cell>{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const Cell q : candidates) {
        for (const Cell d : directions) {
            for (const int side : {1, -1}) {
                const Cell p{-side * d.y, side * d.x};
                bool free = isClear(map, {q.x + p.x, q.y + p.y}) && isClear(map, {q.x + 2 * p.x, q.y + 2 * p.y});
                for (int j = 0; free && j <= need; ++j) {
                    free = isClear(map, {q.x + j * d.x, q.y + j * d.y});
                }
                if (!free) {
                    continue;
                }
                GalleryPlacement at{q, {q.x + dist * d.x, q.y + dist * d.y}, {q.x + 2 * p.x, q.y + 2 * p.y}, {}};
                switch (spell.target) {
                case battle::SpellTarget::FREE_CELL:
                case battle::SpellTarget::FREE_CELL_OR_ALLY:
                    at.castCell = dist >= 2 ? Cell{q.x + dist / 2 * d.x, q.y + dist / 2 * d.y} : Cell{q.x + p.x, q.y + p.y};
                    break;
                case battle::SpellTarget::ALLY:
                case battle::SpellTarget::ALLY_OR_SELF: at.castCell = at.ally; break;
                default: at.castCell = at.target; break;
                }
                if (spell.launch == battle::LaunchPattern::SELF) {
                    at.castCell = at.caster;
                }
                BattleState state;
                state.fighters.push_back(makeFighter(data, 0, 1, classDef.id, at.caster));
                state.fighters.push_back(makeFighter(data, 1, 2, archer ? archer->id : classDef.id, at.target));
                state.fighters.push_back(makeFighter(data, 2, 1, guerrier ? guerrier->id : classDef.id, at.ally));
                std::string refusal = battle::checkCastCost(state.fighters[0], spell);
                if (refusal.empty()) {
                    refusal = battle::checkCastTarget(state, map, data, state.fighters[0], spell, at.castCell);
                }
                if (refusal.empty()) {
                    return "";
                }
                lastRefusal = refusal;
                if (++failures == 40) {
                    return lastRefusal;
                }
            }
        }
    }
    return lastRefusal;
}

TEST_F(ScriptedMaps, EffectsGalleryFindsRoomForEverySpellOnMap4)
{
    const ShippedMap map = loadShippedMap(4);
    ASSERT_NE(map.grid, nullptr);
    EXPECT_FALSE(map.grid->tournament);
    for (const battle::ClassDef& classDef : data.classes) {
        for (const SpellDef& spell : classDef.spells) {
            EXPECT_EQ(tryGallery(data, map.rules, classDef, spell), "") << spell.id;
        }
    }
}

} // namespace
} // namespace sk::assets_test
