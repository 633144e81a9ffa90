// Selecting and checking from code emits the same signals as a click, once per change.
#include "client/ui/Ui.h"

#include <gtest/gtest.h>

namespace {

// Builds a list with one column and rows "T0", "T1" and so on, and appends every index
// onItemSelect sends to `seen`. The lambda captures `seen` by reference, so it must outlive the
// list.
ui::ListView::Ptr listOf(int rows, std::vector<int>& seen)
{
    auto list = ui::ListView::create();
    list->addColumn("Tournoi", 150);
    for (int i = 0; i < rows; ++i)
        list->addItem({"T" + std::to_string(i)});
    list->onItemSelect.connect([&seen](int index) { seen.push_back(index); });
    return list;
}

TEST(ProgrammaticSelection, listViewEmitsItemSelectedOnEveryChangeAndMinusOneOnClear)
{
    std::vector<int> seen;
    auto list = listOf(4, seen);
    // Selecting row 2 emits 2. Selecting it again still returns true but emits nothing, and row 9
    // of 4 returns false without emitting.
    EXPECT_TRUE(list->setSelectedItem(2));
    EXPECT_TRUE(list->setSelectedItem(2));
    EXPECT_FALSE(list->setSelectedItem(9));
    // The first deselect emits -1; the second finds nothing selected and emits nothing.
    list->deselectItems();
    list->deselectItems();
    list->setSelectedItem(1);
    // Clearing the rows drops the selection and emits -1, giving 2, -1, 1, -1 in all.
    list->removeAllItems();
    EXPECT_EQ(seen, (std::vector<int>{2, -1, 1, -1}));
    EXPECT_EQ(list->getSelectedItemIndex(), -1);
}

TEST(ProgrammaticSelection, removingRowsKeepsTheSelectionOnTheSameRow)
{
    std::vector<int> seen;
    auto list = listOf(5, seen);
    list->setSelectedItem(3);
    // Removing a row above the selection moves the selected index from 3 to 2 without emitting;
    // only removing the selected row itself emits -1.
    list->removeItem(0);
    EXPECT_EQ(list->getSelectedItemIndex(), 2);
    EXPECT_EQ(list->getItemCell(2, 0), "T3");
    list->removeItem(2);
    EXPECT_EQ(list->getSelectedItemIndex(), -1);
    EXPECT_EQ(seen, (std::vector<int>{3, -1}));
}

TEST(ProgrammaticSelection, multipleSelectionFromCodeKeepsValidRowsOnly)
{
    std::vector<int> seen;
    auto list = listOf(4, seen);
    // Without multi-select only the first valid index survives: {0, 2, 7} becomes {0} and emits 0.
    list->setSelectedItems({0, 2, 7});
    EXPECT_EQ(list->getSelectedItemIndices(), (std::vector<std::size_t>{0}));
    list->setMultiSelect(true);
    // With multi-select, row 7 is dropped and the rest come back sorted, {1, 3}; the signal
    // carries 3. Setting {1, 3} again emits nothing, and {} emits -1.
    list->setSelectedItems({3, 1, 7});
    EXPECT_EQ(list->getSelectedItemIndices(), (std::vector<std::size_t>{1, 3}));
    list->setSelectedItems({1, 3});
    list->setSelectedItems({});
    EXPECT_EQ(seen, (std::vector<int>{0, 3, -1}));
}

TEST(ProgrammaticSelection, comboBoxSelectsByTextIdOrIndexAndSaysWhetherItFound)
{
    auto combo = ui::ComboBox::create();
    combo->addItem("Poules + phase finale", "POOLS_THEN_BRACKET");
    combo->addItem("Suisse", "SWISS");
    std::vector<int> seen;
    combo->onItemSelect.connect([&seen](int index) { seen.push_back(index); });
    EXPECT_EQ(combo->getSelectedItemIndex(), -1);
    EXPECT_EQ(combo->getSelectedItemId(), "");
    // Selecting by id emits index 1. The unknown id returns false and keeps "SWISS". Re-selecting
    // "Suisse" by text returns true without emitting, since nothing changes.
    EXPECT_TRUE(combo->setSelectedItemById("SWISS"));
    EXPECT_EQ(combo->getSelectedItem(), "Suisse");
    EXPECT_FALSE(combo->setSelectedItemById("DOUBLE_ELIMINATION"));
    EXPECT_EQ(combo->getSelectedItemId(), "SWISS");
    EXPECT_TRUE(combo->setSelectedItem("Suisse"));
    EXPECT_TRUE(combo->setSelectedItemByIndex(0));
    EXPECT_FALSE(combo->setSelectedItemByIndex(2));
    combo->deselectItem();
    EXPECT_EQ(seen, (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(combo->getSelectedItem(), "");
}

TEST(ProgrammaticSelection, tabsSelectByTextOrIndexAndEmitTheTabText)
{
    auto tabs = ui::Tabs::create();
    std::vector<std::string> seen;
    // The tab signal carries the tab's text. add with false adds without selecting, so both tabs
    // start unselected.
    tabs->onTabSelect.connect([&seen](const sf::String& text) { seen.push_back(text.toAnsiString()); });
    tabs->add("Matchs", false);
    tabs->add("Tournoi", false);
    EXPECT_EQ(tabs->getSelectedIndex(), -1);
    EXPECT_TRUE(tabs->select("Tournoi"));
    // Index 1 is already selected: true, no signal. A missing text or out-of-range index returns
    // false, and index 0 emits "Matchs".
    EXPECT_TRUE(tabs->select(std::size_t{1}));
    EXPECT_FALSE(tabs->select("Combats"));
    EXPECT_FALSE(tabs->select(std::size_t{5}));
    EXPECT_TRUE(tabs->select(std::size_t{0}));
    // add without the flag selects the new tab and emits its text.
    tabs->add("Combats");
    EXPECT_EQ(seen, (std::vector<std::string>{"Tournoi", "Matchs", "Combats"}));
    EXPECT_EQ(tabs->getSelected(), "Combats");
}

TEST(ProgrammaticSelection, checkBoxFromCodeEmitsLikeAClickOnlyOnChange)
{
    auto box = ui::CheckBox::create("Petite finale");
    std::vector<std::string> seen;
    box->onCheck.connect([&seen] { seen.push_back("Checked"); });
    box->onUncheck.connect([&seen] { seen.push_back("Unchecked"); });
    box->onChange.connect([&seen](bool on) { seen.push_back(on ? "Changed 1" : "Changed 0"); });
    // A change emits Checked before Changed 1. The repeated true emits nothing, and false emits
    // Unchecked then Changed 0.
    box->setChecked(true);
    box->setChecked(true);
    box->setChecked(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"Checked", "Changed 1", "Unchecked", "Changed 0"}));
}

} // namespace
