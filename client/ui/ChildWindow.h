#pragma once

#include "client/ui/Container.h"
#include "client/ui/Signal.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"

namespace ui {

// A framed window with a title bar and a close button, drawn over the widgets added before it and brought to
// the front when clicked. Its size is the size of its client area; the title bar and the borders come on top
// (getFullSize). The close button only emits "Closed": the owner decides what closing means.
class ChildWindow : public Container {
public:
    using Ptr = std::shared_ptr<ChildWindow>;

    ChildWindow();
    static Ptr create(const String& title = String(), bool closeButton = true);

    void setTitle(const String& title) { m_title.setString(title); }
    const sf::String& getTitle() const { return m_title.string(); }
    // 0 inherits the window's text size.
    void setTitleTextSize(unsigned size) { m_titleTextSize = size; }
    unsigned getTitleTextSize() const;
    void setCloseButtonVisible(bool visible) { m_closeButton = visible; }
    bool isCloseButtonVisible() const { return m_closeButton; }
    float getTitleBarHeight() const;

    sf::Vector2f getFullSize() const override;
    sf::Vector2f getChildOffset() const override;
    sf::Vector2f getInnerSize() const override { return getSize(); }

    // "Closed": the close button was clicked.
    Signal<> onClose;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    sf::FloatRect childArea() const override;
    void pressedInside() override;
    void mouseMoved(sf::Vector2f local) override;
    void mouseLeft() override { m_overClose = false; }
    void leftMousePressed(sf::Vector2f local) override;
    void clicked(sf::Vector2f local) override;

private:
    Borders borders() const;
    sf::FloatRect closeRect() const;

    mutable TextBlock m_title;
    unsigned m_titleTextSize = 0;
    bool m_closeButton = true;
    bool m_overClose = false;
    bool m_closePressed = false;
};

} // namespace ui
