// The class-selection decisions without a window: the lines sent, the ban phase,
// the teammate and second character, and the texts shown, over the shipped game
// data (four classes of seven spells, with combos between them).

#include "BattleEngineLib/data/GameDataStore.h"
#include "BattleEngineLib/rules/Loadouts.h"
#include "client/lobby/ClassSelectionFlow.h"
#include "PickerTestData.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/ClientSettings.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using sk::ClassSelectionFlow;

// Turns an sf::String into its UTF-8 bytes in a std::string, so that expected texts with accents
// compare byte for byte.
std::string utf8(const sf::String& text) {
    const auto bytes = text.toUtf8();
    return std::string(bytes.begin(), bytes.end());
}

// A fixture with the shipped game data read from the source tree and settings in a file of a
// temporary folder. The flow under test is built by open().
class ClassSelection : public ::testing::Test {
protected:
    // Members are built in declaration order: folder, store, settings, appearances. So settings
    // can take a file of the folder, and the appearance store's callback reaches a store that
    // already exists.
    ClassSelection()
        : store(std::string(SK_TEST_SOURCE_DIR) + "/assets/data/gamedata.json"),
          settings(folder.file("client.json")),
          appearances(settings, [this]() -> const sk::battle::GameData& { return store.ensureLoaded(); }) {
        // The data is loaded up front, because open() and the helpers read store.data() with no
        // loading of their own.
        store.ensureLoaded();
    }

    // Each call replaces the flow, destroying the old one, so a reference from an earlier open()
    // must not be used afterwards. The flow's sent lines go into `sent`, and gameData re-reads
    // store.data() on every call, so data loaded into the store later is what the flow sees.
    ClassSelectionFlow& open(const std::string& start) {
        ClassSelectionFlow::Services services;
        services.send = [this](const std::string& line) { sent.push_back(line); };
        services.gameData = [this]() -> const sk::battle::GameData& { return store.data(); };
        services.settings = &settings;
        services.appearances = &appearances;
        flow = std::make_unique<ClassSelectionFlow>(services, start);
        return *flow;
    }

    // Returns the lines sent since the last take and leaves the buffer empty (the swap), so each
    // check sees only the lines from the steps just before it.
    std::vector<std::string> take() {
        std::vector<std::string> lines;
        lines.swap(sent);
        return lines;
    }

    // Dereferences the lookup without a check, so it is called only with classes that are present
    // in the loaded data.
    std::string name(int classId) const { return store.data().findClass(classId)->name; }

    sktest::TempFolder folder;
    sk::GameDataStore store;
    ClientSettings settings;
    sk::AppearanceStore appearances;
    std::unique_ptr<ClassSelectionFlow> flow;
    std::vector<std::string> sent;
};

// The start body sets team, allowed talents, ban phase and countdown. Anything unreadable falls
// back per member to team 1, no talents, no ban and countdown -1 (none): invalid JSON, a
// non-object, or an out-of-range team such as 3.
TEST_F(ClassSelection, StartBodiesGiveTeamTalentsBanAndCountdown) {
    struct Case {
        const char* body;
        int team;
        int talents;
        bool ban;
        float countdown;
    };
    const Case cases[] = {
        {"{}", 1, 0, false, -1.f},
        {"not json", 1, 0, false, -1.f},
        {"[1,2]", 1, 0, false, -1.f},
        {R"({"team": 3})", 1, 0, false, -1.f},
        {R"({"team": 2, "talents": 3, "seconds": 40})", 2, 3, false, 40.f},
        {R"({"ban": 10, "talents": 3, "seconds": 40, "team": 2})", 2, 3, true, 40.f},
        // A wrong type takes the default: the player still gets the screen.
        {R"({"team": "2", "talents": [3], "ban": true})", 1, 0, false, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Each case opens a fresh flow, so no state carries over from the previous body.
        ClassSelectionFlow& f = open(c.body);
        EXPECT_EQ(f.team(), c.team);
        EXPECT_EQ(f.allowedTalents(), c.talents);
        EXPECT_EQ(f.banPhase(), c.ban);
        EXPECT_EQ(f.banLabelVisible(), c.ban);
        EXPECT_FLOAT_EQ(f.countdown(), c.countdown);
        // The subtitle follows the ban phase.
        EXPECT_EQ(utf8(f.subtitle()), c.ban ? "Bannissement" : "Sélection de la classe");
    }
}

// The opening draft takes the preferred class and its saved spells. The saved talents lose
// "inconnu" and stop at the two allowed, which leaves "vigueur" and "garde".
TEST_F(ClassSelection, FirstDraftShowsThePreferredClassWithItsSavedSpellsExceptInTheBanPhase) {
    settings.preferredClass = 3;
    settings.spells[3] = {6, 1, 3, 0};
    settings.talents = {"vigueur", "inconnu", "garde", "puissance"};
    settings.appearance = "classique";
    ClassSelectionFlow& f = open(R"({"talents": 2})");
    EXPECT_EQ(f.shownClassId(), 3);
    EXPECT_EQ(take(), std::vector<std::string>{
                          R"(PV{"appearance":"classique","class":3,"spells":[6,1,3,0],"talents":["vigueur","garde"]})"});

    // In the ban phase the preferred class is not shown: class 1, the default spells 0..3, and no
    // talents, since the body allows none.
    open(R"({"ban": 10})");
    EXPECT_EQ(flow->shownClassId(), 1);
    EXPECT_EQ(take(), std::vector<std::string>{
                          R"(PV{"appearance":"classique","class":1,"spells":[0,1,2,3],"talents":[]})"});
}

// The arrows wrap over the four classes: previous from 1 gives 4, and next from 4 gives 1. Each
// step sends a draft.
TEST_F(ClassSelection, ArrowsWrapAndEveryChangeSendsOneDraftButNeverTheSameTwice) {
    ClassSelectionFlow& f = open("{}");
    take();
    f.onPreviousClass();
    EXPECT_EQ(f.shownClassId(), 4);
    f.onNextClass();
    EXPECT_EQ(f.shownClassId(), 1);
    EXPECT_EQ(take().size(), 2u);
    // The appearance already chosen: nothing new to say.
    f.onAppearanceClicked(f.chosenAppearance());
    EXPECT_TRUE(take().empty());
    // Three spells still go out as a draft, but the lock stays off until the class's four are
    // chosen.
    f.onSpellsChanged({0, 1, 2});
    EXPECT_EQ(take(), std::vector<std::string>{
                          R"(PV{"appearance":"classique","class":1,"spells":[0,1,2],"talents":[]})"});
    EXPECT_FALSE(f.mainButton().enabled);
    EXPECT_EQ(utf8(f.mainButton().text), "Choisissez 4 sorts");
}

// Clicking a locked appearance only shows its unlock notice. The chosen one stays "classique" and
// no draft is sent.
TEST_F(ClassSelection, LockedAppearanceShowsItsNoticeAndIsNeverChosen) {
    ClassSelectionFlow& f = open("{}");
    take();
    const sk::battle::AppearanceDef* champion = store.data().findAppearance("champion");
    ASSERT_NE(champion, nullptr);
    f.onAppearanceClicked("champion");
    EXPECT_EQ(f.chosenAppearance(), "classique");
    EXPECT_EQ(utf8(f.appearanceLabel()), champion->name + " : à débloquer (" + champion->unlockText() + ")");
    EXPECT_TRUE(take().empty());
    // Clicking an unlocked appearance puts back the usual label.
    f.onAppearanceClicked("classique");
    EXPECT_EQ(utf8(f.appearanceLabel()), "Apparence : " + store.data().findAppearance("classique")->name);
}

TEST_F(ClassSelection, OwnLockSavesThePreferencesAndSendsTheChoiceEachClickUntilConfirmed) {
    settings.talents = {"garde"};
    ClassSelectionFlow& f = open(R"({"talents": 0})");
    f.onNextClass();
    take();
    ASSERT_TRUE(f.mainButton().enabled);
    // Until a PO line confirms the lock, every click sends the choice again: two clicks, two PC
    // lines. Each line goes out by the following update.
    for (int click = 0; click < 2; ++click) {
        f.onMainButton();
        f.update(0.016f);
    }
    const std::string lock = R"(PC{"appearance":"classique","class":2,"spells":[0,1,2,3],"talents":[]})";
    EXPECT_EQ(take(), (std::vector<std::string>{lock, lock}));
    // Read back from the file, so the save reached disk and not only the object in memory.
    ClientSettings reread(folder.file("client.json"));
    EXPECT_EQ(reread.spellsForClass(2), (std::vector<int>{0, 1, 2, 3}));
    // A match without talents leaves the saved ones alone.
    EXPECT_EQ(reread.talents, std::vector<std::string>{"garde"});
    EXPECT_EQ(reread.appearance, "classique");
    // Locking class 2 does not make it the preferred class.
    EXPECT_EQ(reread.preferredClass, 0);
}

// Each case sends one PO form, then checks the shown class, the locked class, the locked spells
// and the button text. A bare number locks that class with the spells 0..3. In an object,
// non-numbers are dropped from "spells", and the list counts only when four numbers remain;
// otherwise it falls back to 0..3. "by" names who chose, in the button text.
TEST_F(ClassSelection, OwnChoiceLockedInEachForm) {
    struct Case {
        const char* line;
        int shown;
        int locked;
        std::vector<std::int32_t> spells;
        const char* button;
    };
    const Case cases[] = {
        {"PO3", 3, 3, {0, 1, 2, 3}, "Choix verrouillé"},
        {R"(PO{"class": 2, "spells": [3, 4, 5, 6], "talents": [], "appearance": "classique", "by": "Elowen"})", 2, 2,
         {3, 4, 5, 6}, "Choisi pour vous par Elowen"},
        {R"(PO{"class": 4, "spells": [1, "x", 2, 3, 6]})", 4, 4, {1, 2, 3, 6}, "Choix verrouillé"},
        {R"(PO{"class": 4, "spells": 3})", 4, 4, {0, 1, 2, 3}, "Choix verrouillé"},
        {R"(PO{"class": 4, "spells": [1, "x", 2, 3]})", 4, 4, {0, 1, 2, 3}, "Choix verrouillé"},
        {R"(PO{"class": 4, "spells": [6, "x", 2, 3, 1]})", 4, 4, {6, 2, 3, 1}, "Choix verrouillé"},
        // Neither an object nor a number: class 0, nothing matches, the shown
        // class and the pickers stay.
        {"POabc", 1, 0, {0, 1, 2, 3}, "Choix verrouillé"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ClassSelectionFlow& f = open("{}");
        take();
        // Every case starts from a fresh flow whose opening draft was already taken.
        f.onMessage(c.line);
        EXPECT_TRUE(f.ownLocked());
        EXPECT_EQ(f.shownClassId(), c.shown);
        EXPECT_EQ(f.lockedClass(), c.locked);
        EXPECT_EQ(f.lockedSpells(), c.spells);
        EXPECT_TRUE(f.pickersLocked());
        EXPECT_FALSE(f.arrowsVisible());
        EXPECT_EQ(utf8(f.mainButton().text), c.button);
        EXPECT_FALSE(f.mainButton().enabled);
        // Drafts stop once the own choice is locked.
        f.onNextClass();
        EXPECT_TRUE(take().empty());
    }
}

// A member of the wrong type throws, but the members read before it stay applied: the PT name is
// shown, and BB's "banned" holds while "done" does not.
TEST_F(ClassSelection, WrongMemberTypeRefusesTheRestOfTheLine) {
    ClassSelectionFlow& f = open("{}");
    EXPECT_THROW(f.onMessage(R"(PT{"name": "Elowen", "class": "3"})"), std::exception);
    // What came before the bad member stays: the panel is shown with the name.
    EXPECT_TRUE(f.teammateSeen());
    EXPECT_EQ(utf8(f.teammateHeader()), "Votre coéquipier : Elowen");
    EXPECT_THROW(f.onMessage(R"(BB{"banned": 2, "done": 1})"), std::exception);
    EXPECT_EQ(f.ownTeamBan(), 2);
    EXPECT_FALSE(f.banDone());
    EXPECT_THROW(f.onMessage(R"(ER{"op": 5})"), std::exception);
    // A choice written as JSON must read as an object: a cut one locks nothing.
    for (const char* line : {R"(PO{"class": 2)", "PO[2]"}) {
        EXPECT_THROW(f.onMessage(line), std::exception) << line;
        EXPECT_FALSE(f.ownLocked()) << line;
    }
    // Bodies that are not objects are ignored without a word.
    EXPECT_NO_THROW(f.onMessage("PT[1]"));
    EXPECT_NO_THROW(f.onMessage("BBnope"));
    EXPECT_NO_THROW(f.onMessage("ER"));
}

// The error message takes the countdown line in red for five seconds: still there at 4.9 s, gone
// at 5.1 s.
TEST_F(ClassSelection, RefusalShowsItsMessageForFiveSecondsThenTheCountdownAgain) {
    ClassSelectionFlow& f = open(R"({"ban": 5, "seconds": 30})");
    f.onMessage(R"(ER{"op": "PB", "message": "Trop tard"})");
    EXPECT_EQ(utf8(f.countdownText().text), "Trop tard");
    EXPECT_EQ(f.countdownText().colour, sf::Color(255, 130, 110));
    f.update(4.9f);
    EXPECT_EQ(utf8(f.countdownText().text), "Trop tard");
    f.update(0.2f);
    // The ban phase shows no countdown.
    EXPECT_TRUE(f.countdownText().text.isEmpty());
    f.onMessage(R"(BB{"done": true, "seconds": 30})");
    // The countdown line comes back once a BB with "done" ends the ban phase and gives 30 seconds.
    EXPECT_EQ(utf8(f.countdownText().text), "Sans verrouillage, la classe affichée sera retenue dans 30 s.");
}

// The shown seconds round up (10.2 → 11, 9.2 → 10). Once 10 s or less are left, the colour turns
// to the hurry colour, except when the own choice is locked, which also has its own text. At zero
// the same text is shown either way, in the calm colour when locked.
TEST_F(ClassSelection, CountdownTexts) {
    struct Case {
        float left;
        bool locked;
        const char* text;
        sf::Color colour;
    };
    const sf::Color calm(255, 225, 120);
    const sf::Color hurry(255, 160, 90);
    const Case cases[] = {
        {10.2f, false, "Sans verrouillage, la classe affichée sera retenue dans 11 s.", calm},
        {10.0f, false, "Sans verrouillage, la classe affichée sera retenue dans 10 s.", hurry},
        {9.2f, false, "Sans verrouillage, la classe affichée sera retenue dans 10 s.", hurry},
        {10.0f, true, "Début du combat dans 10 s au plus.", calm},
        {0.f, false, "Délai écoulé : le combat commence dès que les deux équipes sont là.", hurry},
        {0.f, true, "Délai écoulé : le combat commence dès que les deux équipes sont là.", calm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ClassSelectionFlow& f = open(R"({"seconds": 40})");
        if (c.locked) {
            f.onMessage("PO1");
        }
        // The flow starts at 40 s, so updating by 40 - left leaves `left`. For example, 29.8 s
        // elapsed leaves 10.2 s, shown as 11.
        f.update(40.f - c.left);
        EXPECT_EQ(utf8(f.countdownText().text), c.text);
        EXPECT_EQ(f.countdownText().colour, c.colour);
    }
    // With no "seconds" in the start body, no countdown text is shown.
    EXPECT_TRUE(open("{}").countdownText().text.isEmpty());
}

// In the ban phase the preferred class 2 is not shown at first. One step on shows class 2, which
// the main button then bans.
TEST_F(ClassSelection, BanPhaseRequestCountdownAndEnd) {
    settings.preferredClass = 2;
    ClassSelectionFlow& f = open(R"({"ban": 10, "talents": 3, "seconds": 40, "team": 2})");
    take();
    EXPECT_EQ(utf8(f.mainButton().text), "Bannir cette classe");
    f.update(0.f);
    EXPECT_EQ(utf8(f.banText()), "Choisissez une classe que l'équipe adverse ne pourra pas jouer (10 s)");
    f.onNextClass();
    take();
    f.onMainButton();
    f.update(0.8f);
    // The PB line comes out by the update after the click.
    EXPECT_EQ(take(), std::vector<std::string>{R"(PB{"class":2})"});
    EXPECT_EQ(utf8(f.mainButton().text), "Bannissement envoyé");
    EXPECT_FALSE(f.mainButton().enabled);
    // The ban countdown rounds up like the main one: 10 - 0.9 = 9.1 shows 10, and 10 - 1.05 = 8.95
    // shows 9.
    EXPECT_EQ(utf8(f.banText()), "Choisissez une classe que l'équipe adverse ne pourra pas jouer (10 s)");
    f.update(0.1f);
    EXPECT_EQ(utf8(f.banText()), "Choisissez une classe que l'équipe adverse ne pourra pas jouer (10 s)");
    f.update(0.15f);
    EXPECT_EQ(utf8(f.banText()), "Choisissez une classe que l'équipe adverse ne pourra pas jouer (9 s)");
    // The server's "banned" turns the button to done and names the team's ban in the text.
    f.onMessage(R"(BB{"banned": 2})");
    EXPECT_EQ(utf8(f.mainButton().text), "Bannissement fait");
    EXPECT_EQ(utf8(f.banText()), "Votre équipe interdit : " + name(2) + ". En attente de l'adversaire... (9 s)");
    // The client's count ends at 0; only the server ends the phase.
    f.update(30.f);
    EXPECT_TRUE(f.banPhase());
    EXPECT_EQ(utf8(f.banText()), "Votre équipe interdit : " + name(2) + ". En attente de l'adversaire... (0 s)");
    EXPECT_TRUE(take().empty());

    // The preferred class is shown, but it is the forbidden one: notice and one step on.
    f.onMessage(R"(BB{"banned": 2, "done": true, "forbidden": 2, "seconds": 40})");
    EXPECT_FALSE(f.banPhase());
    EXPECT_EQ(f.shownClassId(), 3);
    EXPECT_EQ(utf8(f.countdownText().text), "Votre classe préférée est interdite pour ce match.");
    f.update(5.9f);
    EXPECT_EQ(utf8(f.countdownText().text), "Votre classe préférée est interdite pour ce match.");
    f.update(0.2f);
    EXPECT_EQ(utf8(f.countdownText().text), "Sans verrouillage, la classe affichée sera retenue dans 34 s.");
    EXPECT_EQ(utf8(f.banText()),
              "Interdite par l'adversaire : " + name(2) + "     -     Votre équipe a interdit : " + name(2));
    EXPECT_EQ(utf8(f.subtitle()), "Sélection de la classe");
    // Class 2 was the last draft already: only the step on to class 3 is new.
    const std::vector<std::string> drafts = take();
    ASSERT_EQ(drafts.size(), 1u);
    EXPECT_NE(drafts[0].find("\"class\":3"), std::string::npos);

    // Browsing back onto the forbidden class: shown, but not lockable.
    f.onPreviousClass();
    EXPECT_EQ(utf8(f.classNameText().text), name(2) + " - interdite");
    EXPECT_EQ(f.classNameText().colour, sf::Color(255, 110, 90));
    EXPECT_EQ(utf8(f.mainButton().text), "Interdite par l'adversaire");
    EXPECT_FALSE(f.mainButton().enabled);
}

TEST_F(ClassSelection, ForbiddenClassIsSkippedOnEveryLaterBanState) {
    struct Case {
        int preferred;
        const char* state;
        int shownBefore;
        int shownAfter;
        bool notice;
        const char* label;
    };
    // Each case: the preferred class, the BB state, the class shown before and after, whether a
    // notice fills the countdown line, and the ban text. In these cases the notice appears only
    // when the forbidden class is the preferred one. "forbidden": 0 skips nothing, and the text
    // then says the opponent banned no class.
    const Case cases[] = {
        {1, R"({"done": true, "forbidden": 2})", 2, 3, false, "Interdite par l'adversaire : Archer"},
        {4, R"({"done": true, "forbidden": 4})", 4, 1, true, "Interdite par l'adversaire : Guerrier"},
        {0, R"({"done": true, "forbidden": 0, "banned": 4})", 1, 1, false,
         "L'adversaire n'a interdit aucune classe     -     Votre équipe a interdit : Guerrier"},
        // No ban phase was announced: the result is shown all the same.
        {3, R"({"done": true, "forbidden": 3})", 3, 4, true, "Interdite par l'adversaire : Protecteur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        settings.preferredClass = c.preferred;
        ClassSelectionFlow& f = open("{}");
        // The preferred class decides the starting class (0 starts at class 1), and next steps on
        // to the case's class.
        while (f.shownClassId() != c.shownBefore) {
            f.onNextClass();
        }
        f.onMessage(std::string("BB") + c.state);
        EXPECT_EQ(f.shownClassId(), c.shownAfter);
        EXPECT_EQ(!f.countdownText().text.isEmpty(), c.notice);
        EXPECT_EQ(utf8(f.banText()), c.label);
        EXPECT_TRUE(f.banLabelVisible());
    }
    // Later states: still skipped.
    settings.preferredClass = 0;
    ClassSelectionFlow& f = open("{}");
    f.onMessage(R"(BB{"done": true, "forbidden": 1})");
    EXPECT_EQ(f.shownClassId(), 2);
    f.onPreviousClass();
    f.onMessage(R"(BB{"done": true, "forbidden": 1})");
    EXPECT_EQ(f.shownClassId(), 2);
}

TEST_F(ClassSelection, AbsentTeammateModeDraftsLocksAndRestoresTheOwnChoice) {
    settings.spells[4] = {6, 5, 4, 3};
    ClassSelectionFlow& f = open(R"({"talents": 1})");
    // A teammate marked absent alone does not start teammate mode; the own lock must come first.
    f.onMessage(R"(PT{"name": "Elowen", "class": 0, "viewing": 0, "locked": false, "present": false})");
    EXPECT_FALSE(f.teammateMode());
    EXPECT_EQ(utf8(f.teammateStatus().text), "Absent pour le moment : vous jouerez aussi son personnage.");
    EXPECT_EQ(f.teammateStatus().colour, sf::Color(255, 160, 140));
    take();

    // The own lock starts teammate mode: the shown class resets to 1 with spells 0..3, the pickers
    // open again, and drafts carry "teammate":true.
    f.onMessage(R"(PO{"class": 4, "spells": [6, 5, 4, 3], "talents": ["garde"], "appearance": "classique"})");
    ASSERT_TRUE(f.teammateMode());
    EXPECT_EQ(f.shownClassId(), 1);
    EXPECT_FALSE(f.pickersLocked());
    EXPECT_TRUE(f.arrowsVisible());
    EXPECT_EQ(utf8(f.subtitle()), "Personnage de Elowen");
    EXPECT_EQ(utf8(f.teammateStatus().text),
              "Votre personnage : " + name(4) + " (verrouillé). Choisissez maintenant celui de Elowen.");
    EXPECT_EQ(f.teammateStatus().colour, sf::Color::White);
    EXPECT_EQ(take(), std::vector<std::string>{
                          R"(PV{"appearance":"classique","class":1,"spells":[0,1,2,3],"talents":["garde"],"teammate":true})"});
    EXPECT_EQ(utf8(f.mainButton().text), "Verrouiller pour Elowen");
    // Text size 20 for this label length (see MainButtonTextSizeFollowsItsLength).
    EXPECT_EQ(f.mainButton().textSize, 20u);

    f.onSpellsChanged({0, 1, 2, 5});
    f.onTalentsChanged({"vigueur"});
    take();
    f.onMainButton();
    f.update(0.01f);
    EXPECT_EQ(take(), std::vector<std::string>{
                          R"(PC{"appearance":"classique","class":1,"spells":[0,1,2,5],"talents":["vigueur"],"teammate":true})"});
    EXPECT_EQ(utf8(f.mainButton().text), "Choix envoyé");
    EXPECT_FALSE(f.mainButton().enabled);
    // The teammate lock never touches the player's own preferences.
    EXPECT_TRUE(settings.spellsForClass(1).empty());

    // An ER about PC gives the button back, and the arrows send drafts again.
    f.onMessage(R"(ER{"op": "PC", "message": "Classe déjà prise"})");
    EXPECT_TRUE(f.mainButton().enabled);
    f.onNextClass();
    EXPECT_EQ(take().size(), 1u);

    // The teammate's lock ends teammate mode and puts back the own class 4 with its spells and
    // talents. The pickers lock, the status turns green and no draft is sent.
    f.onMessage(R"(PT{"name": "Elowen", "class": 2, "viewing": 2, "locked": true, "present": false, "appearance": "classique"})");
    EXPECT_FALSE(f.teammateMode());
    EXPECT_EQ(f.shownClassId(), 4);
    EXPECT_EQ(f.spells(), (std::vector<std::int32_t>{6, 5, 4, 3}));
    EXPECT_EQ(f.talents(), std::vector<std::string>{"garde"});
    EXPECT_TRUE(f.pickersLocked());
    EXPECT_EQ(utf8(f.mainButton().text), "Choix verrouillés pour vous deux");
    EXPECT_EQ(utf8(f.teammateStatus().text),
              "Choisi : " + name(2) + " (verrouillé), apparence " + appearances.appearanceName("classique"));
    EXPECT_EQ(f.teammateStatus().colour, sf::Color(130, 255, 130));
    EXPECT_TRUE(take().empty());
}

// With "standIn", the headers and status speak of a second character of the player's own. The
// forbidden class 1 is still skipped when stepping from 4.
TEST_F(ClassSelection, SoloSecondCharacterSkipsTheForbiddenClass) {
    ClassSelectionFlow& f = open("{}");
    f.onMessage(R"(BB{"done": true, "forbidden": 1})");
    f.onMessage(R"x(PT{"name": "Elowen (2)", "class": 0, "viewing": 0, "locked": false, "present": false, "standIn": true})x");
    EXPECT_EQ(utf8(f.teammateHeader()), "Votre second personnage");
    EXPECT_EQ(utf8(f.teammateStatus().text),
              "Seul dans votre équipe, vous jouez les deux personnages : choisissez le vôtre, puis le second.");
    f.onMessage("PO4");
    ASSERT_TRUE(f.teammateMode());
    // After class 4 comes class 1, forbidden: one more step.
    EXPECT_EQ(f.shownClassId(), 2);
    EXPECT_EQ(utf8(f.subtitle()), "Votre second personnage");
    EXPECT_EQ(utf8(f.mainButton().text), "Verrouiller le 2e personnage");
    f.onMessage(R"x(PT{"name": "Elowen (2)", "class": 2, "viewing": 2, "locked": true, "present": false, "standIn": true})x");
    EXPECT_EQ(utf8(f.mainButton().text), "Vos deux personnages sont prêts");
}

// Teammate mode needs both the end of the ban phase and "present": false. A PT without "present"
// counts as present and only shows which class the teammate views.
TEST_F(ClassSelection, TeammateModeNeverStartsDuringTheBanPhaseNorForAPresentTeammate) {
    ClassSelectionFlow& f = open(R"({"ban": 10})");
    f.onMessage(R"(PT{"name": "X", "present": false})");
    f.onMessage("PO2");
    EXPECT_FALSE(f.teammateMode());
    ClassSelectionFlow& g = open("{}");
    g.onMessage(R"(PT{"name": "X", "viewing": 3})");
    g.onMessage("PO2");
    EXPECT_FALSE(g.teammateMode());
    EXPECT_EQ(utf8(g.teammateStatus().text), "Regarde : " + name(3));
    EXPECT_EQ(utf8(g.mainButton().text), "Choix verrouillé");
}

// Each pair of own class and viewed class is checked against combosBetween from the data. The
// wording depends on which side marks, taken from combo.markClass.
TEST_F(ClassSelection, CombosFollowWhoPlaysWhichClass) {
    ClassSelectionFlow& f = open("{}");
    f.onMessage(R"(PT{"name": "X", "present": true})");
    // With no class viewed by the teammate yet, the combos text is empty.
    EXPECT_TRUE(f.combosText().isEmpty());
    for (int own = 1; own <= 4; ++own) {
        for (int other = 1; other <= 4; ++other) {
            SCOPED_TRACE(std::to_string(own) + "/" + std::to_string(other));
            // Steps on to the own class, then a PT sets the class the teammate views.
            while (f.shownClassId() != own) {
                f.onNextClass();
            }
            f.onMessage(R"(PT{"name": "X", "present": true, "viewing": )" + std::to_string(other) + "}");
            const auto combos = sk::battle::combosBetween(store.data(), own, other);
            const std::string text = utf8(f.combosText());
            if (combos.empty()) {
                EXPECT_EQ(text, "Pas de combinaison entre vos deux classes.");
                continue;
            }
            std::string expected = "Combinaisons possibles :";
            for (const auto& combo : combos) {
                const std::string marks = utf8(ClassSelectionFlow::joinSpellNames(combo.markSpells));
                const std::string strikes = utf8(ClassSelectionFlow::joinSpellNames(combo.strikeSpells));
                expected += "\n- " + combo.name + " (+" + std::to_string(combo.percent) + " %) : " +
                            (combo.markClass == own
                                 ? "marquez avec " + marks + ", puis votre coéquipier frappe avec " + strikes
                                 : "votre coéquipier marque avec " + marks + ", puis frappez avec " + strikes) +
                            ".";
            }
            EXPECT_EQ(text, expected);
        }
    }
}

// An empty list joins to "", and the last two names join with "ou".
TEST_F(ClassSelection, SpellNamesJoinWithOuBeforeTheLast) {
    EXPECT_EQ(utf8(ClassSelectionFlow::joinSpellNames({})), "");
    EXPECT_EQ(utf8(ClassSelectionFlow::joinSpellNames({"A"})), "A");
    EXPECT_EQ(utf8(ClassSelectionFlow::joinSpellNames({"A", "B"})), "A ou B");
    EXPECT_EQ(utf8(ClassSelectionFlow::joinSpellNames({"A", "B", "C"})), "A, B ou C");
}

// "Verrouiller pour " is 17 characters, so the button text is 24 characters with a 7-letter name
// and 25 with an 8-letter one. Size 20 applies at 24, and 16 at 25.
TEST_F(ClassSelection, MainButtonTextSizeFollowsItsLength) {
    for (const std::string mate : {"Elowen1", "Elowen12"}) {
        ClassSelectionFlow& f = open("{}");
        f.onMessage(R"(PT{"present": false, "name": ")" + mate + "\"}");
        f.onMessage("PO1");
        EXPECT_EQ(utf8(f.mainButton().text), "Verrouiller pour " + mate);
        EXPECT_EQ(f.mainButton().textSize, mate.size() == 7 ? 20u : 16u);
    }
}

// The lock stays off until as many talents as allowed are chosen.
TEST_F(ClassSelection, TalentsMissingKeepTheLockDisabled) {
    ClassSelectionFlow& f = open(R"({"talents": 2})");
    EXPECT_EQ(utf8(f.mainButton().text), "Choisissez vos talents");
    EXPECT_FALSE(f.mainButton().enabled);
    f.onTalentsChanged({"garde", "vigueur"});
    EXPECT_TRUE(f.mainButton().enabled);
}

// The stats start with the first stat as hit points. A passive section is added only for a passive
// other than NONE. An unknown class gets empty stats and a generic name.
TEST_F(ClassSelection, StatsAndDescriptionOfAClassAndNoneForAnUnknownOne) {
    ClassSelectionFlow& f = open("{}");
    const sk::battle::ClassDef* mage = store.data().findClass(1);
    const std::string stats = utf8(f.statsText(1));
    EXPECT_EQ(stats.rfind("Points de vie : " + std::to_string(mage->stats[0]) + "\nPA : ", 0), 0u);
    EXPECT_NE(stats.find("     PM : "), std::string::npos);
    EXPECT_NE(stats.find("     Fuite : "), std::string::npos);
    const std::string description = utf8(f.descriptionText(1));
    EXPECT_EQ(description.rfind(mage->description, 0), 0u);
    EXPECT_EQ(description.find("\n\nPassif - ") != std::string::npos,
              mage->passive.type != sk::battle::PassiveType::NONE);
    EXPECT_TRUE(f.statsText(9).isEmpty());
    EXPECT_EQ(utf8(f.className(9)), "Classe 9");
}

// The game data may be replaced whole while the screen is open: the flow keeps
// class ids and spell indices only, and every text follows the new data.
TEST_F(ClassSelection, ReplacedGameDataIsReadAfreshAndTheSpellCountFollowsTheClass) {
    ClassSelectionFlow& f = open("{}");
    f.onMessage("PO2");
    // After the replacement, the texts read the new data: the shown class 2 now gets the generic
    // name and the combos text is empty.
    ASSERT_TRUE(store.loadFromText(sktest::gameDataDocument({{1, 3}, {2, 9}, {3, 7}}).dump()));
    EXPECT_EQ(utf8(f.className(2)), "Classe 2");
    EXPECT_EQ(utf8(f.classNameText().text), "Classe 2");
    EXPECT_EQ(utf8(f.combosText()), "");
    ClassSelectionFlow& g = open("{}");
    EXPECT_EQ(g.shownClassId(), 1);
    // A class of three spells carries all three: complete at three, and the
    // hint counts three.
    EXPECT_EQ(g.spells(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_TRUE(g.spellsComplete());
    g.onSpellsChanged({0, 2});
    EXPECT_EQ(utf8(g.mainButton().text), "Choisissez 3 sorts");
    // The class the flow showed is gone from the data: no spells, no stats.
    ASSERT_TRUE(store.loadFromText(sktest::gameDataDocument({{2, 4}}).dump()));
    EXPECT_TRUE(g.statsText(1).isEmpty());
    EXPECT_FALSE(g.spellsComplete());
    EXPECT_EQ(utf8(g.mainButton().text), "Choisissez 4 sorts");
    EXPECT_EQ(utf8(g.className(1)), "Classe 1");
}

TEST_F(ClassSelection, EndLinesAndIgnoredLines) {
    ClassSelectionFlow& f = open("{}");
    // A HC line with a ban and the unknown ZZ change nothing: the ban phase does not start and the
    // flow stays.
    f.onMessage(R"(HC{"ban": 10})");
    f.onMessage("ZZ");
    EXPECT_EQ(f.exit(), ClassSelectionFlow::Exit::Stay);
    EXPECT_FALSE(f.banPhase());
    f.onMessage("HG7");
    EXPECT_EQ(f.exit(), ClassSelectionFlow::Exit::Battle);
    EXPECT_EQ(f.battleMap(), 7);
    EXPECT_EQ(open("{}").exit(), ClassSelectionFlow::Exit::Stay);
    // HG without a readable number still ends in battle, with map 0.
    flow->onMessage("HGx");
    EXPECT_EQ(flow->battleMap(), 0);
    open("{}").onMessage("HW");
    EXPECT_EQ(flow->exit(), ClassSelectionFlow::Exit::WaitingRoom);
}

// A scripted click on one of the three buttons, for the table of frames below.
enum class Click { Main, Next, Previous };

// The expected draft or lock line with spells 0..3, no talents and "classique". The keys are in
// alphabetical order, as in the lines the flow sends, and "teammate" is added only for the second
// character.
std::string choice(const char* code, int classId, bool teammate = false) {
    return std::string(code) + R"({"appearance":"classique","class":)" + std::to_string(classId) +
           R"(,"spells":[0,1,2,3],"talents":[])" + (teammate ? R"(,"teammate":true})" : "}");
}

// Clicks send the same lines whether each one gets its own frame or several land before the next update
// (a slow machine): the ban and the lock name the class shown when the button was clicked.
TEST_F(ClassSelection, MainButtonSendsTheClassShownAtTheClickWhateverTheFrames) {
    struct Case {
        const char* name;
        const char* start;
        std::vector<std::string> before; // server lines before the clicks
        std::vector<Click> clicks;
        std::vector<std::string> lines;
        // The class whose spells the own lock saves.
        int savedClass; // the class whose spells the own lock saves, 0: none
    };
    const std::string absentMate =
        R"(PT{"name": "Elowen", "class": 0, "viewing": 0, "locked": false, "present": false})";
    const std::string ownLocked = R"(PO{"class": 4, "spells": [0, 1, 2, 3], "talents": [], "appearance": "classique"})";
    // In each case the ban or lock names the class shown when the main button was clicked. This
    // holds even when a later arrow click lands before the next update.
    const std::vector<Case> cases = {
        {"ban then next", R"({"ban": 10})", {}, {Click::Main, Click::Next},
         {R"(PB{"class":1})", choice("PV", 2)}, 0},
        {"ban then previous", R"({"ban": 10})", {}, {Click::Main, Click::Previous},
         {R"(PB{"class":1})", choice("PV", 4)}, 0},
        {"next then ban", R"({"ban": 10})", {}, {Click::Next, Click::Main},
         {choice("PV", 2), R"(PB{"class":2})"}, 0},
        {"lock then next", "{}", {}, {Click::Main, Click::Next}, {choice("PC", 1), choice("PV", 2)}, 1},
        {"next, lock, previous", "{}", {}, {Click::Next, Click::Main, Click::Previous},
         {choice("PV", 2), choice("PC", 2), choice("PV", 1)}, 2},
        // The second character: once its choice is sent, the arrows send no draft.
        {"teammate lock then next", "{}", {absentMate, ownLocked}, {Click::Main, Click::Next},
         {choice("PC", 1, true)}, 0},
    };
    for (const Case& c : cases) {
        // Each case runs twice: once with an update after every click, and once with all clicks
        // before a single update. The lines must match.
        for (const bool frameEach : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (frameEach ? ", a frame each" : ", one frame"));
            // The fixture's settings outlive each run, so the saved spells are cleared before the
            // check below.
            settings.spells.clear();
            ClassSelectionFlow& f = open(c.start);
            for (const std::string& line : c.before) {
                f.onMessage(line);
            }
            take();
            for (const Click click : c.clicks) {
                if (click == Click::Main) {
                    ASSERT_TRUE(f.mainButton().enabled);
                    f.onMainButton();
                } else if (click == Click::Next) {
                    f.onNextClass();
                } else {
                    f.onPreviousClass();
                }
                if (frameEach) {
                    f.update(0.016f);
                }
            }
            // A last update sends whatever the clicks left pending.
            f.update(0.016f);
            EXPECT_EQ(take(), c.lines);
            std::map<int, std::vector<int>> saved;
            if (c.savedClass != 0) {
                saved[c.savedClass] = {0, 1, 2, 3};
            }
            // Only an own lock saves spells, and only for its class. Bans and the teammate's lock
            // save nothing.
            EXPECT_EQ(settings.spells, saved);
        }
    }
}

} // namespace
