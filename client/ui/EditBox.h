#pragma once

#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

#include <memory>
#include <regex>
#include <string>

namespace ui {

// A one-line text field. It takes the keyboard once clicked: typed characters (any Unicode text), Backspace,
// Delete, the arrows, Home, End and Ctrl+V. Line breaks and other control characters are never accepted, from
// the keyboard, the clipboard or setText. With a maximum length or a validator (a regular expression the whole
// text must match, such as "[0-9]*"), characters that would break the rule are left out, pasted ones included.
// Renderer: background, text colour, border colour, borders, padding.
class EditBox : public Widget {
public:
    using Ptr = std::shared_ptr<EditBox>;

    EditBox();
    static Ptr create();

    // The text is filtered like typed text; the caret goes to its end.
    void setText(const String& text);
    const sf::String& getText() const { return m_text; }
    // The hint shown while the field is empty.
    void setDefaultText(const String& text) { m_hint.setString(text); }
    const sf::String& getDefaultText() const { return m_hint.string(); }
    // Shown in place of every character; 0 shows the text itself.
    void setPasswordCharacter(char32_t character);
    char32_t getPasswordCharacter() const { return m_passwordCharacter; }
    // 0: no limit.
    void setMaximumCharacters(std::size_t maximum);
    std::size_t getMaximumCharacters() const { return m_maximum; }
    // An empty expression removes the validator; a malformed one throws ui::Exception.
    void setInputValidator(const std::string& expression);
    const std::string& getInputValidator() const { return m_validatorText; }

    std::size_t getCaretPosition() const { return m_caret; }
    void setCaretPosition(std::size_t position);
    // What the field shows: the text, or password characters.
    sf::String getDisplayedText() const;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    bool canGainFocus() const override { return true; }
    void keyPressed(const sf::Event::KeyEvent& key) override;
    void textEntered(char32_t character) override;
    void leftMousePressed(sf::Vector2f local) override;

private:
    bool accepts(const sf::String& candidate) const;
    // Inserts at the caret what the rules allow of the characters; returns how many went in.
    std::size_t insert(const sf::String& characters);
    void erase(std::size_t position);
    void textChanged();
    const TextBlock& shownText() const;
    Padding padding() const;

    sf::String m_text;
    std::size_t m_caret = 0;
    char32_t m_passwordCharacter = 0;
    std::size_t m_maximum = 0;
    std::string m_validatorText;
    std::shared_ptr<std::wregex> m_validator;
    mutable TextBlock m_shown;
    mutable TextBlock m_hint;
    mutable float m_scroll = 0;
    float m_lastInput = 0;
};

} // namespace ui
