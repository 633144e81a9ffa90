/*
 * Shows a texture stretched over the whole widget, takes the texture's pixel size as its own while
 * auto-sizing, and emits onClick on every click.
 */
#include "client/ui/Picture.h"

#include "client/ui/Painter.h"

namespace ui {

Picture::Picture()
{
    setAutoSize(true);
}

Picture::Ptr Picture::create(const Texture& texture)
{
    auto picture = std::make_shared<Picture>();
    picture->setTexture(texture);
    return picture;
}

// The smooth flag is set on the loaded texture before it is passed to the texture overload.
Picture::Ptr Picture::create(const std::string& path, bool smooth)
{
    Texture texture(path);
    texture.setSmooth(smooth);
    return create(texture);
}

sf::Vector2f Picture::measuredSize() const
{
    const sf::Vector2u size = m_texture.getSize();
    return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

void Picture::paint(Painter& painter, sf::Vector2f origin) const
{
    Widget::paint(painter, origin);
    // Without a loaded texture only the base widget's painting is done.
    if (const sf::Texture* texture = m_texture.get())
        painter.image({origin, getSize()}, *texture);
}

void Picture::clicked(sf::Vector2f)
{
    emitSignal(onClick);
}

} // namespace ui
