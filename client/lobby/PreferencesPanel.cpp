/*
 * Builds and runs the player's preferences screen: a class combo, a spell strip for the shown
 * class, a talent button and a grid of appearance buttons above a status line. build creates every
 * widget once from the loaded game data. Each handler writes the player's choice into the shared
 * settings object and saves at once through saveAndReport, which shows either the confirmation or
 * the failure text. layout tries a roomy placement first and falls back to a tight one, judging
 * each by the height place returns. The handlers are connected last in build and cut in the
 * destructor, because the widgets can outlive the panel in the GUI.
 */
#include "client/lobby/PreferencesPanel.h"

#include "BattleEngineLib/rules/Loadouts.h"
#include "client/shell/MakeLabel.h"
#include "client/shell/TextFunctions.h"
#include "client/ui/TextBlock.h"

#include <algorithm>

namespace sk {

namespace {

const sf::Color kGold(255, 215, 0);
const sf::Color kSaved(140, 255, 140);
const sf::Color kRefused(255, 160, 120);
const sf::Color kPanelBackground(15, 15, 25, 225);
const sf::Color kToolTipBackground(20, 20, 30, 235);

// An appearance counts as gated when any of its four conditions is set. Only then does its tooltip
// add the unlock text, so a free appearance shows just its name.
bool hasUnlockCondition(const battle::AppearanceDef& appearance) {
    const battle::UnlockCondition& unlock = appearance.unlock;
    return !unlock.achievement.empty() || unlock.wins > 0 || unlock.mvp > 0 || unlock.puzzles > 0;
}

// Clamps each channel into 0..255 before narrowing, so an out-of-range value cannot wrap, and
// gives full alpha: {300, -5, 128} becomes (255, 0, 128).
sf::Color opaque(const battle::Rgb& rgb) {
    return sf::Color(static_cast<sf::Uint8>(std::clamp(rgb[0], 0, 255)), static_cast<sf::Uint8>(std::clamp(rgb[1], 0, 255)),
                     static_cast<sf::Uint8>(std::clamp(rgb[2], 0, 255)));
}

} // namespace

PreferencesPanel::PreferencesPanel(ui::Gui* gui, const sf::Font& titleFont, const sf::Font& textFont)
    : PreferencesPanel(gui, titleFont, textFont, ClientSettings::instance(), AppearanceStore::instance(),
                       GameDataStore::instance()) {}

PreferencesPanel::PreferencesPanel(ui::Gui* gui, const sf::Font& titleFont, const sf::Font& textFont,
                                   ClientSettings& settings, AppearanceStore& appearances, GameDataStore& gameData)
    : gui_(gui), titleFont_(titleFont), textFont_(textFont), settings_(settings), appearances_(appearances),
      gameData_(gameData) {
    // Every reference member must be bound first, because build reads the game data, the settings
    // and both fonts.
    build();
}

PreferencesPanel::~PreferencesPanel() {
    // The widgets may stay in the GUI a while after the panel: their handlers
    // must not reach it.
    classCombo_->onItemSelect.disconnectAll();
    for (auto& button : appearanceButtons_) {
        button->onPress.disconnectAll();
    }
    // The pickers' callbacks capture this panel, so they are cleared as well; SpellPicker's own
    // destructor then cuts its icon and label handlers.
    spellPicker_->onChange = nullptr;
    talentPicker_->onChange = nullptr;
}

// Example: a class whose default loadout holds 4 spells and which lists 7 spells gives "(4 parmi
// 7, ...)", provided the picker has at least 7 slots. Spells beyond SpellPicker::kSlotCount are
// not counted as offered, since the picker never shows them.
std::string PreferencesPanel::spellsTitle(const battle::ClassDef& classDef) {
    const std::size_t carried = battle::defaultLoadout(classDef).size();
    const std::size_t offered = std::min<std::size_t>(classDef.spells.size(), SpellPicker::kSlotCount);
    return "Sorts de " + classDef.name + " (" + std::to_string(carried) + " parmi " + std::to_string(offered) +
           ", description au survol)";
}

void PreferencesPanel::build() {
    const battle::GameData& data = gameData_.ensureLoaded();

    panel_ = ui::Panel::create({"100%", "100%"});
    panel_->getRenderer()->setBackgroundColor(kPanelBackground);
    panel_->getRenderer()->setBorders(ui::Borders(2.f));
    panel_->getRenderer()->setBorderColor(kGold);

    title_ = makeLabel(titleFont_, toSfString("Mes préférences"), 22, kGold);
    title_->setPosition(20.f, 14.f);
    panel_->add(title_);

    explanation_ = makeLabel(textFont_,
                             toSfString("Proposées au choix des classes de chaque match : gagnez du temps. Rien "
                                        "n'est verrouillé d'avance, et une classe interdite par l'adversaire reste "
                                        "interdite."),
                             14, sf::Color(200, 200, 210));
    panel_->add(explanation_);

    classLabel_ = makeLabel(textFont_, toSfString("Classe préférée"), 16, sf::Color::White);
    panel_->add(classLabel_);

    classCombo_ = ui::ComboBox::create();
    classCombo_->setInheritedFont(textFont_);
    classCombo_->setTextSize(15);
    classCombo_->setItemsToDisplay(6);
    classCombo_->addItem("Aucune (la première de la liste)");
    // Index 0 of comboClassIds_ is the no-preference entry, with id 0. From here on the vector
    // stays parallel to the combo's items, and that is how a selected index becomes a class id.
    comboClassIds_.push_back(0);
    for (const battle::ClassDef& classDef : data.classes) {
        classCombo_->addItem(toSfString(classDef.name));
        comboClassIds_.push_back(classDef.id);
    }
    // A preferred class that is missing from the data selects index 0. The selection is made
    // before the handler is connected, so it triggers no save.
    const auto preferred = std::find(comboClassIds_.begin(), comboClassIds_.end(), settings_.preferredClass);
    classCombo_->setSelectedItemByIndex(
        preferred != comboClassIds_.end() ? static_cast<std::size_t>(preferred - comboClassIds_.begin()) : 0);
    panel_->add(classCombo_);

    // Its text comes with the class shown (its counts are the class's own).
    spellsLabel_ = makeLabel(textFont_, "", 16, sf::Color::White);
    panel_->add(spellsLabel_);
    spellPicker_ = std::make_unique<SpellPicker>(textFont_, SpellPicker::Layout::Compact, settings_.textScale, gameData_);
    spellPicker_->onChange = [this] { onSpellsChanged(); };
    panel_->add(spellPicker_->group);

    talentPicker_ = std::make_unique<TalentPicker>(gui_, titleFont_, gameData_);
    talentPicker_->setAllowedCount(3);
    talentPicker_->setSelection(settings_.talents);
    talentPicker_->onChange = [this] { onTalentsChanged(); };
    panel_->add(talentPicker_->button);

    appearanceLabel_ = makeLabel(textFont_, "Apparence", 16, sf::Color::White);
    panel_->add(appearanceLabel_);

    // One button per appearance, in the data's order. appearanceIds_ is filled in step with the
    // buttons, so refreshAppearances finds a button's id by its index.
    for (const battle::AppearanceDef& appearance : data.appearances) {
        auto button = ui::Button::create();
        // No caption, but a font like every control, for whatever measures it.
        button->setInheritedFont(textFont_);
        std::string tip = appearance.name;
        if (hasUnlockCondition(appearance)) {
            tip += "\nDébloquée par : " + appearance.unlockText();
        }
        auto toolTip = makeLabel(textFont_, toSfString(tip), 13, sf::Color::White);
        toolTip->getRenderer()->setBackgroundColor(kToolTipBackground);
        toolTip->getRenderer()->setBorders(ui::Borders(1.f));
        toolTip->getRenderer()->setBorderColor(kGold);
        toolTip->getRenderer()->setPadding(ui::Padding(6.f));
        button->setToolTip(toolTip);
        const std::string id = appearance.id;
        button->onPress.connect([this, id] { onAppearanceClicked(id); });
        panel_->add(button);
        appearanceButtons_.push_back(button);
        appearanceIds_.push_back(id);
    }

    status_ = makeLabel(textFont_, "", 15, kSaved);
    panel_->add(status_);

    // Fills the spell strip and the appearance colours before the first layout, because place
    // reads the strip's visibility and height.
    showClass(settings_.preferredClass);
    refreshAppearances();
    // Connected only now: building the panel saves nothing.
    classCombo_->onItemSelect.connect([this] { onPreferredClassSelected(); });
}

// Example with height 500 and maxHeight 600: a roomy need of 560 is placed at 560. A roomy need of
// 650 tries the tight mode at 500; if tight needs 580 it is placed at 580, and if it needs 700 it
// is placed at 600. With the default maxHeight of 0 the panel never grows past height.
void PreferencesPanel::layout(float width, float height, float maxHeight) {
    // Roomy when the panel holds it, even a little taller than asked; else the
    // tight spacing and smaller appearance buttons, as tall as allowed.
    const float roomy = place(width, height, false);
    if (roomy <= height) {
        return;
    }
    if (roomy <= maxHeight) {
        place(width, roomy, false);
        return;
    }
    const float tight = place(width, height, true);
    if (tight > height) {
        place(width, std::min(tight, std::max(maxHeight, height)), true);
    }
}

// Lays every widget out from top to bottom for one spacing mode and returns the height the content
// needs. Each pass also sets the panel's size, so the last call made by layout wins.
float PreferencesPanel::place(float width, float height, bool tight) {
    const float gap = tight ? 6.f : 12.f;
    panel_->setSize(width, height);
    const float titleBottom = tight ? 40.f : 48.f;
    explanation_->setPosition(20.f, titleBottom);
    explanation_->setTextSize(tight ? 13 : 14);
    explanation_->setMaximumTextWidth(width - 40.f);
    // Each section moves y down by its own height plus the gap, so a longer wrapped explanation
    // pushes everything below it.
    float y = titleBottom + explanation_->getSize().y + gap;

    classLabel_->setPosition(20.f, y + 6.f);
    classCombo_->setPosition(170.f, y);
    classCombo_->setSize(std::max(width - 190.f, 160.f), 32.f);
    y += 32.f + gap + 2.f;

    spellsLabel_->setPosition(20.f, y);
    spellsLabel_->setMaximumTextWidth(width - 40.f);
    // A title that wraps in a narrow panel pushes the strip down.
    const float titleRoom = std::max(tight ? 22.f : 26.f, spellsLabel_->getSize().y + 4.f);
    spellPicker_->setSlotSize(width - 40.f, 0.f);
    spellPicker_->group->setPosition(20.f, y + titleRoom);
    y += titleRoom;
    // When no class is shown the strip is hidden and takes only its title's room.
    if (spellPicker_->group->isVisible()) {
        y += spellPicker_->height();
    }
    y += tight ? 10.f : 14.f;

    talentPicker_->button->setPosition(20.f, y);
    talentPicker_->button->setSize(std::min(330.f, width - 40.f), 36.f);
    y += 36.f + gap + 2.f;

    appearanceLabel_->setPosition(20.f, y);
    appearanceLabel_->setMaximumTextWidth(width - 40.f);
    y += std::max(22.f, appearanceLabel_->getSize().y + 4.f);
    // As many buttons a row as the panel holds, then a new row.
    const float side = tight ? 22.f : 28.f;
    const float step = side + (tight ? 6.f : 8.f);
    // n buttons fit when n*side + (n-1)*(step-side) <= width-40. Example in roomy mode at width
    // 400: side 28 and step 36 give (360+8)/36, so 10 buttons a row. There is always at least one
    // button a row, even when the panel is narrower than a button.
    const std::size_t perRow =
        std::max<std::size_t>(1, static_cast<std::size_t>((width - 40.f + step - side) / step));
    for (std::size_t i = 0; i < appearanceButtons_.size(); ++i) {
        appearanceButtons_[i]->setSize(side, side);
        appearanceButtons_[i]->setPosition(20.f + step * static_cast<float>(i % perRow),
                                           y + step * static_cast<float>(i / perRow));
    }
    // Ceiling division: 23 buttons at 10 a row take 3 rows.
    const std::size_t rows = appearanceButtons_.empty() ? 0 : (appearanceButtons_.size() + perRow - 1) / perRow;
    y += step * static_cast<float>(rows) + (tight ? 2.f : 8.f);

    // Room for the longest message, whichever is shown now: a save that failed
    // names the settings file, whose path may be as long as the player made it.
    status_->setMaximumTextWidth(width - 40.f);
    // Reserves at least 46 pixels, or the tallest wrapped status text plus 8, measured at the
    // label's text size and wrap width.
    float statusRoom = 46.f;
    ui::TextBlock measure;
    for (const std::string& text : statusTexts()) {
        measure.update(toSfString(text), ui::TextStyle{&textFont_, status_->getTextSize(), 0.f, width - 40.f});
        statusRoom = std::max(statusRoom, measure.size().y + 8.f);
    }
    // The status line sits at the panel's bottom, or just under the content when the content runs
    // past it. The returned height always includes its room.
    status_->setPosition(20.f, std::max(height - statusRoom, y));
    return y + statusRoom;
}

// Restyles every appearance button from the store. The fill comes from the armour colour and the
// border from the hair colour, the current appearance gets a thicker gold border, and locked
// appearances are faded to 0.35.
void PreferencesPanel::refreshAppearances() {
    const std::vector<std::string> unlocked = appearances_.unlockedAppearances();
    const std::string current = appearances_.currentAppearance();
    for (std::size_t i = 0; i < appearanceButtons_.size(); ++i) {
        const std::string& id = appearanceIds_[i];
        battle::Rgb armour{};
        battle::Rgb hair{};
        appearances_.appearanceColors(id, 1, armour, hair);
        auto* renderer = appearanceButtons_[i]->getRenderer();
        renderer->setBackgroundColor(opaque(armour));
        renderer->setBackgroundColorHover(opaque(armour));
        const bool isCurrent = id == current;
        renderer->setBorders(ui::Borders(isCurrent ? 5.f : 3.f));
        renderer->setBorderColor(isCurrent ? kGold : opaque(hair));
        const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end();
        appearanceButtons_[i]->setOpacity(isUnlocked ? 1.f : 0.35f);
    }
    appearanceLabel_->setText(toSfString("Apparence : " + appearances_.appearanceName(current)));
}

// An id unknown to the data, including 0, hides the strip and leaves shownClass_ at 0, which keeps
// onSpellsChanged from saving. A known id loads that class's saved spells into the picker.
void PreferencesPanel::showClass(int classId) {
    const battle::ClassDef* classDef = gameData_.data().findClass(classId);
    shownClass_ = classDef != nullptr ? classId : 0;
    if (classDef != nullptr) {
        spellPicker_->setClass(classDef, settings_.spellsForClass(classId));
        spellPicker_->group->setVisible(true);
        spellsLabel_->setText(toSfString(spellsTitle(*classDef)));
    } else {
        spellPicker_->setClass(nullptr, {});
        spellPicker_->group->setVisible(false);
        spellsLabel_->setText("Choisissez une classe pour régler ses sorts.");
    }
}

namespace {

const char* const kClassSaved = "Classe préférée enregistrée.";
const char* const kSpellsSaved = "Sorts enregistrés.";
const char* const kTalentsSaved = "Talents enregistrés, dans l'ordre de préférence.";
const char* const kAppearanceSaved = "Apparence enregistrée.";

std::string lockedText(const std::string& appearanceName) { return appearanceName + " : pas encore débloquée."; }

} // namespace

// place reserves room for the tallest of these texts. The failure entry is built with the real
// settings path, so its wrapped height matches an actual failed save.
std::vector<std::string> PreferencesPanel::statusTexts() const {
    std::vector<std::string> texts = {kClassSaved, kSpellsSaved, kTalentsSaved, kAppearanceSaved};
    for (const battle::AppearanceDef& appearance : gameData_.data().appearances) {
        texts.push_back(lockedText(appearance.name));
    }
    // The longest of the reasons a save gives, with the file's place.
    texts.push_back(ClientSettings::SaveResult{false, "erreur d'écriture sur le disque (" + settings_.path() + ")"}
                        .failureText());
    return texts;
}

void PreferencesPanel::setStatus(const std::string& text, sf::Color colour) {
    status_->setText(toSfString(text));
    status_->getRenderer()->setTextColor(colour);
}

// The choice is already in the settings when this runs; a failed save only changes the message and
// its colour.
void PreferencesPanel::saveAndReport(const std::string& saved) {
    const ClientSettings::SaveResult result = settings_.save();
    if (result) {
        setStatus(saved, kSaved);
    } else {
        setStatus(result.failureText(), kRefused);
    }
}

// An index outside the combo's items, such as -1 when nothing is selected, maps to id 0, meaning
// no preferred class.
void PreferencesPanel::onPreferredClassSelected() {
    const int index = classCombo_->getSelectedItemIndex();
    const int classId =
        index >= 0 && static_cast<std::size_t>(index) < comboClassIds_.size() ? comboClassIds_[static_cast<std::size_t>(index)] : 0;
    settings_.preferredClass = classId;
    showClass(classId);
    saveAndReport(kClassSaved);
}

void PreferencesPanel::onSpellsChanged() {
    // Partial selections made while the player clicks are not saved. Only a full loadout for a
    // shown class reaches the settings, keyed by that class's id.
    if (shownClass_ == 0 || !spellPicker_->isComplete()) {
        return;
    }
    settings_.spells[shownClass_] = std::vector<int>(spellPicker_->selection.begin(), spellPicker_->selection.end());
    saveAndReport(kSpellsSaved);
}

void PreferencesPanel::onTalentsChanged() {
    settings_.talents = talentPicker_->selection;
    saveAndReport(kTalentsSaved);
}

// A click on a locked appearance only shows the refusal: the settings keep the old choice and
// nothing is saved.
void PreferencesPanel::onAppearanceClicked(const std::string& id) {
    const std::vector<std::string> unlocked = appearances_.unlockedAppearances();
    if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) {
        setStatus(lockedText(appearances_.appearanceName(id)), kRefused);
        return;
    }
    settings_.appearance = id;
    refreshAppearances();
    saveAndReport(kAppearanceSaved);
}

} // namespace sk
