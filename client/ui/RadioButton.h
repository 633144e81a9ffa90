#pragma once

#include "client/ui/Signal.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

namespace ui {

// A round choice with its text beside it. Checking one unchecks the other radio buttons of the same parent.
// The size is the box's; the text follows it and takes clicks too (getFullSize). Checking from code emits the
// same signals as a click, and only when the state changes.
// Renderer: text colour (and under the mouse), background of the box, border colour.
class RadioButton : public Widget {
public:
    using Ptr = std::shared_ptr<RadioButton>;

    RadioButton();
    static Ptr create(const String& text = String());

    void setText(const String& text) { m_text.setString(text); }
    const sf::String& getText() const { return m_text.string(); }
    virtual void setChecked(bool checked);
    bool isChecked() const { return m_checked; }

    sf::Vector2f getFullSize() const override;

    // "Checked", "Unchecked" and "Changed", each with the new state.
    Signal<bool> onCheck;
    Signal<bool> onUncheck;
    Signal<bool> onChange;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    void clicked(sf::Vector2f) override;
    // Sets the state and emits, without touching other buttons.
    void changeState(bool checked);
    virtual void paintBox(Painter& painter, const sf::FloatRect& box, sf::Color border, sf::Color fill) const;
    const TextBlock& text() const;

private:
    mutable TextBlock m_text;
    bool m_checked = false;
};

} // namespace ui
