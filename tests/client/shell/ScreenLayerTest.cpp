// Screens sharing one GUI: a screen is built before the one it replaces is
// destroyed, and neither may take away the other's widgets, whatever the order in
// which they go, even when the hand-over happens inside one of the old screen's
// own callbacks.

#include "client/shell/Screen.h"
#include "client/ui/Button.h"
#include "client/ui/EditBox.h"
#include "client/ui/Gui.h"

#include <gtest/gtest.h>

#include <SFML/Window/Event.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A form of one field and one button, in a row at height `y`.
class FormScreen : public sk::Screen {
public:
    // The field and the button go straight into the shared gui. The press handler counts the press
    // before it calls onPress, so a hand-over placed in onPress runs from inside the gui's own
    // event dispatch.
    FormScreen(ui::Gui& gui, float y) : Screen(&gui) {
        field = ui::EditBox::create();
        field->setPosition(0.f, y);
        field->setSize(200.f, 30.f);
        gui.add(field);
        button = ui::Button::create();
        button->setPosition(300.f, y);
        button->setSize(100.f, 30.f);
        button->onPress.connect([this] {
            ++presses;
            if (onPress) {
                onPress();
            }
        });
        gui.add(button);
    }

    void handleEvents(sf::RenderWindow&, ui::Gui&) override {}
    void draw(sf::RenderWindow&) override {}
    using Screen::ownWidgets;
    using Screen::removeOwnWidgets;

    ui::EditBox::Ptr field;
    ui::Button::Ptr button;
    int presses = 0;
    std::function<void()> onPress;
};

// Only the event's member that matches the type is filled: mouseMove for moves, and the left
// button for press and release.
sf::Event mouse(sf::Event::EventType type, int x, int y) {
    sf::Event event;
    event.type = type;
    if (type == sf::Event::MouseMoved) {
        event.mouseMove = {x, y};
    } else {
        event.mouseButton = {sf::Mouse::Left, x, y};
    }
    return event;
}

// The pointer moves before the press and release at the same point, so the widget under it sees a
// hover, then a full click.
void click(ui::Gui& gui, int x, int y) {
    gui.handleEvent(mouse(sf::Event::MouseMoved, x, y));
    gui.handleEvent(mouse(sf::Event::MouseButtonPressed, x, y));
    gui.handleEvent(mouse(sf::Event::MouseButtonReleased, x, y));
}

void type(ui::Gui& gui, char32_t c) {
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = static_cast<sf::Uint32>(c);
    gui.handleEvent(event);
}

// Walks up the parent pointers. A widget counts as in the gui only when the chain reaches the
// gui's root container.
bool inGui(const ui::Widget::Ptr& widget, ui::Gui& gui) {
    for (const ui::Widget* w = widget.get(); w != nullptr; w = w->getParent()) {
        if (w == &gui.getContainer()) {
            return true;
        }
    }
    return false;
}

// The form answers: its button takes a click and its field typed text.
void expectWorking(ui::Gui& gui, FormScreen& form, int y) {
    // Clicking at x=310 lands in the button (300 to 400). Clicking at x=10 focuses the field
    // before 'z' is typed. The text must then be exactly "z", so the field has to start empty.
    const int presses = form.presses;
    click(gui, 310, y + 5);
    EXPECT_EQ(form.presses, presses + 1);
    click(gui, 10, y + 5);
    type(gui, U'z');
    EXPECT_EQ(form.field->getText(), "z");
}

class ScreenLayers : public ::testing::Test {
protected:
    ScreenLayers() { gui.setSize({800.f, 600.f}); }
    // Deletes whatever screen is current and then the retired ones, so screens built or handed
    // over in a test never outlive the fixture.
    ~ScreenLayers() override {
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        sk::destroyRetiredScreens();
    }

    ui::Gui gui;
};

TEST_F(ScreenLayers, EachScreenLeavesTheOtherWholeWhicheverIsDestroyedFirst) {
    // Both orders run on one gui. When the older form goes first, the newer form at y=100 must
    // still answer; otherwise the older one at y=0 must.
    for (const bool olderGoesFirst : {true, false}) {
        SCOPED_TRACE(olderGoesFirst ? "older first" : "newer first");
        auto older = std::make_unique<FormScreen>(gui, 0.f);
        auto newer = std::make_unique<FormScreen>(gui, 100.f);
        std::unique_ptr<FormScreen>& going = olderGoesFirst ? older : newer;
        std::unique_ptr<FormScreen>& staying = olderGoesFirst ? newer : older;
        // A copy is taken before the other screen goes, so the comparison afterwards shows that
        // the staying screen's own list did not change.
        const std::vector<ui::Widget::Ptr> kept = staying->ownWidgets();
        const ui::Widget::Ptr goneField = going->field;

        going.reset();
        EXPECT_FALSE(inGui(goneField, gui));
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(staying->ownWidgets(), kept);
        for (const ui::Widget::Ptr& widget : kept) {
            EXPECT_TRUE(inGui(widget, gui));
        }
        expectWorking(gui, *staying, olderGoesFirst ? 100 : 0);
        staying.reset();
        // With both forms gone, nothing is left in the gui, so each pass of the loop starts from
        // an empty gui.
        EXPECT_TRUE(gui.getWidgets().empty());
    }
}

TEST_F(ScreenLayers, AHandOverInsideTheOldScreensButtonLeavesTheSuccessorWhole) {
    auto* old = new FormScreen(gui, 0.f);
    sk::currentScreen() = old;
    FormScreen* successor = nullptr;
    // successor is captured by reference so that the test sees the pointer set inside the click.
    // The new form sits at the same y as the old one, so their widgets overlap on screen.
    old->onPress = [this, &successor] {
        // The successor is built while the old screen's widgets are still there,
        // as a hand-over that does not take them out first does.
        successor = new FormScreen(gui, 0.f);
        sk::handOver(successor);
    };
    click(gui, 310, 5);
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(sk::currentScreen(), successor);
    EXPECT_TRUE(old->hasHandedOver());
    EXPECT_TRUE(old->ownWidgets().empty()) << "the retired screen's widgets leave at once";
    const std::vector<ui::Widget::Ptr> built = successor->ownWidgets();

    // Destroying the old screen after its widgets have already left must not remove the
    // successor's field and button built at the same place.
    sk::destroyRetiredScreens();
    EXPECT_EQ(successor->ownWidgets(), built);
    EXPECT_EQ(gui.getWidgets(), built);
    expectWorking(gui, *successor, 0);
}

TEST_F(ScreenLayers, AFocusedFieldOfTheOldScreenTakesNoKeyAfterTheHandOver) {
    auto* old = new FormScreen(gui, 0.f);
    sk::currentScreen() = old;
    // The click focuses the old field. The 'a' shows that typing reaches it before the hand-over.
    click(gui, 10, 5);
    type(gui, U'a');
    ASSERT_EQ(old->field->getText(), "a");
    const ui::EditBox::Ptr oldField = old->field;

    auto* successor = new FormScreen(gui, 100.f);
    sk::handOver(successor);
    // A key typed between the hand-over and the destruction of the retired screen must not reach
    // the field that had focus.
    type(gui, U'b');
    EXPECT_EQ(oldField->getText(), "a") << "before the old screen is destroyed";
    sk::destroyRetiredScreens();
    type(gui, U'c');
    EXPECT_EQ(oldField->getText(), "a");
    EXPECT_FALSE(gui.getFocusedWidget());
    expectWorking(gui, *successor, 100);
}

} // namespace
