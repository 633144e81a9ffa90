// The friendly matches tab: creating, cancelling and watching from the form and the
// list, and how the server's lists show.
#include "client/admin/MatchesAdminPanel.h"
#include "tests/client/admin/AdminTestSupport.h"

#include <gtest/gtest.h>

namespace {

using admintest::parse;

// Team 3 has an empty login and team 9 is inactive. The tests expect only two combo entries, with
// the empty login left out: "Éclairs (e1, e3)".
const char* const kTeams = R"({"teams":[
  {"id":3,"name":"Éclairs","players":[{"login":"e1"},{"login":""},{"login":"e3"}]},
  {"id":7,"name":"Orage","players":[{"login":"o1"},{"login":"o2"}]},
  {"id":9,"name":"Dormants","active":false}]})";

// The five matches cover every way a row is shown. Match 11 is playing with session 42. Match 12
// is finished with a winner that took part. Match 13 has a winner id, 99, that is neither team.
// Match 14 has an unknown status, and match 15 is planned. The two maps fill the map combo after
// its first entry.
const char* const kMatches = R"({"matches":[
  {"id":11,"name":"Amical 1","teamA":{"id":3,"name":"Éclairs"},"teamB":{"id":7,"name":"Orage"},
   "map":{"name":"Forêt"},"status":"playing","session":42},
  {"id":12,"teamA":{"id":3,"name":"Éclairs"},"teamB":{"id":7,"name":"Orage"},"status":"finished","winner":7},
  {"id":13,"teamA":{"id":3,"name":"Éclairs"},"teamB":{"id":7,"name":"Orage"},"status":"finished","winner":99},
  {"id":14,"status":"paused"},
  {"id":15,"status":"planned"}],
 "maps":[{"id":7,"name":"Forêt"},{"id":8,"name":"Lac"}]})";

// The outbox is a fixture member that collects the lines the panel sends, and the tests read them
// back through lines and last().
struct FriendlyPanelTest : ::testing::Test {
    admintest::Outbox outbox;
    ui::Gui gui;
    MatchesAdminPanel panel{&gui, admintest::noFont()};

    // Parses the body with sk::parseTeamList and passes only its team vector to the panel.
    void teams(const char* body) { panel.onTeamList(sk::parseTeamList(parse(body)).teams); }
};

// Each case sets both team combos, the map and the name, then presses Create. A missing team or
// the same team twice sends nothing and explains why. Valid choices send FC with sorted keys; map
// id "0" goes out as the number 0.
TEST_F(FriendlyPanelTest, createSendsTheChosenTeamsAndMapOrExplainsWhatIsMissing) {
    teams(kTeams);
    panel.onMatchList(parse(kMatches));
    struct Case {
        const char* teamA;
        const char* teamB;
        const char* map;
        const char* name;
        const char* expectedLine; // empty: nothing sent
        const char* expectedStatus;
    } const cases[] = {
        {"", "", "0", "", "", "Choisissez les deux équipes."},
        {"3", "", "0", "", "", "Choisissez les deux équipes."},
        {"3", "3", "0", "", "", "Choisissez deux équipes différentes."},
        {"3", "7", "0", "", R"(FC{"map":0,"name":"","teamA":3,"teamB":7})", "Création..."},
        {"7", "3", "8", "Revanche", R"(FC{"map":8,"name":"Revanche","teamA":7,"teamB":3})", "Création..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedStatus);
        // Both team combos are cleared first, so a selection from the previous case cannot fill a
        // team that the current case leaves empty.
        panel.teamACombo->deselectItem();
        panel.teamBCombo->deselectItem();
        // An empty team id means the combo stays unselected for this case.
        if (*c.teamA) {
            panel.teamACombo->setSelectedItemById(c.teamA);
        }
        if (*c.teamB) {
            panel.teamBCombo->setSelectedItemById(c.teamB);
        }
        panel.mapCombo->setSelectedItemById(c.map);
        panel.nameEdit->setText(c.name);
        outbox.lines.clear();
        // Emitting the signal runs the same handler as a click on the button.
        panel.createButton->onPress.emit();
        EXPECT_EQ(outbox.last(), c.expectedLine);
        EXPECT_EQ(ui::toUtf8(panel.status->getText()), c.expectedStatus);
    }
}

TEST_F(FriendlyPanelTest, teamChoicesSkipInactiveTeamsAndListLogins) {
    teams(kTeams);
    ASSERT_EQ(panel.teamACombo->getItemCount(), 2u);
    EXPECT_EQ(ui::toUtf8(panel.teamACombo->getItems()[0]), "Éclairs (e1, e3)");
    // Team 7 is selected, then a new list marks it inactive. It disappears from the choices, so
    // the selection becomes -1. A team sent without players shows empty parentheses.
    panel.teamACombo->setSelectedItemById("7");
    teams(R"({"teams":[{"id":7,"name":"Orage","active":false},{"id":3,"name":"Éclairs"}]})");
    EXPECT_EQ(panel.teamACombo->getSelectedItemIndex(), -1);
    EXPECT_EQ(ui::toUtf8(panel.teamACombo->getItems()[0]), "Éclairs ()");
}

TEST_F(FriendlyPanelTest, listShowsStatusesAndOnlyAWinnerThatPlayed) {
    panel.onMatchList(parse(kMatches));
    ASSERT_EQ(panel.list->getItemCount(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"En cours", ""}, {"Terminé", "Orage"}, {"Terminé", ""}, {"paused", ""}, {"Choix des classes", ""}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Column 4 holds the status label and column 5 the winner's name. A winner is shown only
        // when the winner id matches one of the two teams, so match 13's 99 stays blank. Status
        // "planned" shows as "Choix des classes", and an unknown status is shown as sent.
        EXPECT_EQ(ui::toUtf8(panel.list->getItemCell(i, 4)), expected[i].first) << i;
        EXPECT_EQ(ui::toUtf8(panel.list->getItemCell(i, 5)), expected[i].second) << i;
    }
    EXPECT_EQ(ui::toUtf8(panel.listTitle->getText()), "Matchs amicaux (5)");
    EXPECT_EQ(panel.mapCombo->getItemCount(), 3u);
    // The map combo has a default entry first, then "id - name" for each map: 2 maps make 3 items.
    EXPECT_EQ(ui::toUtf8(panel.mapCombo->getItems()[2]), "8 - Lac");
}

// Selections follow ids rather than positions. Match 12 is at row 1 in both lists and stays
// selected, and map 7 stays chosen. When match 12 and map 7 are both gone, the selection is
// cleared and the map returns to "0". An empty object gives the "no match" title.
TEST_F(FriendlyPanelTest, newListKeepsTheSelectedMatchAndMap) {
    panel.onMatchList(parse(kMatches));
    panel.list->setSelectedItem(1);
    panel.mapCombo->setSelectedItemById("7");
    panel.onMatchList(parse(R"({"matches":[{"id":15},{"id":12}],"maps":[{"id":7,"name":"Forêt"}]})"));
    EXPECT_EQ(panel.list->getSelectedItemIndex(), 1);
    EXPECT_EQ(ui::toUtf8(panel.mapCombo->getSelectedItemId()), "7");
    panel.onMatchList(parse(R"({"matches":[{"id":15}],"maps":[]})"));
    EXPECT_EQ(panel.list->getSelectedItemIndex(), -1);
    EXPECT_EQ(ui::toUtf8(panel.mapCombo->getSelectedItemId()), "0");
    panel.onMatchList(parse(R"({})"));
    EXPECT_EQ(ui::toUtf8(panel.listTitle->getText()), "Aucun match amical");
}

// Cancel needs a selected match that is not finished, and sends FX with the match id for both
// playing and planned matches. Watch needs a playing match. It sends nothing itself and hands the
// match's session, 42, to onWatch.
TEST_F(FriendlyPanelTest, cancelAndWatchActOnTheSelectedMatch) {
    std::vector<int> watched;
    panel.onWatch = [&](int session) { watched.push_back(session); };
    panel.onMatchList(parse(kMatches));
    struct Case {
        int row;
        bool watch;
        const char* expectedLine;
        const char* expectedStatus;
    } const cases[] = {
        {-1, false, "", "Sélectionnez un match."},
        {-1, true, "", "Sélectionnez un match."},
        {1, false, "", "Ce match est déjà terminé."},
        {0, false, R"(FX{"id":11})", ""},
        {4, false, R"(FX{"id":15})", ""},
        {4, true, "", "Ce match n'est pas en cours (choix des classes, ou terminé)."},
        {0, true, "", "Connexion au combat..."},
    };
    for (const Case& c : cases) {
        // The status is blanked before each case, so a message left over from the previous case
        // cannot pass for this one.
        panel.setStatus("", sf::Color::White);
        if (c.row < 0) {
            panel.list->deselectItems();
        } else {
            panel.list->setSelectedItem(static_cast<std::size_t>(c.row));
        }
        outbox.lines.clear();
        (c.watch ? panel.watchButton : panel.cancelButton)->onPress.emit();
        EXPECT_EQ(outbox.last(), c.expectedLine) << c.row;
        EXPECT_EQ(ui::toUtf8(panel.status->getText()), c.expectedStatus) << c.row;
    }
    EXPECT_EQ(watched, std::vector<int>{42});
}

// Refresh asks for matches first, then teams. An answer with "ok": true is coloured green and
// clears the name field. An answer without it is coloured red.
TEST_F(FriendlyPanelTest, refreshAsksForMatchesThenTeamsAndAnswersAreColoured) {
    panel.refreshButton->onPress.emit();
    EXPECT_EQ(outbox.lines, (std::vector<std::string>{"FL{}", "TL"}));
    panel.nameEdit->setText("x");
    panel.onActionResult(parse(R"({"ok":true,"message":"Match créé."})"));
    EXPECT_EQ(panel.status->getRenderer()->getTextColor(), sf::Color(140, 255, 140));
    EXPECT_TRUE(panel.nameEdit->getText().isEmpty());
    panel.onActionResult(parse(R"({"message":"Non"})"));
    EXPECT_EQ(panel.status->getRenderer()->getTextColor(), sf::Color(255, 120, 100));
}

// Each malformed body throws, and the list keeps its 5 earlier rows, so no half-parsed list is
// ever shown.
TEST_F(FriendlyPanelTest, malformedListsAreRefusedWhole) {
    panel.onMatchList(parse(kMatches));
    for (const char* body : {R"([])", R"({"matches":{}})", R"({"matches":[{"winner":"7"}]})",
                             R"({"matches":[{"teamA":"Orage"}]})", R"({"matches":[{"status":3}]})",
                             R"({"matches":[],"maps":[{"id":"x"}]})", R"({"matches":[5]})"}) {
        EXPECT_ANY_THROW(panel.onMatchList(parse(body))) << body;
        EXPECT_EQ(panel.list->getItemCount(), 5u) << body;
    }
    nlohmann::json huge = {{"matches", nlohmann::json::array()}};
    // kMaxMatches + 1 empty objects, one more than the limit allows, so the list is refused for
    // its size alone.
    huge["matches"].insert(huge["matches"].end(), sk::FriendlyMatchList::kMaxMatches + 1, nlohmann::json::object());
    EXPECT_ANY_THROW(panel.onMatchList(huge));
}

} // namespace
