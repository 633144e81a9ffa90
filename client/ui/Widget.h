#pragma once

#include "client/ui/Layout.h"
#include "client/ui/Renderer.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>
#include <string>

namespace ui {

class Container;
class Gui;
class Painter;

// Base of every widget. Widgets are shared: the GUI, their container and their owner each hold a pointer, so a
// widget kept by its owner survives its container being emptied and can be added again.
//
// Geometry is stored as layouts and evaluated when read: a widget at "100%" follows its parent, one centred with
// "(&.size - size) / 2" follows both, and nothing is recomputed while nothing is read.
//
// Font and text size are inherited from the parent (and in the end from the GUI) unless set on the widget.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    using Ptr = std::shared_ptr<Widget>;
    using ConstPtr = std::shared_ptr<const Widget>;

    Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget();

    // Position of the top-left corner in the parent's content area.
    void setPosition(const Layout2d& position);
    void setPosition(const Layout& x, const Layout& y) { setPosition(Layout2d(x, y)); }
    sf::Vector2f getPosition() const;
    // Setting a size ends the automatic size of the widgets that measure themselves (labels, buttons).
    void setSize(const Layout2d& size);
    void setSize(const Layout& width, const Layout& height) { setSize(Layout2d(width, height)); }
    sf::Vector2f getSize() const;
    // Size with the decorations outside the content, such as a window's title bar.
    virtual sf::Vector2f getFullSize() const { return getSize(); }
    sf::Vector2f getAbsolutePosition() const;

    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // A disabled widget takes no mouse event: clicks reach whatever lies below it.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setOpacity(float opacity);
    float getOpacity() const { return m_opacity; }
    // Shown near the mouse after it rests on the widget; usually a label with a background and padding.
    void setToolTip(const Ptr& toolTip) { m_toolTip = toolTip; }
    const Ptr& getToolTip() const { return m_toolTip; }

    // The font is kept by address: its owner keeps it alive while the widget may show it, and does not load
    // another file into the same sf::Font object while it is shown.
    void setInheritedFont(const sf::Font& font);
    const sf::Font* getFont() const;
    // 0 inherits the parent's size.
    void setTextSize(unsigned size);
    unsigned getTextSize() const;

    WidgetRenderer* getRenderer() { return &m_renderer; }
    const WidgetRenderer* getRenderer() const { return &m_renderer; }

    Container* getParent() const { return m_parent; }
    const std::string& getWidgetName() const { return m_name; }
    void moveToFront();
    void moveToBack();

    bool isMouseOver() const { return m_hovered; }
    bool isFocused() const { return m_focused; }
    void setFocused(bool focused);

    // Draws the widget with SFML. Widgets of this library paint into the GUI's batched painter instead; a
    // subclass may override this to draw itself. The states hold the parent's transform: the widget is drawn
    // at getPosition() under it. The GUI calls an override in z-order with clipping applied (opacity is the
    // override's own business). An override should not call this base version.
    virtual void draw(sf::RenderTarget& target, sf::RenderStates states) const;

protected:
    // The widget's look, with its top-left corner at origin (GUI coordinates).
    virtual void paint(Painter& painter, sf::Vector2f origin) const;
    // The measured size of a widget that sizes itself; used while no size was set.
    virtual sf::Vector2f measuredSize() const { return {}; }
    void setAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool isAutoSize() const { return m_autoSize; }
    virtual void rendererChanged() {}

    // Events, in coordinates relative to the widget's top-left corner.
    virtual bool isMouseOnWidget(sf::Vector2f local) const;
    virtual Widget* widgetAt(sf::Vector2f local);
    virtual void mouseEntered() {}
    virtual void mouseLeft() {}
    virtual void mouseMoved(sf::Vector2f) {}
    virtual void leftMousePressed(sf::Vector2f) {}
    virtual void leftMouseReleased(sf::Vector2f) {}
    // The button went down and up on this widget.
    virtual void clicked(sf::Vector2f) {}
    // Returns whether the wheel was used; otherwise the parent gets it.
    virtual bool mouseWheelScrolled(float, sf::Vector2f) { return false; }
    // A press anywhere on the widget or on one of its children.
    virtual void pressedInside() {}
    virtual bool canGainFocus() const { return false; }
    virtual void focusChanged(bool) {}
    virtual void keyPressed(const sf::Event::KeyEvent&) {}
    virtual void textEntered(char32_t) {}
    // Drawn above every widget while the widget holds the GUI's overlay (an open list).
    virtual void paintOverlay(Painter&, sf::Vector2f) const {}
    virtual bool overlayContains(sf::Vector2f) const { return false; }
    virtual void closeOverlay() {}

    Gui* getGui() const;
    // Seconds of GUI time (0 outside a GUI); drives tool tips, the caret and double clicks.
    float guiTime() const;
    bool isMouseDown() const { return m_mouseDown; }
    bool isEnabledInTree() const;

    // Emits with the widget kept alive until every handler has returned, even if a handler drops the last
    // other reference to it.
    template <typename S, typename... A>
    void emitSignal(S& signal, A&&... args)
    {
        const Ptr keepAlive = weak_from_this().lock();
        signal.emit(std::forward<A>(args)...);
    }

    // The GUI's root knows its GUI; other widgets ask their parents.
    virtual Gui* ownGui() const { return nullptr; }

private:
    friend class Container;
    friend class Gui;
    friend class Painter;
    friend class WidgetRenderer;

    enum class DrawPath { Unknown, Batched, Custom };

    void resetInteraction();

    mutable DrawPath m_drawPath = DrawPath::Unknown;
    Container* m_parent = nullptr;
    std::string m_name;
    Layout2d m_positionLayout;
    Layout2d m_sizeLayout;
    bool m_autoSize = false;
    bool m_visible = true;
    bool m_enabled = true;
    float m_opacity = 1.f;
    Ptr m_toolTip;
    const sf::Font* m_font = nullptr;
    unsigned m_textSize = 0;
    WidgetRenderer m_renderer{*this};
    bool m_hovered = false;
    bool m_focused = false;
    bool m_mouseDown = false;
};

} // namespace ui
