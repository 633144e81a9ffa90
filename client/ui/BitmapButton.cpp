/*
 * Extends Button with an image drawn before the caption. imageSize scales the texture to a
 * fraction of the inner height, measuredSize widens the caption-based size by the image, and paint
 * centres image and text together as one block on the surface Button draws.
 */
#include "client/ui/BitmapButton.h"

#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <cmath>

namespace ui {

namespace {

constexpr float gap = 6.f;

} // namespace

BitmapButton::Ptr BitmapButton::create(const String& text)
{
    auto button = std::make_shared<BitmapButton>();
    button->setText(text);
    return button;
}

sf::Vector2f BitmapButton::imageSize(float innerHeight) const
{
    const sf::Vector2u size = m_image.getSize();
    // An empty texture gives a zero size, so no room and no gap are reserved for it.
    if (size.x == 0 || size.y == 0)
        return {};
    const sf::Vector2f natural(static_cast<float>(size.x), static_cast<float>(size.y));
    if (m_scaling <= 0)
        return natural;
    // The height rounds to whole pixels and the width keeps the aspect ratio: a 64x32 image at
    // scaling 0.5 and inner height 30 gives 15 high and 30 wide.
    const float height = std::round(innerHeight * m_scaling);
    return {std::round(natural.x * height / natural.y), height};
}

sf::Vector2f BitmapButton::measuredSize() const
{
    sf::Vector2f size = Button::measuredSize();
    // Here the image scales against the whole measured height, borders included, while paint uses
    // the height inside the borders.
    const sf::Vector2f image = imageSize(size.y);
    if (image.x > 0) {
        size.x += image.x + (getText().isEmpty() ? 0 : gap);
        size.y = std::max(size.y, image.y);
    }
    return size;
}

void BitmapButton::paint(Painter& painter, sf::Vector2f origin) const
{
    const sf::Vector2f size = getSize();
    const sf::FloatRect rect(origin, size);
    const sf::Color textColor = paintSurface(painter, rect);
    const Borders borders = getRenderer()->getBorders().value_or(Borders(theme::borderWidth));
    const sf::Vector2f image = imageSize(size.y - borders.top - borders.bottom);
    const TextBlock& text = caption();
    const float textWidth = text.size().x;
    // The gap counts only when both the image and the text have width.
    const float contentWidth = image.x + (image.x > 0 && textWidth > 0 ? gap : 0) + textWidth;
    float x = origin.x + (size.x - contentWidth) / 2.f;
    painter.pushClip(rect);
    if (const sf::Texture* texture = m_image.get()) {
        painter.image({x, origin.y + (size.y - image.y) / 2.f, image.x, image.y}, *texture);
        x += image.x + (textWidth > 0 ? gap : 0);
    }
    painter.text(text, {x, origin.y + (size.y - text.size().y) / 2.f}, textColor,
                 getRenderer()->getTextOutlineColor().value_or(sf::Color::Black));
    painter.popClip();
}

} // namespace ui
