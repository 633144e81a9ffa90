#pragma once

#include "client/ui/Button.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"
#include "client/ui/ScrollablePanel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <optional>

namespace sk {

// The fight's help overlay: the commands and the rules worth remembering, in two columns. Its colour words come
// from the palette and its times from the game data, so it is rebuilt when the text size changes.
// In a window too small for it, the columns narrow to the window's width and the texts scroll above the buttons,
// so that every line stays readable and "Options" and "Fermer" stay on screen.
class HelpPanel {
public:
    std::function<void()> onOptions;
    sf::Vector2u windowSize{0, 0};

    HelpPanel(ui::Gui* gui, const sf::Font& font);
    HelpPanel(const HelpPanel&) = delete;
    HelpPanel& operator=(const HelpPanel&) = delete;

    void rebuild();
    void layout(unsigned width, unsigned height);
    void toggle();
    void hide();
    bool isVisible() const;

    // What is left free on each side of the panel when the window is too small for its full size.
    static constexpr float kWindowMargin = 10.f;

    // Sizes that follow the text scale, in a window wide enough.
    static float columnWidth();
    static float panelWidth();
    // The panel's width in a window that wide (0: not known yet).
    static float panelWidthFor(unsigned windowWidth);
    static unsigned bodyTextSize();
    static sf::String commandsText();
    static sf::String rulesText();

    const ui::Panel::Ptr& panel() const { return panel_; }
    const ui::Label::Ptr& commandsLabel() const { return commands_; }
    const ui::Label::Ptr& rulesLabel() const { return rules_; }
    const ui::Button::Ptr& optionsButton() const { return options_; }
    const ui::Button::Ptr& closeButton() const { return close_; }

private:
    ui::Label::Ptr makeLabel(const sf::Font& font, const sf::String& text, unsigned size, sf::Color colour) const;
    // Sizes the columns, the panel and the buttons for the remembered window.
    void fit();

    ui::Gui* gui_ = nullptr;
    const sf::Font& font_;
    sf::Font ownFont_;
    ui::Panel::Ptr panel_;
    ui::ScrollablePanel::Ptr texts_;
    ui::Label::Ptr commandsTitle_;
    ui::Label::Ptr commands_;
    ui::Label::Ptr rulesTitle_;
    ui::Label::Ptr rules_;
    ui::Button::Ptr options_;
    ui::Button::Ptr close_;
    // The window size the widgets were last fitted to; layout runs every frame and refits only on a change.
    std::optional<sf::Vector2u> fittedFor_;
};

} // namespace sk
