// What a list shows of itself: columns wider than the list share its width so that every caption is in sight,
// and a row selected from code is brought into view while the user's own scrolling is left alone. No window,
// no font (the column widths are given).
#include "UiTestSupport.h"

#include "client/ui/Theme.h"
#include "client/ui/Ui.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ColumnCase {
    std::string name;
    float listWidth;
    std::vector<float> widths;
    std::size_t rows;
    bool expandLast;
};

std::ostream& operator<<(std::ostream& out, const ColumnCase& columnCase)
{
    return out << columnCase.name;
}

// Borders of 1 pixel; 30 rows overflow the list's 300 pixels and bring the scroll bar.
const ColumnCase columnCases[] = {
    {"ReplaysAt1024", 984, {180, 300, 220, 220, 260, 80}, 3, false},
    {"ReplaysAt1024WithScrollBar", 984, {180, 300, 220, 220, 260, 80}, 30, false},
    {"ReplaysAt800", 760, {180, 300, 220, 220, 260, 80}, 30, true},
    {"FitsAndKeepsItsWidths", 984, {240, 170, 170, 150, 160}, 30, false},
    {"FitsAndTheLastTakesTheRest", 984, {240, 170, 170}, 3, true},
    {"ExactlyAsWide", 302, {100, 200}, 3, false},
};

class ListColumns : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ListColumns, everyHeaderLiesInsideTheVisibleWidthAndGivenWidthsStayWhenThereIsRoom)
{
    const ColumnCase& c = GetParam();
    auto list = ui::ListView::create();
    list->setSize(c.listWidth, 300);
    list->getRenderer()->setBorders(ui::Borders(1));
    list->setHeaderHeight(30);
    list->setItemHeight(30);
    list->setExpandLastColumn(c.expandLast);
    for (float width : c.widths)
        list->addColumn("Colonne", width);
    for (std::size_t r = 0; r < c.rows; ++r)
        list->addItem({"a", "b", "c"});
    const bool scrolling = static_cast<float>(c.rows) * 30.f > 300.f - 30.f - 2.f;
    const float visible = c.listWidth - 2 - (scrolling ? ui::theme::scrollbarWidth : 0.f);
    const float given = std::accumulate(c.widths.begin(), c.widths.end(), 0.f);

    float previousRight = 1;
    for (std::size_t i = 0; i < c.widths.size(); ++i) {
        const sf::FloatRect header = list->getColumnHeaderRect(i);
        EXPECT_EQ(header.left, previousRight) << "column " << i;
        EXPECT_EQ(header.top, 1) << "column " << i;
        EXPECT_EQ(header.height, 30) << "column " << i;
        EXPECT_EQ(header.width, list->getColumnWidth(i)) << "column " << i;
        EXPECT_LE(header.left + header.width, 1 + visible) << "column " << i << " out of sight";
        previousRight = header.left + header.width;
        if (given <= visible) {
            if (!c.expandLast || i + 1 < c.widths.size()) {
                EXPECT_EQ(header.width, c.widths[i]) << "column " << i;
            }
        } else {
            // Shared in the given proportions, to the pixel.
            EXPECT_NEAR(header.width, c.widths[i] * visible / given, 1.f) << "column " << i;
        }
    }
    if (given > visible || c.expandLast) {
        EXPECT_EQ(previousRight, 1 + visible) << "the columns fill the visible width";
    }
    EXPECT_EQ(list->getColumnHeaderRect(c.widths.size()), sf::FloatRect()) << "no such column";
}

INSTANTIATE_TEST_SUITE_P(Sets, ListColumns, ::testing::ValuesIn(columnCases),
                         [](const auto& columnCase) { return columnCase.param.name; });

// 50 rows of 20 pixels under a header of 20, in 200 pixels: nine rows show at a time (180 pixels).
ui::ListView::Ptr fiftyRows()
{
    auto list = ui::ListView::create();
    list->setSize(200, 200);
    list->setHeaderHeight(20);
    list->setItemHeight(20);
    list->getRenderer()->setBorders(ui::Borders(0));
    list->addColumn("Match", 150);
    for (int i = 0; i < 50; ++i)
        list->addItem({"Match " + std::to_string(i)});
    return list;
}

bool whollyInView(const ui::ListView& list, std::size_t row)
{
    const float top = 20.f * static_cast<float>(row) - list.getVerticalScrollbarValue();
    return top >= 0 && top + 20 <= 180;
}

struct RevealCase {
    std::string name;
    float offsetBefore;
    std::size_t row;
    float offsetAfter;
};

std::ostream& operator<<(std::ostream& out, const RevealCase& revealCase)
{
    return out << revealCase.name;
}

const RevealCase revealCases[] = {
    {"BelowComesInAtTheBottom", 0, 40, 41 * 20 - 180},
    {"AboveComesInAtTheTop", 800, 2, 40},
    {"InViewStays", 100, 8, 100},
    {"HalfShownAtTheBottomComesWhole", 10, 9, 10 * 20 - 180},
    {"HalfShownAtTheTopComesWhole", 50, 2, 40},
    {"LastRow", 0, 49, 50 * 20 - 180},
};

class SelectionFromCode : public ::testing::TestWithParam<RevealCase> {};

TEST_P(SelectionFromCode, bringsTheRowIntoViewByTheShortestMove)
{
    const RevealCase& c = GetParam();
    auto list = fiftyRows();
    list->setVerticalScrollbarValue(c.offsetBefore);
    ASSERT_TRUE(list->setSelectedItem(c.row));
    EXPECT_FLOAT_EQ(list->getVerticalScrollbarValue(), c.offsetAfter);
    EXPECT_TRUE(whollyInView(*list, c.row));
    const ui::ListView::RowRange shown = list->getVisibleRows();
    EXPECT_LE(shown.first, c.row);
    EXPECT_GT(shown.end, c.row);

    list->setVerticalScrollbarValue(c.offsetBefore);
    list->deselectItems();
    list->setSelectedItems({c.row, c.row + 1});
    EXPECT_TRUE(whollyInView(*list, c.row) || whollyInView(*list, c.row + 1)) << "several rows from code";
}

INSTANTIATE_TEST_SUITE_P(Rows, SelectionFromCode, ::testing::ValuesIn(revealCases),
                         [](const auto& revealCase) { return revealCase.param.name; });

TEST(SelectionFromCodeKeepsTheUsersView, selectingTheSelectedRowAgainOrARefillDoesNotScroll)
{
    auto list = fiftyRows();
    list->setSelectedItem(40);
    // The user scrolls back to the top; the program says again what is selected.
    list->setVerticalScrollbarValue(0);
    list->setSelectedItem(40);
    EXPECT_FLOAT_EQ(list->getVerticalScrollbarValue(), 0);

    std::vector<ui::ListView::Item> items;
    for (int i = 0; i < 50; ++i)
        items.push_back({{"Match " + std::to_string(i)}, std::to_string(i)});
    list->refillItems(items, 45);
    EXPECT_FLOAT_EQ(list->getVerticalScrollbarValue(), 0);
}

TEST(VisibleRows, coverTheRowsDrawnEvenInPart)
{
    auto list = fiftyRows();
    EXPECT_EQ(list->getVisibleRows().first, 0u);
    EXPECT_EQ(list->getVisibleRows().end, 9u);
    list->setVerticalScrollbarValue(30);
    EXPECT_EQ(list->getVisibleRows().first, 1u);
    EXPECT_EQ(list->getVisibleRows().end, 11u) << "rows 1 and 10 half shown";
    list->removeAllItems();
    EXPECT_EQ(list->getVisibleRows().end, 0u);
}

// The fifty rows in a Gui that draws them, as a screen's frames do: what a list scrolls to at its drawing.
class DrawnList : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!uitest::hasDisplay())
            GTEST_SKIP() << "no display";
        ASSERT_TRUE(target.create(400, 400));
        gui.setTarget(target);
        gui.add(list);
    }

    sf::RenderTexture target;
    ui::Gui gui;
    ui::ListView::Ptr list = fiftyRows();
};

// Selected from code before the screen gave the list its size: the row is in view at the first drawing.
TEST_F(DrawnList, aSelectionFromCodeBeforeTheLayoutIsInViewAtTheFirstDrawingAtTheListsFinalSize)
{
    list->setSize(200, 400);
    list->setSelectedItem(30);
    list->setSize(200, 120);
    gui.draw();
    EXPECT_TRUE(list->getVisibleRows().first <= 30 && list->getVisibleRows().end > 30);
    const float offset = list->getVerticalScrollbarValue();
    EXPECT_FLOAT_EQ(offset, 31 * 20 - 100);

    // Once the user scrolls, the next drawing leaves the view where the user put it.
    list->setSelectedItem(10);
    gui.handleEvent(uitest::wheel(-1, 50, 60));
    const float scrolled = list->getVerticalScrollbarValue();
    list->setSize(200, 100);
    gui.draw();
    EXPECT_FLOAT_EQ(list->getVerticalScrollbarValue(), scrolled);
}

// A screen that makes a list shorter after it was drawn (a status line taking a second line under it) keeps the
// selected row it showed in view; a row the user scrolled away from stays away.
TEST_F(DrawnList, aSelectionInViewStaysInViewWhenTheListIsMadeShorterUnlessTheUserScrolledItAway)
{
    list->setSelectedItem(8);
    gui.draw();
    ASSERT_TRUE(whollyInView(*list, 8));
    for (const float height : {160.f, 120.f, 60.f}) {
        list->setSize(200, height);
        gui.draw();
        const float top = 20.f * 8 - list->getVerticalScrollbarValue();
        EXPECT_TRUE(top >= 0 && top + 20 <= height - 20) << "row 8 out of a list " << height << " pixels high";
    }

    list->setSize(200, 200);
    list->setSelectedItem(3);
    gui.draw();
    gui.handleEvent(uitest::wheel(-1, 50, 60));
    const float scrolled = list->getVerticalScrollbarValue();
    ASSERT_FALSE(whollyInView(*list, 3));
    list->setSize(200, 120);
    gui.draw();
    EXPECT_FLOAT_EQ(list->getVerticalScrollbarValue(), scrolled);
}

} // namespace
