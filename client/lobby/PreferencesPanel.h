#pragma once

#include "BattleEngineLib/data/GameDataStore.h"
#include "client/lobby/SpellPicker.h"
#include "client/lobby/TalentPicker.h"
#include "client/shell/AppearanceStore.h"
#include "client/shell/ClientSettings.h"
#include "client/ui/Button.h"
#include "client/ui/ComboBox.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>

#include <memory>
#include <string>
#include <vector>

namespace sk {

// "Mes préférences": the preferred class, the spells saved per class, the talents
// in order of preference and the appearance, each written to the settings and
// saved at once when the player changes it.
class PreferencesPanel {
public:
    // The program's settings, appearances and game data.
    PreferencesPanel(ui::Gui* gui, const sf::Font& titleFont, const sf::Font& textFont);
    // The same over given ones (tests).
    PreferencesPanel(ui::Gui* gui, const sf::Font& titleFont, const sf::Font& textFont, ClientSettings& settings,
                     AppearanceStore& appearances, GameDataStore& gameData);
    PreferencesPanel(const PreferencesPanel&) = delete;
    PreferencesPanel& operator=(const PreferencesPanel&) = delete;
    ~PreferencesPanel();

    // `height` is the panel's usual height; it grows up to `maxHeight` (a short
    // window) when its content needs it. The panel's size tells the outcome.
    void layout(float width, float height, float maxHeight = 0.f);
    void refreshAppearances();

    void onPreferredClassSelected();
    void onSpellsChanged();
    void onTalentsChanged();
    void onAppearanceClicked(const std::string& id);

    // "Sorts de <classe> (4 parmi 7, description au survol)", with the class's
    // own counts.
    static std::string spellsTitle(const battle::ClassDef& classDef);

    const ui::Panel::Ptr& panel() const { return panel_; }
    const ui::ComboBox::Ptr& classCombo() const { return classCombo_; }
    const ui::Label::Ptr& spellsLabel() const { return spellsLabel_; }
    const ui::Label::Ptr& appearanceLabel() const { return appearanceLabel_; }
    const ui::Label::Ptr& statusLabel() const { return status_; }
    // Every text the status line can show (UTF-8): each confirmation, each
    // appearance still locked, and a save that failed at its longest.
    std::vector<std::string> statusTexts() const;
    const std::vector<ui::Button::Ptr>& appearanceButtons() const { return appearanceButtons_; }
    SpellPicker& spellPicker() { return *spellPicker_; }
    TalentPicker& talentPicker() { return *talentPicker_; }
    int shownClass() const { return shownClass_; }

private:
    void build();
    float place(float width, float height, bool tight);
    void showClass(int classId);
    void setStatus(const std::string& text, sf::Color colour);
    // Saves the settings and shows `saved`, or why the save failed (the choice
    // stays in the settings, and the next save that succeeds writes it).
    void saveAndReport(const std::string& saved);

    ui::Gui* gui_;
    const sf::Font& titleFont_;
    const sf::Font& textFont_;
    ClientSettings& settings_;
    AppearanceStore& appearances_;
    GameDataStore& gameData_;
    ui::Panel::Ptr panel_;
    ui::Label::Ptr title_;
    ui::Label::Ptr explanation_;
    ui::Label::Ptr classLabel_;
    ui::ComboBox::Ptr classCombo_;
    std::vector<int> comboClassIds_;
    ui::Label::Ptr spellsLabel_;
    std::unique_ptr<SpellPicker> spellPicker_;
    std::unique_ptr<TalentPicker> talentPicker_;
    ui::Label::Ptr appearanceLabel_;
    std::vector<ui::Button::Ptr> appearanceButtons_;
    std::vector<std::string> appearanceIds_;
    ui::Label::Ptr status_;
    int shownClass_ = 0;
};

} // namespace sk
