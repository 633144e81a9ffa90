#pragma once

#include "client/ui/Button.h"
#include "client/ui/ChildWindow.h"
#include "client/ui/Label.h"

#include <vector>

namespace ui {

// A question with its answers: a window with a text and a row of buttons, sized to fit them. "ButtonPressed"
// gives the caption of the answer; the box stays where it is until its owner removes it.
class MessageBox : public ChildWindow {
public:
    using Ptr = std::shared_ptr<MessageBox>;

    MessageBox();
    static Ptr create(const String& title = String(), const String& text = String());

    void setText(const String& text) { m_label->setText(text); }
    const sf::String& getText() const { return m_label->getText(); }
    // Buttons stay in the order they were added.
    void addButton(const String& caption);
    std::vector<sf::String> getButtons() const;

    // "ButtonPressed", with the button's caption.
    Signal<sf::String> onButtonPress;

    sf::Vector2f getChildOffset() const override;

protected:
    sf::Vector2f measuredSize() const override;

private:
    // Places the text and the buttons; returns the client size they need.
    sf::Vector2f arrange() const;

    Label::Ptr m_label;
    std::vector<Button::Ptr> m_buttons;
};

} // namespace ui
