#pragma once

// The keyboard as an X server reports it to a window. Every key event carries the modifiers held just before it:
// the press of Ctrl says Ctrl is up, its release says Ctrl is down. Keys pressed or released while another window
// has the focus send nothing to this one. What is down can be asked at any moment, as the GUI does when the focus
// comes back.

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <set>

namespace uitest {

class XKeyboard {
public:
    // The event a key going down sends to the focused window.
    sf::Event down(sf::Keyboard::Key key)
    {
        const sf::Event event = keyEvent(sf::Event::KeyPressed, key);
        m_down.insert(key);
        return event;
    }
    sf::Event up(sf::Keyboard::Key key)
    {
        const sf::Event event = keyEvent(sf::Event::KeyReleased, key);
        m_down.erase(key);
        return event;
    }
    // A key that goes down or up while another window has the keyboard: no event here.
    void downElsewhere(sf::Keyboard::Key key) { m_down.insert(key); }
    void upElsewhere(sf::Keyboard::Key key) { m_down.erase(key); }

    bool isDown(sf::Keyboard::Key key) const { return m_down.count(key) != 0; }

private:
    sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key) const
    {
        sf::Event event{};
        event.type = type;
        event.key.code = key;
        event.key.alt = isDown(sf::Keyboard::LAlt) || isDown(sf::Keyboard::RAlt);
        event.key.control = isDown(sf::Keyboard::LControl) || isDown(sf::Keyboard::RControl);
        event.key.shift = isDown(sf::Keyboard::LShift) || isDown(sf::Keyboard::RShift);
        event.key.system = isDown(sf::Keyboard::LSystem) || isDown(sf::Keyboard::RSystem);
        return event;
    }

    std::set<sf::Keyboard::Key> m_down;
};

} // namespace uitest
