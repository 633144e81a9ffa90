#pragma once

#include "client/ui/Button.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/Panel.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>

namespace sk {

// The fight's help overlay: the commands and the rules worth remembering, in two columns. Its colour words come
// from the palette and its times from the game data, so it is rebuilt when the text size changes.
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

    // Sizes that follow the text scale.
    static float columnWidth();
    static float panelWidth();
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

    ui::Gui* gui_ = nullptr;
    const sf::Font& font_;
    sf::Font ownFont_;
    ui::Panel::Ptr panel_;
    ui::Label::Ptr commands_;
    ui::Label::Ptr rules_;
    ui::Button::Ptr options_;
    ui::Button::Ptr close_;
};

} // namespace sk
