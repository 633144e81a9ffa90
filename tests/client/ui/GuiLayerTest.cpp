// Layers of a shared GUI: each owner's widgets go into its own layer, and closing or emptying a layer takes
// out those widgets and no others, in whatever order the owners go, with nothing of the GUI's mouse and
// keyboard state left pointing at them.
#include "UiTestSupport.h"

#include "client/ui/GuiLayer.h"
#include "client/ui/Ui.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using uitest::click;

// Builds a 100x40 button at (x, y), adds it through the Gui so any open layer receives it, and
// returns it. Its onPress increments the caller's counter, which is captured by reference, so the
// counter must outlive any press.
ui::Button::Ptr addButton(ui::Gui& gui, float x, float y, int& presses, const std::string& name = "")
{
    auto button = ui::Button::create();
    button->setPosition(x, y);
    button->setSize(100, 40);
    button->onPress.connect([&presses] { ++presses; });
    gui.add(button, name);
    return button;
}

// Follows parent links upward and is true only if the chain reaches the Gui's root container. A
// widget left in a removed layer's group, or with no parent, therefore counts as outside the GUI.
bool inGui(const ui::Widget::Ptr& widget, ui::Gui& gui)
{
    for (const ui::Widget* w = widget.get(); w != nullptr; w = w->getParent()) {
        if (w == &gui.getContainer())
            return true;
    }
    return false;
}

// Gives each test a fresh 800x600 Gui. Layers declared inside a test body are destroyed before
// this member.
class GuiLayers : public ::testing::Test {
protected:
    GuiLayers() { gui.setSize({800, 600}); }

    ui::Gui gui;
};

TEST_F(GuiLayers, widgetsGoIntoTheNewestOpenLayerAndToTheTopWhenNoneIsOpen)
{
    int presses = 0;
    // With no layer open, add() places the widget directly in the root container.
    const auto top = addButton(gui, 0, 0, presses, "top");
    EXPECT_EQ(top->getParent(), &gui.getContainer());

    // The layers are held by unique_ptr so the test can close them in a chosen order with reset().
    auto older = std::make_unique<ui::GuiLayer>(gui);
    const auto first = addButton(gui, 0, 100, presses, "same");
    auto newer = std::make_unique<ui::GuiLayer>(gui);
    const auto second = addButton(gui, 0, 200, presses, "same");
    EXPECT_EQ(first->getParent(), older->getGroup().get());
    EXPECT_EQ(second->getParent(), newer->getGroup().get());
    // Here getWidgets() lists only the newest layer's widgets, so neither top nor first appears.
    EXPECT_EQ(gui.getWidgets(), std::vector<ui::Widget::Ptr>{second});
    EXPECT_EQ(gui.get("same"), second) << "the newest layer is searched first";
    EXPECT_EQ(gui.get("top"), top);

    // Closing the older layer first leaves the newer one the place of later widgets.
    older.reset();
    // Once the older layer is gone, the newer layer is still open and still takes new widgets.
    const auto third = addButton(gui, 0, 300, presses);
    EXPECT_EQ(third->getParent(), newer->getGroup().get());
    newer.reset();
    // With every layer closed, new widgets go back to the root container.
    EXPECT_EQ(addButton(gui, 0, 400, presses)->getParent(), &gui.getContainer());
}

TEST(GuiLayerOrder, closingOrEmptyingALayerTakesOutOnlyItsOwnWidgetsWhateverTheOrder)
{
    enum class Going { OlderFirst, NewerFirst, OlderEmptied };
    // Each pass builds its own Gui with two layers, whose buttons sit at x 0 and x 200.
    // SCOPED_TRACE tags any failure with the enum's index, 0 to 2.
    for (const Going going : {Going::OlderFirst, Going::NewerFirst, Going::OlderEmptied}) {
        SCOPED_TRACE(static_cast<int>(going));
        ui::Gui gui;
        gui.setSize({800, 600});
        int olderPresses = 0;
        int newerPresses = 0;
        auto older = std::make_unique<ui::GuiLayer>(gui);
        const auto olderButton = addButton(gui, 0, 0, olderPresses);
        auto newer = std::make_unique<ui::GuiLayer>(gui);
        const auto newerButton = addButton(gui, 200, 0, newerPresses);

        // When only the newer layer closes, the older button at (10, 10) must still take clicks.
        // The continue skips the checks below, which are shared by the other two cases.
        if (going == Going::NewerFirst) {
            newer.reset();
            EXPECT_FALSE(inGui(newerButton, gui));
            EXPECT_FALSE(click(gui, 210, 10));
            EXPECT_TRUE(click(gui, 10, 10));
            EXPECT_EQ(olderPresses, 1);
            EXPECT_EQ(newerPresses, 0);
            continue;
        }
        // Destroying the older layer and calling removeWidgets() on it must affect its button in
        // the same way.
        if (going == Going::OlderFirst)
            older.reset();
        else
            older->removeWidgets();
        EXPECT_FALSE(inGui(olderButton, gui));
        EXPECT_FALSE(click(gui, 10, 10));
        EXPECT_TRUE(inGui(newerButton, gui));
        EXPECT_TRUE(click(gui, 210, 10));
        EXPECT_EQ(olderPresses, 0);
        EXPECT_EQ(newerPresses, 1);
    }
}

TEST_F(GuiLayers, aFocusedEditBoxOfARemovedLayerTakesNoKey)
{
    auto older = std::make_unique<ui::GuiLayer>(gui);
    auto oldField = ui::EditBox::create();
    oldField->setSize(200, 30);
    gui.add(oldField);
    // The click at (10, 10) lands on the 200x30 field at the origin and focuses it.
    click(gui, 10, 10);
    ASSERT_EQ(gui.getFocusedWidget(), oldField);
    uitest::type(gui, U"a");
    ASSERT_EQ(oldField->getText(), "a");

    // This layer is a plain local, so it stays open until the test ends.
    ui::GuiLayer newer(gui);
    auto newField = ui::EditBox::create();
    newField->setPosition(0, 100);
    newField->setSize(200, 30);
    gui.add(newField);
    // The older layer's widgets are removed while its field holds focus, and the Gui must then
    // report no focused widget.
    older->removeWidgets();

    EXPECT_FALSE(gui.getFocusedWidget());
    EXPECT_FALSE(oldField->isFocused());
    // A false return from handleEvent means no widget consumed the text or the BackSpace.
    EXPECT_FALSE(gui.handleEvent(uitest::textEntered(U'b')));
    EXPECT_FALSE(gui.handleEvent(uitest::keyPress(sf::Keyboard::BackSpace)));
    EXPECT_EQ(oldField->getText(), "a");
    // The field at y 100 takes focus and text, and the detached field keeps its "a".
    click(gui, 10, 110);
    uitest::type(gui, U"c");
    EXPECT_EQ(newField->getText(), "c");
    EXPECT_EQ(oldField->getText(), "a");
}

TEST_F(GuiLayers, removingALayerEndsTheOpenListAndToolTipOfItsWidgets)
{
    int below = 0;
    ui::GuiLayer lower(gui);
    // This 400x400 button from the origin lies under the combo box and its list, so it can take
    // clicks once the upper layer is gone.
    addButton(gui, 0, 0, below)->setSize(400, 400);

    auto upper = std::make_unique<ui::GuiLayer>(gui);
    int presses = 0;
    auto hinted = addButton(gui, 300, 300, presses);
    hinted->setToolTip(ui::Label::create("aide"));
    auto combo = ui::ComboBox::create();
    combo->setSize(200, 30);
    combo->addItem("Facile");
    combo->addItem("Difficile");
    gui.add(combo);
    // The click falls inside the 200x30 combo box and opens its list.
    click(gui, 100, 15);
    ASSERT_TRUE(combo->isListOpen());
    // Hovering over hinted, which spans 300..400 by 300..340, and advancing one second shows its
    // tool tip.
    gui.handleEvent(uitest::mouseMove(310, 310));
    gui.updateTime(sf::seconds(1.f));
    ASSERT_TRUE(gui.getShownToolTip());
    ASSERT_TRUE(hinted->isMouseOver());

    upper.reset();
    EXPECT_FALSE(gui.getShownToolTip());
    EXPECT_FALSE(hinted->isMouseOver());
    EXPECT_FALSE(combo->isListOpen());
    // Where the open list was, the layer below takes the click.
    EXPECT_TRUE(click(gui, 100, 45));
    EXPECT_EQ(below, 1);
}

TEST_F(GuiLayers, aPressOnAWidgetOfARemovedLayerClicksNothingWhenReleased)
{
    int below = 0;
    ui::GuiLayer lower(gui);
    addButton(gui, 0, 0, below);
    auto upper = std::make_unique<ui::GuiLayer>(gui);
    int presses = 0;
    addButton(gui, 0, 0, presses);

    // Both buttons cover (10, 10). The upper layer's button is on top, so it takes the press.
    gui.handleEvent(uitest::mouseMove(10, 10));
    gui.handleEvent(uitest::press(10, 10));
    upper->removeWidgets();
    gui.handleEvent(uitest::release(10, 10));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(below, 0) << "the button below was not pressed";
    // A full click afterwards reaches the lower button, so no press state from the removed widget
    // remains.
    EXPECT_TRUE(click(gui, 10, 10));
    EXPECT_EQ(below, 1);
}

TEST_F(GuiLayers, removeAndMoveToFrontActOnTheLayerThatHoldsTheWidget)
{
    int presses = 0;
    ui::GuiLayer older(gui);
    const auto back = addButton(gui, 0, 0, presses);
    const auto front = addButton(gui, 0, 0, presses);
    auto panel = ui::Panel::create({300, 300});
    auto nested = ui::Button::create();
    // nested is added to the panel rather than through gui.add(), so gui.remove() refuses it.
    panel->add(nested);
    gui.add(panel);
    // newer opens after every widget is added, so it stays empty, yet moveWidgetToFront and remove
    // must still find back in older.
    ui::GuiLayer newer(gui);

    gui.moveWidgetToFront(back);
    // The front of a layer is the end of its widget list.
    EXPECT_EQ(older.getWidgets().back(), back);
    EXPECT_FALSE(gui.remove(nested)) << "only what add() placed";
    EXPECT_TRUE(gui.remove(back));
    EXPECT_FALSE(inGui(back, gui));
    EXPECT_TRUE(inGui(front, gui));
    // Removing the same widget a second time returns false.
    EXPECT_FALSE(gui.remove(back));
}

TEST_F(GuiLayers, emptyingTheWholeGuiLeavesTheOpenLayersOpen)
{
    int presses = 0;
    ui::GuiLayer layer(gui);
    addButton(gui, 0, 0, presses);
    // removeAllWidgets() empties the layer but does not close it, so the next add still goes into
    // the layer's group.
    gui.removeAllWidgets();
    EXPECT_TRUE(layer.getWidgets().empty());
    const auto later = addButton(gui, 0, 0, presses);
    EXPECT_EQ(later->getParent(), layer.getGroup().get());
    EXPECT_TRUE(click(gui, 10, 10));
    EXPECT_EQ(presses, 1);
}

TEST(GuiLayerLifetime, aLayerMayOutliveItsGui)
{
    auto gui = std::make_unique<ui::Gui>();
    auto layer = std::make_unique<ui::GuiLayer>(*gui);
    int presses = 0;
    const auto button = addButton(*gui, 0, 0, presses);
    // The Gui is destroyed while the layer still exists, then the layer. The button is left with
    // no parent.
    gui.reset();
    layer.reset();
    EXPECT_EQ(button->getParent(), nullptr);
}

} // namespace
