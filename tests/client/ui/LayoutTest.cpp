/*
 * Checks how the UI library sizes and places widgets. It covers parsing and evaluating layout
 * expressions, sizes and positions that follow the Gui or their own size as those change, and the
 * inner area of panels, child windows and scrollable panels. It also covers font and text-size
 * inheritance and ListView column widths. Each test builds its own Gui or widget and reads results
 * back through getters, so the tests share no state.
 */
#include "UiTestSupport.h"

#include "client/ui/ChildWindow.h"
#include "client/ui/Label.h"
#include "client/ui/ListView.h"
#include "client/ui/Theme.h"
#include "client/ui/Exception.h"
#include "client/ui/Gui.h"
#include "client/ui/Panel.h"
#include "client/ui/ScrollablePanel.h"

#include <gtest/gtest.h>

namespace {

// One row of inputs for evaluate(parent, own) together with its expected result.
struct ExpressionCase {
    const char* expression;
    float parent;
    float own;
    float expected;
};

TEST(Layout, expressionsEvaluateAgainstParentAndOwnSize)
{
    // Percentages take the parent size. Spaces around a number are allowed. Worked cases:
    // (640-100)/2 = 270, (600-600)/2 = 0 and (300-100)/2 = 100.
    const ExpressionCase cases[] = {
        {"100%", 640, 50, 640},
        {"50%", 640, 50, 320},
        {" 12.5 ", 640, 50, 12.5f},
        {"-4", 640, 50, -4},
        {"(&.size - size) / 2", 640, 100, 270},
        {"(&.size-size)/2", 600, 600, 0},
        {"(&.width - width) / 2", 300, 100, 100},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(ui::Layout(c.expression).evaluate(c.parent, c.own), c.expected) << c.expression;
}

TEST(Layout, unreadableExpressionIsRefusedWithAnException)
{
    // Construction must throw ui::Exception for an empty string, an unknown word, a doubled %, a
    // unit suffix, division by 3 and a bare %.
    for (const char* bad : {"", "abc", "100%%", "50 px", "(&.size - size) / 3", "%"})
        EXPECT_THROW(ui::Layout{bad}, ui::Exception) << bad;
}

TEST(Layout, relativeSizeFollowsTheGuiAndCentringFollowsBoth)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    // A panel created without a size fills the Gui, here 800x600.
    auto full = ui::Panel::create();
    gui.add(full);
    auto centred = ui::Panel::create({200, 100});
    centred->setPosition("(&.size - size) / 2");
    gui.add(centred);
    EXPECT_EQ(full->getSize(), sf::Vector2f(800, 600));
    // (800-200)/2 = 300 and (600-100)/2 = 250. At 1000x400 the position becomes 400, 150, and
    // after the panel grows to 400x200 it becomes 300, 100.
    EXPECT_EQ(centred->getPosition(), sf::Vector2f(300, 250));

    gui.setSize({1000, 400});
    EXPECT_EQ(full->getSize(), sf::Vector2f(1000, 400));
    EXPECT_EQ(centred->getPosition(), sf::Vector2f(400, 150));
    centred->setSize(400, 200);
    EXPECT_EQ(centred->getPosition(), sf::Vector2f(300, 100));
}

TEST(Layout, windowResizeEventResizesTheViewWithoutATarget)
{
    ui::Gui gui;
    auto full = ui::Panel::create();
    gui.add(full);
    sf::Event resized{};
    resized.type = sf::Event::Resized;
    resized.size = {1024, 768};
    // There is no render target, so handleEvent returns false, but the view and the full panel
    // still take the new 1024x768 size.
    EXPECT_FALSE(gui.handleEvent(resized));
    EXPECT_EQ(full->getSize(), sf::Vector2f(1024, 768));
    EXPECT_EQ(gui.getView().getSize(), sf::Vector2f(1024, 768));
}

TEST(Layout, panelChildrenLiveInsideBordersAndPadding)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto panel = ui::Panel::create({300, 200});
    panel->setPosition(10, 20);
    panel->getRenderer()->setBorders({2, 3, 4, 5});
    panel->getRenderer()->setPadding(ui::Padding(6));
    gui.add(panel);
    auto child = ui::Panel::create();
    child->setPosition(1, 1);
    panel->add(child);
    // Across, the border values 2 and 4 plus twice the padding of 6 leave 282. Down, 3 and 5 plus
    // 12 leave 180. The child's absolute offset is 10+2+6+1 = 19 and 20+3+6+1 = 30.
    EXPECT_EQ(child->getSize(), sf::Vector2f(300 - 2 - 4 - 12, 200 - 3 - 5 - 12));
    EXPECT_EQ(child->getAbsolutePosition(), sf::Vector2f(10 + 2 + 6 + 1, 20 + 3 + 6 + 1));
}

TEST(Layout, childWindowSizeIsItsClientAreaUnderTheTitleBar)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto window = ui::ChildWindow::create("Talents");
    window->setTitleTextSize(16);
    window->setSize(620, 400);
    window->getRenderer()->setBorders(ui::Borders(2));
    gui.add(window);
    // The title-bar height comes from the window and is only checked to exceed the 16 text size.
    const float bar = window->getTitleBarHeight();
    EXPECT_GT(bar, 16.f);
    EXPECT_EQ(window->getSize(), sf::Vector2f(620, 400));
    // getSize is the client area. The full size adds 2 borders on each side, giving 624 across and
    // 404 plus the bar down.
    EXPECT_EQ(window->getFullSize(), sf::Vector2f(624, 404 + bar));
    auto child = ui::Panel::create();
    window->add(child);
    EXPECT_EQ(child->getSize(), sf::Vector2f(620, 400));
    EXPECT_EQ(child->getAbsolutePosition(), sf::Vector2f(2, 2 + bar));
}

TEST(Layout, scrollablePanelContentIsItsChildrensExtentUnlessSet)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto panel = ui::ScrollablePanel::create({200, 100});
    gui.add(panel);
    auto child = ui::Panel::create({50, 40});
    child->setPosition(10, 230);
    panel->add(child);
    // The content reaches 10+50 = 60 across and 230+40 = 270 down. That is more than the panel's
    // 100 height, so the vertical bar shows.
    EXPECT_EQ(panel->getContentSize(), sf::Vector2f(60, 270));
    EXPECT_TRUE(panel->isVerticalScrollbarShown());
    panel->setVerticalScrollbarValue(1000);
    // The scroll value is clamped to 270-100 = 170, which moves the child to y 230-170 = 60.
    EXPECT_FLOAT_EQ(panel->getVerticalScrollbarValue(), 170);
    EXPECT_EQ(child->getAbsolutePosition(), sf::Vector2f(10, 60));

    // A content height of 80, less than 100, hides the bar and resets the value to 0.
    panel->setContentSize({0, 80});
    EXPECT_FALSE(panel->isVerticalScrollbarShown());
    EXPECT_FLOAT_EQ(panel->getVerticalScrollbarValue(), 0);
}

} // namespace

namespace {

TEST(Inheritance, fontAndTextSizeComeFromTheNearestAncestorThatSetsThem)
{
    sf::Font guiFont;
    sf::Font panelFont;
    ui::Gui gui;
    gui.setFont(guiFont);
    gui.setTextSize(15);
    auto panel = ui::Panel::create();
    auto inner = ui::Panel::create();
    auto label = ui::Label::create("PV");
    inner->add(label);
    panel->add(inner);
    // Outside a Gui the label has no font and falls back to size 14.
    EXPECT_EQ(label->getFont(), nullptr) << "not in a GUI yet";
    EXPECT_EQ(label->getTextSize(), 14u) << "the library's default";
    gui.add(panel);
    EXPECT_EQ(label->getFont(), &guiFont);
    EXPECT_EQ(label->getTextSize(), 15u);
    // Settings on the panel override the Gui's for every descendant below it.
    panel->setInheritedFont(panelFont);
    panel->setTextSize(22);
    EXPECT_EQ(label->getFont(), &panelFont);
    EXPECT_EQ(label->getTextSize(), 22u);
    label->setInheritedFont(guiFont);
    label->setTextSize(13);
    EXPECT_EQ(label->getFont(), &guiFont);
    EXPECT_EQ(label->getTextSize(), 13u);
    // Size 0 clears the label's own size, so it takes the nearest ancestor's, the panel's 22.
    label->setTextSize(0);
    EXPECT_EQ(label->getTextSize(), 22u);
}

TEST(ListViewColumns, widthsTextsAndAlignmentsChangeAtRunTimeAndTheLastColumnTakesWhatIsLeft)
{
    auto list = ui::ListView::create();
    list->setSize(302, 200);
    // The 1-wide borders leave 300 for the columns.
    list->getRenderer()->setBorders(ui::Borders(1));
    list->setHeaderHeight(30);
    list->setItemHeight(26);
    list->addColumn("Équipe", 100);
    list->addColumn("État", 50, ui::ListView::ColumnAlignment::Right);
    EXPECT_FLOAT_EQ(list->getColumnWidth(1), 50);
    list->setExpandLastColumn(true);
    // With expanding on, the last column takes 300-100 = 200, and after the first column becomes
    // 150 it takes 150.
    EXPECT_FLOAT_EQ(list->getColumnWidth(1), 200);
    list->setColumnWidth(0, 150);
    EXPECT_FLOAT_EQ(list->getColumnWidth(1), 150);
    for (int i = 0; i < 10; ++i)
        list->addItem({"Équipe", "active"});
    // Ten items of 26 need 260, more than the 168 left under the header, so a scroll bar appears
    // and the last column narrows by its width.
    EXPECT_FLOAT_EQ(list->getColumnWidth(1), 150 - ui::theme::scrollbarWidth) << "beside the scroll bar";
    list->setColumnText(1, "Statut");
    EXPECT_EQ(list->getColumnText(1), "Statut");
    EXPECT_EQ(list->getColumnCount(), 2u);
    EXPECT_FLOAT_EQ(list->getItemHeight(), 26);
    EXPECT_FLOAT_EQ(list->getHeaderHeight(), 30);
    EXPECT_EQ(list->getItemCell(3, 1), "active");
    // An out-of-range column index gives an empty string.
    EXPECT_EQ(list->getItemCell(3, 5), "");
}

} // namespace
