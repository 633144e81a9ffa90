/*
 * Implements a single-line text field over an sf::String with a caret index. Each typed, pasted or
 * erased character goes through insert or erase, which build a candidate string and keep it only
 * when accepts passes. accepts checks the maximum length and, if set, a regex that must match the
 * whole text. textChanged refreshes the displayed copy, masked when a password character is set,
 * and restarts the caret blink; paint scrolls the text sideways to keep the caret visible.
 */
#include "client/ui/EditBox.h"

#include "client/ui/ControlLook.h"
#include "client/ui/Exception.h"
#include "client/ui/Gui.h"
#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <cmath>

namespace ui {

namespace {

bool isControl(char32_t c)
{
    // This covers the C0 and C1 control characters, DEL, and the Unicode line and paragraph
    // separators. They are dropped from input, so a pasted line break is skipped rather than
    // entered.
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

} // namespace

EditBox::EditBox()
{
    setSize({180.f, 28.f});
}

EditBox::Ptr EditBox::create()
{
    return std::make_shared<EditBox>();
}

Padding EditBox::padding() const
{
    return getRenderer()->getPadding().value_or(Padding(7.f, 0.f, 7.f, 0.f));
}

void EditBox::setText(const String& text)
{
    // The text is rebuilt through insert, so the maximum and the validator filter it one character
    // at a time. Example: with a maximum of 3, "abcde" becomes "abc".
    const sf::String previous = m_text;
    m_text.clear();
    m_caret = 0;
    insert(text);
    if (m_text != previous)
        textChanged();
}

void EditBox::setPasswordCharacter(char32_t character)
{
    if (character == m_passwordCharacter)
        return;
    m_passwordCharacter = character;
    textChanged();
}

void EditBox::setMaximumCharacters(std::size_t maximum)
{
    m_maximum = maximum;
    // A maximum of 0 means unlimited. A smaller limit truncates the existing text and pulls the
    // caret back inside it.
    if (m_maximum > 0 && m_text.getSize() > m_maximum) {
        m_text.erase(m_maximum, m_text.getSize() - m_maximum);
        m_caret = std::min(m_caret, m_text.getSize());
        textChanged();
    }
}

void EditBox::setInputValidator(const std::string& expression)
{
    if (expression.empty()) {
        m_validator.reset();
        m_validatorText.clear();
        return;
    }
    try {
        // The expression is compiled on the wide form of its UTF-8 text, the same form accepts
        // matches against.
        m_validator = std::make_shared<std::wregex>(fromUtf8(expression).toWideString());
    } catch (const std::regex_error&) {
        // On a bad expression the assignment never happened, so the previous validator stays in
        // force.
        throw Exception("Validateur illisible : \"" + expression + "\"");
    }
    m_validatorText = expression;
}

void EditBox::setCaretPosition(std::size_t position)
{
    m_caret = std::min(position, m_text.getSize());
}

sf::String EditBox::getDisplayedText() const
{
    if (m_passwordCharacter == 0)
        return m_text;
    // One mask character per character, so the length shows but the content does not.
    return sf::String(std::basic_string<sf::Uint32>(m_text.getSize(), static_cast<sf::Uint32>(m_passwordCharacter)));
}

bool EditBox::accepts(const sf::String& candidate) const
{
    if (m_maximum > 0 && candidate.getSize() > m_maximum)
        return false;
    // regex_match needs the whole candidate to match. Example: under "[0-9]*", typing "a" is
    // refused.
    return !m_validator || std::regex_match(candidate.toWideString(), *m_validator);
}

std::size_t EditBox::insert(const sf::String& characters)
{
    std::size_t inserted = 0;
    for (const sf::Uint32 c : characters) {
        if (isControl(static_cast<char32_t>(c)))
            continue;
        // Each character is tried against the text as it would be with it inserted, so pasting
        // "12a3" under a digits-only validator keeps "123".
        sf::String candidate = m_text;
        candidate.insert(m_caret, sf::String(c));
        if (!accepts(candidate))
            continue;
        m_text = candidate;
        ++m_caret;
        ++inserted;
    }
    // The count lets callers skip textChanged when nothing got in, since insert never calls it
    // itself.
    return inserted;
}

void EditBox::erase(std::size_t position)
{
    if (position >= m_text.getSize())
        return;
    sf::String candidate = m_text;
    candidate.erase(position, 1);
    // A deletion can be refused too, when the shorter text fails the validator.
    if (!accepts(candidate))
        return;
    m_text = candidate;
    // The caret moves back only when the removed character was before it, so Delete leaves it in
    // place.
    if (m_caret > position)
        --m_caret;
    textChanged();
}

void EditBox::textChanged()
{
    m_shown.setString(getDisplayedText());
    // The blink restarts from this moment, so the caret shows right after a change.
    m_lastInput = guiTime();
}

void EditBox::keyPressed(const sf::Event::KeyEvent& key)
{
    // Any key, even one that changes nothing, restarts the caret blink.
    m_lastInput = guiTime();
    switch (key.code) {
    case sf::Keyboard::Left:
        if (m_caret > 0)
            --m_caret;
        break;
    case sf::Keyboard::Right:
        m_caret = std::min(m_caret + 1, m_text.getSize());
        break;
    case sf::Keyboard::Home:
        m_caret = 0;
        break;
    case sf::Keyboard::End:
        m_caret = m_text.getSize();
        break;
    case sf::Keyboard::BackSpace:
        if (m_caret > 0)
            erase(m_caret - 1);
        break;
    case sf::Keyboard::Delete:
        erase(m_caret);
        break;
    case sf::Keyboard::V:
        if (key.control) {
            // Ctrl+V inserts the clipboard at the caret with the same per-character filtering as
            // typing.
            if (Gui* gui = getGui(); gui != nullptr && insert(gui->getClipboardText()) > 0)
                textChanged();
        }
        break;
    default:
        break;
    }
}

void EditBox::textEntered(char32_t character)
{
    if (insert(sf::String(static_cast<sf::Uint32>(character))) > 0)
        textChanged();
}

const TextBlock& EditBox::shownText() const
{
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    m_shown.update(style);
    // The hint is laid out with the same style, so it lines up with the text.
    m_hint.update(style);
    return m_shown;
}

void EditBox::leftMousePressed(sf::Vector2f local)
{
    const TextBlock& text = shownText();
    const Borders borders = getRenderer()->getBorders().value_or(Borders(theme::borderWidth));
    // The click's x is turned into text coordinates by removing the border and padding and adding
    // the current scroll.
    m_caret = text.indexAt(local.x - borders.left - padding().left + m_scroll);
    m_lastInput = guiTime();
}

void EditBox::paint(Painter& painter, sf::Vector2f origin) const
{
    ControlState state;
    state.hovered = isMouseOver();
    state.enabled = isEnabledInTree();
    state.focused = isFocused();
    const ControlLook look = controlLook(*getRenderer(), theme::field, state);
    const sf::Vector2f size = getSize();
    const sf::FloatRect rect(origin, size);
    painter.fillRect(rect, look.background);
    painter.frame(rect, look.borders, look.border);

    const TextBlock& text = shownText();
    const Padding pad = padding();
    const sf::FloatRect inner{origin.x + look.borders.left + pad.left, origin.y + look.borders.top,
                              std::max(0.f, size.x - look.borders.left - look.borders.right - pad.left - pad.right),
                              std::max(0.f, size.y - look.borders.top - look.borders.bottom)};
    const float lineHeight = text.lineSpacing();
    const float y = inner.top + std::round((inner.height - lineHeight) / 2.f);

    // Keep the caret in view when the text is wider than the field.
    const float caretX = text.caretX(m_caret);
    // The 2 pixels leave room for the caret's width. Example: an inner width of 100 with the caret
    // at 150 sets the scroll to 52.
    if (caretX - m_scroll > inner.width - 2)
        m_scroll = caretX - inner.width + 2;
    if (caretX - m_scroll < 0)
        m_scroll = caretX;
    // Text that fits always starts unscrolled, whatever the caret did before.
    if (text.size().x <= inner.width)
        m_scroll = 0;

    // The clip is one pixel wider on each side so a caret at either edge stays visible.
    painter.pushClip({inner.left - 1, inner.top, inner.width + 2, inner.height});
    if (m_text.isEmpty())
        painter.text(m_hint, {inner.left, y}, theme::fade(look.text, 0.5f));
    else
        painter.text(text, {inner.left - m_scroll, y}, look.text);
    // The caret shows during the first half of each blink period counted from the last input.
    const bool caretOn = std::fmod(guiTime() - m_lastInput, theme::caretBlinkPeriod) < theme::caretBlinkPeriod / 2;
    if (isFocused() && state.enabled && caretOn) {
        const float height = std::round(lineHeight * 0.8f);
        painter.fillRect({inner.left + caretX - m_scroll, y + std::round((lineHeight - height) / 2.f), 2.f, height},
                         theme::accent);
    }
    painter.popClip();
}

} // namespace ui
