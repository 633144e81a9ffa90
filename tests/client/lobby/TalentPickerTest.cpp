/*
 * Tests the talent picker, which keeps talent ids in click order up to an allowed count. The
 * summary button's caption and colour, and each talent button's colour, follow the selection.
 * setSelection and setAllowedCount trim the selection without calling onChange. onSummaryClicked
 * opens a window centred in the Gui only when talents may be chosen and the picker is unlocked.
 * Destroying the picker takes that window back out of the Gui.
 */
#include "client/lobby/TalentPicker.h"

#include "PickerTestData.h"
#include "client/ui/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sk::TalentPicker;
using Ids = std::vector<std::string>;

std::string text(const sf::String& value) { return ui::toUtf8(value); }

struct TalentFixture : ::testing::Test {
    // One class of 7 spells, with talents named "a", "b" and on, as many as asked for (4 by
    // default, "a" to "d").
    explicit TalentFixture(int talents = 4) : data(sktest::gameDataDocument({{1, 7}}, talents)) {}

    sktest::TestGameData data;
    sf::Font font;
    ui::Gui gui;
};

struct TwelveTalents : TalentFixture {
    TwelveTalents() : TalentFixture(12) {}
};

// Every toggle reports, even a refused one or one with an unknown id.
TEST_F(TalentFixture, ClicksKeepTheirOrderUpToTheAllowedCount) {
    TalentPicker picker(&gui, font, data.store);
    int changes = 0;
    picker.onChange = [&] { ++changes; };
    picker.setAllowedCount(3);

    struct Step {
        std::string click;
        Ids expected;
        std::string caption;
        sf::Color background;
    };
    const sf::Color salmon(255, 160, 120, 230), gold(255, 215, 0, 220);
    // Each caption shows "chosen/allowed". It reads "modifier" on gold once the count is reached,
    // and "à choisir" on salmon before that.
    const std::vector<Step> steps = {
        {"a", {"a"}, "Talents (1/3) : à choisir", salmon},
        {"b", {"a", "b"}, "Talents (2/3) : à choisir", salmon},
        {"c", {"a", "b", "c"}, "Talents (3/3) : modifier", gold},
        {"d", {"a", "b", "c"}, "Talents (3/3) : modifier", gold},  // full: refused, still reported
        {"a", {"b", "c"}, "Talents (2/3) : à choisir", salmon},
        {"zz", {"b", "c"}, "Talents (2/3) : à choisir", salmon},    // unknown id never enters
        {"a", {"b", "c", "a"}, "Talents (3/3) : modifier", gold},
    };
    int expectedChanges = 0;
    for (const Step& step : steps) {
        picker.toggle(step.click);
        EXPECT_EQ(picker.selection, step.expected) << step.click;
        EXPECT_EQ(changes, ++expectedChanges);
        EXPECT_EQ(text(picker.button->getText()), step.caption);
        EXPECT_EQ(picker.button->getRenderer()->getBackgroundColor(), step.background) << step.caption;
    }
    EXPECT_EQ(text(picker.headerLabel()->getText()), "Talents choisis : 3/3");
    // Chosen talent "a" is gold, and the unchosen "d" at index 3 is light grey.
    EXPECT_EQ(picker.talentButtons()[0]->getRenderer()->getBackgroundColor(), sf::Color(255, 215, 0));
    EXPECT_EQ(picker.talentButtons()[3]->getRenderer()->getBackgroundColor(), sf::Color(235, 235, 235));
}

TEST_F(TalentFixture, SelectionAndCountAreCappedWithoutReportingAChange) {
    struct Case {
        int allowed;
        Ids given;
        Ids expected;
    };
    const std::vector<Case> cases = {
        {3, {"a", "x", "a", "b", "c", "d"}, {"a", "b", "c"}},
        {1, {"c", "b"}, {"c"}},
        {0, {"a"}, {}},
        {-2, {"a"}, {}},
        {3, {}, {}},
    };
    for (const Case& c : cases) {
        TalentPicker picker(&gui, font, data.store);
        int changes = 0;
        picker.onChange = [&] { ++changes; };
        picker.setAllowedCount(c.allowed);
        picker.setSelection(c.given);
        EXPECT_EQ(picker.selection, c.expected) << c.allowed;
        EXPECT_EQ(picker.allowedCount, std::max(c.allowed, 0));
        EXPECT_EQ(picker.button->isVisible(), c.allowed > 0);
        EXPECT_EQ(changes, 0);
    }

    TalentPicker picker(&gui, font, data.store);
    picker.setAllowedCount(3);
    picker.setSelection({"a", "b", "c"});
    picker.setAllowedCount(1);
    // Lowering the count trims the selection from its end.
    EXPECT_EQ(picker.selection, Ids{"a"}) << "lowering the count keeps the first picks";
}

TEST_F(TalentFixture, WindowOpensCentredOnlyWhenUsableAndClosesWhenLocked) {
    gui.setSize({1280.f, 720.f});
    TalentPicker picker(&gui, font, data.store);
    picker.onSummaryClicked();
    EXPECT_FALSE(picker.window()->isVisible()) << "no talent to choose: the window stays shut";

    picker.setAllowedCount(3);
    picker.onSummaryClicked();
    ASSERT_TRUE(picker.window()->isVisible());
    const sf::Vector2f size = picker.window()->getSize();
    // The height is 46 per talent plus 152: 4 x 46 + 152 = 336. The window is centred at ((1280 -
    // 620) / 2, (720 - 336) / 2) = (330, 192).
    EXPECT_EQ(size, sf::Vector2f(620.f, 4 * 46.f + 152.f));
    EXPECT_EQ(picker.window()->getPosition(), sf::Vector2f((1280.f - 620.f) / 2.f, (720.f - size.y) / 2.f));

    // Locking closes the open window, disables the button and drops the caption's suffix. Later
    // clicks on the summary or on a talent change nothing.
    picker.setLocked(true);
    EXPECT_FALSE(picker.window()->isVisible());
    EXPECT_FALSE(picker.button->isEnabled());
    EXPECT_EQ(text(picker.button->getText()), "Talents (0/3)");
    picker.onSummaryClicked();
    EXPECT_FALSE(picker.window()->isVisible());
    picker.toggle("a");
    EXPECT_TRUE(picker.selection.empty());
}

TEST_F(TwelveTalents, WindowGrowsWithTheTalentListAndKeepsItsTopOnScreen) {
    gui.setSize({800.f, 600.f});
    TalentPicker picker(&gui, font, data.store);
    picker.setAllowedCount(3);
    // 12 x 46 + 152 = 704, which is taller than the 600-pixel Gui. The window is not centred but
    // kept at y = 10, so its top stays on screen.
    EXPECT_EQ(picker.window()->getSize(), sf::Vector2f(620.f, 704.f));
    EXPECT_EQ(picker.validateButton()->getPosition(), sf::Vector2f(230.f, 648.f));
    picker.onSummaryClicked();
    EXPECT_FLOAT_EQ(picker.window()->getPosition().y, 10.f);
}

TEST_F(TalentFixture, DestroyingThePickerTakesItsWindowOutOfTheGui) {
    ui::Button::Ptr kept;
    {
        TalentPicker picker(&gui, font, data.store);
        picker.setAllowedCount(3);
        kept = picker.button;
        gui.add(kept);
        // The Gui holds two widgets: the picker's window and the kept button.
        EXPECT_EQ(gui.getWidgets().size(), 2u);
    }
    EXPECT_EQ(gui.getWidgets().size(), 1u);
    // The button outlives the picker, so a press now must reach no destroyed object.
    kept->onPress.emit();  // a press after the picker is gone reaches nothing
}

} // namespace
