// Lists and combo boxes that the program fills again while the user is at them: the scroll offset, a double
// click in progress, the Shift+click anchor and an open drop-down survive the refill. No window, no font.
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using uitest::click;

// Rows of one cell whose text is their key: "t3" names entry 3.
std::vector<ui::ListView::Item> entries(const std::vector<int>& ids)
{
    std::vector<ui::ListView::Item> items;
    for (int id : ids)
        items.push_back({{"Équipe " + std::to_string(id)}, "t" + std::to_string(id)});
    return items;
}

std::vector<int> range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    return ids;
}

// A list of 200 by 200 pixels with a header and rows of 20: nine rows show at a time.
struct RefillScene {
    RefillScene()
    {
        gui.setSize({800, 600});
        list = ui::ListView::create();
        list->setSize(200, 200);
        list->setHeaderHeight(20);
        list->setItemHeight(20);
        list->getRenderer()->setBorders(ui::Borders(0));
        list->addColumn("Équipe", 150);
        list->onItemSelect.connect([this](int index) { selected.push_back(index); });
        list->onDoubleClick.connect([this](int index) { doubled.push_back(index); });
        gui.add(list);
    }
    // The middle of row `row` as the list is scrolled now.
    int rowY(int row) const
    {
        return static_cast<int>(20.f + 20.f * static_cast<float>(row) + 10.f - list->getVerticalScrollbarValue());
    }
    ui::Gui gui;
    ui::ListView::Ptr list;
    std::vector<int> selected;
    std::vector<int> doubled;
};

TEST(ListRefill, scrollOffsetStaysAndIsCutWhenTheListGetsShorter)
{
    RefillScene scene;
    scene.list->refillItems(entries(range(1, 20)));
    // 20 rows of 20 in 180 pixels: at most 220 pixels down.
    scene.list->setVerticalScrollbarValue(1000);
    ASSERT_EQ(scene.list->getVerticalScrollbarValue(), 220.f);
    const struct {
        const char* what;
        std::vector<int> ids;
        float offset;
    } refreshes[] = {
        {"the same entries", range(1, 20), 220.f},
        {"one entry fewer", range(2, 20), 200.f},
        {"one entry more: the offset stays where it was cut", range(1, 20), 200.f},
        {"too few to scroll", range(1, 5), 0.f},
        {"empty", {}, 0.f},
        {"full again: nothing brings the old offset back", range(1, 20), 0.f},
    };
    for (const auto& refresh : refreshes) {
        scene.list->refillItems(entries(refresh.ids));
        EXPECT_EQ(scene.list->getVerticalScrollbarValue(), refresh.offset) << refresh.what;
        EXPECT_EQ(scene.list->getItemCount(), refresh.ids.size()) << refresh.what;
    }
    // A scroll in the middle stays exactly.
    scene.list->setVerticalScrollbarValue(95);
    scene.list->refillItems(entries(range(1, 20)));
    EXPECT_EQ(scene.list->getVerticalScrollbarValue(), 95.f);
    EXPECT_EQ(scene.list->getItemCell(0, 0), "Équipe 1");
}

TEST(ListRefill, theOwnerGivesTheSelectionAndNoSignalIsEmitted)
{
    RefillScene scene;
    scene.list->refillItems(entries(range(1, 12)), 4);
    EXPECT_EQ(scene.list->getSelectedItemIndex(), 4);
    scene.list->refillItems(entries(range(1, 12)), -1);
    EXPECT_EQ(scene.list->getSelectedItemIndex(), -1);
    // Rows that do not exist are ignored; without multiple selection only the first row is kept.
    scene.list->refillItems(entries(range(1, 12)), {2, 7, 40});
    EXPECT_EQ(scene.list->getSelectedItemIndices(), (std::vector<std::size_t>{2}));
    scene.list->refillItems(entries(range(1, 3)), 5);
    EXPECT_EQ(scene.list->getSelectedItemIndex(), -1);
    scene.list->setMultiSelect(true);
    scene.list->refillItems(entries(range(1, 12)), {2, 7, 40});
    EXPECT_EQ(scene.list->getSelectedItemIndices(), (std::vector<std::size_t>{2, 7}));
    EXPECT_TRUE(scene.selected.empty());
    // Selecting from code afterwards still emits, once per change.
    scene.list->setSelectedItem(7);
    EXPECT_EQ(scene.selected, std::vector<int>{7});
}

TEST(ListRefill, aDoubleClickWhoseTwoPressesFallOnTheSameEntryCountsAcrossTheRefill)
{
    const struct {
        const char* what;
        std::vector<int> after;
        bool keyed;
        int secondRow;
        std::vector<int> doubled;
    } cases[] = {
        {"the same entries", range(1, 20), true, 5, {5}},
        {"an entry above left: the clicked one is a row higher", range(2, 20), true, 4, {4}},
        {"an entry above came: the clicked one is a row lower", {0, 1, 2, 3, 4, 5, 6, 7, 8}, true, 6, {6}},
        {"the clicked entry is gone: another one in its row", {1, 2, 3, 4, 5, 7, 8}, true, 5, {}},
        {"the same row but another entry", range(2, 20), true, 5, {}},
        {"rows without keys follow nothing", range(1, 20), false, 5, {}},
    };
    for (const auto& c : cases) {
        RefillScene scene;
        scene.list->refillItems(entries(range(1, 20)));
        scene.list->setVerticalScrollbarValue(40);
        click(scene.gui, 50, scene.rowY(5)); // entry 6
        ASSERT_EQ(scene.list->getSelectedItemIndex(), 5) << c.what;
        std::vector<ui::ListView::Item> after = entries(c.after);
        if (!c.keyed) {
            for (ui::ListView::Item& item : after)
                item.key.clear();
        }
        scene.list->refillItems(after);
        click(scene.gui, 50, scene.rowY(c.secondRow));
        EXPECT_EQ(scene.doubled, c.doubled) << c.what;
    }
}

TEST(ListRefill, aSecondPressTooLateIsNoDoubleClickEvenOnTheSameEntry)
{
    RefillScene scene;
    scene.list->refillItems(entries(range(1, 20)));
    click(scene.gui, 50, scene.rowY(3));
    scene.gui.updateTime(sf::seconds(1));
    scene.list->refillItems(entries(range(1, 20)));
    click(scene.gui, 50, scene.rowY(3));
    EXPECT_TRUE(scene.doubled.empty());
}

TEST(ListRefill, shiftClickRangesFromTheEntryLastClickedWhereverItMoved)
{
    RefillScene scene;
    scene.list->setMultiSelect(true);
    scene.list->refillItems(entries(range(1, 8)));
    click(scene.gui, 50, scene.rowY(3)); // entry 4
    scene.list->refillItems(entries(range(2, 8)), {2});
    scene.gui.handleEvent(uitest::keyPress(sf::Keyboard::LShift, false, true));
    click(scene.gui, 50, scene.rowY(5)); // entry 7
    scene.gui.handleEvent(uitest::keyRelease(sf::Keyboard::LShift));
    EXPECT_EQ(scene.list->getSelectedItemIndices(), (std::vector<std::size_t>{2, 3, 4, 5}));
}

// A combo box of twelve maps showing five at a time, rows 30 pixels high under the box at (100, 100).
struct ComboRefillScene {
    ComboRefillScene()
    {
        gui.setSize({800, 600});
        combo = ui::ComboBox::create();
        combo->setPosition(100, 100);
        combo->setSize(200, 30);
        combo->setItemsToDisplay(5);
        combo->refillItems(maps(range(1, 12)));
        combo->onItemSelect.connect([this](int index) { selected.push_back(index); });
        gui.add(combo);
    }
    static std::vector<ui::ComboBox::Choice> maps(const std::vector<int>& ids)
    {
        std::vector<ui::ComboBox::Choice> choices;
        for (int id : ids)
            choices.push_back({"Carte " + std::to_string(id), std::to_string(id)});
        return choices;
    }
    static int openRowY(int row) { return 130 + 30 * row + 15; }
    ui::Gui gui;
    ui::ComboBox::Ptr combo;
    std::vector<int> selected;
};

TEST(ComboBoxRefill, anOpenListStaysOpenWhereItWasScrolled)
{
    ComboRefillScene scene;
    click(scene.gui, 200, 115);
    ASSERT_TRUE(scene.combo->isListOpen());
    ASSERT_TRUE(scene.gui.handleEvent(uitest::wheel(-3, 200, ComboRefillScene::openRowY(2))));
    // The server's list arrives while the organiser looks at maps 4 to 8; map 2 is gone.
    std::vector<int> after = range(1, 12);
    after.erase(after.begin() + 1);
    scene.combo->refillItems(ComboRefillScene::maps(after));
    ASSERT_TRUE(scene.combo->isListOpen());
    click(scene.gui, 200, ComboRefillScene::openRowY(0));
    EXPECT_FALSE(scene.combo->isListOpen());
    EXPECT_EQ(scene.combo->getSelectedItemId(), "5");
}

TEST(ComboBoxRefill, theSelectedItemFollowsItsIdAndOnlyItsLossIsSignalled)
{
    ComboRefillScene scene;
    ASSERT_TRUE(scene.combo->setSelectedItemById("7"));
    scene.selected.clear();
    scene.combo->refillItems(ComboRefillScene::maps({3, 5, 7, 9}));
    EXPECT_EQ(scene.combo->getSelectedItemIndex(), 2);
    EXPECT_EQ(scene.combo->getSelectedItem(), "Carte 7");
    EXPECT_TRUE(scene.selected.empty());
    scene.combo->refillItems(ComboRefillScene::maps({3, 5, 9}));
    EXPECT_EQ(scene.combo->getSelectedItemIndex(), -1);
    EXPECT_EQ(scene.selected, std::vector<int>{-1});
    // Nothing chosen stays nothing chosen, even when an item of the empty id comes.
    scene.combo->refillItems({{"Au hasard", ""}, {"Carte 3", "3"}});
    EXPECT_EQ(scene.combo->getSelectedItemIndex(), -1);
    EXPECT_EQ(scene.selected, std::vector<int>{-1});
}

TEST(ComboBoxRefill, anOpenListWithNothingLeftCloses)
{
    ComboRefillScene scene;
    click(scene.gui, 200, 115);
    ASSERT_TRUE(scene.combo->isListOpen());
    scene.combo->refillItems({});
    EXPECT_FALSE(scene.combo->isListOpen());
    // The click that would have fallen on the old list goes to what is under it.
    EXPECT_FALSE(click(scene.gui, 200, ComboRefillScene::openRowY(1)));
}

} // namespace
