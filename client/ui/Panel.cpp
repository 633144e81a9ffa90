/*
 * A widget that fills its parent unless given a size, paints a background and an optional border
 * through the Painter, then paints its children. The frame on each side is the border plus the
 * padding, and both the inner size and the children's offset come from it, so children start
 * inside both.
 */
#include "client/ui/Panel.h"

#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>

namespace ui {

Panel::Panel()
{
    setSize(Layout2d("100%"));
}

Panel::Ptr Panel::create(const Layout2d& size)
{
    auto panel = std::make_shared<Panel>();
    panel->setSize(size);
    return panel;
}

Borders Panel::frameWidths() const
{
    const Borders borders = getRenderer()->getBorders().value_or(Borders());
    const Padding padding = getRenderer()->getPadding().value_or(Padding());
    return {borders.left + padding.left, borders.top + padding.top, borders.right + padding.right,
            borders.bottom + padding.bottom};
}

sf::Vector2f Panel::getInnerSize() const
{
    const Borders frame = frameWidths();
    const sf::Vector2f size = getSize();
    // Clamped at zero: a panel 10 wide with a frame of 8 on each side has inner width 0, not -6.
    return {std::max(0.f, size.x - frame.left - frame.right), std::max(0.f, size.y - frame.top - frame.bottom)};
}

sf::Vector2f Panel::getChildOffset() const
{
    const Borders frame = frameWidths();
    return {frame.left, frame.top};
}

void Panel::paintFrame(Painter& painter, const sf::FloatRect& rect) const
{
    const WidgetRenderer& renderer = *getRenderer();
    // The background fills the whole rectangle under the border, and the theme colours apply where
    // the renderer sets none.
    painter.fillRect(rect, renderer.getBackgroundColor().value_or(theme::panel));
    if (const auto& borders = renderer.getBorders())
        painter.frame(rect, *borders, renderer.getBorderColor().value_or(theme::panelBorder));
}

void Panel::paint(Painter& painter, sf::Vector2f origin) const
{
    paintFrame(painter, {origin, getSize()});
    paintChildren(painter, origin);
}

} // namespace ui
