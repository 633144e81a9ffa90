#pragma once

#include "client/ui/Container.h"

namespace ui {

// A container with a background and borders that clips its children to its inside. "100%" of a child is the
// panel's size less its borders and padding, and children are placed from inside the borders.
// Renderer: background, border colour, borders, padding. Takes the clicks that miss its children.
class Panel : public Container {
public:
    using Ptr = std::shared_ptr<Panel>;

    Panel();
    static Ptr create(const Layout2d& size = Layout2d("100%"));

    sf::Vector2f getInnerSize() const override;
    sf::Vector2f getChildOffset() const override;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    Borders frameWidths() const;
    // Background and borders of the panel's rectangle (the children come after).
    void paintFrame(Painter& painter, const sf::FloatRect& rect) const;
};

} // namespace ui
