#include "client/lobby/PlayerStatusView.h"

#include "client/ui/String.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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

TEST(PlayerStatusView, LongListsAreCapped) {
    std::string body;
    for (int i = 0; i < 1000; ++i) {
        body += "p" + std::to_string(i) + ",1;";
    }
    const std::string text = PlayerStatusView::listText(body);
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), PlayerStatusView::kMaxEntries);
}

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

} // namespace
