#pragma once

#include "client/ui/Button.h"
#include "client/ui/CheckBox.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <functional>

namespace sk {

// The overlay in which the player changes the options that act at once (sound, colour-blind mode, text size,
// turn alert, see-through). Every change is saved at once and then reported through onChange.
class OptionsPanel {
public:
    static constexpr float kWidth = 620.f;
    static constexpr float kHeight = 560.f;
    static constexpr std::array<int, 3> kTextScales = {100, 115, 130};

    std::function<void()> onChange;

    OptionsPanel(ui::Gui* gui, const sf::Font& font);
    OptionsPanel(const OptionsPanel&) = delete;
    OptionsPanel& operator=(const OptionsPanel&) = delete;

    void show();
    void hide();
    bool isVisible() const;
    void layout(unsigned width, unsigned height);
    // Controls into the settings, saved; then onChange.
    void apply();
    // Settings into the controls, saving nothing.
    void sync();

    const ui::Panel::Ptr& panel() const { return panel_; }
    const ui::CheckBox::Ptr& soundBox() const { return sound_; }
    const ui::CheckBox::Ptr& colorBlindBox() const { return colorBlind_; }
    const ui::CheckBox::Ptr& turnAlertBox() const { return turnAlert_; }
    const ui::CheckBox::Ptr& seeThroughBox() const { return seeThrough_; }
    const std::array<ui::Button::Ptr, 3>& textSizeButtons() const { return sizeButtons_; }
    const ui::Label::Ptr& previewLabel() const { return preview_; }
    // Why the last change could not be saved; empty after a save that succeeded.
    const ui::Label::Ptr& saveFailureLabel() const { return saveFailure_; }
    const ui::Button::Ptr& closeButton() const { return close_; }

private:
    ui::Label::Ptr makeHint(const char* text, float y);
    ui::CheckBox::Ptr makeCheckBox(const char* text, float y);
    void onCheckBoxChanged();
    void onTextSizeClicked(int percent);
    void placeCloseButton();

    ui::Gui* gui_ = nullptr;
    const sf::Font& font_;
    sf::Font ownFont_;
    ui::Panel::Ptr panel_;
    ui::CheckBox::Ptr sound_;
    ui::CheckBox::Ptr colorBlind_;
    ui::CheckBox::Ptr turnAlert_;
    ui::CheckBox::Ptr seeThrough_;
    std::array<ui::Button::Ptr, 3> sizeButtons_;
    ui::Label::Ptr preview_;
    ui::Label::Ptr saveFailure_;
    ui::Button::Ptr close_;
    sf::Vector2u windowSize_{0, 0};
    bool syncing = false;
};

} // namespace sk
