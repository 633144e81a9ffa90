/*
 * Builds the training setup menu as a panel of eleven labelled combo boxes, two notes, a spell
 * picker, a talent picker and four buttons, laid out with one of two metric sets chosen from the
 * window height. The rows start from trainingSettings. refresh runs on format, class and
 * talent-count changes: it greys unused rows, swaps the spell picker for a note when the class is
 * random, and enables Jouer. Buttons and keys only store pendingAction; update then saves the rows
 * with saveSettings, removes the widgets and hands over to the chosen screen.
 */
#include "client/offline/TrainingSetupScreen.h"

#include "client/lobby/LoginScreen.h"
#include "client/lobby/SpellPicker.h"
#include "client/lobby/TalentPicker.h"
#include "client/offline/MenuPanel.h"
#include "client/offline/OfflineScreens.h"
#include "client/offline/TrainingMaps.h"
#include "client/offline/TrainingScreen.h"
#include "client/offline/TrainingSettings.h"
#include "client/shell/ClientSettings.h"
#include "client/shell/MakeLabel.h"
#include "client/shell/TextFunctions.h"
#include "client/shell/WindowEvents.h"
#include "client/ui/Gui.h"

#include "BattleEngineLib/data/GameDataStore.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include <algorithm>
#include <cctype>

namespace sk {

namespace {

// There is one row per addRow call in the constructor: format, four classes, map, mode, bonus,
// shrinking, difficulty and talents. panelHeight and placeWidgets rely on this count.
constexpr int kRowCount = 11;

const sf::Color kGold(255, 215, 0);
const sf::Color kGreyLabel(120, 120, 120);

// Selects the item with that id, else "0".
void selectOrZero(ui::ComboBox& box, const std::string& id) {
    // Every box this is used on has a "0" item, so an unknown id falls back to it: a shrinking
    // start of 10 selects "Jamais", and saving then writes 0.
    if (!box.setSelectedItemById(id)) {
        box.setSelectedItemById("0");
    }
}

std::string selectedId(const ui::ComboBox& box) {
    return box.getSelectedItemId().toAnsiString();
}

} // namespace

int TrainingSetupScreen::leadingInt(const std::string& text) {
    // The text must start with a digit or '-'; anything else gives 0, and so does a lone "-".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) != 0 || text[0] == '-')) {
        return 0;
    }
    long long value = 0;
    std::size_t i = text[0] == '-' ? 1 : 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) != 0; ++i) {
        // Capping at 2^31 after each digit keeps long digit strings from overflowing:
        // "99999999999" ends at 2147483648 and clamps to 2147483647, and its negative gives
        // -2147483648. Parsing stops at the first non-digit, so "2c" gives 2.
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 31);
    }
    if (text[0] == '-') {
        value = -value;
    }
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

int TrainingSetupScreen::selectedIdAsInt(const ui::ComboBox& box) {
    return leadingInt(box.getSelectedItemId().toAnsiString());
}

TrainingSetupScreen::TrainingSetupScreen(ui::Gui* gui) : Screen(gui), gui_(gui) {
    font_.loadFromFile("./assets/font/neuropol_x_rg.ttf");
    title_.setFont(font_);
    title_.setString(toSfString("Entraînement"));
    title_.setCharacterSize(72);
    title_.setFillColor(sf::Color::White);
    title_.setOutlineColor(kGold);
    title_.setOutlineThickness(3.f);

    panel = makeMenuPanel();
    panel->setInheritedFont(font_);
    gui_->add(panel, "");

    intro_ = makeLabel(font_,
                           toSfString("Combat contre l'ordinateur, sans serveur, avec les règles du tournoi. "
                                      "Placez votre personnage, cliquez sur « Prêt », puis jouez votre tour."),
                           14, sf::Color(220, 220, 220));
    panel->add(intro_);

    const TrainingSettings& training = trainingSettings();

    formatBox = addRow("Format");
    formatBox->addItem(toSfString("2 contre 2 (avec un allié IA)"), "2");
    formatBox->addItem(toSfString("2 contre 2 (vous jouez les deux)"), "2c");
    formatBox->addItem("1 contre 1", "1");
    // The format ids carry both flags: "1" is one against one, "2c" is two against two with the
    // player commanding both, and "2" is two against two with a computer ally.
    formatBox->setSelectedItemById(!training.twoVsTwo ? "1" : (training.controlBoth ? "2c" : "2"));

    playerClassBox = addClassRow("Votre classe", training.playerClass);
    allyClassBox = addClassRow(toSfString("Allié (IA)"), training.allyClass);
    opponentClassBoxes[0] = addClassRow("Adversaire 1", training.opponent1Class);
    opponentClassBoxes[1] = addClassRow("Adversaire 2", training.opponent2Class);

    mapBox = addRow("Carte");
    mapBox->addItem("Au hasard (cartes du tournoi)", "0");
    // Only the training maps are listed; a stored map id outside that list falls back to "Au
    // hasard".
    for (const TrainingMap& map : trainingMaps()) {
        mapBox->addItem(toSfString(map.label), std::to_string(map.id));
    }
    selectOrZero(*mapBox, std::to_string(training.map));

    modeBox = addRow("Mode");
    modeBox->addItem(toSfString("KO : éliminer l'équipe adverse"), "ko");
    modeBox->addItem(toSfString("Zone à tenir (premier à " + std::to_string(kTrainingZonePoints) + " points)"), "zone");
    modeBox->setSelectedItemById(training.zoneMode ? "zone" : "ko");

    bonusBox = addRow("Bonus sur la carte");
    bonusBox->addItem("Aucun", "0");
    bonusBox->addItem(toSfString("Orbes au centre (soin, énergie, protection)"), "1");
    bonusBox->setSelectedItemById(training.orbs ? "1" : "0");

    shrinkBox = addRow(toSfString("Rétrécissement"));
    shrinkBox->addItem("Jamais", "0");
    for (const int turn : {6, 8, 12, 16}) {
        shrinkBox->addItem(toSfString("Un anneau par tour dès le tour " + std::to_string(turn)), std::to_string(turn));
    }
    selectOrZero(*shrinkBox, std::to_string(training.shrinkStartTurn));

    difficultyBox = addRow(toSfString("Difficulté"));
    difficultyBox->addItem(toSfString("Facile (l'IA fait des erreurs)"), "easy");
    difficultyBox->addItem("Normal", "normal");
    difficultyBox->addItem(toSfString("Difficile (l'IA prépare ses coups)"), "hard");
    // Any difficulty other than 0 or 2 shows as "normal", as botOptionsForDifficulty treats it.
    difficultyBox->setSelectedItemById(training.difficulty == 0 ? "easy" : (training.difficulty == 2 ? "hard" : "normal"));

    talentCountBox = addRow("Talents de tournoi");
    talentCountBox->addItem("Aucun", "0");
    talentCountBox->addItem(toSfString("1 talent (après un match)"), "1");
    for (const int n : {2, 3}) {
        talentCountBox->addItem(toSfString(std::to_string(n) + " talents (après " + std::to_string(n) + " matchs)"),
                                std::to_string(n));
    }
    selectOrZero(*talentCountBox, std::to_string(training.tournamentTalents));

    // Only these three rows change what refresh shows; the other rows are read when the settings
    // are saved.
    formatBox->onItemSelect.connect([this] { onSelectionChanged(); });
    playerClassBox->onItemSelect.connect([this] { onSelectionChanged(); });
    talentCountBox->onItemSelect.connect([this] { onSelectionChanged(); });

    classNote = makeLabel(font_, "", 14, sf::Color(255, 230, 150));
    panel->add(classNote);

    spellPicker = std::make_unique<SpellPicker>(font_, SpellPicker::Layout::Compact);
    spellPicker->setSlotSize(740.f, 0.f);
    // Changes in either picker mark the spells or talents to be saved and check again whether
    // Jouer may be pressed.
    spellPicker->onChange = [this] {
        spellsChanged = true;
        updatePlayButton();
    };
    panel->add(spellPicker->group);

    randomClassNote = makeLabel(
        font_, toSfString("Classe au hasard : sorts par défaut de la classe tirée, ou derniers sorts choisis pour elle."),
        14, sf::Color(200, 200, 200));
    panel->add(randomClassNote);

    talentPicker = std::make_unique<TalentPicker>(gui_, font_);
    talentPicker->setAllowedCount(training.tournamentTalents);
    // With no talents in the training options, the player's saved talents preselect the picker.
    talentPicker->setSelection(training.talents.empty() ? ClientSettings::instance().talents : training.talents);
    talentPicker->onChange = [this] {
        talentsChanged = true;
        updatePlayButton();
    };
    panel->add(talentPicker->button);

    addButton("Retour")->onPress.connect([this] { onBackClicked(); });
    addButton("Tutoriel")->onPress.connect([this] { onTutorialClicked(); });
    addButton(toSfString("Énigmes"))->onPress.connect([this] { onPuzzlesClicked(); });
    playButton = addButton("Jouer");
    playButton->onPress.connect([this] { onPlayClicked(); });

    // The widgets are placed with the roomy metrics first; layout switches to the compact ones
    // when the window is too short.
    placeWidgets(kRoomy);
    refresh();
}

TrainingSetupScreen::~TrainingSetupScreen() {
    // The panel's texts point to the font.
    removeOwnWidgets();
}

// The panel height is rowTop + 11 rowSteps + buttonGap + buttonHeight + bottomGap: 76 + 341 + 170
// + 44 + 20 = 651 for this set, and 56 + 286 + 140 + 40 + 12 = 534 for the compact set.
const TrainingSetupScreen::Metrics TrainingSetupScreen::kRoomy{56.f, 76.f, 31.f, 28.f, 56.f, 60.f, 118.f, 170.f, 44.f, 20.f};
const TrainingSetupScreen::Metrics TrainingSetupScreen::kCompact{40.f, 56.f, 26.f, 24.f, 38.f, 40.f, 96.f, 140.f, 40.f, 12.f};

float TrainingSetupScreen::panelHeight() const {
    const Metrics& m = *metrics_;
    return m.rowTop + m.rowStep * kRowCount + m.buttonGap + m.buttonHeight + m.bottomGap;
}

void TrainingSetupScreen::placeWidgets(const Metrics& m) {
    // This is remembered so that layout places the widgets again only when the metric set changes,
    // comparing the address of kRoomy or kCompact.
    metrics_ = &m;
    intro_->setPosition(20.f, 12.f);
    intro_->setSize(740.f, m.introHeight);
    for (std::size_t i = 0; i < rowBoxes_.size(); ++i) {
        const float y = m.rowTop + m.rowStep * static_cast<float>(i);
        // Labels are 20 pixels high and centred on their box: with a roomy row height of 28, a
        // label sits 4 pixels below the row top.
        rowLabels[i]->setPosition(20.f, y + (m.rowHeight - 20.f) / 2.f);
        rowBoxes_[i]->setSize(510.f, m.rowHeight);
        rowBoxes_[i]->setPosition(250.f, y);
    }
    // The area under the rows.
    const float under = m.rowTop + m.rowStep * kRowCount;
    classNote->setPosition(20.f, under);
    classNote->setSize(740.f, m.noteHeight);
    spellPicker->group->setPosition(20.f, under + m.pickerGap);
    // The random-class note takes the spell picker's place; refresh shows only one of the two.
    randomClassNote->setPosition(20.f, under + m.pickerGap + 4.f);
    randomClassNote->setSize(740.f, 44.f);
    talentPicker->button->setSize(320.f, m.buttonHeight - 6.f);
    talentPicker->button->setPosition(20.f, under + m.talentGap);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->setSize(160.f, m.buttonHeight);
        // Four buttons 160 wide on a 170 step start at 50, 220, 390 and 560, so the last ends at
        // 720, inside the 780-wide panel.
        buttons_[i]->setPosition(50.f + 170.f * static_cast<float>(i), under + m.buttonGap);
    }
    panel->setSize(kPanelWidth, panelHeight());
}

ui::ComboBox::Ptr TrainingSetupScreen::addRow(const sf::String& label) {
    auto text = makeLabel(font_, label, 16, sf::Color::White);
    panel->add(text);
    rowLabels.push_back(text);
    auto box = ui::ComboBox::create();
    box->setTextSize(16);
    box->setItemsToDisplay(8);
    panel->add(box);
    rowBoxes_.push_back(box);
    return box;
}

ui::ComboBox::Ptr TrainingSetupScreen::addClassRow(const sf::String& label, int classId) {
    auto box = addRow(label);
    box->addItem("Au hasard", "0");
    // Class ids become the item ids, after "Au hasard" with id 0.
    for (const battle::ClassDef& c : GameDataStore::instance().ensureLoaded().classes) {
        box->addItem(toSfString(c.name), std::to_string(c.id));
    }
    selectOrZero(*box, std::to_string(classId));
    return box;
}

ui::Button::Ptr TrainingSetupScreen::addButton(const sf::String& text) {
    auto button = ui::Button::create(text);
    button->setTextSize(18);
    panel->add(button);
    buttons_.push_back(button);
    return button;
}

void TrainingSetupScreen::refresh() {
    const bool twoVsTwo = selectedId(*formatBox) != "1";
    allyClassBox->setEnabled(twoVsTwo);
    opponentClassBoxes[1]->setEnabled(twoVsTwo);
    opponentClassBoxes[0]->setEnabled(true);
    for (std::size_t i = 0; i < rowLabels.size(); ++i) {
        // Indices 2 and 4 are the ally and second-opponent rows, the two that one against one
        // leaves unused.
        const bool grey = !twoVsTwo && (i == 2 || i == 4);
        rowLabels[i]->getRenderer()->setTextColor(grey ? kGreyLabel : sf::Color::White);
    }

    const battle::GameData& data = GameDataStore::instance().ensureLoaded();
    const battle::ClassDef* classDef = data.findClass(selectedIdAsInt(*playerClassBox));
    // classId stays 0 when the selected id names no class, the "Au hasard" row included.
    int classId = 0;
    if (classDef != nullptr) {
        classNote->setText(toSfString(classDef->name + " : " + classDef->description));
        classId = classDef->id;
    } else {
        classNote->setText(toSfString("Une classe tirée au sort à chaque combat."));
    }
    // The spell picker is reset only when the shown class changes, so a format or talent-count
    // change keeps the spells being picked; shownClass starts at -1, which forces the first call.
    if (classId != shownClass) {
        shownClass = classId;
        spellPicker->setClass(classDef, ClientSettings::instance().spellsForClass(classId));
    }
    spellPicker->group->setVisible(classDef != nullptr);
    randomClassNote->setVisible(classDef == nullptr);
    talentPicker->setAllowedCount(selectedIdAsInt(*talentCountBox));
    updatePlayButton();
}

void TrainingSetupScreen::updatePlayButton() {
    // This reads shownClass, which refresh keeps in step with the class row; a random class needs
    // no spells.
    const bool randomClass = GameDataStore::instance().ensureLoaded().findClass(shownClass) == nullptr;
    const bool spellsReady = randomClass || spellPicker->isComplete();
    // At least the allowed count must be picked: with 2 allowed and 1 chosen, Jouer stays
    // disabled.
    const bool talentsReady = static_cast<int>(talentPicker->selection.size()) >= talentPicker->allowedCount;
    playButton->setEnabled(spellsReady && talentsReady);
}

void TrainingSetupScreen::saveSettings() {
    TrainingSettings& training = trainingSettings();
    const std::string format = selectedId(*formatBox);
    training.twoVsTwo = format != "1";
    training.controlBoth = format == "2c";
    training.playerClass = selectedIdAsInt(*playerClassBox);
    training.allyClass = selectedIdAsInt(*allyClassBox);
    training.opponent1Class = selectedIdAsInt(*opponentClassBoxes[0]);
    training.opponent2Class = selectedIdAsInt(*opponentClassBoxes[1]);
    training.map = selectedIdAsInt(*mapBox);
    training.zoneMode = selectedId(*modeBox) == "zone";
    training.orbs = selectedId(*bonusBox) == "1";
    training.shrinkStartTurn = selectedIdAsInt(*shrinkBox);
    const std::string difficulty = selectedId(*difficultyBox);
    // Any id but "easy" or "hard" saves difficulty 1.
    training.difficulty = difficulty == "easy" ? 0 : (difficulty == "hard" ? 2 : 1);
    training.tournamentTalents = selectedIdAsInt(*talentCountBox);
    training.talents = talentPicker->selection;

    ClientSettings& client = ClientSettings::instance();
    bool stored = false;
    // Spells are stored under the class they were picked for, and only when they changed, the
    // class is known and the loadout is full.
    if (spellsChanged && GameDataStore::instance().ensureLoaded().findClass(shownClass) != nullptr &&
        spellPicker->isComplete()) {
        client.spells[shownClass] = spellPicker->selection;
        stored = true;
    }
    // An empty talent choice never replaces the player's saved talents.
    if (talentsChanged && !training.talents.empty()) {
        client.talents = training.talents;
        stored = true;
    }
    if (stored) {
        // Written to a temporary file renamed over client.json: a crash
        // mid-write never loses the player's other settings.
        client.save();
    }
    // The flags are cleared after each call, whether or not anything was written.
    spellsChanged = false;
    talentsChanged = false;
}

void TrainingSetupScreen::layout(float width, float height) {
    // The title shrinks below 900 pixels of height; the panel metrics switch only below 720.
    const bool small = height < 900.f;
    // The roomy panel with the title above it needs about 720 pixels.
    const Metrics& wanted = height < 720.f ? kCompact : kRoomy;
    if (&wanted != metrics_) {
        placeWidgets(wanted);
    }
    title_.setCharacterSize(small ? 44 : 72);
    title_.setPosition(width / 2.f - title_.getLocalBounds().width / 2.f, small ? 6.f : 20.f);
    const float panelH = panelHeight();
    // The panel is centred a little low, with a floor under the title, then pulled up to end 4
    // pixels above the bottom, but never higher than 56 or 100. Height 1080 gives 254.5. Height
    // 600 with the compact 534 panel first gives 64, then min(64, 62) = 62.
    float y = std::max((height - panelH) / 2.f + (small ? 30.f : 40.f), small ? 64.f : 130.f);
    // Never below the window's bottom while there is room under the title.
    y = std::max(std::min(y, height - panelH - 4.f), small ? 56.f : 100.f);
    panel->setPosition((width - kPanelWidth) / 2.f, y);
}

void TrainingSetupScreen::handleEvents(sf::RenderWindow& window, ui::Gui& gui) {
    // The layout follows the window size on every frame, before events are handled.
    layout(static_cast<float>(window.getSize().x), static_cast<float>(window.getSize().y));
    handleScreenWindowEvents(window, gui, *this, [this](const sf::Event& event) {
        if (event.type == sf::Event::KeyPressed) {
            if (event.key.code == sf::Keyboard::Enter) {
                pendingAction = Play;
            } else if (event.key.code == sf::Keyboard::Escape) {
                pendingAction = Back;
            }
        }
    });
}

void TrainingSetupScreen::update(float seconds) {
    Screen::update(seconds);
    // Only the four real actions proceed; None and any other value leave the screen as it is.
    if (pendingAction < Play || pendingAction > Puzzles) {
        return;
    }
    // Every action saves first, Back included, and the widgets are removed before the next screen
    // builds its own.
    saveSettings();
    removeOwnWidgets();
    Screen* next = nullptr;
    switch (pendingAction) {
    case Play:
        next = new TrainingScreen(gui_, trainingSettings());
        break;
    case Back:
        next = new LoginScreen(gui_);
        break;
    case Tutorial:
        next = makeTutorialFromTrainingSetup(gui_);
        break;
    default:
        next = makePuzzleList(gui_);
        break;
    }
    pendingAction = None;
    handOver(next);
}

void TrainingSetupScreen::draw(sf::RenderWindow& window) {
    if (!background_) {
        background_ = std::make_unique<MenuBackground>();
    }
    background_->draw(window, elapsed);
    window.draw(title_);
}

} // namespace sk
