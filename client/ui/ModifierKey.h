#pragma once

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

namespace ui {

// Whether one modifier (Ctrl, Shift or Alt) is held, followed from key events as the window system delivers them.
//
// X11 gives every key event the modifier state from just before it: the press of Ctrl itself says Ctrl is up, its
// release says Ctrl is down. So the modifier's own two keys are followed press by release, one side at a time, and
// the flag that any other key event carries is the truth at that moment (it also tells of a modifier pressed while
// another window had the keyboard, without saying which side).
class ModifierKey {
public:
    ModifierKey(sf::Keyboard::Key left, sf::Keyboard::Key right) : m_left(left), m_right(right) {}

    // A key pressed or released, with the event's own flag for this modifier.
    void follow(sf::Keyboard::Key code, bool pressed, bool flag);
    // What the keyboard holds now (when the window gets the keyboard back, the window system sends no key event for
    // keys already down).
    void seed(bool leftDown, bool rightDown);
    void clear() { m_held = 0; }
    bool held() const { return m_held != 0; }

    sf::Keyboard::Key left() const { return m_left; }
    sf::Keyboard::Key right() const { return m_right; }

private:
    static constexpr unsigned kLeft = 1;
    static constexpr unsigned kRight = 2;
    // Held, on a side no event said.
    static constexpr unsigned kEither = 4;

    sf::Keyboard::Key m_left;
    sf::Keyboard::Key m_right;
    unsigned m_held = 0;
};

} // namespace ui
