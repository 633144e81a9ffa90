/*
 * Lays out buttons in equal-width rows, measuring each caption with an sf::Text in the button's
 * own font and size.
 */
#include "client/admin/ButtonRows.h"

#include <SFML/Graphics/Text.hpp>

#include <algorithm>

namespace sk {

namespace {

// Room kept on both sides of a caption, so that it does not touch the frame.
constexpr float kCaptionMargin = 12.f;

} // namespace

float captionWidth(const ui::Button& button) {
    // Without a font, the caption counts as zero width, so only the margin limits the row.
    if (button.getFont() == nullptr) {
        return 0.f;
    }
    const sf::Text text(button.getText(), *button.getFont(), button.getTextSize());
    return text.getLocalBounds().width;
}

int placeButtonRows(const std::vector<ui::Button::Ptr>& buttons, float x, float y, float width, float height,
                    float gap, float rowStep) {
    if (buttons.empty()) {
        return 0;
    }
    float needed = 0;
    for (const ui::Button::Ptr& button : buttons) {
        needed = std::max(needed, captionWidth(*button) + kCaptionMargin);
    }
    int perRow = static_cast<int>(buttons.size());
    const auto buttonWidth = [&](int count) { return (width - gap * static_cast<float>(count - 1)) / static_cast<float>(count); };
    // For example, with width 300, gap 10 and 100 needed, three per row gives 93.3, which is too
    // narrow, so two per row gives 145; a single column is kept even when too narrow.
    while (perRow > 1 && buttonWidth(perRow) < needed) {
        --perRow;
    }
    const float each = buttonWidth(perRow);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto column = static_cast<float>(static_cast<int>(i) % perRow);
        const auto row = static_cast<float>(static_cast<int>(i) / perRow);
        buttons[i]->setPosition(x + column * (each + gap), y + row * rowStep);
        buttons[i]->setSize(each, height);
    }
    // This is ceiling division: five buttons at two per row give three rows.
    return (static_cast<int>(buttons.size()) + perRow - 1) / perRow;
}

} // namespace sk
