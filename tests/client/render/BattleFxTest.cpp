/*
 * Checks how BattleFx turns battle events into timed visual instances. The fixture writes a
 * four-frame atlas for each sheet and a JSON catalogue into a scratch folder and loads the
 * catalogue from that folder. It wires BattleFx to a game data set, to a position resolver over a
 * fixed map of fighters and to a sound player that records paths. Spell casts, effect and glyph
 * events, ticks, named events and resync add instances; update advances their delays, flights and
 * lifetimes and plays queued sounds; clear drops the instances. Results are read through
 * instances(), pendingSounds(), statusUids() and catalogue().
 */
#include "BattleEngineLib/rules/Geometry.h"
#include "client/render/AtlasCache.h"
#include "client/render/BattleFx.h"
#include "client/render/IsoProjection.h"

#include "FxTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using sk::battle::ActiveEffect;
using sk::battle::Cell;
using sk::battle::EffectDef;
using sk::battle::EffectType;
using sk::battle::SpellDef;

// Sheets are named relative to the root given to loadCatalogue. "boom" sets every optional key, so
// a single spawn can check each copied value. "events" maps event names to entries, and "push"
// points at a name with no entry. "combo_mark" shares the mark sheet. "nosheet" has no sheet, so
// spawning it fails.
constexpr const char* kCatalogue = R"({
  "effects": {
    "cast":       {"sheet": "assets/fx/cast"},
    "bolt":       {"sheet": "assets/fx/bolt", "rotate": true, "offsetY": -10},
    "boom":       {"sheet": "./assets/fx/boom", "layer": "ground", "scale": 2, "anchor": [0.5, 1],
                   "color": [255, 0, 0], "alpha": 0.5, "additive": true, "fps": 0},
    "mark":       {"sheet": "assets/fx/mark", "fps": 8},
    "combo_mark": {"sheet": "assets/fx/mark"},
    "glyph":      {"sheet": "assets/fx/glyph"},
    "trigger":    {"sheet": "assets/fx/trigger"},
    "tick":       {"sheet": "assets/fx/tick"},
    "skull":      {"sheet": "assets/fx/skull"},
    "aura":       {"sheet": "assets/fx/cast", "loop": true, "duration": 0.5},
    "forever":    {"sheet": "assets/fx/cast", "loop": true},
    "nosheet":    {}
  },
  "events": {"death": "skull", "push": "absent"}
})";

// Only the type is set; spellHasDashEffect and the dash cast path look at nothing else.
EffectDef effectOfType(EffectType type)
{
    EffectDef def;
    def.type = type;
    return def;
}

SpellDef spell(const std::string& id)
{
    SpellDef def;
    def.id = id;
    return def;
}

class BattleFxTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Four frames each, so a one-shot entry at the default 24 fps lasts 4/24 s. The "legacy"
        // atlas is written here too, but under the scratch folder, which the legacy spell's path
        // does not reach.
        for (const char* name : {"cast", "bolt", "boom", "mark", "glyph", "trigger", "tick", "skull", "legacy"}) {
            fxtest::writeAtlas(folder_ / (std::string("assets/fx/") + name), 4);
        }
        fxtest::writeText(folder_ / "effects.json", kCatalogue);
        buildGameData();
        fx_.setGameData(&data_);
        // Any fighter missing from positions_ makes the resolver return false, which is how cases
        // model a fighter with no place on screen.
        fx_.setPositionResolver([this](int fighter, sf::Vector2f& position) {
            auto found = positions_.find(fighter);
            if (found == positions_.end()) {
                return false;
            }
            position = found->second;
            return true;
        });
        fx_.setSoundPlayer([this](const std::string& path) { played_.push_back(path); });
        std::string error;
        // The third argument is the root the catalogue's sheet paths are read from, here the
        // scratch folder.
        ASSERT_TRUE(fx_.loadCatalogue(folder_ / "effects.json", &error, folder_.path() + "/")) << error;
    }

    // AtlasCache is shared state; clearing it keeps one case's atlases from serving the next
    // case's folder.
    void TearDown() override { sk::AtlasCache::clear(); }

    // Builds one class whose spells each drive one visual path: dash impact, projectile timing,
    // zone and caster impacts, status and tick marks, glyphs, a sound path leaving the assets
    // folder, and legacy fx sheets.
    void buildGameData()
    {
        sk::battle::ClassDef one;
        one.id = 1;
        SpellDef dash = spell("dash");
        dash.effects.push_back(effectOfType(EffectType::DASH));
        dash.visual.impact = "boom";
        dash.visual.projectile.effect = "bolt";
        one.spells.push_back(dash);

        SpellDef bolt = spell("bolt");
        bolt.visual.cast = "cast";
        bolt.visual.projectile = {"bolt", 12.0f, 0.5f};
        bolt.visual.impact = "boom";
        bolt.visual.impactSound = "assets/sound/spells/boom.ogg";
        one.spells.push_back(bolt);

        // Copies of bolt keep its cast, impact and sound and change one thing each: projectile
        // speed 0, speed 100, or a projectile entry without a sheet.
        SpellDef slow = bolt;
        slow.id = "slow";
        slow.visual.projectile.speed = 0.0f;
        one.spells.push_back(slow);

        SpellDef fast = bolt;
        fast.id = "quick";
        fast.visual.projectile.speed = 100.0f;
        one.spells.push_back(fast);

        SpellDef broken = bolt;
        broken.id = "broken";
        broken.visual.projectile.effect = "nosheet";
        one.spells.push_back(broken);

        SpellDef zone = spell("zone");
        zone.visual.impact = "boom";
        zone.visual.impactOn = "cells";
        zone.zone = {sk::battle::Shape::CROSS, 1};
        one.spells.push_back(zone);

        SpellDef self = spell("self");
        self.visual.impact = "boom";
        self.visual.impactOn = "caster";
        one.spells.push_back(self);

        SpellDef status = spell("status");
        status.visual.status = "mark";
        status.visual.tick = "tick";
        one.spells.push_back(status);

        SpellDef glyphs = spell("glyphs");
        glyphs.visual.glyph = "glyph";
        glyphs.visual.glyphTrigger = "trigger";
        one.spells.push_back(glyphs);

        SpellDef escaping = spell("escaping");
        escaping.visual.impactSound = "../outside.ogg";
        one.spells.push_back(escaping);

        SpellDef legacy = spell("legacy");
        legacy.fx = "assets/fx/legacy";
        one.spells.push_back(legacy);

        SpellDef strayLegacy = spell("strayLegacy");
        strayLegacy.fx = "../fx/legacy";
        one.spells.push_back(strayLegacy);

        data_.classes.push_back(one);
    }

    const SpellDef& find(const std::string& id) { return *data_.findSpell(id); }

    // Casts from fighter 0 with fast cast off and returns the impact delay that spellCast reports.
    float cast(const std::string& id, Cell from, Cell to) { return fx_.spellCast(map_, find(id), 0, from, to, false); }

    // Instances hold a pointer to their catalogue entry, so names are found by comparing
    // addresses; the result keeps instance order and depends on entries staying where the
    // catalogue holds them.
    std::vector<std::string> effectNames() const
    {
        std::vector<std::string> names;
        for (const BattleFx::Instance& instance : fx_.instances()) {
            for (const auto& [name, spec] : fx_.catalogue()) {
                if (&spec == instance.spec) {
                    names.push_back(name);
                }
            }
        }
        return names;
    }

    static ActiveEffect effect(int uid, const std::string& spellId, EffectType kind = EffectType::STAT_MOD,
                               bool positive = false)
    {
        ActiveEffect e;
        e.uid = uid;
        e.spell = spellId;
        e.kind = kind;
        e.positive = positive;
        return e;
    }

    fxtest::ScratchFolder folder_{"battle-fx"};
    sk::battle::GameData data_;
    sk::battle::BattleMap map_{10, 10};
    // Only fighters 1 and 12 resolve, fighter 1 at (2, 3) and fighter 12 at (5, 5).
    std::map<int, sf::Vector2f> positions_{{1, {2.0f, 3.0f}}, {12, {5.0f, 5.0f}}};
    std::vector<std::string> played_;
    BattleFx fx_;
};

TEST_F(BattleFxTest, DashImpactWaitsForTheRunAndHasNoProjectile)
{
    struct Case {
        Cell to;
        float delay;
    };
    // The dash impact waits on the larger of the two cell distances, whatever the axis or sign: 0
    // or 1 cell gives 0.3 s, 3 cells give 0.5 s and 5 cells give 0.7 s.
    const Case cases[] = {{{5, 0}, 0.7f}, {{1, 0}, 0.3f}, {{0, 0}, 0.3f}, {{3, -3}, 0.5f}, {{-2, 5}, 0.7f}};
    for (const Case& c : cases) {
        fx_.clear();
        EXPECT_NEAR(cast("dash", {0, 0}, c.to), c.delay, 1e-6) << c.to.x << "," << c.to.y;
        EXPECT_EQ(effectNames(), std::vector<std::string>{"boom"});
        EXPECT_NEAR(fx_.instances()[0].startDelay, c.delay, 1e-6);
    }
}

TEST_F(BattleFxTest, ProjectileFlightSetsTheImpactDelay)
{
    struct Case {
        const char* spell;
        Cell to;
        float flight;
    };
    const Case cases[] = {
        {"bolt", {6, 0}, 0.5f},   // 6 cells at 12 cells per second
        {"slow", {0, 3}, 3.0f},   // speed 0 counts as 1
        {"quick", {1, 0}, 0.1f},  // never shorter than 0.1
        {"bolt", {3, 4}, 5.0f / 12.0f},
    };
    for (const Case& c : cases) {
        fx_.clear();
        // The returned impact delay is the projectile's 0.2 s start delay plus its flight: 0.5 +
        // 0.2 = 0.7 for six cells at 12 per second. Flight uses straight-line distance, so (3, 4)
        // counts as 5 cells.
        EXPECT_NEAR(cast(c.spell, {0, 0}, c.to), c.flight + 0.2f, 1e-5) << c.spell;
        ASSERT_EQ(effectNames(), (std::vector<std::string>{"cast", "bolt", "boom"})) << c.spell;
        const BattleFx::Instance& projectile = fx_.instances()[1];
        EXPECT_TRUE(projectile.projectile);
        EXPECT_NEAR(projectile.flightTime, c.flight, 1e-5);
        EXPECT_FLOAT_EQ(projectile.startDelay, 0.2f);
        EXPECT_FLOAT_EQ(projectile.arc, 30.0f);
        EXPECT_TRUE(projectile.view->loop);
        EXPECT_FLOAT_EQ(fx_.instances()[0].startDelay, 0.0f) << "the cast shows at once";
    }
}

TEST_F(BattleFxTest, ProjectileOnTheCastersOwnCellOrWithoutASheetGivesTheDefaultDelay)
{
    // With no projectile shown, the impact falls back to 0.3 s, both when caster and target share
    // a cell and when the projectile entry has no sheet.
    EXPECT_FLOAT_EQ(cast("bolt", {2, 2}, {2, 2}), 0.3f);
    EXPECT_EQ(effectNames(), (std::vector<std::string>{"cast", "boom"}));
    fx_.clear();
    EXPECT_FLOAT_EQ(cast("broken", {0, 0}, {4, 0}), 0.3f);
    EXPECT_EQ(effectNames(), (std::vector<std::string>{"cast", "boom"}));
}

TEST_F(BattleFxTest, ImpactGoesOnTheZoneCellsTheCasterOrTheTarget)
{
    cast("zone", {0, 0}, {4, 4});
    // The cross zone gives five cells here, one impact instance each, in zoneCells order and all
    // with the 0.3 s default delay.
    ASSERT_EQ(fx_.instances().size(), 5u);
    const std::vector<Cell> expected = sk::battle::zoneCells(map_, {0, 0}, {4, 4}, find("zone").zone);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(fx_.instances()[i].view->positionX, static_cast<float>(expected[i].x));
        EXPECT_FLOAT_EQ(fx_.instances()[i].view->positionY, static_cast<float>(expected[i].y));
        EXPECT_FLOAT_EQ(fx_.instances()[i].startDelay, 0.3f);
    }
    fx_.clear();
    cast("self", {1, 2}, {4, 4});
    ASSERT_EQ(fx_.instances().size(), 1u);
    EXPECT_EQ(fx_.instances()[0].view->cellX, 1);
    EXPECT_EQ(fx_.instances()[0].view->cellY, 2);
    fx_.clear();
    cast("bolt", {1, 2}, {4, 4});
    EXPECT_EQ(fx_.instances().back().view->cellX, 4);
}

TEST_F(BattleFxTest, FastCastShowsAndQueuesNothing)
{
    // A fast cast returns no delay, spawns nothing and queues no sound.
    EXPECT_FLOAT_EQ(fx_.spellCast(map_, find("bolt"), 0, {0, 0}, {6, 0}, true), 0.0f);
    EXPECT_TRUE(fx_.instances().empty());
    EXPECT_TRUE(fx_.pendingSounds().empty());
}

TEST_F(BattleFxTest, ImpactSoundPlaysOnceTheProjectileLands)
{
    cast("bolt", {0, 0}, {6, 0});
    ASSERT_EQ(fx_.pendingSounds().size(), 1u);
    for (int i = 0; i < 6; ++i) {
        fx_.update(0.1f);
    }
    // The bolt lands at 0.7 s, so after six 0.1 s steps its sound still waits in pendingSounds;
    // the seventh step plays it, and the later long update does not play it again.
    EXPECT_TRUE(played_.empty()) << "0.6 s of 0.7";
    fx_.update(0.1f);
    EXPECT_EQ(played_, std::vector<std::string>{"assets/sound/spells/boom.ogg"});
    fx_.update(1.0f);
    EXPECT_EQ(played_.size(), 1u);
    EXPECT_TRUE(fx_.pendingSounds().empty());
}

TEST_F(BattleFxTest, ImpactSoundOutsideTheAssetsFolderIsNeverQueued)
{
    cast("escaping", {0, 0}, {1, 0});
    // The sound path climbs out of the assets folder with "..", so it is not queued at all.
    EXPECT_TRUE(fx_.pendingSounds().empty());
}

TEST_F(BattleFxTest, StartDelayHoldsTheInstanceBackThenGivesItTheRestOfTheFrame)
{
    BattleFx::Instance* instance = fx_.spawn("forever", {1.0f, 1.0f}, 0.2f);
    ASSERT_NE(instance, nullptr);
    std::vector<sk::AbstractSpellView<sf::Sprite*>*> views;
    fx_.collectViews(views);
    EXPECT_TRUE(views.empty()) << "still waiting for its start delay";
    fx_.update(0.1f);
    EXPECT_FLOAT_EQ(fx_.instances()[0].view->time, 0.0f);
    // The first 0.1 s leaves 0.1 s of the 0.2 s delay; the next 0.4 s spends that 0.1 s and gives
    // the remaining 0.3 s to the view's time instead of dropping it. Until the delay ends,
    // collectViews leaves the instance out.
    fx_.update(0.4f);
    EXPECT_NEAR(fx_.instances()[0].view->time, 0.3f, 1e-6);
    fx_.collectViews(views);
    EXPECT_EQ(views.size(), 1u);
}

TEST_F(BattleFxTest, SpawnCopiesTheEntryIntoItsView)
{
    // Unknown names and entries without a sheet give nullptr, not an empty instance.
    EXPECT_EQ(fx_.spawn("unknown", {0, 0}, 0), nullptr);
    EXPECT_EQ(fx_.spawn("nosheet", {0, 0}, 0), nullptr);
    BattleFx::Instance* instance = fx_.spawn("boom", {2.5f, -1.4f}, 0);
    ASSERT_NE(instance, nullptr);
    const SpellView& view = *instance->view;
    EXPECT_EQ(view.cellX, 3) << "rounded half away from zero";
    EXPECT_EQ(view.cellY, -1);
    EXPECT_FLOAT_EQ(view.positionX, 2.5f);
    EXPECT_FLOAT_EQ(view.scale, 2.0f);
    EXPECT_FLOAT_EQ(view.anchorY, 1.0f);
    // An alpha of 0.5 becomes 127 of 255, "layer": "ground" clears topLayer, and "fps": 0 is
    // replaced by 24. Entries without a duration are untimed, while "aura", which has one, is
    // timed.
    EXPECT_EQ(view.color, sf::Color(255, 0, 0, 127));
    EXPECT_FALSE(view.topLayer);
    EXPECT_TRUE(view.additive);
    EXPECT_FLOAT_EQ(view.fps, 24.0f) << "fps 0 plays at 24";
    EXPECT_FALSE(instance->timed);
    EXPECT_TRUE(fx_.spawn("aura", {0, 0}, 0)->timed);
}

TEST_F(BattleFxTest, VisualsStartedFasterThanTheyEndStayBounded)
{
    // Ten thousand looping spawns never end by themselves, so the list stops at kMaxInstances and
    // further spawns return nullptr until clear makes room.
    for (int i = 0; i < 10'000; ++i) {
        fx_.spawn("forever", {static_cast<float>(i % 20), 0}, 0);
    }
    EXPECT_EQ(fx_.instances().size(), BattleFx::kMaxInstances);
    EXPECT_EQ(fx_.spawn("boom", {0, 0}, 0), nullptr);
    fx_.clear();
    EXPECT_NE(fx_.spawn("boom", {0, 0}, 0), nullptr);
}

TEST_F(BattleFxTest, ProjectileFliesAlongItsArcAndEndsWhenItLands)
{
    cast("bolt", {0, 0}, {6, 0});
    fx_.update(0.2f);
    fx_.update(0.25f);
    auto flying = std::find_if(fx_.instances().begin(), fx_.instances().end(),
                               [](const BattleFx::Instance& instance) { return instance.projectile; });
    ASSERT_NE(flying, fx_.instances().end());
    const BattleFx::Instance& projectile = *flying;
    // After the 0.2 s start delay, 0.25 s of the 0.5 s flight puts the bolt halfway along six
    // cells, at x 3, where its height is the entry's offsetY of -10 minus the full arc of 30.
    EXPECT_NEAR(projectile.view->positionX, 3.0f, 1e-5);
    EXPECT_NEAR(projectile.view->heightOffset, -10.0f - 30.0f, 1e-4) << "the arc peaks at mid-flight";
    const sf::Vector2f p0 = sk::isoProject(0, 0);
    const sf::Vector2f p1 = sk::isoProject(6, 0);
    // The rotation follows the screen-space line between the projected start and end cells, in
    // degrees.
    EXPECT_NEAR(projectile.view->rotation, std::atan2(p1.y - p0.y, p1.x - p0.x) * 180.0f / 3.1415927f, 1e-3);
    // A further 0.26 s brings the flight to 0.51 s, past its 0.5 s, so the projectile instance is
    // removed.
    fx_.update(0.26f);
    for (const BattleFx::Instance& instance : fx_.instances()) {
        EXPECT_FALSE(instance.projectile) << "landed";
    }
}

TEST_F(BattleFxTest, VisualsEndByThemselvesUnlessTiedToAFighterOrAGlyph)
{
    fx_.spawn("cast", {0, 0}, 0);     // 4 frames at 24 fps
    fx_.spawn("aura", {0, 0}, 0);     // loops for 0.5 s
    fx_.spawn("forever", {0, 0}, 0);  // loops, tied to nothing
    fx_.update(0.2f);
    // After 0.2 s the four-frame cast (about 0.167 s at 24 fps) is gone; after 0.51 s the 0.5 s
    // aura is gone too; "forever", looping with no duration, stays until clear.
    EXPECT_EQ(fx_.instances().size(), 2u);
    fx_.update(0.31f);
    EXPECT_EQ(fx_.instances().size(), 1u);
    fx_.update(100.0f);
    EXPECT_EQ(fx_.instances().size(), 1u) << "lasts until the next clear";
    fx_.clear();
    EXPECT_TRUE(fx_.instances().empty());
}

TEST_F(BattleFxTest, EffectsOfOneKeyShowOneMarkUntilTheLastGoes)
{
    fx_.effectAdded(1, effect(10, "status"));
    fx_.effectAdded(1, effect(11, "status"));
    ASSERT_EQ(fx_.instances().size(), 1u);
    // The status key joins the fighter id and the spell id. A second effect under the same key
    // adds its uid to the set instead of spawning a second mark, and the mark goes only when the
    // set empties.
    EXPECT_EQ(fx_.instances()[0].statusKey, "1:status");
    EXPECT_EQ(fx_.instances()[0].fighter, 1);
    EXPECT_TRUE(fx_.instances()[0].view->loop);
    EXPECT_EQ(fx_.statusUids("1:status"), (std::set<int>{10, 11}));

    fx_.effectRemoved(10);
    EXPECT_EQ(fx_.instances().size(), 1u);
    fx_.effectRemoved(99);
    EXPECT_EQ(fx_.instances().size(), 1u) << "an unknown uid changes nothing";
    fx_.effectRemoved(11);
    EXPECT_TRUE(fx_.instances().empty());
    EXPECT_TRUE(fx_.statusUids("1:status").empty());
}

TEST_F(BattleFxTest, NegativeStateShowsTheComboMarkAndPositiveOneItsSpellStatus)
{
    fx_.effectAdded(1, effect(1, "status", EffectType::STATE, false));
    fx_.effectAdded(12, effect(2, "status", EffectType::STATE, true));
    fx_.effectAdded(12, effect(3, "unknown-spell"));
    // A negative STATE effect uses the "__mark" key and the combo_mark entry whatever its spell; a
    // positive STATE shows its spell's status visual; an effect of an unknown spell shows nothing.
    EXPECT_EQ(effectNames(), (std::vector<std::string>{"combo_mark", "mark"}));
    EXPECT_EQ(fx_.instances()[0].statusKey, "1:__mark");
    EXPECT_EQ(fx_.instances()[1].statusKey, "12:status");
}

TEST_F(BattleFxTest, MarkWhoseSpawnFailedDoesNotBlockLaterMarksOfTheKey)
{
    // With fighter 1 unresolved the mark cannot spawn, but uid 10 is still recorded under the key,
    // so the mark spawned later stays until uid 10 is removed as well.
    positions_.erase(1);
    fx_.effectAdded(1, effect(10, "status"));
    EXPECT_TRUE(fx_.instances().empty()) << "no position yet";
    positions_[1] = {2.0f, 2.0f};
    fx_.effectAdded(1, effect(11, "status"));
    ASSERT_EQ(fx_.instances().size(), 1u);
    fx_.effectAdded(1, effect(12, "status"));
    EXPECT_EQ(fx_.instances().size(), 1u) << "still one mark per key";
    fx_.effectRemoved(11);
    fx_.effectRemoved(12);
    EXPECT_EQ(fx_.instances().size(), 1u) << "uid 10 still holds the key";
    fx_.effectRemoved(10);
    EXPECT_TRUE(fx_.instances().empty());
}

TEST_F(BattleFxTest, MarksFollowTheirFighter)
{
    fx_.effectAdded(1, effect(10, "status"));
    positions_[1] = {4.5f, 1.0f};
    // Each update moves a fighter-tied mark to the resolver's current position, and even a 60 s
    // update does not end it.
    fx_.update(0.016f);
    EXPECT_FLOAT_EQ(fx_.instances()[0].view->positionX, 4.5f);
    fx_.update(60.0f);
    EXPECT_EQ(fx_.instances().size(), 1u) << "a mark lasts until its effects go";
}

TEST_F(BattleFxTest, RemovingFighterOneKeepsTheMarksOfFighterTwelve)
{
    fx_.effectAdded(1, effect(10, "status"));
    fx_.effectAdded(12, effect(20, "status"));
    fx_.effectAdded(1, effect(11, "status", EffectType::STATE));
    // fighterRemoved drops fighter 1's instances and uid sets, including its STATE mark, while
    // fighter 12's mark and uids stay; after that, removing uid 10 finds nothing, and a new effect
    // on fighter 1 spawns a fresh mark.
    fx_.fighterRemoved(1);
    ASSERT_EQ(fx_.instances().size(), 1u);
    EXPECT_EQ(fx_.instances()[0].fighter, 12);
    EXPECT_TRUE(fx_.statusUids("1:status").empty());
    EXPECT_EQ(fx_.statusUids("12:status"), std::set<int>{20});
    fx_.effectRemoved(10);
    fx_.effectAdded(1, effect(13, "status"));
    EXPECT_EQ(fx_.instances().size(), 2u) << "fighter 1 can be marked again";
}

TEST_F(BattleFxTest, GlyphSpritesLastUntilTheGlyphGoes)
{
    // Each glyph cell gets one looping sprite tagged with the glyph uid, so long updates leave
    // them in place.
    fx_.glyphAdded(7, "glyphs", {{1, 1}, {2, 1}});
    ASSERT_EQ(fx_.instances().size(), 2u);
    EXPECT_EQ(fx_.instances()[1].glyphUid, 7);
    EXPECT_TRUE(fx_.instances()[1].view->loop);
    fx_.update(30.0f);
    EXPECT_EQ(fx_.instances().size(), 2u);

    fx_.glyphTriggered(7, 1);
    ASSERT_EQ(fx_.instances().size(), 3u);
    // The trigger flash is placed at the resolved position of the fighter who set it off, (2, 3)
    // for fighter 1.
    EXPECT_FLOAT_EQ(fx_.instances()[2].view->positionY, 3.0f) << "at the fighter who set it off";
    fx_.glyphTriggered(8, 1);
    fx_.glyphTriggered(7, 99);
    EXPECT_EQ(fx_.instances().size(), 3u) << "unknown glyph or fighter: nothing";

    fx_.glyphRemoved(7);
    // Removing the glyph drops its cell sprites but not the one-shot trigger flash already
    // playing.
    EXPECT_EQ(effectNames(), std::vector<std::string>{"trigger"});
    fx_.glyphTriggered(7, 1);
    EXPECT_EQ(fx_.instances().size(), 1u) << "a removed glyph triggers nothing";
}

TEST_F(BattleFxTest, TicksAndNamedEventsFlashAtTheFighter)
{
    // tick shows the spell's tick visual at the fighter; playEvent maps an event name through the
    // catalogue's events table, and each skipped call here adds nothing.
    fx_.tick(12, "status");
    fx_.tick(12, "bolt");       // no tick visual
    fx_.playEvent("death", 1);
    fx_.playEvent("push", 1);   // mapped to an effect the catalogue lacks
    fx_.playEvent("combo", 1);  // not mapped
    fx_.playEvent("death", 99); // no position
    EXPECT_EQ(effectNames(), (std::vector<std::string>{"tick", "skull"}));
    // The tick lands at fighter 12's resolved position, x 5.
    EXPECT_FLOAT_EQ(fx_.instances()[0].view->positionX, 5.0f);
}

TEST_F(BattleFxTest, ResyncRebuildsTheMarksOfLivingFightersAndTheGlyphs)
{
    fx_.spawn("forever", {0, 0}, 0);
    cast("bolt", {0, 0}, {3, 0});
    sk::battle::BattleState state;
    sk::battle::Fighter alive;
    alive.id = 1;
    alive.alive = true;
    alive.effects = {effect(5, "status"), effect(6, "status", EffectType::STATE)};
    sk::battle::Fighter dead;
    dead.id = 12;
    dead.alive = false;
    dead.effects = {effect(7, "status")};
    state.fighters = {alive, dead};
    sk::battle::Glyph glyph;
    glyph.uid = 3;
    glyph.spell = "glyphs";
    glyph.cells = {{4, 4}};
    state.glyphs = {glyph};

    // resync drops the earlier looping visual, the cast instances and the queued impact sound. It
    // then rebuilds marks for living fighters only, in their effect order, and one sprite per
    // glyph cell, and it records no uids for the dead fighter.
    fx_.resync(state);
    EXPECT_EQ(effectNames(), (std::vector<std::string>{"mark", "combo_mark", "glyph"}));
    EXPECT_TRUE(fx_.pendingSounds().empty());
    EXPECT_TRUE(fx_.statusUids("12:status").empty());
}

TEST_F(BattleFxTest, LegacyFxSheetBecomesAnImpactEntry)
{
    EXPECT_FLOAT_EQ(cast("legacy", {0, 0}, {2, 0}), 0.3f);
    // A spell with only an fx path gets a catalogue entry named "@" plus that path, playing at 16
    // fps.
    ASSERT_EQ(fx_.catalogue().count("@assets/fx/legacy"), 1u);
    const sk::EffectSpec& entry = fx_.catalogue().at("@assets/fx/legacy");
    EXPECT_EQ(entry.sheet, "assets/fx/legacy");
    EXPECT_FLOAT_EQ(entry.fps, 16.0f);
    // The legacy sheet is named from the working directory, as the game data
    // names it; this test's folder is elsewhere, so the atlas is missing.
    testing::internal::CaptureStdout();
    fx_.clear();
    cast("legacy", {0, 0}, {2, 0});
    testing::internal::GetCapturedStdout();
    // Twelve entries come from the JSON and one from the legacy sheet; casting again reuses that
    // entry.
    EXPECT_EQ(fx_.catalogue().size(), 13u) << "added once";

    cast("strayLegacy", {0, 0}, {2, 0});
    // The stray path still gets an entry, but with an empty sheet, so it plays nothing.
    EXPECT_EQ(fx_.catalogue().at("@../fx/legacy").sheet, "") << "a sheet outside the assets folder plays nothing";
}

TEST(BattleFxDash, SpellWithADashEffectIsTold)
{
    SpellDef def;
    // Only an effect of type DASH makes the spell count; an empty list or a damage effect alone
    // does not.
    EXPECT_FALSE(spellHasDashEffect(def));
    def.effects.push_back(effectOfType(EffectType::DAMAGE));
    EXPECT_FALSE(spellHasDashEffect(def));
    def.effects.push_back(effectOfType(EffectType::DASH));
    EXPECT_TRUE(spellHasDashEffect(def));
}

} // namespace
