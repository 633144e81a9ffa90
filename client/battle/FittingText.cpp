/*
 * Fits head plus tail into a label's width by measuring the label itself. It tries the whole text
 * first, then whole ", "-separated entries of the head, then a binary search over the head's first
 * characters, each followed by an ellipsis and the unchanged tail.
 */
#include "client/battle/FittingText.h"

void sk::setFittingText(ui::Label& label, const sf::String& head, const sf::String& tail, float width)
{
    label.setText(head + tail);
    if (label.getSize().x <= width || head.isEmpty())
        return;
    const sf::String ellipsis(static_cast<sf::Uint32>(0x2026));
    const sf::String separator(", ");
    const auto fits = [&](const sf::String& shown) {
        label.setText(shown + tail);
        return label.getSize().x <= width;
    };
    // The longest run of whole entries that fits, followed by ", …".
    std::size_t kept = 0;
    for (std::size_t at = head.find(separator); at != sf::String::InvalidPos; at = head.find(separator, at + 1)) {
        if (!fits(head.substring(0, at + separator.getSize()) + ellipsis))
            break;
        kept = at + separator.getSize();
    }
    if (kept > 0) {
        label.setText(head.substring(0, kept) + ellipsis + tail);
        return;
    }
    // The longest first characters that fit; widths grow with the characters kept.
    std::size_t low = 0;
    // The whole head is already known not to fit, so the search ends one character short; it may
    // keep nothing and leave only the ellipsis and the tail.
    std::size_t high = head.getSize() - 1;
    while (low < high) {
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(head.substring(0, middle) + ellipsis))
            low = middle;
        else
            high = middle - 1;
    }
    sf::String shown = head.substring(0, low);
    // Trailing spaces are removed so the ellipsis follows the last visible character.
    while (!shown.isEmpty() && shown[shown.getSize() - 1] == ' ')
        shown.erase(shown.getSize() - 1);
    label.setText(shown + ellipsis + tail);
}
