// The class selection's ways out with the real screens: the fight ("HG"), the
// waiting room ("HW") and the login form after a lost connection. The class
// selection is destroyed by the loop after its successor has built its widgets;
// the successor must keep every one of them. The one player status panel goes
// with each class selection and comes back with the next.

#include "client/lobby/ClassSelectionScreen.h"

#include "LobbyScreenFixture.h"
#include "client/battle/BattleScreen.h"
#include "client/lobby/LoginScreen.h"
#include "client/lobby/PlayerStatusView.h"
#include "client/lobby/WaitMatchScreen.h"
#include "client/ui/EditBox.h"
#include "client/ui/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Walks up the parent chain from the widget and returns true only if it reaches the gui's root
// container, so a widget that is held but detached gives false.
bool inGui(const ui::Widget::Ptr& widget, ui::Gui& gui) {
    for (const ui::Widget* w = widget.get(); w != nullptr; w = w->getParent()) {
        if (w == &gui.getContainer()) {
            return true;
        }
    }
    return false;
}

using ClassSelectionHandOver = sktest::LobbyScreenFixture;

TEST_F(ClassSelectionHandOver, TheNextScreenKeepsEveryWidgetOnceTheClassSelectionIsGone) {
    // Each way pairs the call that leaves the class selection with a check on the type of screen
    // that must then be current.
    const struct {
        const char* name;
        std::function<void(sk::ClassSelectionScreen&)> leave;
        std::function<bool(sk::Screen*)> reached;
    } ways[] = {
        {"fight", [](sk::ClassSelectionScreen& s) { s.onMessage("HG1"); },
         [](sk::Screen* s) { return dynamic_cast<sk::BattleScreen*>(s) != nullptr; }},
        {"waiting room", [](sk::ClassSelectionScreen& s) { s.onMessage("HW"); },
         [](sk::Screen* s) { return dynamic_cast<sk::WaitMatchScreen*>(s) != nullptr; }},
        {"lost connection", [](sk::ClassSelectionScreen& s) { s.onDisconnected(); },
         [](sk::Screen* s) { return dynamic_cast<sk::LoginScreen*>(s) != nullptr; }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto* selection = new sk::ClassSelectionScreen(&gui, R"({"ban":0,"talents":2,"seconds":40,"team":1})");
        sk::currentScreen() = selection;
        // A frame with nothing received must leave the selection current, so any later change
        // comes from the way's own call.
        frame();
        ASSERT_EQ(sk::currentScreen(), selection);

        way.leave(*selection);
        ASSERT_TRUE(way.reached(sk::currentScreen()));
        // Copied after the successor has built its widgets but before the retired selection is
        // destroyed, so it holds exactly what the successor set up.
        const std::vector<ui::Widget::Ptr> built = gui.getWidgets();
        ASSERT_FALSE(built.empty());

        // Destroying the class selection must leave that list unchanged in content and order, and
        // each widget still attached under the gui.
        sk::destroyRetiredScreens();
        EXPECT_EQ(gui.getWidgets(), built);
        for (const ui::Widget::Ptr& widget : built) {
            EXPECT_TRUE(inGui(widget, gui));
        }
        // A further frame must not undo the hand-over.
        frame();
        EXPECT_TRUE(way.reached(sk::currentScreen()));

        // Deleting the successor and clearing the current screen leaves an empty gui, so the next
        // way starts with no leftovers.
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
        EXPECT_TRUE(gui.getWidgets().empty()) << "each screen takes its own widgets with it";
    }
}

// The login form is reached by a lost connection and the selection is destroyed before typing, so
// the edit box must still handle events afterwards.
TEST_F(ClassSelectionHandOver, TheLoginFormAfterALostConnectionTakesTypedText) {
    auto* selection = new sk::ClassSelectionScreen(&gui, "{}");
    sk::currentScreen() = selection;
    selection->onDisconnected();
    sk::destroyRetiredScreens();
    const auto login = gui.get<ui::EditBox>("loginEdit");
    ASSERT_NE(login, nullptr);
    login->setFocused(true);
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = 'a';
    // The gui reports the text event as handled, and the typed 'a' must show up in the box.
    EXPECT_TRUE(gui.handleEvent(event));
    EXPECT_EQ(ui::toUtf8(login->getText()), "a");
}

TEST_F(ClassSelectionHandOver, EachClassSelectionShowsTheLastPlayerListWhicheverScreenWasCurrent) {
    const auto panel = PlayerStatusView::instance();
    const auto listed = [&] { return ui::toUtf8(panel->playerLabel()->getText()); };
    // From the expected text below, each entry is a name and a status, where 1 lists as Connecté
    // and 0 as En attente.
    panel->onMessage("PSana,1;bo,0");

    auto* selection = new sk::ClassSelectionScreen(&gui, "{}");
    sk::currentScreen() = selection;
    ASSERT_FALSE(gui.getWidgets().empty());
    EXPECT_EQ(gui.getWidgets().front(), panel) << "under every other widget";
    EXPECT_TRUE(inGui(panel, gui));
    EXPECT_EQ(gui.get("playerLabel"), panel->playerLabel());
    EXPECT_EQ(listed(), " - ana (Connecté)\n - bo (En attente)\n");

    selection->onMessage("HW");
    sk::destroyRetiredScreens();
    EXPECT_FALSE(inGui(panel, gui)) << "the waiting room does not show it";
    // This update arrives while the panel is out of the gui, yet the next class selection must
    // show it.
    panel->onMessage("PScarl,1");

    auto* room = dynamic_cast<sk::WaitMatchScreen*>(sk::currentScreen());
    ASSERT_NE(room, nullptr);
    // This message takes the waiting room back to a class selection, which must take the panel in
    // again.
    room->onMessage(R"(HC{"talents":0})");
    sk::destroyRetiredScreens();
    ASSERT_NE(dynamic_cast<sk::ClassSelectionScreen*>(sk::currentScreen()), nullptr);
    EXPECT_TRUE(inGui(panel, gui));
    EXPECT_EQ(gui.getWidgets().front(), panel);
    // The list is replaced rather than added to: only carl remains, and ana and bo are gone.
    EXPECT_EQ(listed(), " - carl (Connecté)\n");
}

} // namespace
