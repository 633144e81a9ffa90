#pragma once

#include "client/ui/Panel.h"
#include "client/ui/Scrollbar.h"

namespace ui {

// A panel whose content may be taller than itself: a vertical scroll bar appears when it is (there is never a
// horizontal one), and the wheel scrolls it. The content size is the one set, or with (0, 0) the extent of the
// children. "100%" of a child is the panel's inside, the scroll bar's room included, so that a scroll bar
// appearing never resizes the content.
class ScrollablePanel : public Panel {
public:
    using Ptr = std::shared_ptr<ScrollablePanel>;

    ScrollablePanel();
    static Ptr create(const Layout2d& size = Layout2d("100%"), sf::Vector2f contentSize = {});

    void setContentSize(sf::Vector2f size) { m_contentSize = size; }
    sf::Vector2f getContentSize() const;
    float getScrollbarWidth() const;
    bool isVerticalScrollbarShown() const;
    void setVerticalScrollbarValue(float value);
    float getVerticalScrollbarValue() const;

    sf::Vector2f getChildOffset() const override;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    sf::FloatRect childArea() const override;
    bool mouseWheelScrolled(float delta, sf::Vector2f local) override;
    void leftMousePressed(sf::Vector2f local) override;
    void leftMouseReleased(sf::Vector2f local) override;
    void mouseMoved(sf::Vector2f local) override;
    void mouseLeft() override { m_overTrack = false; }

private:
    const Scrollbar& scrollbar() const;
    sf::FloatRect trackRect() const;

    sf::Vector2f m_contentSize;
    mutable Scrollbar m_scrollbar;
    bool m_overTrack = false;
};

} // namespace ui
