/*
 * Creates the label from the text, then sets its inherited font, text size and renderer text
 * colour.
 */
#include "client/shell/MakeLabel.h"

ui::Label::Ptr makeLabel(const sf::Font& font, const sf::String& text, unsigned size, sf::Color color) {
    ui::Label::Ptr label = ui::Label::create(text);
    label->setInheritedFont(font);
    label->setTextSize(size);
    label->getRenderer()->setTextColor(color);
    return label;
}
