#pragma once

#include "client/ui/Button.h"
#include "client/ui/Texture.h"

namespace ui {

// A button showing an image before its caption, both centred together.
class BitmapButton : public Button {
public:
    using Ptr = std::shared_ptr<BitmapButton>;

    static Ptr create(const String& text = String());

    void setImage(const Texture& image) { m_image = image; }
    const Texture& getImage() const { return m_image; }
    // Height of the image relative to the button's inner height; 0 keeps the image's own size.
    void setImageScaling(float relativeHeight) { m_scaling = relativeHeight; }
    float getImageScaling() const { return m_scaling; }

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    sf::Vector2f measuredSize() const override;

private:
    sf::Vector2f imageSize(float innerHeight) const;

    Texture m_image;
    float m_scaling = 0;
};

} // namespace ui
