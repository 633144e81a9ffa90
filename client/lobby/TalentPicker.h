#pragma once

#include "BattleEngineLib/data/GameDataStore.h"
#include "client/ui/Button.h"
#include "client/ui/ChildWindow.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"

#include <SFML/Graphics/Font.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sk {

// The chooser of the tournament talents: a summary button that the owner places,
// and a window of its own in the GUI listing every talent of the game data. The
// picks are kept in click order, the player's order of preference.
class TalentPicker {
public:
    // The talents listed are those of the store's game data at construction.
    TalentPicker(ui::Gui* gui, const sf::Font& font, GameDataStore& store = GameDataStore::instance());
    TalentPicker(const TalentPicker&) = delete;
    TalentPicker& operator=(const TalentPicker&) = delete;
    ~TalentPicker();

    // Negative counts as 0; the selection keeps its first entries. No onChange.
    void setAllowedCount(int n);
    // Known, distinct ids in their order, at most allowedCount. No onChange.
    void setSelection(const std::vector<std::string>& ids);
    // Locking also closes the window.
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }
    void toggle(const std::string& id);

    void onSummaryClicked();
    void onCloseClicked();
    void onTalentClicked(const std::string& id) { toggle(id); }

    const ui::ChildWindow::Ptr& window() const { return window_; }
    const ui::Label::Ptr& headerLabel() const { return header_; }
    const std::vector<ui::Button::Ptr>& talentButtons() const { return talentButtons_; }
    const std::vector<std::string>& talentIds() const { return talentIds_; }
    const ui::Button::Ptr& validateButton() const { return validate_; }

    std::function<void()> onChange;
    ui::Button::Ptr button;
    int allowedCount = 0;
    std::vector<std::string> selection;

private:
    void refresh();

    ui::Gui* gui_;
    const sf::Font& font_;
    GameDataStore& store_;
    ui::ChildWindow::Ptr window_;
    ui::Label::Ptr header_;
    std::vector<ui::Button::Ptr> talentButtons_;
    std::vector<std::string> talentIds_;
    ui::Button::Ptr validate_;
    bool locked_ = false;
};

} // namespace sk
