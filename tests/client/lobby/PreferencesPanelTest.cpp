/*
 * Drives the preferences panel over a temporary settings file, an appearance store and test game
 * data whose classes 1, 2 and 3 have 7, 5 and 3 spells. The tests check that building the panel
 * only reads the saved choices, and that each class, spell, talent and appearance action rewrites
 * the file and sets the status text. When a save fails, the panel says so and keeps the choice in
 * memory, and the next save writes it. Appearance buttons follow the store's unlocks once the
 * panel is refreshed.
 */
#include "client/lobby/PreferencesPanel.h"

#include "PickerTestData.h"
#include "tools/BlockedFile.h"
#include "tools/TempFolder.h"
#include "client/ui/String.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// "classique" has no unlock, "veteran" needs 3 wins and "etoile" needs 1 puzzle. The default four
// talents are "a" to "d".
json documentWithAppearances() {
    json doc = sktest::gameDataDocument({{1, 7}, {2, 5}, {3, 3}});
    doc["appearances"] = json::parse(R"([
        {"id":"classique","name":"Classique"},
        {"id":"veteran","name":"Vétéran","unlock":{"wins":3}},
        {"id":"etoile","name":"Étoile","unlock":{"puzzles":1}}])");
    return doc;
}

// A panel over its own settings file, appearance store and game data.
struct PreferencesFixture : ::testing::Test {
    // Members are built in declaration order, so folder exists before settings names a file in it.
    // The appearance store's lambda reads data.store each time it is called, never a copy made at
    // construction.
    PreferencesFixture()
        : data(documentWithAppearances()), settings(folder.file("client.json")),
          appearances(settings, [this]() -> const sk::battle::GameData& { return data.store.data(); }) {}

    std::unique_ptr<sk::PreferencesPanel> makePanel() {
        return std::make_unique<sk::PreferencesPanel>(&gui, font, font, settings, appearances, data.store);
    }
    // Reads the file back from disk, so it shows only what a save actually wrote, not what the
    // settings hold in memory.
    json saved() const { return json::parse(sktest::readFile(folder.file("client.json"))); }
    std::string status(sk::PreferencesPanel& panel) const { return ui::toUtf8(panel.statusLabel()->getText()); }

    sktest::TempFolder folder;
    sktest::TestGameData data;
    ClientSettings settings;
    sk::AppearanceStore appearances;
    sf::Font font;
    ui::Gui gui;
};

TEST_F(PreferencesFixture, BuildingThePanelSavesNothingAndShowsTheSavedChoices) {
    // Combo index 2 is class 2 here, because index 0 is the "no class" entry, as the later
    // selection of index 0 shows.
    settings.preferredClass = 2;
    settings.spells[2] = {4, 0, 2, 1};
    settings.talents = {"c", "zz", "a"};
    settings.save();
    const std::string before = sktest::readFile(folder.file("client.json"));

    auto panel = makePanel();
    // The file must be byte for byte the same after construction.
    EXPECT_EQ(sktest::readFile(folder.file("client.json")), before);
    EXPECT_EQ(panel->classCombo()->getSelectedItemIndex(), 2);
    EXPECT_EQ(panel->spellPicker().selection, (std::vector<std::int32_t>{4, 0, 2, 1}));
    EXPECT_EQ(ui::toUtf8(panel->spellsLabel()->getText()), "Sorts de Classe 2 (4 parmi 5, description au survol)");
    // "zz" matches none of the talents "a" to "d", so it is dropped, while "c" and "a" keep their
    // saved order.
    EXPECT_EQ(panel->talentPicker().selection, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(status(*panel), "");
}

TEST_F(PreferencesFixture, SpellCountInTheTitleIsTheClassOwn) {
    const struct {
        int classId;
        std::string title;
    } cases[] = {
        {1, "Sorts de Classe 1 (4 parmi 7, description au survol)"},
        {3, "Sorts de Classe 3 (3 parmi 3, description au survol)"},
    };
    for (const auto& c : cases) {
        // The second number is the class's own spell count: 7 for class 1, and 3 for class 3,
        // where all 3 spells are taken.
        EXPECT_EQ(sk::PreferencesPanel::spellsTitle(*data.store.data().findClass(c.classId)), c.title);
    }
}

TEST_F(PreferencesFixture, EveryActionRewritesTheSettingsFile) {
    auto panel = makePanel();

    // The preferred class.
    panel->classCombo()->setSelectedItemByIndex(1);
    EXPECT_EQ(saved()["preferredClass"], 1);
    EXPECT_EQ(status(*panel), "Classe préférée enregistrée.");
    // Picking a class shows its spell picker, which starts with spells 0 to 3 chosen.
    EXPECT_TRUE(panel->spellPicker().group->isVisible());

    // Spells: an incomplete choice is neither stored nor reported.
    panel->spellPicker().toggle(1);
    // Removing spell 1 leaves 3 of 4 spells. The spells map stays empty and the status still shows
    // the class message.
    EXPECT_EQ(saved()["spells"].size(), 0u);
    EXPECT_EQ(status(*panel), "Classe préférée enregistrée.");
    panel->spellPicker().toggle(6);
    // Adding 6 completes the choice, which is stored sorted as [0, 2, 3, 6].
    EXPECT_EQ(saved()["spells"]["1"], json::parse("[0,2,3,6]"));
    EXPECT_EQ(status(*panel), "Sorts enregistrés.");

    // Talents, every click, also one that only removes.
    panel->talentPicker().toggle("b");
    // Talents are saved in click order on every toggle, including the third one, which only
    // removes "b".
    EXPECT_EQ(saved()["talents"], json::parse(R"(["b"])"));
    panel->talentPicker().toggle("d");
    EXPECT_EQ(saved()["talents"], json::parse(R"(["b","d"])"));
    panel->talentPicker().toggle("b");
    EXPECT_EQ(saved()["talents"], json::parse(R"(["d"])"));
    EXPECT_EQ(status(*panel), "Talents enregistrés, dans l'ordre de préférence.");

    // Appearance: a locked one is refused and nothing is written.
    const std::string before = sktest::readFile(folder.file("client.json"));
    // The player has no wins, so "veteran" stays locked. The file is compared byte for byte, and
    // the status turns to the refusal colour.
    panel->onAppearanceClicked("veteran");
    EXPECT_EQ(sktest::readFile(folder.file("client.json")), before);
    EXPECT_EQ(status(*panel), "Vétéran : pas encore débloquée.");
    EXPECT_EQ(panel->statusLabel()->getRenderer()->getTextColor(), sf::Color(255, 160, 120));
    settings.puzzles.insert("1");  // solved here: unlocks "etoile"
    panel->onAppearanceClicked("etoile");
    EXPECT_EQ(saved()["appearance"], "etoile");
    EXPECT_EQ(status(*panel), "Apparence enregistrée.");
    EXPECT_EQ(ui::toUtf8(panel->appearanceLabel()->getText()), "Apparence : Étoile");

    // No class: the spell section goes.
    panel->classCombo()->setSelectedItemByIndex(0);
    EXPECT_FALSE(saved().contains("preferredClass")) << "0, the default, is left out of the file";
    EXPECT_EQ(status(*panel), "Classe préférée enregistrée.");
    EXPECT_FALSE(panel->spellPicker().group->isVisible());
    EXPECT_EQ(ui::toUtf8(panel->spellsLabel()->getText()), "Choisissez une classe pour régler ses sorts.");

    // The password of the run never reaches the file.
    settings.password = "motdepasse-secret";
    // This toggle forces a save after the password was set, so the file written then must not
    // contain it.
    panel->talentPicker().toggle("a");
    EXPECT_EQ(sktest::readFile(folder.file("client.json")).find("motdepasse-secret"), std::string::npos);
}

TEST_F(PreferencesFixture, ChoicesThatCannotBeSavedSaySoStayChosenAndAreWrittenByTheNextSave) {
    auto panel = makePanel();
    settings.puzzles.insert("1");  // unlocks "etoile"
    // While the file is blocked, every action below must show the failure text in the refusal
    // colour.
    sktest::BlockedFile blocked(folder.file("client.json"));
    const sf::Color refused(255, 160, 120);

    const struct {
        const char* name;
        std::function<void()> act;
    } actions[] = {
        {"preferred class", [&] { panel->classCombo()->setSelectedItemByIndex(1); }},
        {"spells",
         [&] {
             panel->spellPicker().toggle(1);
             panel->spellPicker().toggle(6);
         }},
        {"talents", [&] { panel->talentPicker().toggle("b"); }},
        {"appearance", [&] { panel->onAppearanceClicked("etoile"); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        panel->statusLabel()->setText("avant");  // each action must report for itself
        action.act();
        EXPECT_EQ(status(*panel), blocked.settingsFailureText());
        EXPECT_EQ(panel->statusLabel()->getRenderer()->getTextColor(), refused);
    }
    // Every refused save still left its choice in the in-memory settings.
    EXPECT_EQ(settings.preferredClass, 1);
    EXPECT_EQ(settings.spellsForClass(1), (std::vector<int>{0, 2, 3, 6}));
    EXPECT_EQ(settings.talents, (std::vector<std::string>{"b"}));
    EXPECT_EQ(settings.appearance, "etoile");

    blocked.unblock();
    // One successful save, started by a talent click, writes all the choices made while the file
    // was blocked.
    panel->talentPicker().toggle("d");
    EXPECT_EQ(status(*panel), "Talents enregistrés, dans l'ordre de préférence.");
    const json file = saved();
    EXPECT_EQ(file["preferredClass"], 1);
    EXPECT_EQ(file["spells"]["1"], json::parse("[0,2,3,6]"));
    EXPECT_EQ(file["talents"], json::parse(R"(["b","d"])"));
    EXPECT_EQ(file["appearance"], "etoile");
}

TEST_F(PreferencesFixture, AppearanceButtonsFollowUnlocksAndTheCurrentChoice) {
    auto panel = makePanel();
    const auto& buttons = panel->appearanceButtons();
    ASSERT_EQ(buttons.size(), 3u);
    // Only opacity and border width are compared: 1 for the unlocked "classique" and 0.35 for the
    // locked "veteran", and a border of 5 on the first button against 3 on the second.
    EXPECT_FLOAT_EQ(buttons[0]->getOpacity(), 1.f);
    EXPECT_FLOAT_EQ(buttons[1]->getOpacity(), 0.35f);
    EXPECT_EQ(buttons[0]->getRenderer()->getBorders(), ui::Borders(5.f));
    EXPECT_EQ(buttons[1]->getRenderer()->getBorders(), ui::Borders(3.f));
    EXPECT_EQ(ui::toUtf8(std::static_pointer_cast<ui::Label>(buttons[1]->getToolTip())->getText()),
              "Vétéran\nDébloquée par : 3 victoires");
    EXPECT_EQ(ui::toUtf8(std::static_pointer_cast<ui::Label>(buttons[0]->getToolTip())->getText()), "Classique");

    // A "PA" unlock shows without a click.
    appearances.onAppearancesMessage(R"({"unlocked":["classique","veteran"]})");
    panel->refreshAppearances();
    EXPECT_FLOAT_EQ(buttons[1]->getOpacity(), 1.f);
}

} // namespace
