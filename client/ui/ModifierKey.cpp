#include "client/ui/ModifierKey.h"

namespace ui {

void ModifierKey::follow(sf::Keyboard::Key code, bool pressed, bool flag)
{
    if (code == m_left || code == m_right) {
        const unsigned side = code == m_left ? kLeft : kRight;
        // A release of either key ends a hold whose side was never told.
        m_held = pressed ? (m_held | side) : (m_held & ~(side | kEither));
        return;
    }
    if (!flag)
        m_held = 0;
    else if (m_held == 0)
        m_held = kEither;
}

void ModifierKey::seed(bool leftDown, bool rightDown)
{
    m_held = (leftDown ? kLeft : 0u) | (rightDown ? kRight : 0u);
}

} // namespace ui
