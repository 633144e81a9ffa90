// The administration screen at the window sizes and text sizes organisers use:
// every status line shows each message it can take (its own sentences, the
// longest answers, names at their longest) inside its panel and over nothing
// else, the tournament's header pushes its controls down when it wraps, and the
// lists keep enough rows in view to be used, growing into the room they have.
#include "tests/client/admin/AdminLayoutCheck.h"

#include "client/admin/LabelTexts.h"
#include "client/admin/ReplaysPanel.h"
#include "client/admin/SpectatorModeScreen.h"
#include "client/battle/OptionsPanel.h"
#include "client/ui/ListView.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using admintest::AdminLayout;
using sktest::overlap;
using sktest::rectOf;

const char* const kTabs[] = {"Matchs", "Équipes", "Tournoi", "Combats"};
const sf::Vector2u kSizes[] = {{1024, 768}, {1366, 768}, {1280, 1024}, {1920, 1080}};

std::string caseName(sf::Vector2u size, int scale) {
    return std::to_string(size.x) + "x" + std::to_string(size.y) + " at " + std::to_string(scale) + " %";
}

// Whole rows a list shows between its header and its bottom edge.
int rowsInView(const ui::ListView& list) {
    return static_cast<int>(std::floor((list.getSize().y - list.getHeaderHeight() - 2.f) / list.getItemHeight()));
}

// The "TL" the busy day starts from, grown to a dozen tournaments, so that the
// tournament list scrolls.
std::string twelveTournaments(int extraId) {
    std::string line = R"(UL{"tournaments":[)";
    for (int id = 1; id <= 12; ++id) {
        line += R"({"id":)" + std::to_string(id) + R"(,"name":"Tournoi )" + std::to_string(id) +
                R"(","format":"SWISS","status":"FINISHED"},)";
    }
    line += R"({"id":)" + std::to_string(extraId) + R"(,"name":"Nouveau","format":"SWISS","status":"DRAFT"}]})";
    return line;
}

TEST_F(AdminLayout, EveryStatusMessageStaysInsideItsPanelAndOverNothing) {
    ui::Gui gui;
    const std::unique_ptr<AdminScreen> screen = openBusyScreen(gui);
    // The new tournament's state: the header shows its hint.
    screen->tournamentPanel->newTournament();
    for (const int scale : sk::OptionsPanel::kTextScales) {
        ClientSettings::instance().textScale = scale;
        for (const sf::Vector2u size : kSizes) {
            gui.setSize(sf::Vector2f(size));
            for (std::size_t tab = 0; tab < 4; ++tab) {
                screen->tabs->select(tab);
                const std::vector<sk::LabelTexts> labels = screen->labelTexts(tab);
                ASSERT_FALSE(labels.empty()) << kTabs[tab];
                for (const sk::LabelTexts& label : labels) {
                    const sf::String kept = label.label->getText();
                    for (const sf::String& text : label.texts) {
                        SCOPED_TRACE(std::string(kTabs[tab]) + " " + caseName(size, scale) + ": \"" +
                                     ui::toUtf8(text) + "\"");
                        label.label->setText(text);
                        screen->layout(size.x, size.y);
                        admintest::expectScreenWhole(*screen, gui, size.x, size.y);
                        if (::testing::Test::HasFailure()) {
                            return;
                        }
                    }
                    label.label->setText(kept);
                }
            }
        }
    }
}

TEST_F(AdminLayout, ListsKeepRowsInViewAndGrowIntoTheirRoom) {
    ui::Gui gui;
    const std::unique_ptr<AdminScreen> screen = openBusyScreen(gui);
    TournamentAdminPanel& tournaments = *screen->tournamentPanel;
    TeamsAdminPanel& teams = *screen->teamsPanel;
    screen->onMessage(twelveTournaments(40));
    // An import's twelve passwords in the teams' status line.
    const std::vector<sk::LabelTexts> teamTexts = screen->labelTexts(1);
    ASSERT_FALSE(teamTexts.empty());
    sf::String import;
    for (const sf::String& text : teamTexts.front().texts) {
        if (text.find(ui::fromUtf8("importées")) != sf::String::InvalidPos) {
            import = text;
        }
    }
    ASSERT_FALSE(import.isEmpty());
    teams.setStatus(import, sf::Color::White);
    for (const int scale : sk::OptionsPanel::kTextScales) {
        ClientSettings::instance().textScale = scale;
        for (const sf::Vector2u size : kSizes) {
            SCOPED_TRACE(caseName(size, scale));
            gui.setSize(sf::Vector2f(size));
            screen->layout(size.x, size.y);

            EXPECT_GE(rowsInView(*tournaments.tournamentList), 4) << "tournaments";
            // The registered teams show five rows, and the form can be scrolled
            // to show the whole list at once.
            EXPECT_GE(rowsInView(*tournaments.teamList), 5) << "registered teams";
            EXPECT_LE(tournaments.teamList->getSize().y, tournaments.formScroll->getSize().y)
                << "registered teams taller than the form's view";

            // Every generated password in view at once, the teams keeping rows above them.
            EXPECT_GE(teams.statusScroll->getSize().y, teams.status->getSize().y)
                << "passwords beyond the status line's view";
            EXPECT_GE(rowsInView(*teams.list), 4) << "teams";
            EXPECT_FALSE(overlap(rectOf(*teams.list), rectOf(*teams.statusScroll)));
        }
    }
}

// A tournament that arrives as the selected one is selected as a click selects
// it, so that the list brings its row into view; a list that only refreshes the
// row already selected leaves the organiser's place alone.
TEST_F(AdminLayout, ATournamentJustCreatedIsSelectedAsAClickWould) {
    ui::Gui gui;
    const std::unique_ptr<AdminScreen> screen = openBusyScreen(gui);
    TournamentAdminPanel& panel = *screen->tournamentPanel;
    std::vector<int> reported;
    panel.tournamentList->onItemSelect.connect([&](int row) { reported.push_back(row); });
    panel.newTournament();
    reported.clear();
    screen->onMessage(R"(UA{"ok":true,"message":"Tournoi créé.","id":40})");
    ASSERT_EQ(panel.selectedId, 40);
    screen->onMessage(twelveTournaments(40));
    EXPECT_EQ(reported, std::vector<int>{12});
    EXPECT_EQ(panel.tournamentList->getSelectedItemIndex(), 12);
    reported.clear();
    screen->onMessage(twelveTournaments(40));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(panel.tournamentList->getSelectedItemIndex(), 12);
}

// The spectator's two tabs show the server's refusal ("ER") on their own status
// lines: however long it is, it wraps within its panel and clears the buttons and
// the list.
TEST_F(AdminLayout, ASpectatorsStatusLinesWrapALongRefusalWithinTheirPanels) {
    ui::Gui gui;
    sk::SpectatorModeScreen screen(&gui);
    const std::vector<sf::String> answers = sk::longest::serverAnswers();
    ASSERT_FALSE(answers.empty());
    for (const sf::String& answer : answers) {
        screen.onMessage("ER" + nlohmann::json{{"message", ui::toUtf8(answer)}}.dump());
        for (const sf::Vector2u size : kSizes) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + ": \"" + ui::toUtf8(answer) + "\"");
            gui.setSize(sf::Vector2f(size));
            screen.layout(static_cast<float>(size.x), static_cast<float>(size.y));
            struct Shown {
                const char* tab;
                ui::Group::Ptr group;
                ui::Label::Ptr status;
                std::vector<ui::Widget::Ptr> others;
            };
            const Shown panels[] = {
                {"En direct", screen.livePanel->group, screen.livePanel->status,
                 {screen.livePanel->list, screen.livePanel->watchButton, screen.livePanel->refreshButton}},
                {"Rediffusions", screen.replaysPanel->group, screen.replaysPanel->status,
                 {screen.replaysPanel->list, screen.replaysPanel->playButton, screen.replaysPanel->refreshButton}},
            };
            for (const Shown& panel : panels) {
                const sf::FloatRect status = rectOf(*panel.status);
                const sf::FloatRect own = rectOf(*panel.group);
                EXPECT_TRUE(sktest::inside(status, own)) << panel.tab << ": " << admintest::describe(*panel.status);
                for (const ui::Widget::Ptr& other : panel.others) {
                    EXPECT_FALSE(overlap(status, rectOf(*other)))
                        << panel.tab << ": " << admintest::describe(*panel.status) << " over "
                        << admintest::describe(*other);
                }
            }
        }
    }
}

} // namespace
