#pragma once

#include "client/ui/Signal.h"
#include "client/ui/Texture.h"
#include "client/ui/Widget.h"

namespace ui {

// An image stretched over the widget. Without a size of its own it takes the image's size.
class Picture : public Widget {
public:
    using Ptr = std::shared_ptr<Picture>;

    Picture();
    static Ptr create(const Texture& texture = Texture());
    // Loads the file; throws ui::Exception when it cannot be read.
    static Ptr create(const std::string& path, bool smooth = false);

    void setTexture(const Texture& texture) { m_texture = texture; }
    const Texture& getTexture() const { return m_texture; }
    void setSmooth(bool smooth) { m_texture.setSmooth(smooth); }

    // "Clicked"
    Signal<> onClick;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    sf::Vector2f measuredSize() const override;
    void clicked(sf::Vector2f) override;

private:
    Texture m_texture;
};

} // namespace ui
