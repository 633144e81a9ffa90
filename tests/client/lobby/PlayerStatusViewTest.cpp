/*
 * Tests the lobby panel that lists players with their state. The static listText turns a body of
 * "name,status;" entries into one " - name (state)" line per usable entry, and caps the number of
 * lines. onMessage takes only lines that begin with "PS": it replaces the list and shows the
 * panel. The last test measures real text, so it runs only when a display is available, and checks
 * that the panel grows and wraps to hold its lines within a given width.
 */
#include "client/lobby/PlayerStatusView.h"

#include "client/ui/Gui.h"
#include "client/ui/String.h"
#include "client/ui/UiTestSupport.h"
#include "support/LayoutRects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Status "1" gives "Connecté", and any other non-empty status ("0", "2", "x") gives "En attente".
// An entry is dropped when it is empty between semicolons, has no comma, or has nothing on one
// side of its comma.
TEST(PlayerStatusView, ListsCompleteEntriesAndSkipsBrokenOnes) {
    const struct {
        std::string body;
        std::string text;
    } cases[] = {
        {"", ""},
        {"alice,1", " - alice (Connecté)\n"},
        {"alice,1;bob,2;carl,0;dan,x", " - alice (Connecté)\n - bob (En attente)\n - carl (En attente)\n - dan (En attente)\n"},
        {"alice,1;;bob,1", " - alice (Connecté)\n - bob (Connecté)\n"},
        {"alice;bob,1", " - bob (Connecté)\n"},        // no status: skipped
        {",1;bob,", ""},                                 // no name, no status
        {"Élodie ★,1", " - Élodie ★ (Connecté)\n"},
        {";;;", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerStatusView::listText(c.body), c.text) << c.body;
    }
}

// Each kept entry ends with exactly one newline, so counting newlines counts lines. The 1000
// entries go far past kMaxEntries, whatever its value.
TEST(PlayerStatusView, LongListsAreCapped) {
    std::string body;
    for (int i = 0; i < 1000; ++i) {
        body += "p" + std::to_string(i) + ",1;";
    }
    const std::string text = PlayerStatusView::listText(body);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), PlayerStatusView::kMaxEntries);
}

// An "HG" line neither fills the label nor shows the hidden panel. A bare "PS" is a list with no
// entries, and it empties the label.
TEST(PlayerStatusView, OnlyPSLinesReplaceTheListAndShowThePanel) {
    PlayerStatusView view;
    view.setVisible(false);
    view.onMessage("HGalice,1");
    EXPECT_EQ(ui::toUtf8(view.playerLabel()->getText()), "");
    EXPECT_FALSE(view.isVisible());
    view.onMessage("PSalice,1;bob,0");
    EXPECT_EQ(ui::toUtf8(view.playerLabel()->getText()), " - alice (Connecté)\n - bob (En attente)\n");
    EXPECT_TRUE(view.isVisible());
    view.onMessage("PS");
    EXPECT_EQ(ui::toUtf8(view.playerLabel()->getText()), "");
}

// The list's lines and the title lie inside the panel, whatever the list: the
// panel grows from its first 200 x 100 to hold every line, wraps names wider
// than the room it is given, and comes back to its first size for a short list.
TEST(PlayerStatusView, GrowsToHoldEveryLineWithinItsRoom) {
    if (!uitest::hasDisplay()) {
        GTEST_SKIP() << "measuring text needs a display";
    }
    ui::Gui gui;
    gui.setSize({1024, 768});
    auto view = std::make_shared<PlayerStatusView>();
    gui.add(view);
    const std::string longName(60, 'w');
    const struct {
        const char* what;
        std::string line;
        float room;
    } cases[] = {
        {"two against two", "PScor1,1;cor2,1;adv1,1;adv2,0", 0.f},
        {"two against two in a narrow room", "PScor1,1;cor2,1;adv1,1;adv2,0", 150.f},
        {"a long name", "PS" + longName + ",1;cor2,0", 0.f},
        {"a long name in 300 pixels", "PS" + longName + ",1;cor2,0", 300.f},
        {"eight players", "PSa,1;b,1;c,1;d,1;e,0;f,0;g,0;h,0", 300.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The upper bound is checked only for rooms of 200 or more. Rooms of 0 and 150 are checked
        // only against the 200 x 100 minimum, because the panel never goes below it.
        view->setMaximumWidth(c.room);
        view->onMessage(c.line);
        const sf::FloatRect panel = sktest::rectOf(*view);
        // Every child counts here: the title and each line of the list.
        for (const ui::Widget::Ptr& text : view->getWidgets()) {
            EXPECT_TRUE(sktest::inside(sktest::rectOf(*text), panel))
                << sktest::describe(sktest::rectOf(*text)) << " in " << sktest::describe(panel);
        }
        EXPECT_GE(panel.width, 200.f);
        EXPECT_GE(panel.height, 100.f);
        if (c.room >= 200.f) {
            EXPECT_LE(panel.width, c.room);
        }
    }
    // After the wide and tall cases, a room of 0 and a single entry must bring the panel back to
    // exactly 200 x 100 at (10, 10).
    view->setMaximumWidth(0.f);
    view->onMessage("PSalice,1");
    EXPECT_EQ(view->getSize(), sf::Vector2f(200.f, 100.f)) << "a short list keeps the first size";
    EXPECT_EQ(view->getPosition(), sf::Vector2f(10.f, 10.f));
}

} // namespace
