/*
 * Holds an sf::Texture through a shared pointer, so copies share pixels; a null pointer is treated
 * as an empty texture by every accessor.
 */
#include "client/ui/Texture.h"

#include "client/ui/Exception.h"

namespace ui {

Texture::Texture(const std::string& path)
{
    if (!loadFromFile(path))
        throw Exception("Image illisible : " + path);
}

Texture::Texture(const sf::Texture& texture) : m_texture(std::make_shared<sf::Texture>(texture))
{
}

bool Texture::loadFromFile(const std::string& path)
{
    // Loaded into a fresh texture, so a failed load leaves the shared one untouched for every
    // holder.
    auto texture = std::make_shared<sf::Texture>();
    if (!texture->loadFromFile(path))
        return false;
    m_texture = std::move(texture);
    return true;
}

void Texture::setSmooth(bool smooth)
{
    if (m_texture)
        m_texture->setSmooth(smooth);
}

bool Texture::isSmooth() const
{
    return m_texture && m_texture->isSmooth();
}

sf::Vector2u Texture::getSize() const
{
    return m_texture ? m_texture->getSize() : sf::Vector2u();
}

} // namespace ui
