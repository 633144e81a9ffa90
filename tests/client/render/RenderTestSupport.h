#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rendertest {

// Textures, shaders and windows need an OpenGL context, which needs a display.
inline bool hasDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Where screenshots go: a folder of the build tree.
inline std::filesystem::path screenshotFolder()
{
    const char* binary = std::getenv("SK_BINARY_DIR");
    std::filesystem::path folder = std::filesystem::path(binary != nullptr ? binary : ".") / "screenshots" / "render";
    std::filesystem::create_directories(folder);
    return folder;
}

// What the window shows now (its back buffer, before display()).
inline sf::Image capture(const sf::RenderWindow& window)
{
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

// The window pixel where a map point is drawn under the window's view.
inline sf::Vector2u pixelOf(const sf::RenderTarget& target, sf::Vector2f mapPoint)
{
    const sf::Vector2i pixel = target.mapCoordsToPixel(mapPoint);
    return {static_cast<unsigned>(pixel.x), static_cast<unsigned>(pixel.y)};
}

} // namespace rendertest
