// The teams tab: what each form state sends, how the server's lists and answers
// show, and the guards around passwords, logins, numbers and the credential sheet.
#include "client/admin/CredentialSheet.h"
#include "client/admin/TeamsAdminPanel.h"
#include "tests/client/admin/AdminTestSupport.h"
#include "tests/tools/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using admintest::parse;

// Two teams that later tests pick by row. Row 0 is team 3: active by default, seed 2, and two
// players, of whom only ecl1 has a password on record. Row 1 is team 7: deactivated and busy, with
// a single player whose password is the empty string.
const char* const kTwoTeams = R"({"teams":[
  {"id":3,"name":"Les Éclairs","tag":"ECL","seed":2,"players":[
     {"login":"ecl1","displayName":"Zap","password":"hunter2","connected":true},
     {"login":"ecl2","displayName":"Bolt"}]},
  {"id":7,"name":"Orage","tag":"ORA","active":false,"busy":true,"players":[{"login":"ora1","password":""}]}
 ],"credentialSheet":"/nowhere/fiches.pdf"})";

// Members are built in declaration order, so the outbox already exists when the panel is
// constructed and sends through it.
struct TeamsPanelTest : ::testing::Test {
    admintest::Outbox outbox;
    ui::Gui gui;
    TeamsAdminPanel panel{&gui, admintest::noFont()};

    // Runs a JSON body through parseTeamList before handing it to the panel, so these tests cover
    // parsing and display together.
    void receive(const char* body) { panel.onTeamList(sk::parseTeamList(parse(body))); }
};

// One form state for the save test: the boxes to fill, the row to load first, and the exact line
// save must send.
struct FormCase {
    const char* what;
    int selectRow; // -1: a new team
    const char* name;
    const char* tag;
    const char* seed;
    const char* login1;
    const char* password1;
    const char* expected;
};

TEST_F(TeamsPanelTest, saveSendsTheExactLineOfEachFormState) {
    // In every expected line the keys are in alphabetical order and both player slots are present.
    // An empty seed box is sent as 0. The "password" key appears only when one is typed. The
    // edited case loads team 3 first, so Zap, Bolt and ecl2 come from the record while the typed
    // boxes override the name, tag, seed and first login.
    const FormCase cases[] = {
        {"new team, empty seed, no password", -1, "Les Éclairs", "ECL", "", "ecl1", "",
         R"(TC{"name":"Les Éclairs","players":[{"displayName":"","login":"ecl1"},{"displayName":"","login":""}],"seed":0,"tag":"ECL"})"},
        {"new team with a typed password and a seed", -1, "A", "B", "12", "x", "s3cret",
         R"(TC{"name":"A","players":[{"displayName":"","login":"x","password":"s3cret"},{"displayName":"","login":""}],"seed":12,"tag":"B"})"},
        {"edited team keeps its id", 0, "Éclairs 2", "E2", "5", "ecl1", "",
         R"(TU{"id":3,"name":"Éclairs 2","players":[{"displayName":"Zap","login":"ecl1"},{"displayName":"Bolt","login":"ecl2"}],"seed":5,"tag":"E2"})"},
    };
    receive(kTwoTeams);
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        // newTeam starts each case from a blank form; for the edit case, selecting row 0 then
        // loads team 3 before the boxes are overwritten.
        panel.newTeam();
        if (c.selectRow >= 0) {
            panel.list->setSelectedItem(static_cast<std::size_t>(c.selectRow));
        }
        panel.nameEdit->setText(c.name);
        panel.tagEdit->setText(c.tag);
        panel.seedEdit->setText(c.seed);
        panel.rows[0].loginEdit->setText(c.login1);
        panel.rows[0].passwordEdit->setText(c.password1);
        // Clearing just before the press keeps any earlier traffic out of the comparison. The
        // ASSERT on the count stops the case if save sent nothing or more than one line.
        outbox.lines.clear();
        panel.saveButton->onPress.emit();
        ASSERT_EQ(outbox.lines.size(), 1u);
        EXPECT_EQ(outbox.lines[0], c.expected);
    }
}

// The toggle asks for the opposite of the recorded state: team 3 carries no "active" key and is
// active, so it asks for false, while team 7 is inactive and asks for true. Row 0's second slot
// holds ecl2, so its button asks for ecl2's password.
TEST_F(TeamsPanelTest, buttonsOfAnEditedTeamSendTheirRequests) {
    receive(kTwoTeams);
    struct Case {
        int row;
        std::function<void()> press;
        const char* expected;
    } const cases[] = {
        {0, [&] { panel.toggleButton->onPress.emit(); }, R"(TA{"active":false,"id":3})"},
        {1, [&] { panel.toggleButton->onPress.emit(); }, R"(TA{"active":true,"id":7})"},
        {0, [&] { panel.rows[1].newPasswordButton->onPress.emit(); }, R"(TK{"login":"ecl2"})"},
        {0, [&] { panel.importButton->onPress.emit(); }, "TI{}"},
    };
    for (const Case& c : cases) {
        // Selecting the row before each press makes that team the edited one, and the buttons act
        // on it.
        panel.list->setSelectedItem(static_cast<std::size_t>(c.row));
        outbox.lines.clear();
        c.press();
        ASSERT_EQ(outbox.lines.size(), 1u) << c.expected;
        EXPECT_EQ(outbox.lines[0], c.expected);
    }
}

TEST_F(TeamsPanelTest, newPasswordAsksForTheLoginTheServerSentNotTheTypedOne) {
    receive(kTwoTeams);
    panel.list->setSelectedItem(0);
    // Half-edited: the login box now names someone else.
    panel.rows[0].loginEdit->setText("ora1");
    // The TK line uses the login from the received record, so what is typed in the box cannot
    // redirect a password reset to another player.
    panel.requestNewPassword(0);
    ASSERT_EQ(outbox.lines.size(), 1u);
    EXPECT_EQ(outbox.last(), R"(TK{"login":"ecl1"})");

    // A free slot of the record sends nothing, whatever is typed; so does a new team.
    outbox.lines.clear();
    // Team 7 has only one player, so slot 1 is free. After newTeam no record is edited, so neither
    // call has a login to ask for.
    panel.list->setSelectedItem(1);
    panel.rows[1].loginEdit->setText("typed");
    panel.requestNewPassword(1);
    panel.newTeam();
    panel.rows[0].loginEdit->setText("typed");
    panel.requestNewPassword(0);
    EXPECT_TRUE(outbox.lines.empty());
    // With no team edited, the first slot's new-password button and the delete button are both
    // disabled.
    EXPECT_FALSE(panel.rows[0].newPasswordButton->isEnabled());
    EXPECT_FALSE(panel.deleteButton->isEnabled());
}

TEST_F(TeamsPanelTest, deleteBoxNamesTheTeamItDeletesAndSendsItsIdOnlyOnConfirmation) {
    receive(kTwoTeams);
    panel.list->setSelectedItem(0);
    panel.nameEdit->setText("Autre nom tapé");
    // The confirmation text quotes the recorded name "Les Éclairs", not the name typed over it.
    panel.onDelete();
    ASSERT_TRUE(panel.deleteBox);
    const std::string text = ui::toUtf8(panel.deleteBox->getText());
    EXPECT_NE(text.find("\"Les Éclairs\""), std::string::npos) << text;
    EXPECT_EQ(text.find("Autre nom"), std::string::npos);
    auto first = panel.deleteBox;
    // Another row selected meanwhile: the box still deletes team 3.
    panel.list->setSelectedItem(1);
    first->onButtonPress.emit(sf::String("Supprimer"));
    EXPECT_EQ(outbox.lines, (std::vector<std::string>{R"(TD{"id":3})"}));
    EXPECT_EQ(std::find(gui.getWidgets().begin(), gui.getWidgets().end(), first), gui.getWidgets().end());

    outbox.lines.clear();
    // Row 1 is selected now, so this box is for team 7; "Annuler" closes it without sending
    // anything.
    panel.onDelete();
    panel.deleteBox->onButtonPress.emit(sf::String("Annuler"));
    EXPECT_TRUE(outbox.lines.empty());
}

// No list has been received, so the form is a new team with an empty name. 10000 and a 23-digit
// number, too large for any integer type, are both refused before anything is sent. 9999 is
// accepted, so 9999 is the top of the range, and the empty name does not stop the send.
TEST_F(TeamsPanelTest, seedOutsideItsRangeIsRefusedInFrenchAndNothingIsSent) {
    for (const char* seed : {"10000", "99999999999999999999999"}) {
        panel.seedEdit->setText(seed);
        panel.save();
        EXPECT_TRUE(outbox.lines.empty()) << seed;
        EXPECT_NE(ui::toUtf8(panel.status->getText()).find("Tête de série invalide"), std::string::npos);
    }
    panel.seedEdit->setText("9999");
    panel.save();
    EXPECT_EQ(outbox.lines.size(), 1u);
}

// Cells by index: 0 is the name, 2 is the first player's login with "[en ligne]" when connected, 3
// is that player's password state, 5 is the second player's password state, and 6 is the team's
// state. "?" marks no password on record: row 1's empty string counts as none. Row 1 has a single
// player, so cell 4 reads "(aucun)" and cell 5 is blank. An inactive and busy team reads
// "Désactivée (en match)".
TEST_F(TeamsPanelTest, listShowsPlayersStateAndOnlyAMaskForPasswords) {
    receive(kTwoTeams);
    ASSERT_EQ(panel.list->getItemCount(), 2u);
    const auto row0 = panel.list->getItemRow(0);
    EXPECT_EQ(ui::toUtf8(row0[0]), "Les Éclairs");
    EXPECT_EQ(ui::toUtf8(row0[2]), "ecl1 [en ligne]");
    EXPECT_EQ(ui::toUtf8(row0[3]), TeamsAdminPanel::kPasswordMask);
    EXPECT_EQ(ui::toUtf8(row0[5]), "?");
    EXPECT_EQ(ui::toUtf8(row0[6]), "Active");
    const auto row1 = panel.list->getItemRow(1);
    EXPECT_EQ(ui::toUtf8(row1[3]), "?");
    EXPECT_EQ(ui::toUtf8(row1[4]), "(aucun)");
    EXPECT_EQ(ui::toUtf8(row1[5]), "");
    EXPECT_EQ(ui::toUtf8(row1[6]), "Désactivée (en match)");
    // The password itself is kept nowhere: only whether one is on record.
    EXPECT_TRUE(panel.teams[0].players[0].hasPassword);
    EXPECT_FALSE(panel.teams[1].players[0].hasPassword);
}

TEST_F(TeamsPanelTest, aNewListRefillsAnEditedTeamAndLeavesANewTeamAsTyped) {
    receive(kTwoTeams);
    panel.list->setSelectedItem(1);
    panel.nameEdit->setText("changed");
    panel.rows[0].passwordEdit->setText("typed");
    // Receiving a list again while team 7 is edited reloads its record. The typed name is
    // replaced, the typed password is cleared, and the toggle reads "Réactiver" because team 7 is
    // inactive.
    receive(kTwoTeams);
    EXPECT_EQ(panel.editedId, 7);
    EXPECT_EQ(ui::toUtf8(panel.nameEdit->getText()), "Orage");
    EXPECT_TRUE(panel.rows[0].passwordEdit->getText().isEmpty());
    EXPECT_EQ(ui::toUtf8(panel.toggleButton->getText()), "Réactiver");

    // When the edited team is missing from the list, the form falls back to a new team: editedId
    // becomes 0 and the title changes.
    receive(R"({"teams":[]})");
    EXPECT_EQ(panel.editedId, 0);
    EXPECT_EQ(ui::toUtf8(panel.title->getText()), "Nouvelle équipe");

    panel.nameEdit->setText("en cours");
    // A list that arrives while a new team is being typed leaves the typed text as it is.
    receive(kTwoTeams);
    EXPECT_EQ(ui::toUtf8(panel.nameEdit->getText()), "en cours");
}

TEST_F(TeamsPanelTest, malformedListsAreRefusedWholeAndChangeNothing) {
    receive(kTwoTeams);
    // Each body breaks one rule: the top level is not an object, teams is not an array, or an id
    // is a string, a fraction, or larger than 2^31 - 1. Others give a login, a password, active,
    // readOnly or credentialSheet the wrong type.
    const char* const bad[] = {
        R"([])",
        R"({"teams":{}})",
        R"({"teams":[{"id":"3"}]})",
        R"({"teams":[{"id":3.5}]})",
        R"({"teams":[{"id":99999999999}]})",
        R"({"teams":[{"id":1,"players":[{"login":5}]}]})",
        R"({"teams":[{"id":1,"players":[{"password":12}]}]})",
        R"({"teams":[{"id":1,"active":"yes"}]})",
        R"({"teams":[], "readOnly":1})",
        R"({"teams":[], "credentialSheet":[]})",
    };
    for (const char* body : bad) {
        EXPECT_ANY_THROW(receive(body)) << body;
        // A refused list is refused whole: the panel still shows the two rows from kTwoTeams.
        EXPECT_EQ(panel.list->getItemCount(), 2u) << body;
    }
    nlohmann::json huge = {{"teams", nlohmann::json::array()}};
    // i runs from 0 through kMaxTeams, which gives one more entry than kMaxTeams allows.
    for (std::size_t i = 0; i <= sk::TeamList::kMaxTeams; ++i) {
        huge["teams"].push_back({{"id", i}});
    }
    EXPECT_ANY_THROW(sk::parseTeamList(huge));
}

TEST_F(TeamsPanelTest, readOnlyListWarnsAndKeepsTheButtonsWorking) {
    receive(R"({"teams":[],"readOnly":true})");
    EXPECT_EQ(ui::toUtf8(panel.status->getText()),
              "data/teams.json n'a pas pu être lu par le serveur : modifications impossibles.");
    // The read-only flag only warns. The panel still sends the save, leaving the refusal to the
    // server.
    panel.save();
    EXPECT_EQ(outbox.lines.size(), 1u);
}

TEST_F(TeamsPanelTest, answersShowGeneratedPasswordsOnlyInTheStatusLine) {
    panel.nameEdit->setText("typed");
    // The server sends zed before abe, but the status lists them in login order, each indented
    // under a heading line. An accepted answer turns the status green and clears the form.
    panel.onActionResult(parse(R"({"ok":true,"message":"Équipe créée.","passwords":{"zed":"p2","abe":"p1"}})"));
    EXPECT_EQ(ui::toUtf8(panel.status->getText()), "Équipe créée.\nMots de passe :\n  abe : p1\n  zed : p2");
    EXPECT_EQ(panel.status->getRenderer()->getTextColor(), sf::Color(120, 230, 120));
    EXPECT_TRUE(panel.nameEdit->getText().isEmpty());

    panel.nameEdit->setText("kept");
    // An answer without "ok" is a refusal: the status turns red and the typed form is kept.
    panel.onActionResult(parse(R"({"message":"Refusé"})"));
    EXPECT_EQ(panel.status->getRenderer()->getTextColor(), sf::Color(255, 110, 90));
    EXPECT_EQ(ui::toUtf8(panel.nameEdit->getText()), "kept");

    // A non-string password, or an "ok" given as a string, throws, and the status keeps the
    // previous "Refusé".
    EXPECT_ANY_THROW(panel.onActionResult(parse(R"({"ok":true,"passwords":{"a":1}})")));
    EXPECT_EQ(ui::toUtf8(panel.status->getText()), "Refusé");
    EXPECT_ANY_THROW(panel.onActionResult(parse(R"({"ok":"true"})")));
}

TEST_F(TeamsPanelTest, answerWithoutAFilledPasswordObjectShowsItsMessageAlone) {
    // Only a filled object of strings adds the password heading. Null, an empty object, an array,
    // a string or a number shows the message alone, and none of them throws, unlike the non-string
    // value inside an object above.
    for (const char* passwords : {"null", "{}", "[]", "\"abc\"", "3"}) {
        panel.setStatus("avant", sf::Color::White);
        panel.onActionResult(parse(std::string(R"({"ok":true,"message":"Équipe modifiée.","passwords":)") +
                                   passwords + "}"));
        EXPECT_EQ(ui::toUtf8(panel.status->getText()), "Équipe modifiée.") << passwords;
        EXPECT_EQ(panel.status->getRenderer()->getTextColor(), sf::Color(120, 230, 120)) << passwords;
    }
}

TEST(CredentialSheet, onlyAnExistingDocumentFileIsOpened) {
    sktest::TempFolder folder;
    const auto dir = std::filesystem::path(folder.path());
    // Each write call runs while the cases array is built, so the files exist before any verdict
    // is asked for.
    const auto write = [&](const char* name) {
        std::ofstream(dir / name) << "x";
        return dir / name;
    };
    const struct {
        std::filesystem::path path;
        sk::SheetVerdict expected;
    } cases[] = {
        {write("fiches.pdf"), sk::SheetVerdict::Open},
        {write("fiches.HTML"), sk::SheetVerdict::Open},
        {write("fiches.csv"), sk::SheetVerdict::Open},
        {write("lancer.sh"), sk::SheetVerdict::NotADocument},
        {write("programme"), sk::SheetVerdict::NotADocument},
        {write("fiche.desktop"), sk::SheetVerdict::NotADocument},
        {dir, sk::SheetVerdict::NotADocument},
        {dir / "dossier.pdf", sk::SheetVerdict::Missing},
        {{}, sk::SheetVerdict::Missing},
    };
    // A directory is not a document even when its name ends in .pdf. By contrast, "dossier.pdf" is
    // never created, so that case is Missing, as is the empty path.
    std::filesystem::create_directory(dir / "vrai-dossier.pdf");
    EXPECT_EQ(sk::judgeCredentialSheet(dir / "vrai-dossier.pdf"), sk::SheetVerdict::NotADocument);
    for (const auto& c : cases) {
        // .HTML passes, so extensions are compared regardless of case. Scripts, files without an
        // extension, .desktop files and folders are all refused.
        EXPECT_EQ(sk::judgeCredentialSheet(c.path), c.expected) << c.path;
    }
}

TEST_F(TeamsPanelTest, sheetButtonExplainsAMissingOrRefusedPath) {
    // No list has arrived, so the panel has no sheet path and reports the sheet as not found.
    panel.openSheets();
    EXPECT_EQ(ui::toUtf8(panel.status->getText()), "Fiche introuvable sur ce poste. Sur le PC serveur : ");
    sktest::TempFolder folder;
    // The list names an existing folder, which judgeCredentialSheet refuses, so the status says it
    // is not a sheet.
    receive((R"({"teams":[],"credentialSheet":")" + folder.path().string() + R"("})").c_str());
    panel.openSheets();
    EXPECT_NE(ui::toUtf8(panel.status->getText()).find("n'est pas une fiche"), std::string::npos);
}

} // namespace
