#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <memory>
#include <string>

namespace ui {

// An image shared by the widgets that show it. Copies share the same pixels; an empty texture shows nothing.
class Texture {
public:
    Texture() = default;
    // Loads the file; throws ui::Exception when it cannot be read.
    explicit Texture(const std::string& path);
    // Takes a copy of an SFML texture.
    Texture(const sf::Texture& texture);

    // Returns false (and leaves the texture as it was) when the file cannot be read.
    bool loadFromFile(const std::string& path);
    void setSmooth(bool smooth);
    bool isSmooth() const;
    bool isEmpty() const { return !m_texture; }
    sf::Vector2u getSize() const;
    const sf::Texture* get() const { return m_texture.get(); }

    bool operator==(const Texture& other) const { return m_texture == other.m_texture; }

private:
    std::shared_ptr<sf::Texture> m_texture;
};

} // namespace ui
