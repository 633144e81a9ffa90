/*
 * Tests the spell picker, which holds the indices of a class's chosen spells. setClass checks a
 * wanted list against the class and falls back to the first spells, without calling onChange.
 * toggle adds or removes one index, keeps the list sorted, never passes four and reports through
 * onChange. Slot positions, text size, tooltips and summary text depend on the Layout, the text
 * scale, the slot size and the lock. The picker reads the GameDataStore it was given, so reloading
 * that store changes what it shows and can drop its class.
 */
#include "client/lobby/SpellPicker.h"

#include "PickerTestData.h"
#include "client/ui/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sk::SpellPicker;
using Layout = SpellPicker::Layout;

std::string text(const sf::String& value) { return ui::toUtf8(value); }

struct PickerFixture : ::testing::Test {
    // Spell counts by class id: 1 has 7, 2 has 3, 3 has 9 and 4 has 4.
    PickerFixture() : data(sktest::gameDataDocument({{1, 7}, {2, 3}, {3, 9}, {4, 4}})) {}

    const sk::battle::ClassDef* classOf(int id) const { return data.store.data().findClass(id); }

    sktest::TestGameData data;
    sf::Font font;
};

// A wanted list is kept, in its own order, only if it holds min(4, spell count) distinct valid
// indices. Otherwise the selection falls back to the first min(4, spell count) indices, for
// example {0, 1, 2, 3} for class 1.
TEST_F(PickerFixture, WantedListIsKeptOnlyWhenItIsAUsableLoadout) {
    ASSERT_TRUE(data.loaded);
    struct Case {
        int classId;
        std::vector<std::int32_t> wanted;
        std::vector<std::int32_t> expected;
    };
    const std::vector<Case> cases = {
        {1, {6, 1, 3, 0}, {6, 1, 3, 0}},  // taken in its own order
        {1, {1, 1, 2, 3}, {0, 1, 2, 3}},  // repeated index
        {1, {0, 1, 2}, {0, 1, 2, 3}},     // too short
        {1, {0, 1, 2, 3, 4}, {0, 1, 2, 3}},
        {1, {0, 1, 2, 7}, {0, 1, 2, 3}},  // no such spell
        {1, {0, 1, 2, -1}, {0, 1, 2, 3}},
        {2, {}, {0, 1, 2}},               // fewer than four spells: all of them
        {2, {2, 0, 1}, {2, 0, 1}},
        {4, {3, 2, 1, 0}, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        // The third argument is the text scale in percent, 100 here. The later layout test shows
        // 130 enlarging the labels.
        SpellPicker picker(font, Layout::List, 100, data.store);
        int changes = 0;
        picker.onChange = [&] { ++changes; };
        picker.setClass(classOf(c.classId), c.wanted);
        EXPECT_EQ(picker.selection, c.expected) << "class " << c.classId;
        EXPECT_TRUE(picker.isComplete());
        EXPECT_EQ(changes, 0) << "setClass never reports a change";
    }
}

// From {6, 1, 3, 0}, which is kept as given, the first click removes 1 and leaves the rest sorted.
// Indices 7 and -1 are not slots, so they neither change the selection nor report. Only a click on
// a real slot reports, even when it is refused.
TEST_F(PickerFixture, ClicksSortTheChoiceAndNeverExceedTheLoadout) {
    SpellPicker picker(font, Layout::List, 100, data.store);
    int changes = 0;
    picker.onChange = [&] { ++changes; };
    picker.setClass(classOf(1), {6, 1, 3, 0});

    struct Step {
        int click;
        std::vector<std::int32_t> expected;
        int changes;
    };
    const std::vector<Step> steps = {
        {1, {0, 3, 6}, 1},        // removing sorts what is left
        {5, {0, 3, 5, 6}, 2},     // adding back to four
        {2, {0, 3, 5, 6}, 3},     // a full choice refuses, but still reports
        {7, {0, 3, 5, 6}, 3},     // no eighth spell in a class of seven: not a slot
        {-1, {0, 3, 5, 6}, 3},
        {0, {3, 5, 6}, 4},
    };
    for (const Step& step : steps) {
        picker.toggle(step.click);
        EXPECT_EQ(picker.selection, step.expected) << "click " << step.click;
        EXPECT_EQ(changes, step.changes) << "click " << step.click;
    }
    // Three of four spells: the choice is incomplete.
    EXPECT_FALSE(picker.isComplete());

    picker.setLocked(true);
    picker.toggle(0);
    EXPECT_EQ(picker.selection, (std::vector<std::int32_t>{3, 5, 6}));
    EXPECT_EQ(changes, 4) << "a locked picker ignores clicks";
}

// Class 3 has 9 spells, but only 8 slots are shown, so index 8, the ninth spell, cannot be
// clicked.
TEST_F(PickerFixture, OnlyTheFirstEightSpellsOfALargeClassAreShownOrClickable) {
    SpellPicker picker(font, Layout::List, 100, data.store);
    picker.setClass(classOf(3), {});
    EXPECT_EQ(picker.visibleSlotCount(), 8);
    for (int slot = 0; slot < SpellPicker::kSlotCount; ++slot) {
        EXPECT_TRUE(picker.slotIcon(slot)->isVisible()) << slot;
        EXPECT_TRUE(picker.slotLabel(slot)->isVisible()) << slot;
    }
    picker.toggle(0);
    picker.toggle(8);
    // The default {0, 1, 2, 3} loses 0. The click on 8 is ignored.
    EXPECT_EQ(picker.selection, (std::vector<std::int32_t>{1, 2, 3}));
    // Eight rows of 82 pixels plus 30 pixels: 686.
    EXPECT_FLOAT_EQ(picker.height(), 8 * 82.f + 30.f);
}

TEST_F(PickerFixture, WithoutAClassNothingIsShownAndNothingIsComplete) {
    SpellPicker picker(font, Layout::List, 100, data.store);
    picker.setClass(classOf(1), {});
    // A null class drops the selection and ignores the wanted list.
    picker.setClass(nullptr, {0, 1, 2, 3});
    EXPECT_TRUE(picker.selection.empty());
    EXPECT_FALSE(picker.isComplete());
    EXPECT_EQ(text(picker.summaryLabel()->getText()), "");
    // The count stays at 6 and sets the height, 6 x 82 + 30 = 522, even though every slot is
    // hidden.
    EXPECT_EQ(picker.visibleSlotCount(), 6);
    EXPECT_FLOAT_EQ(picker.height(), 6 * 82.f + 30.f);
    for (int slot = 0; slot < SpellPicker::kSlotCount; ++slot) {
        EXPECT_FALSE(picker.slotIcon(slot)->isVisible()) << slot;
        EXPECT_FALSE(picker.slotLabel(slot)->isVisible()) << slot;
    }
    picker.toggle(0);
    EXPECT_TRUE(picker.selection.empty());
}

// Gold means four of four and red means fewer, whether or not the picker is locked. A locked
// picker drops the instruction. At 700 pixels, the compact strip leaves 298 pixels, which makes
// room for the longer hint.
TEST_F(PickerFixture, SummaryFollowsLayoutCompletenessLockAndWidth) {
    struct Case {
        Layout layout;
        float width;
        bool complete;
        bool locked;
        std::string summary;
        sf::Color colour;
    };
    const sf::Color gold(255, 215, 0), red(255, 120, 100);
    // Seven spells in the compact strip leave 500 - (7 x 56 + 10) = 98 pixels: narrow.
    const std::vector<Case> cases = {
        {Layout::List, 500, true, false, "Sorts emportés : 4/4 - cliquez sur un sort pour le retirer", gold},
        {Layout::List, 500, false, false, "Sorts emportés : 3/4 - cliquez sur un sort pour l'ajouter", red},
        {Layout::List, 500, true, true, "Sorts emportés : 4/4", gold},
        {Layout::Compact, 500, true, false, "Sorts emportés : 4/4\nClic : retirer un sort.", gold},
        {Layout::Compact, 500, false, false, "Sorts emportés : 3/4\nClic : ajouter un sort.", red},
        {Layout::Compact, 700, true, false, "Sorts emportés : 4/4\nClic : retirer un sort. Survol : description.", gold},
        {Layout::Compact, 700, false, false, "Sorts emportés : 3/4\nCliquez sur un sort pour l'ajouter.", red},
        {Layout::Compact, 700, false, true, "Sorts emportés : 3/4", red},
    };
    for (const Case& c : cases) {
        SpellPicker picker(font, c.layout, 100, data.store);
        picker.setClass(classOf(1), {});
        picker.setSlotSize(c.width, 82.f);
        if (!c.complete) {
            // Removing spell 0 from the default four leaves 3 of 4.
            picker.toggle(0);
        }
        picker.setLocked(c.locked);
        EXPECT_EQ(text(picker.summaryLabel()->getText()), c.summary);
        EXPECT_EQ(picker.summaryLabel()->getRenderer()->getTextColor(), c.colour) << c.summary;
    }
}

TEST_F(PickerFixture, ChosenSlotsStandOutFromTheOthers) {
    SpellPicker picker(font, Layout::List, 100, data.store);
    picker.setClass(classOf(1), {6, 1, 3, 0});
    for (int slot = 0; slot < 7; ++slot) {
        const bool chosen = slot == 0 || slot == 1 || slot == 3 || slot == 6;
        // Chosen slots are fully opaque with warm text, and the others are at 0.35 with grey text.
        EXPECT_FLOAT_EQ(picker.slotIcon(slot)->getOpacity(), chosen ? 1.f : 0.35f) << slot;
        EXPECT_EQ(picker.slotLabel(slot)->getRenderer()->getTextColor(),
                  chosen ? sf::Color(255, 240, 200) : sf::Color(150, 150, 150))
            << slot;
    }
    // Class 1 has 7 spells, so slot 7 has nothing to show.
    EXPECT_FALSE(picker.slotIcon(7)->isVisible());
}

TEST_F(PickerFixture, SpellTextsNameCostRangeAndCooldown) {
    sk::battle::SpellDef spell;
    spell.name = "Éclair";
    spell.description = "Frappe au loin.";
    spell.ap = 4;
    spell.rangeMin = 2;
    spell.rangeMax = 6;
    spell.cooldown = 0;
    // With a cooldown of 0 the relaunch part is left out. Once the launch pattern is SELF, the
    // range is left out too.
    EXPECT_EQ(text(SpellPicker::spellText(spell)), "Éclair - 4 PA, portée 2-6\nFrappe au loin.");
    spell.cooldown = 3;
    EXPECT_EQ(text(SpellPicker::spellText(spell)), "Éclair - 4 PA, portée 2-6, relance 3\nFrappe au loin.");
    spell.launch = sk::battle::LaunchPattern::SELF;
    EXPECT_EQ(text(SpellPicker::spellText(spell)), "Éclair - 4 PA, relance 3\nFrappe au loin.");
}

TEST_F(PickerFixture, LayoutsPlaceSlotsAndFollowTheTextScale) {
    SpellPicker list(font, Layout::List, 130, data.store);
    list.setClass(classOf(1), {});
    list.setSlotSize(600.f, 70.f);
    // The list's rows are 70 high here, so slot 2 sits at y = 140. The label starts at x = 74, to
    // the right of the 62-pixel icon. The group is 7 x 70 + 30 = 520 high.
    EXPECT_EQ(list.slotLabel(0)->getTextSize(), 18u);  // round(1.3 x 14)
    EXPECT_EQ(list.slotIcon(2)->getPosition(), sf::Vector2f(0.f, 140.f));
    EXPECT_EQ(list.slotIcon(2)->getSize(), sf::Vector2f(62.f, 62.f));
    EXPECT_EQ(list.slotLabel(2)->getPosition(), sf::Vector2f(74.f, 140.f));
    EXPECT_NE(list.slotIcon(0)->getToolTip(), nullptr) << "large text also gets tooltips in the list";
    EXPECT_EQ(list.group->getSize(), sf::Vector2f(600.f, 7 * 70.f + 30.f));

    // A scale of 160 counts as 100. With 60-pixel rows the labels are 12 and the icons have no
    // tooltips.
    SpellPicker small(font, Layout::List, 160, data.store);  // outside 100-150: counts as 100
    small.setClass(classOf(1), {});
    small.setSlotSize(500.f, 60.f);
    EXPECT_EQ(small.slotLabel(0)->getTextSize(), 12u);
    EXPECT_EQ(small.slotIcon(0)->getToolTip(), nullptr);

    SpellPicker compact(font, Layout::Compact, 100, data.store);
    compact.setClass(classOf(1), {});
    // The compact strip is 48 high, with slots 56 apart, so slot 3 is at x = 168. Labels are
    // hidden and icons keep their tooltips. The summary starts 10 pixels after the seventh slot,
    // at x = 402.
    compact.setSlotSize(545.f, 0.f);
    EXPECT_FLOAT_EQ(compact.height(), 48.f);
    EXPECT_EQ(compact.slotIcon(3)->getPosition(), sf::Vector2f(168.f, 0.f));
    EXPECT_FALSE(compact.slotLabel(3)->isVisible());
    EXPECT_EQ(compact.summaryLabel()->getPosition(), sf::Vector2f(7 * 56.f + 10.f, 4.f));
    EXPECT_NE(compact.slotIcon(3)->getToolTip(), nullptr);
}

TEST_F(PickerFixture, AReplacedGameDataIsReadAgainAndAVanishedClassIsLetGo) {
    SpellPicker picker(font, Layout::List, 100, data.store);
    int changes = 0;
    picker.onChange = [&] { ++changes; };
    picker.setClass(classOf(1), {});

    // The same class id with five spells: the picker counts the new list.
    ASSERT_TRUE(data.store.loadFromText(sktest::gameDataDocument({{1, 5}}).dump()));
    EXPECT_EQ(picker.visibleSlotCount(), 5);
    picker.toggle(6);
    EXPECT_EQ(changes, 0) << "a spell the new data lacks cannot be chosen";
    picker.toggle(4);
    EXPECT_EQ(changes, 1);

    // The class gone: the picker behaves as one without a class.
    ASSERT_TRUE(data.store.loadFromText(sktest::gameDataDocument({{2, 3}}).dump()));
    // Without class 1 in the new data, the picker lets the class go and ignores clicks.
    EXPECT_EQ(picker.shownClass(), nullptr);
    EXPECT_FALSE(picker.isComplete());
    picker.toggle(0);
    EXPECT_EQ(changes, 1);
}

} // namespace
