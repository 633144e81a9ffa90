/*
 * Shared helpers for the UI tests: two fonts loaded once per process from fixed system paths, a
 * check for a display, and builders of SFML events that tests pass to ui::Gui::handleEvent in
 * place of a real user. The builders return zero-filled events with only the fields their type
 * reads set. click and type combine them into a whole click or a run of typed characters, and
 * outputPath names a place for files the tests write.
 */
#pragma once

#include "client/ui/Gui.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Window/Event.hpp>

#include <cstdlib>
#include <string>

namespace uitest {

// A real font from the system packages (fonts-open-sans, else fonts-dejavu-core); loaded once.
inline const sf::Font& font()
{
    // A static local is built once, on first call, and then shared. If neither file loads, the
    // font stays empty and nothing here reports it.
    static const sf::Font loaded = [] {
        sf::Font f;
        if (!f.loadFromFile("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf"))
            f.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        return f;
    }();
    return loaded;
}

inline const sf::Font& dejaVu()
{
    static const sf::Font loaded = [] {
        sf::Font f;
        // The load result is ignored, so a missing file leaves an empty font.
        f.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        return f;
    }();
    return loaded;
}

// Drawing and measuring text needs an OpenGL context, which needs a display.
inline bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    // An unset DISPLAY and an empty one both count as no display.
    return display != nullptr && *display != '\0';
}

inline sf::Event mouseMove(int x, int y)
{
    // Value-initialising the event zeroes every byte of the union, so fields this event type does
    // not set read as zero.
    sf::Event e{};
    e.type = sf::Event::MouseMoved;
    e.mouseMove = {x, y};
    return e;
}

inline sf::Event mouseButton(sf::Event::EventType type, int x, int y, sf::Mouse::Button button = sf::Mouse::Left)
{
    sf::Event e{};
    e.type = type;
    e.mouseButton = {button, x, y};
    return e;
}

inline sf::Event press(int x, int y, sf::Mouse::Button button = sf::Mouse::Left)
{
    return mouseButton(sf::Event::MouseButtonPressed, x, y, button);
}

inline sf::Event release(int x, int y, sf::Mouse::Button button = sf::Mouse::Left)
{
    return mouseButton(sf::Event::MouseButtonReleased, x, y, button);
}

inline sf::Event wheel(float delta, int x, int y)
{
    sf::Event e{};
    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll = {sf::Mouse::VerticalWheel, delta, x, y};
    return e;
}

inline sf::Event keyPress(sf::Keyboard::Key code, bool control = false, bool shift = false)
{
    sf::Event e{};
    e.type = sf::Event::KeyPressed;
    // SFML's key event fields run code, alt, control, shift, system; alt and system are always
    // false here.
    e.key = {code, false, control, shift, false};
    return e;
}

inline sf::Event keyRelease(sf::Keyboard::Key code)
{
    sf::Event e{};
    e.type = sf::Event::KeyReleased;
    e.key = {code, false, false, false, false};
    return e;
}

inline sf::Event textEntered(char32_t c)
{
    sf::Event e{};
    e.type = sf::Event::TextEntered;
    // Each call carries one code point, so type sends one event per character.
    e.text = {static_cast<sf::Uint32>(c)};
    return e;
}

// Moves there, then presses and releases the left button: what a user's click sends.
inline bool click(ui::Gui& gui, int x, int y)
{
    gui.handleEvent(mouseMove(x, y));
    // Only the press decides the result; whether the move or the release was handled is discarded.
    const bool taken = gui.handleEvent(press(x, y));
    gui.handleEvent(release(x, y));
    return taken;
}

inline void type(ui::Gui& gui, const std::u32string& text)
{
    for (char32_t c : text)
        gui.handleEvent(textEntered(c));
}

inline std::string outputPath(const std::string& name)
{
    // With SK_BINARY_DIR unset, files go to the current directory, e.g. "./shot.png".
    const char* dir = std::getenv("SK_BINARY_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/" + name;
}

} // namespace uitest
