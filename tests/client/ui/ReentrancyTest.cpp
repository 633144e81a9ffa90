// Handlers that change the GUI under the event that called them: the emitting widget stays alive until its
// handlers return and the GUI keeps working afterwards. Run under AddressSanitizer to catch any use after free.
#include "UiTestSupport.h"

#include "client/ui/Ui.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using uitest::click;

// Adds a 100 by 40 button at (x, y) to the GUI and returns it, so the caller holds a second owner
// besides the GUI.
ui::Button::Ptr makeButton(ui::Gui& gui, float x, float y)
{
    auto button = ui::Button::create();
    button->setPosition(x, y);
    button->setSize(100, 40);
    gui.add(button);
    return button;
}

TEST(Reentrancy, handlerRemovesItsOwnWidgetThatNobodyElseHolds)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    std::weak_ptr<ui::Widget> watched;
    int after = 0;
    {
        // The local pointer dies at the closing brace, which leaves the GUI as the button's only
        // owner; the first handler's remove then drops that last owner while the press is still
        // being emitted.
        auto button = makeButton(gui, 0, 0);
        watched = button;
        button->onPress.connect([&gui, &watched] { gui.remove(watched.lock()); });
        // Counts only if the button is still alive when the second handler runs after the removal
        // in the first.
        button->onPress.connect([&after, &watched] { after += watched.expired() ? 0 : 1; });
    }
    EXPECT_TRUE(click(gui, 10, 10));
    EXPECT_EQ(after, 1) << "the widget lives until its last handler returned";
    EXPECT_TRUE(watched.expired()) << "and is released afterwards";
    EXPECT_TRUE(gui.getWidgets().empty());
    // With the button gone nothing lies under the point, so the same click is no longer handled.
    EXPECT_FALSE(click(gui, 10, 10));
}

TEST(Reentrancy, handlerEmptiesTheWholeGui)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto panel = ui::Panel::create({300, 300});
    gui.add(panel);
    auto inner = ui::Button::create();
    inner->setSize(100, 40);
    panel->add(inner);
    auto field = ui::EditBox::create();
    field->setPosition(0, 100);
    panel->add(field);
    // The edit box sits at y 100 in the panel at the origin, so this click focuses it; emptying
    // the GUI must then clear that focus too.
    click(gui, 10, 110);
    ASSERT_TRUE(field->isFocused());
    inner->onPress.connect([&gui] { gui.removeAllWidgets(); });
    click(gui, 10, 10);
    EXPECT_TRUE(gui.getWidgets().empty());
    EXPECT_FALSE(gui.getFocusedWidget());
    // Typed text must not reach the removed field that had the focus.
    EXPECT_FALSE(gui.handleEvent(uitest::textEntered(U'x')));
    EXPECT_FALSE(gui.isMouseOverWidget());
    // The panel kept outside survives with its children and can be added again.
    EXPECT_EQ(panel->getWidgets().size(), 2u);
    gui.add(panel);
    int pressed = 0;
    // The earlier handler stays connected, so this click empties the GUI again, and this handler
    // still runs once after it.
    inner->onPress.connect([&pressed] { ++pressed; });
    click(gui, 10, 10);
    EXPECT_EQ(pressed, 1);
}

// A screen in the shape of the client's: it owns its widgets and hands the window over from a handler by
// emptying the GUI, building its successor and being destroyed, all before the handler returns.
struct FakeScreen {
    FakeScreen(ui::Gui& gui, std::unique_ptr<FakeScreen>& current, int generation) : generation(generation)
    {
        button = ui::Button::create("Suivant");
        button->setSize(100, 40);
        list = ui::ListView::create();
        list->setPosition(0, 100);
        list->setSize(200, 200);
        list->setHeaderHeight(20);
        list->setItemHeight(20);
        list->addColumn("Nom", 100);
        list->addItem({"a"});
        list->addItem({"b"});
        gui.add(button);
        gui.add(list);
        // Captures the GUI, the owner and the next generation but nothing of this screen, because
        // the assignment to current destroys the screen while this lambda is still running.
        const auto handOver = [&gui, &current, next = generation + 1] {
            gui.removeAllWidgets();
            auto successor = std::make_unique<FakeScreen>(gui, current, next);
            current = std::move(successor); // destroys this screen, its widgets' last owner
        };
        button->onPress.connect(handOver);
        list->onItemSelect.connect(handOver);
        list->onDoubleClick.connect([] { FAIL() << "the old list must not go on after the hand-over"; });
    }
    int generation;
    ui::Button::Ptr button;
    ui::ListView::Ptr list;
};

TEST(Reentrancy, handlerHandsTheWindowOverToANewScreen)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    std::unique_ptr<FakeScreen> current;
    // The constructor gets a reference to current before it is assigned and only keeps it inside
    // its handlers.
    current = std::make_unique<FakeScreen>(gui, current, 0);
    std::weak_ptr<ui::Widget> firstButton = current->button;

    click(gui, 10, 10);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->generation, 1);
    EXPECT_TRUE(firstButton.expired());
    // The successor's button and list.
    EXPECT_EQ(gui.getWidgets().size(), 2u);

    // From a list selection, with a double click pending on the same row.
    click(gui, 10, 130);
    // The list starts at y 100 under a 20-pixel header, so y 130 is row 0; selecting it hands over
    // from a list selection.
    EXPECT_EQ(current->generation, 2);
    // The same point within the double-click time now falls on the successor's list, which selects
    // and hands over again; the destroyed list's double-click handler never fires.
    click(gui, 10, 130);
    EXPECT_EQ(current->generation, 3);
    click(gui, 10, 10);
    EXPECT_EQ(current->generation, 4);
}

TEST(Reentrancy, checkBoxHandlerDropsTheBoxBetweenItsSignals)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto box = ui::CheckBox::create();
    std::weak_ptr<ui::Widget> watched = box;
    gui.add(box);
    int changed = 0;
    // Drops the GUI's owner and the test's own, so only the emission keeps the box alive until
    // onChange has run.
    box->onCheck.connect([&gui, &box] {
        gui.remove(box);
        box.reset();
    });
    box->onChange.connect([&changed] { ++changed; });
    click(gui, 5, 5);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(watched.expired());
}

TEST(Reentrancy, messageBoxAnswerRemovesTheBox)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto box = ui::MessageBox::create("Abandonner", "Sûr ?");
    box->addButton("Abandonner");
    box->addButton("Annuler");
    std::weak_ptr<ui::Widget> watched = box;
    std::vector<std::string> answers;
    box->onButtonPress.connect([&gui, &box, &answers](const sf::String& caption) {
        answers.push_back(caption.toAnsiString());
        gui.remove(box);
        box.reset();
    });
    gui.add(box);
    const auto buttons = std::dynamic_pointer_cast<ui::Container>(watched.lock())->getWidgets();
    ASSERT_EQ(buttons.size(), 3u); // the text and two buttons
    // Two pixels inside the third child, the second added button.
    const sf::Vector2f at = buttons[2]->getAbsolutePosition() + sf::Vector2f(2, 2);
    click(gui, static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_EQ(answers, std::vector<std::string>{"Annuler"});
    EXPECT_TRUE(watched.expired());
}

TEST(Reentrancy, handlerDisconnectedByAnEarlierHandlerIsNotCalled)
{
    ui::Signal<int> signal;
    std::vector<int> calls;
    unsigned second = 0;
    signal.connect([&](int value) {
        calls.push_back(value);
        signal.disconnect(second);
        signal.connect([&calls] { calls.push_back(-1); });
    });
    // The first handler reads second by reference when it runs, so it sees this id.
    second = signal.connect([&calls](int value) { calls.push_back(value * 10); });
    signal.emit(7);
    EXPECT_EQ(calls, std::vector<int>{7}) << "handlers connected during the emission wait for the next one";
    signal.emit(8);
    // On the second emission the first handler pushes 8 and connects another handler, and the
    // handler connected during the first emission pushes -1; the newest one waits.
    EXPECT_EQ(calls, (std::vector<int>{7, 8, -1}));
}

TEST(Reentrancy, comboHandlerClearsItsOwnItems)
{
    ui::Gui gui;
    gui.setSize({800, 600});
    auto combo = ui::ComboBox::create();
    combo->setSize(200, 30);
    combo->addItem("a");
    combo->addItem("b");
    gui.add(combo);
    std::vector<int> seen;
    combo->onItemSelect.connect([&combo, &seen](int index) {
        seen.push_back(index);
        if (index >= 0)
            combo->removeAllItems();
    });
    // Opens the list under the box, whose rows are 30 pixels high from y 30.
    click(gui, 50, 15);
    // Row 1 spans y 60 to 90, so this picks "b"; clearing the items in the handler emits -1 again
    // from inside it, and the index check keeps that nested call from clearing twice.
    click(gui, 50, 45 + 30);
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
    EXPECT_EQ(combo->getItemCount(), 0u);
    EXPECT_FALSE(combo->isListOpen());
}

} // namespace
