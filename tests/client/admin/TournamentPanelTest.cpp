// The tournament tab: the selection states, the settings form, the details of a
// tournament in progress and every control's exact request.
#include "client/admin/TournamentAdminPanel.h"
#include "tests/client/admin/AdminTestSupport.h"

#include <gtest/gtest.h>

namespace {

using admintest::parse;

// Seeds 3, 1 and 2; E has no seed; D has seed 0, which lists as unseeded; Z is inactive. The panel
// shows B, C and A by seed, then D and E by name with "-", and leaves Z out.
const char* const kTeams = R"({"teams":[
  {"id":1,"name":"A","seed":3},{"id":2,"name":"B","seed":1},{"id":3,"name":"C","seed":2},
  {"id":4,"name":"E"},{"id":5,"name":"D","seed":0},{"id":6,"name":"Z","active":false}]})";

// A running record shaped for the edge cases. Team 6 is on the roster but has no name. Match 3 is
// a bye against -1, match 8 has teams 0, and match 10 names team 44, which is not in teamNames.
// Labels are keyed by match id as strings, and the matches arrive out of id order.
const char* const kRunning = R"({"id":9,"name":"Coupe","status":"RUNNING","format":"POOLS_THEN_BRACKET",
  "settings":{"format":"POOLS_THEN_BRACKET","mode":"ZONE","zonePoints":8},
  "teams":[1,2,3,6],"teamNames":{"1":"A","2":"B","3":"C"},
  "matches":[
    {"id":12,"teamA":1,"teamB":2,"status":"DONE","result":{"winner":2,"reason":"ROUND_LIMIT"}},
    {"id":3,"teamA":3,"teamB":-1,"status":"DONE","result":{"winner":3,"reason":"BYE"}},
    {"id":7,"teamA":1,"teamB":3,"status":"IN_PROGRESS"},
    {"id":8,"teamA":0,"teamB":0,"status":"PENDING"},
    {"id":10,"teamA":44,"teamB":2,"status":"READY"}],
  "labels":{"7":"Poule A - J2","12":"Poule A - J1"},
  "standings":[{"title":"Poule A","rows":[{"team":2,"points":6},{"team":1,"points":3}]}],
  "ranking":[{"rank":1,"team":2},{"rank":2,"team":1}]})";

// Members are built in declaration order, so the outbox exists before the panel's constructor
// sends its first request.
struct TournamentPanelTest : ::testing::Test {
    admintest::Outbox outbox;
    ui::Gui gui;
    TournamentAdminPanel panel{&gui, admintest::noFont()};

    void teams(const char* body) { panel.onTeamList(sk::parseTeamList(parse(body)).teams); }
    // Select tournament 9 and receive its record.
    void loadRunning() {
        // select comes first because a record for an id other than the selected one is ignored.
        panel.select(9);
        panel.onTournamentState(parse(kRunning));
    }
    // matchRowIds holds the match id of each list row. An id with no row, such as 0, selects
    // nothing, which leaves the list deselected.
    void selectMatch(int id) {
        for (std::size_t i = 0; i < panel.matchRowIds.size(); ++i) {
            if (panel.matchRowIds[i] == id) {
                panel.matchList->setSelectedItem(i);
            }
        }
    }
};

TEST_F(TournamentPanelTest, constructionAsksForTheTournaments) {
    // Constructing the panel asks for the tournament list at once. The empty form is a new
    // tournament, and its Swiss top cut defaults to 4.
    EXPECT_EQ(outbox.lines, (std::vector<std::string>{"UL{}"}));
    EXPECT_EQ(ui::toUtf8(panel.headerLabel->getText()),
              "Nouveau tournoi : choisissez le format et les équipes, enregistrez puis démarrez.");
    EXPECT_EQ(ui::toUtf8(panel.swissTopCutEdit->getText()), "4");
}

TEST_F(TournamentPanelTest, selectionStateTable) {
    enum State { New, Waiting, Loaded };
    // The state is read from the panel itself: selectedId 0 means New; a selected id means Loaded
    // once a record is held and Waiting until then.
    const auto state = [&] { return panel.selectedId == 0 ? New : panel.tournament ? Loaded : Waiting; };
    struct Step {
        const char* event;
        std::function<void()> run;
        State expected;
        const char* sent; // empty: nothing
    } const steps[] = {
        {"first empty list", [&] { panel.onTournamentList(parse(R"({"tournaments":[]})")); }, New, ""},
        {"first list picks the last running",
         [&] {
             // The first list selects the last RUNNING entry in list order, 9 and not 7, and asks
             // for its record. A later list that still holds the selected tournament sends
             // nothing.
             panel.onTournamentList(parse(R"({"tournaments":[{"id":1,"status":"DRAFT"},{"id":7,"status":"RUNNING"},
                                              {"id":9,"status":"RUNNING"},{"id":4,"status":"FINISHED"}]})"));
         },
         Waiting, R"(UG{"id":9})"},
        {"record of another tournament", [&] { panel.onTournamentState(parse(R"({"id":4})")); }, Waiting, ""},
        {"record of the selected one", [&] { panel.onTournamentState(parse(kRunning)); }, Loaded, ""},
        {"same id again", [&] { panel.select(9); }, Loaded, ""},
        {"list still holding it",
         [&] { panel.onTournamentList(parse(R"({"tournaments":[{"id":9,"status":"RUNNING"}]})")); }, Loaded, ""},
        {"another id", [&] { panel.select(4); }, Waiting, R"(UG{"id":4})"},
        {"same id while waiting", [&] { panel.select(4); }, Waiting, R"(UG{"id":4})"},
        {"list without it", [&] { panel.onTournamentList(parse(R"({"tournaments":[{"id":9}]})")); }, New, ""},
        {"accepted creation", [&] { panel.onActionResult(parse(R"({"ok":true,"id":21,"message":"Créé"})")); },
         Waiting, R"(UG{"id":21})"},
        {"accepted answer while selected", [&] { panel.onActionResult(parse(R"({"ok":true,"id":30})")); },
         Waiting, ""},
        {"new tournament", [&] { panel.newButton->onPress.emit(); }, New, ""},
        {"refused creation", [&] { panel.onActionResult(parse(R"({"id":22})")); }, New, ""},
    };
    // The steps run in order and each starts from the state the previous one left. Selecting the
    // current id again asks again only while Waiting. A list without the selected id returns to
    // New. An accepted answer with an id selects it only when nothing is selected: 21 is taken,
    // while 30, arriving while 21 is selected, is not. An answer without "ok" changes nothing.
    for (const Step& step : steps) {
        outbox.lines.clear();
        step.run();
        EXPECT_EQ(state(), step.expected) << step.event;
        EXPECT_EQ(outbox.last(), step.sent) << step.event;
    }
    // The flag is set once the first list is handled; none of the later lists in the table picked
    // a tournament on its own.
    EXPECT_TRUE(panel.initialSelectionDone);
}

TEST_F(TournamentPanelTest, listRowsShowFormatAndPause) {
    panel.onTournamentList(parse(
        R"({"tournaments":[{"id":2,"name":"Coupe","format":"SWISS","status":"RUNNING","paused":true},
                           {"id":3,"name":"X","format":"ODD","status":"WHATEVER"}]})"));
    // Known format and status codes are translated, and a paused running tournament gets
    // "(pause)"; unknown codes such as ODD and WHATEVER show as received.
    EXPECT_EQ(ui::toUtf8(panel.tournamentList->getItemCell(0, 1)), "Suisse");
    EXPECT_EQ(ui::toUtf8(panel.tournamentList->getItemCell(0, 2)), "En cours (pause)");
    EXPECT_EQ(ui::toUtf8(panel.tournamentList->getItemCell(1, 1)), "ODD");
    EXPECT_EQ(ui::toUtf8(panel.tournamentList->getItemCell(1, 2)), "WHATEVER");
}

TEST_F(TournamentPanelTest, teamsAreListedInSeedOrderAndSentInRowOrder) {
    teams(kTeams);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < panel.teamList->getItemCount(); ++i) {
        shown.push_back(ui::toUtf8(panel.teamList->getItemCell(i, 0)) + ":" +
                        ui::toUtf8(panel.teamList->getItemCell(i, 1)));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"B:1", "C:2", "A:3", "D:-", "E:-"}));
    // Rows 4, 0 and 2 are E, B and A, which are sent in row order as [2,1,4]. The expected line
    // spells out the new form's defaults for all fourteen settings, with the keys in alphabetical
    // order.
    panel.teamList->setSelectedItems({4, 0, 2});
    panel.nameEdit->setText("Coupe d'hiver");
    panel.save();
    EXPECT_EQ(outbox.last(),
              R"(UC{"name":"Coupe d'hiver","settings":{"bans":"NONE","bonuses":false,"format":"POOLS_THEN_BRACKET",)"
              R"("grandFinalReset":true,"maps":"CLASSIC","maxTalents":3,"mode":"KO","poolCount":2,"qualifiersPerPool":2,)"
              R"("shrinkRound":12,"swissRounds":0,"swissTopCut":4,"thirdPlaceMatch":true,"zonePoints":5},"teams":[2,1,4]})");
    // A new team list keeps the chosen teams by id while composing.
    teams(R"({"teams":[{"id":4,"name":"E"},{"id":2,"name":"B","seed":1},{"id":7,"name":"N"}]})");
    // B and E survive by id and appear in the new row order: B by its seed, then E ahead of N by
    // name. Team 1 is no longer listed and drops out.
    EXPECT_EQ(panel.selectedTeamIds(), (std::vector<int>{2, 4}));
}

TEST_F(TournamentPanelTest, fourteenSettingsRoundTripThroughTheForm) {
    teams(kTeams);
    const char* const records[] = {
        R"({"id":5,"name":"Suisse","status":"DRAFT","teams":[3,1],"settings":{"format":"SWISS","poolCount":4,
            "qualifiersPerPool":3,"thirdPlaceMatch":false,"grandFinalReset":false,"swissRounds":5,"swissTopCut":8,
            "mode":"ZONE","zonePoints":7,"maxTalents":0,"shrinkRound":0,"bans":"FINALS","maps":"SPECIAL","bonuses":true}})",
        R"({"id":5,"name":"Double","status":"DRAFT","teams":[],"settings":{"format":"DOUBLE_ELIMINATION","poolCount":1,
            "qualifiersPerPool":1,"thirdPlaceMatch":true,"grandFinalReset":true,"swissRounds":0,"swissTopCut":0,
            "mode":"KO","zonePoints":5,"maxTalents":3,"shrinkRound":12,"bans":"ALL","maps":"ALL","bonuses":false}})",
    };
    // The second pass selects 5 again while it is already Loaded, which sends nothing. The new
    // record is loaded over the old one.
    for (const char* text : records) {
        const nlohmann::json record = parse(text);
        panel.select(5);
        panel.onTournamentState(record);
        outbox.lines.clear();
        panel.save();
        ASSERT_EQ(outbox.lines.size(), 1u);
        const std::string& line = outbox.lines[0];
        ASSERT_EQ(line.substr(0, 2), "UE");
        const nlohmann::json sent = parse(line.substr(2));
        // Fields the format hides, such as poolCount under SWISS, still go back unchanged, so all
        // fourteen settings round-trip whatever the format. A record's teams [3,1] are sent as
        // [3,1], and an empty roster as an empty array.
        EXPECT_EQ(sent["settings"], record["settings"]) << line;
        EXPECT_EQ(sent["settings"].size(), 14u);
        EXPECT_EQ(sent["id"], 5);
        EXPECT_EQ(sent["name"], record["name"]);
        EXPECT_EQ(sent["teams"], record["teams"].empty() ? nlohmann::json::array() : parse("[3,1]"));
    }
}

TEST_F(TournamentPanelTest, unknownCodesReadAsDefaultsAndFieldsFollowFormatAndMode) {
    panel.select(5);
    panel.onTournamentState(parse(R"({"id":5,"status":"DRAFT","settings":{"format":"SWISS","mode":"X","bans":"Y","maps":"Z"}})"));
    // Unknown mode, bans and maps codes fall back to KO, "Aucun" and "Classiques". A record
    // without swissTopCut reads 0, not the new form's 4.
    EXPECT_EQ(ui::toUtf8(panel.modeCombo->getSelectedItem()), "KO");
    EXPECT_EQ(ui::toUtf8(panel.bansCombo->getSelectedItem()), "Aucun");
    EXPECT_EQ(ui::toUtf8(panel.mapsCombo->getSelectedItem()), "Classiques");
    EXPECT_EQ(ui::toUtf8(panel.swissTopCutEdit->getText()), "0");
    struct Case {
        const char* format;
        const char* mode;
        bool pools, third, reset, swiss, zone;
    } const cases[] = {
        {"POOLS_THEN_BRACKET", "KO", true, true, false, false, false},
        {"DOUBLE_ELIMINATION", "ZONE", false, false, true, false, true},
        {"SWISS", "KO", false, true, false, true, false},
    };
    // The pool fields show only for pools. The third-place match shows for pools and Swiss, the
    // grand-final reset only for double elimination, and the Swiss rounds only for Swiss. Zone
    // points follow the mode, not the format.
    for (const Case& c : cases) {
        panel.formatCombo->setSelectedItemById(c.format);
        panel.modeCombo->setSelectedItemById(c.mode);
        EXPECT_EQ(panel.poolCountEdit->isVisible(), c.pools) << c.format;
        EXPECT_EQ(panel.qualifiersLabel->isVisible(), c.pools) << c.format;
        EXPECT_EQ(panel.thirdPlaceCheck->isVisible(), c.third) << c.format;
        EXPECT_EQ(panel.grandFinalResetCheck->isVisible(), c.reset) << c.format;
        EXPECT_EQ(panel.swissRoundsEdit->isVisible(), c.swiss) << c.format;
        EXPECT_EQ(panel.zonePointsEdit->isVisible(), c.zone) << c.format;
    }
}

TEST_F(TournamentPanelTest, enablingFollowsTheTournamentState) {
    teams(kTeams);
    struct Case {
        const char* status; // nullptr: new tournament
        bool form, start, remove;
    } const cases[] = {{nullptr, true, false, false}, {"DRAFT", true, true, true}, {"RUNNING", false, false, true},
                       {"FINISHED", false, false, true}};
    for (const Case& c : cases) {
        if (c.status == nullptr) {
            panel.newTournament();
        } else {
            panel.select(5);
            // A record with only id and status is enough to decide what is enabled.
            panel.onTournamentState({{"id", 5}, {"status", c.status}});
        }
        const char* what = c.status ? c.status : "new";
        // A new tournament can be edited but not started or deleted. A draft allows everything.
        // Running and finished tournaments lock the form but can still be deleted.
        EXPECT_EQ(panel.nameEdit->isEnabled(), c.form) << what;
        EXPECT_EQ(panel.teamList->isEnabled(), c.form) << what;
        EXPECT_EQ(panel.saveButton->isEnabled(), c.form) << what;
        EXPECT_EQ(panel.startButton->isEnabled(), c.start) << what;
        EXPECT_EQ(panel.deleteButton->isEnabled(), c.remove) << what;
        EXPECT_TRUE(panel.poolCountEdit->isEnabled()) << what;
    }
}

TEST_F(TournamentPanelTest, outOfRangeNumbersAreRefusedInFrenchAndNothingIsSent) {
    // Pointers to members let one loop fill each number box with a bad value while the others keep
    // their defaults.
    const struct {
        ui::EditBox::Ptr TournamentAdminPanel::*edit;
        const char* text;
    } cases[] = {{&TournamentAdminPanel::poolCountEdit, "65"},
                 {&TournamentAdminPanel::zonePointsEdit, "1001"},
                 {&TournamentAdminPanel::shrinkRoundEdit, "99999999999999999999"},
                 {&TournamentAdminPanel::maxTalentsEdit, "101"}};
    // 65 pools, 1001 zone points, 101 talents and a 20-digit shrink round, too large for any
    // integer type, are each refused with an "est attendu" notice before anything is sent.
    for (const auto& c : cases) {
        panel.newTournament();
        (panel.*c.edit)->setText(c.text);
        outbox.lines.clear();
        panel.save();
        EXPECT_TRUE(outbox.lines.empty()) << c.text;
        EXPECT_NE(ui::toUtf8(panel.statusLabel->getText()).find("est attendu"), std::string::npos);
        (panel.*c.edit)->setText("");
    }
    // The talents box is left empty after the loop, and an empty box is sent as 0, not as the
    // default 3.
    panel.save();
    EXPECT_NE(outbox.last().find(R"("maxTalents":0)"), std::string::npos) << outbox.last();
}

TEST_F(TournamentPanelTest, detailsShowMatchesInIdOrderWithStandingsAndRanking) {
    loadRunning();
    EXPECT_EQ(ui::toUtf8(panel.headerLabel->getText()), "Coupe - En cours");
    // Rows are sorted by match id, although the record lists match 12 first.
    EXPECT_EQ(panel.matchRowIds, (std::vector<int>{3, 7, 8, 10, 12}));
    const auto row = [&](std::size_t i) {
        std::string text;
        for (const auto& cell : panel.matchList->getItemRow(i)) {
            text += ui::toUtf8(cell) + "|";
        }
        return text;
    };
    // Cells by row: id, label, team A, team B, status, result. A -1 opponent reads "(exempt)",
    // teams 0 read "?", and an unnamed team shows its number. ROUND_LIMIT is reported as "décision
    // PV". Only matches 3 and 12 have a result, so the others end with an empty result cell.
    EXPECT_EQ(row(0), "3||C|(exempt)|Terminé|C (exempt)|");
    EXPECT_EQ(row(1), "7|Poule A - J2|A|C|En cours||");
    EXPECT_EQ(row(2), "8||?|?|En attente||");
    EXPECT_EQ(row(3), "10||44|B|Prêt||");
    EXPECT_EQ(row(4), "12|Poule A - J1|A|B|Terminé|B (décision PV)|");
    EXPECT_EQ(ui::toUtf8(panel.detailsLabel->getText()),
              "Poule A : 1. B 6 pts, 2. A 3 pts\n\nClassement final : 1. B, 2. A");
    // The running tournament's form is read-only and lists only active teams.
    teams(kTeams);
    // Of the roster 1, 2, 3 and 6, only the active teams are selected, and they come out in seed
    // order: B, C, A. The form keeps the record's ZONE mode.
    EXPECT_EQ(panel.selectedTeamIds(), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(ui::toUtf8(panel.modeCombo->getSelectedItemId()), "ZONE");
}

TEST_F(TournamentPanelTest, controlsSendTheirExactRequests) {
    loadRunning();
    // Session 70 belongs to tournament 8, so match 7 of tournament 9 maps to session 71, and watch
    // and shrink both use it.
    panel.onSessionList(parse(R"({"sessions":[{"tournament":8,"match":7,"phase":"FIGHT","session":70},
        {"tournament":9,"match":7,"phase":"FIGHT","session":71},{"tournament":9,"match":10,"phase":"CLASS_SELECTION","session":72}]})"));
    struct Case {
        int match;
        ui::Button::Ptr TournamentAdminPanel::*button;
        const char* expected;
    } const cases[] = {
        {0, &TournamentAdminPanel::startButton, R"(UB{"id":9})"},
        {0, &TournamentAdminPanel::pauseButton, R"(UP{"id":9,"paused":true})"},
        {7, &TournamentAdminPanel::stopButton, R"(US{"id":9,"match":7})"},
        {7, &TournamentAdminPanel::replayButton, R"(UX{"id":9,"match":7})"},
        {7, &TournamentAdminPanel::winnerAButton, R"(UF{"cascade":false,"id":9,"match":7,"winner":1})"},
        {10, &TournamentAdminPanel::winnerBButton, R"(UF{"cascade":false,"id":9,"match":10,"winner":2})"},
        {7, &TournamentAdminPanel::watchButton, R"(SW{"session":71})"},
        {7, &TournamentAdminPanel::shrinkButton, R"(SK{"session":71})"},
        {8, &TournamentAdminPanel::winnerAButton, ""},
        {3, &TournamentAdminPanel::winnerBButton, ""},
        {0, &TournamentAdminPanel::stopButton, ""},
    };
    // Each case deselects first, so match 0 means nothing is selected. Winner A of match 7 is its
    // team A, 1; winner B of match 10 is team 2. Both are sent with cascade false. Match 8 has no
    // teams and match 3 is a bye, so neither can be decided, and stop needs a selected match.
    for (const Case& c : cases) {
        panel.matchList->deselectItems();
        selectMatch(c.match);
        outbox.lines.clear();
        (panel.*c.button)->onPress.emit();
        EXPECT_EQ(outbox.last(), c.expected) << c.match;
    }
}

TEST_F(TournamentPanelTest, watchAndShrinkExplainWhyNothingHappens) {
    loadRunning();
    const struct {
        const char* sessions;
        int match;
        bool shrink;
        const char* notice;
    } cases[] = {
        {R"({})", 7, false, "Sélectionnez un match en cours."},
        {R"({"sessions":[{"tournament":9,"match":7,"phase":"CLASS_SELECTION","session":1}]})", 7, false,
         "Les joueurs choisissent encore leurs classes."},
        {R"({"sessions":[{"tournament":9,"match":7,"phase":"PLACEMENT","session":1}]})", 7, true,
         "Le combat n'a pas encore commencé."},
        {R"({"sessions":[{"tournament":8,"match":7,"phase":"FIGHT","session":1}]})", 7, true,
         "Sélectionnez un match en cours."},
    };
    // Without a session for the match the notice asks for a running match. A FIGHT session of
    // another tournament counts as none. Watching during class selection and shrinking during
    // placement each explain why they wait.
    for (const auto& c : cases) {
        panel.onSessionList(parse(c.sessions));
        selectMatch(c.match);
        outbox.lines.clear();
        (c.shrink ? panel.shrinkButton : panel.watchButton)->onPress.emit();
        EXPECT_TRUE(outbox.lines.empty()) << c.notice;
        EXPECT_EQ(ui::toUtf8(panel.statusLabel->getText()), c.notice);
    }
    panel.newTournament();
    panel.diplomasButton->onPress.emit();
    EXPECT_EQ(ui::toUtf8(panel.statusLabel->getText()), "Sélectionnez un tournoi.");
}

TEST_F(TournamentPanelTest, confirmationsSendTheIdsTakenWhenTheyOpened) {
    loadRunning();
    const auto lastBox = [&] { return std::dynamic_pointer_cast<ui::MessageBox>(gui.getWidgets().back()); };
    // The delete box takes tournament 9's id now. winnerA on match 12, already decided, opens a
    // correction box instead of sending.
    panel.deleteButton->onPress.emit();
    auto deleteBox = lastBox();
    ASSERT_TRUE(deleteBox);
    selectMatch(12);
    panel.winnerAButton->onPress.emit();
    auto correctBox = lastBox();
    ASSERT_TRUE(correctBox);
    // Opening a box sends nothing.
    EXPECT_EQ(outbox.last(), R"(UG{"id":9})");
    outbox.lines.clear();
    panel.newTournament();
    correctBox->onButtonPress.emit(sf::String("Annuler"));
    EXPECT_TRUE(outbox.lines.empty());
    // newTournament has cleared the selection, yet "Supprimer" still deletes 9, the id taken when
    // the box opened.
    deleteBox->onButtonPress.emit(sf::String("Supprimer"));
    EXPECT_EQ(outbox.lines, (std::vector<std::string>{R"(UD{"id":9})"}));

    loadRunning();
    selectMatch(12);
    panel.winnerAButton->onPress.emit();
    outbox.lines.clear();
    // Confirming a correction sends the same UF with cascade true.
    lastBox()->onButtonPress.emit(sf::String("Corriger"));
    EXPECT_EQ(outbox.lines, (std::vector<std::string>{R"(UF{"cascade":true,"id":9,"match":12,"winner":1})"}));
}

TEST_F(TournamentPanelTest, malformedBodiesAreRefusedWithoutChangingTheDetails) {
    loadRunning();
    // Each body gives one field the wrong shape or type. After every throw the five match rows and
    // the name "Coupe" are still those of the running record.
    for (const char* body : {R"({"id":9,"matches":{}})", R"({"id":9,"matches":[{"result":5}]})",
                             R"({"id":9,"labels":{"7":3}})", R"({"id":9,"teamNames":[]})",
                             R"({"id":9,"settings":[]})", R"({"id":9,"settings":{"poolCount":"2"}})",
                             R"({"id":9,"standings":[{"rows":[{"points":1.5}]}]})", R"({"id":"9"})", R"([])"}) {
        EXPECT_ANY_THROW(panel.onTournamentState(parse(body))) << body;
        EXPECT_EQ(panel.matchRowIds.size(), 5u) << body;
        EXPECT_EQ(panel.tournament->name, "Coupe") << body;
    }
    EXPECT_ANY_THROW(panel.onTournamentList(parse(R"({"tournaments":[{"id":1},{"id":"2"}]})")));
    EXPECT_ANY_THROW(panel.onActionResult(parse(R"({"ok":1})")));
    EXPECT_ANY_THROW(panel.onSessionList(parse(R"({"sessions":[{"match":"7"}]})")));
    nlohmann::json huge = {{"tournaments", nlohmann::json::array()}};
    // One more tournament than kMaxTournaments is refused even though each entry is an empty
    // object.
    huge["tournaments"].insert(huge["tournaments"].end(), sk::TournamentRecord::kMaxTournaments + 1,
                               nlohmann::json::object());
    EXPECT_ANY_THROW(panel.onTournamentList(huge));
}

TEST_F(TournamentPanelTest, answersAreColouredAndPauseReadsTheRecord) {
    panel.onActionResult(parse(R"({"ok":true,"message":"OK"})"));
    EXPECT_EQ(panel.statusLabel->getRenderer()->getTextColor(), sf::Color(120, 230, 120));
    panel.setStatus("Carte rétrécie", false);
    // A notice marked false uses 255,140,120, a different red from the teams panel's refusal
    // colour.
    EXPECT_EQ(panel.statusLabel->getRenderer()->getTextColor(), sf::Color(255, 140, 120));
    panel.select(9);
    outbox.lines.clear();
    // Before the record arrives the paused state is unknown, so pause sends nothing.
    panel.pauseButton->onPress.emit(); // the record has not arrived yet
    EXPECT_TRUE(outbox.lines.empty());
    nlohmann::json paused = parse(kRunning);
    paused["paused"] = true;
    panel.onTournamentState(paused);
    EXPECT_EQ(ui::toUtf8(panel.pauseButton->getText()), "Reprendre");
    EXPECT_EQ(ui::toUtf8(panel.headerLabel->getText()), "Coupe - En cours (lancement des matchs suspendu)");
    // The request asks for the opposite of the record's "paused": the record says true, so it
    // sends false.
    panel.pauseButton->onPress.emit();
    EXPECT_EQ(outbox.last(), R"(UP{"id":9,"paused":false})");
}

} // namespace
