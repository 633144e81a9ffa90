#pragma once

#include <SFML/System/String.hpp>

#include <string>

namespace ui {

// Decodes UTF-8 (the encoding of our sources, of the game data and of the wire). Malformed bytes become U+FFFD
// instead of being dropped, so a broken name still shows where it is broken.
sf::String fromUtf8(const std::string& utf8);
std::string toUtf8(const sf::String& text);

// The text parameter of every widget setter. A plain C++ string is read as UTF-8, never through the C locale as
// sf::String would ("Entraînement" typed in a source file must show as written); an sf::String is taken as is,
// without a copy. Only meant to be a parameter: it may refer to the caller's string.
class String {
public:
    String() : m_ref(&m_owned) {}
    String(const sf::String& text) : m_ref(&text) {}
    String(const char* utf8) : m_owned(fromUtf8(utf8 != nullptr ? utf8 : "")), m_ref(&m_owned) {}
    String(const std::string& utf8) : m_owned(fromUtf8(utf8)), m_ref(&m_owned) {}
    String(const wchar_t* text) : m_owned(text), m_ref(&m_owned) {}

    String(const String&) = delete;
    String& operator=(const String&) = delete;

    operator const sf::String&() const { return *m_ref; }
    const sf::String& get() const { return *m_ref; }

private:
    sf::String m_owned;
    const sf::String* m_ref;
};

} // namespace ui
