// The administration screen without a window: what it asks for when it opens, how
// it routes the server's answers to its panels, its tabs and its hand-overs.
#include "client/admin/AdminScreen.h"
#include "client/shell/ClientSettings.h"
#include "tests/client/admin/AdminTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using admintest::parse;

// A screen that stands in for the battle screen a watched fight opens.
struct WatchStandIn : sk::Screen {
    // Keeps the map number it was built for; the test checks the number through what its factory
    // records.
    explicit WatchStandIn(int map) : mapId(map) {}
    void handleEvents(sf::RenderWindow&, ui::Gui&) override {}
    void draw(sf::RenderWindow&) override {}
    int mapId;
};

// Outbox is the first member, so the request sink is swapped before any screen built in a test
// body writes to it. The tab option, watch factory and remembered tab are read at construction and
// put back by the destructor, so every test leaves these globals as it found them.
struct AdminScreenTest : ::testing::Test {
    admintest::Outbox outbox;
    ui::Gui gui;
    int savedTab = ClientSettings::instance().adminTab;
    std::function<sk::Screen*(ui::Gui*, int)> savedFactory = AdminScreen::watchScreenFactory();
    sf::String savedRemembered = AdminScreen::rememberedTab();

    AdminScreenTest() { gui.setSize({1280, 720}); }
    ~AdminScreenTest() override {
        ClientSettings::instance().adminTab = savedTab;
        AdminScreen::watchScreenFactory() = savedFactory;
        AdminScreen::rememberedTab() = savedRemembered;
        // Cleared because the watch test makes screens current and deletes them itself.
        sk::currentScreen() = nullptr;
    }
};

TEST_F(AdminScreenTest, constructionAsksForTournamentsTeamsMatchesAndFightsInThatOrder) {
    AdminScreen screen(&gui);
    // "TL" is the only request sent without a body.
    EXPECT_EQ(outbox.lines, (std::vector<std::string>{"UL{}", "TL", "FL{}", "SL{}"}));
}

// An option from 0 to 3 picks that tab outright. Any other option falls back to the remembered
// tab's name, and a name that matches no tab, as in the last row, gives tab 2. For example, option
// 4 with "Équipes" lands on tab 1.
TEST_F(AdminScreenTest, tabChoiceFollowsTheOptionThenTheRememberedTab) {
    const struct {
        int option;
        const char* remembered;
        int expected;
    } cases[] = {{-1, "Tournoi", 2}, {-1, "Combats", 3}, {0, "Combats", 0}, {4, "Équipes", 1}, {-7, "???", 2}};
    for (const auto& c : cases) {
        ClientSettings::instance().adminTab = c.option;
        AdminScreen::rememberedTab() = ui::fromUtf8(c.remembered);
        AdminScreen screen(&gui);
        EXPECT_EQ(screen.tabs->getSelectedIndex(), c.expected) << c.option << " " << c.remembered;
        // Only the selected tab's group is visible; the matches panel's group is not checked here.
        EXPECT_EQ(screen.teamsPanel->group->isVisible(), c.expected == 1);
        EXPECT_EQ(screen.tournamentPanel->group->isVisible(), c.expected == 2);
        EXPECT_EQ(screen.liveSessionsPanel->group->isVisible(), c.expected == 3);
    }
    // With the option at -1, a tab chosen on one screen becomes the remembered one that the next
    // screen opens on.
    ClientSettings::instance().adminTab = -1;
    AdminScreen first(&gui);
    first.tabs->select(std::size_t{3});
    AdminScreen second(&gui);
    EXPECT_EQ(second.tabs->getSelectedIndex(), 3);
}

// A body with a name missing and an id given as a string throws out of onMessage. All three panels
// keep their two rows, so nothing is applied from a body that fails partway. "TL{}" without a
// "teams" key empties them.
TEST_F(AdminScreenTest, teamListReachesTheThreePanelsOrNoneWhenMalformed) {
    AdminScreen screen(&gui);
    screen.onMessage(R"(TL{"teams":[{"id":3,"name":"Éclairs"},{"id":4,"name":"Orage","seed":1}]})");
    EXPECT_EQ(screen.teamsPanel->list->getItemCount(), 2u);
    EXPECT_EQ(screen.tournamentPanel->teamList->getItemCount(), 2u);
    EXPECT_EQ(screen.matchesPanel->teamACombo->getItemCount(), 2u);
    EXPECT_ANY_THROW(screen.onMessage(R"(TL{"teams":[{"id":5},{"id":"6"}]})"));
    EXPECT_EQ(screen.teamsPanel->list->getItemCount(), 2u);
    EXPECT_EQ(screen.tournamentPanel->teamList->getItemCount(), 2u);
    EXPECT_EQ(screen.matchesPanel->teamBCombo->getItemCount(), 2u);
    screen.onMessage("TL{}");
    EXPECT_EQ(screen.teamsPanel->list->getItemCount(), 0u);
    EXPECT_EQ(screen.matchesPanel->teamACombo->getItemCount(), 0u);
}

TEST_F(AdminScreenTest, answersGoToTheirPanels) {
    AdminScreen screen(&gui);
    screen.onMessage(R"(FL{"matches":[{"id":1,"name":"Amical"}]})");
    EXPECT_EQ(screen.matchesPanel->list->getItemCount(), 1u);
    // A code with no body, a body that is not JSON, truncated JSON, an unknown code and a
    // one-character line are each dropped without throwing and without touching the list.
    for (const char* ignored : {"FL", "FLpas du json", "FL{oops", "ZZ{}", "F"}) {
        screen.onMessage(ignored);
    }
    EXPECT_EQ(screen.matchesPanel->list->getItemCount(), 1u);
    screen.onMessage(R"(FR{"ok":true,"message":"Créé"})");
    EXPECT_EQ(ui::toUtf8(screen.matchesPanel->status->getText()), "Créé");
    screen.onMessage(R"(TR{"ok":false,"message":"Non"})");
    EXPECT_EQ(ui::toUtf8(screen.teamsPanel->status->getText()), "Non");
    // A list with a single running tournament selects it, and the panel at once asks for its
    // details with "UG".
    screen.onMessage(R"(UL{"tournaments":[{"id":8,"name":"Coupe","status":"RUNNING"}]})");
    EXPECT_EQ(screen.tournamentPanel->selectedId, 8);
    EXPECT_EQ(outbox.last(), R"(UG{"id":8})");
    screen.onMessage(R"(UT{"id":8,"name":"Coupe","status":"RUNNING","matches":[{"id":2,"teamA":1,"teamB":2}]})");
    EXPECT_EQ(screen.tournamentPanel->matchRowIds, std::vector<int>{2});
    screen.onMessage(R"(UA{"ok":false,"message":"Refusé"})");
    EXPECT_EQ(ui::toUtf8(screen.tournamentPanel->statusLabel->getText()), "Refusé");
    // One fight list feeds both the tournament panel's sessions and the live sessions panel.
    screen.onMessage(R"(SL{"sessions":[{"session":5,"tournament":8,"match":2,"phase":"FIGHT"}]})");
    ASSERT_EQ(screen.tournamentPanel->sessions.size(), 1u);
    EXPECT_EQ(screen.liveSessionsPanel->entries().size(), 1u);

    // "SK" colours the live status green when "ok" is true and red when "ok" is missing, and shows
    // its message on the tournament status line too.
    screen.onMessage(R"(SK{"ok":true,"message":"Carte rétrécie"})");
    EXPECT_EQ(screen.liveSessionsPanel->status->getRenderer()->getTextColor(), sf::Color(140, 255, 140));
    EXPECT_EQ(ui::toUtf8(screen.tournamentPanel->statusLabel->getText()), "Carte rétrécie");
    screen.onMessage("SK{}");
    EXPECT_EQ(screen.liveSessionsPanel->status->getRenderer()->getTextColor(), sf::Color(255, 140, 120));
    // A refusal reaches the live sessions' status line even with the matches tab selected, and
    // leaves the matches status as it was.
    screen.tabs->select(std::size_t{0});
    screen.onMessage(R"(ER{"message":"Combat introuvable"})");
    EXPECT_EQ(ui::toUtf8(screen.liveSessionsPanel->status->getText()), "Combat introuvable");
    EXPECT_EQ(ui::toUtf8(screen.matchesPanel->status->getText()), "Créé");
}

TEST_F(AdminScreenTest, watchAndShrinkCallbacksSendTheirRequests) {
    AdminScreen screen(&gui);
    // Cleared so that only the three requests below are compared, not the four sent at
    // construction.
    outbox.lines.clear();
    screen.matchesPanel->onWatch(42);
    screen.liveSessionsPanel->onWatch(43);
    screen.liveSessionsPanel->onShrink(44);
    EXPECT_EQ(outbox.lines, (std::vector<std::string>{R"(SW{"session":42})", R"(SW{"session":43})",
                                                      R"(SK{"session":44})"}));
}

TEST_F(AdminScreenTest, streamedFightOpensTheWatchScreenOnItsMap) {
    // Read like a C decimal conversion, but a number past the int range is
    // clamped to it instead of being undefined.
    const std::vector<std::pair<std::string, int>> cases = {
        {"HG12", 12},
        {"HG", 0},
        {"HG \t 7 suite", 7},
        {"HG-3", -3},
        {"HGcarte", 0},
        {"HG99999999999999999999", std::numeric_limits<int>::max()},
        {"HG-99999999999999999999", std::numeric_limits<int>::min()},
    };
    for (const auto& [line, map] : cases) {
        int opened = -1;
        AdminScreen::watchScreenFactory() = [&opened](ui::Gui*, int mapId) -> sk::Screen* {
            opened = mapId;
            return new WatchStandIn(mapId);
        };
        auto* screen = new AdminScreen(&gui);
        sk::currentScreen() = screen;
        screen->onMessage(line);
        EXPECT_EQ(opened, map) << line;
        // After the hand-over the admin screen's widgets are gone from the gui.
        EXPECT_TRUE(gui.getWidgets().empty());
        ASSERT_NE(dynamic_cast<WatchStandIn*>(sk::currentScreen()), nullptr);
        sk::destroyRetiredScreens();
        delete sk::currentScreen();
        sk::currentScreen() = nullptr;
    }
}

} // namespace
