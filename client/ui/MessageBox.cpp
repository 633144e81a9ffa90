/*
 * Builds a message box: a child window with no close button whose content is one label above a row
 * of buttons, sized automatically to fit them. create sets the title and text and adds the label.
 * addButton appends a padded button whose press re-emits onButtonPress on the box with the
 * button's caption; the lambda holds only a weak pointer, so the button does not keep the box
 * alive. arrange places the label and centres the button row under it, and measuredSize and
 * getChildOffset both call it, so positions are recomputed whenever the size or the content offset
 * is read.
 */
#include "client/ui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr float margin = 18.f;
constexpr float buttonGap = 12.f;
// The label wraps its text at this width, which bounds how wide the box grows from its text alone.
constexpr float maximumTextWidth = 560.f;

} // namespace

MessageBox::MessageBox() : m_label(std::make_shared<Label>())
{
    setCloseButtonVisible(false);
    setAutoSize(true);
    m_label->setMaximumTextWidth(maximumTextWidth);
}

MessageBox::Ptr MessageBox::create(const String& title, const String& text)
{
    auto box = std::make_shared<MessageBox>();
    box->setTitle(title);
    box->setText(text);
    box->add(box->m_label);
    return box;
}

void MessageBox::addButton(const String& caption)
{
    auto button = Button::create(caption);
    button->getRenderer()->setPadding({26.f, 9.f, 26.f, 9.f});
    // The caption is copied into the lambda here, so the signal carries the caption the button was
    // created with.
    const sf::String text = caption;
    button->onPress.connect([weak = std::weak_ptr<Widget>(weak_from_this()), text] {
        if (auto self = std::static_pointer_cast<MessageBox>(weak.lock()))
            self->emitSignal(self->onButtonPress, text);
    });
    m_buttons.push_back(button);
    add(button);
}

std::vector<sf::String> MessageBox::getButtons() const
{
    std::vector<sf::String> captions;
    for (const auto& button : m_buttons)
        captions.push_back(button->getText());
    return captions;
}

sf::Vector2f MessageBox::measuredSize() const
{
    return arrange();
}

sf::Vector2f MessageBox::getChildOffset() const
{
    arrange();
    return ChildWindow::getChildOffset();
}

// The layout follows the font, which the box may only get from its parent once added: it is done whenever the
// size or the place of the content is read.
sf::Vector2f MessageBox::arrange() const
{
    m_label->setPosition(margin, margin - 4);
    const sf::Vector2f text = m_label->getSize();
    float rowWidth = 0;
    float rowHeight = 0;
    for (const auto& button : m_buttons) {
        const sf::Vector2f size = button->getSize();
        rowWidth += size.x;
        rowHeight = std::max(rowHeight, size.y);
    }
    if (!m_buttons.empty())
        rowWidth += buttonGap * static_cast<float>(m_buttons.size() - 1);
    // For example, text 300 wide and two 100-wide buttons give rowWidth 212, so width =
    // ceil(max(300, 212, 240) + 36) = 336; 240 is the least content width.
    const float width = std::ceil(std::max({text.x, rowWidth, 240.f}) + 2 * margin);
    const float rowTop = margin - 4 + text.y + margin;
    // Centres the row: with width 336 and rowWidth 212, the first button starts at round(124 / 2)
    // = 62.
    float x = std::round((width - rowWidth) / 2.f);
    for (const auto& button : m_buttons) {
        button->setPosition(x, rowTop);
        x += button->getSize().x + buttonGap;
    }
    return {width, std::ceil(rowTop + rowHeight + margin - 4)};
}

} // namespace ui
