#pragma once

#include "client/ui/Container.h"
#include "client/ui/ModifierKey.h"
#include "client/ui/Painter.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class GuiLayer;

// The widgets of one window: their tree, the mouse and keyboard state, and the frame's drawing.
//
// The GUI draws over any render target (the window, or a render texture in tests); built without one it still
// takes events, which is enough for the logic of every widget. Its view covers the target one unit per pixel
// and follows the target's size, whatever view the screen draws its own scene with.
//
// Event handling is safe against handlers that change the GUI: the widget an event goes to is kept alive until
// its handlers have returned, so a handler may remove its own widget, empty the GUI or hand the window over to
// a new screen that fills it again.
//
// Owners that share the GUI one after the other keep their widgets in layers of their own (GuiLayer): while one
// is open, add() fills the newest open layer, and getWidgets() lists that layer's widgets.
class Gui {
public:
    Gui();
    explicit Gui(sf::RenderTarget& target);
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;
    ~Gui();

    void setTarget(sf::RenderTarget& target);
    sf::RenderTarget* getTarget() const { return m_target; }
    // Without a target, the size of the view (tests of logic and layout).
    void setSize(sf::Vector2f size);
    const sf::View& getView() const { return m_view; }

    // Into the newest open layer, or at the top of the tree while no layer is open.
    void add(const Widget::Ptr& widget, const std::string& name = "");
    // The first widget of that name, newest layer first.
    Widget::Ptr get(const std::string& name) const;
    template <typename T>
    std::shared_ptr<T> get(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(get(name));
    }
    // Takes out a widget that add() placed, whichever layer holds it; false for any other widget.
    bool remove(const Widget::Ptr& widget);
    // Every widget, whoever added it; open layers stay open, empty.
    void removeAllWidgets();
    // The widgets where add() puts them now.
    const std::vector<Widget::Ptr>& getWidgets() const;
    // Among the widgets of the same layer.
    void moveWidgetToFront(const Widget::Ptr& widget);
    // The top of the tree, which holds the layers.
    Container& getContainer();

    // Returns whether a widget took the event: the mouse was over one, or a focused widget got the key.
    bool handleEvent(const sf::Event& event);
    // Draws every widget, then an open list, then the tool tip, in the GUI's view; restores the target's view.
    void draw();
    // Advances the GUI's clock (done by draw() with the real time; tests drive it by hand).
    void updateTime(sf::Time elapsed);
    float getTime() const { return m_time; }

    void setFont(const sf::Font& font);
    const sf::Font* getFont() const;
    void setTextSize(unsigned size);
    unsigned getTextSize() const;

    bool isMouseOverWidget() const;
    sf::Vector2f getMousePosition() const { return m_mouse; }
    Widget::Ptr getFocusedWidget() const;
    void focus(Widget* widget);
    void unfocusAllWidgets();
    // The modifiers as the key events delivered so far leave them (not the keyboard read now): a click is judged
    // with the keys held when it was made, however late the frame handles it.
    bool isControlHeld() const { return m_control.held(); }
    bool isShiftHeld() const { return m_shift.held(); }
    bool isAltHeld() const { return m_alt.held(); }

    // Draw calls of the last draw(), for the batching benchmark and tests.
    unsigned getDrawCallCount() const { return m_drawCalls; }
    // The tool tip shown now, if any.
    Widget::Ptr getShownToolTip() const;
    // Where the tool tip shown now is drawn, and its drawn size, in the GUI's pixels; empty when none is shown.
    sf::FloatRect getShownToolTipRect() const;

    // The clipboard (the system's by default; tests put their own).
    void setClipboard(std::function<sf::String()> read, std::function<void(const sf::String&)> write);
    // What tells whether a key is down now, asked only when the window gets the focus back (the system's keyboard
    // by default; tests put their own).
    void setKeyboard(std::function<bool(sf::Keyboard::Key)> isDown);
    sf::String getClipboardText() const;

    // Lets a widget draw and take the mouse outside its own rectangle, above everything (an open list).
    void setOverlay(Widget* owner);
    void clearOverlay(const Widget* owner);

private:
    class Root;
    friend class GuiLayer;

    void openLayer(GuiLayer& layer);
    void closeLayer(GuiLayer& layer);
    Container& addTarget() const;
    // The widget's container when add() put it there (the top of the tree or a layer), else null.
    Container* placedIn(const Widget::Ptr& widget) const;

    sf::Vector2f toGui(int x, int y) const;
    void followTarget();
    Widget* hitTest(sf::Vector2f point) const;
    void setHovered(Widget* widget);
    bool mouseMovedTo(sf::Vector2f point);
    bool leftPressed(sf::Vector2f point);
    bool leftReleased(sf::Vector2f point);
    bool wheel(float delta, sf::Vector2f point);
    bool key(const sf::Event& event);
    void followModifiers(const sf::Event& event);
    // The tip's source becomes the innermost widget holding a tip among `under` and its parents.
    void followToolTipSource(Widget* under);
    void hideToolTip();
    // Calls `use` with the tip's place while the tip is set up exactly as it is drawn.
    void withToolTipInPlace(Widget& tip, const std::function<void(sf::FloatRect)>& use) const;
    static Widget::Ptr lock(const std::weak_ptr<Widget>& widget, const Gui* gui);

    std::shared_ptr<Root> m_root;
    // Open layers, oldest first.
    std::vector<GuiLayer*> m_layers;
    sf::RenderTarget* m_target = nullptr;
    sf::View m_view;
    sf::Vector2f m_size;
    sf::Clock m_clock;
    float m_time = 0;
    Painter m_painter;
    unsigned m_drawCalls = 0;

    sf::Vector2f m_mouse{-1.f, -1.f};
    std::weak_ptr<Widget> m_hovered;
    std::weak_ptr<Widget> m_pressed;
    std::weak_ptr<Widget> m_focused;
    std::weak_ptr<Widget> m_overlay;
    ModifierKey m_control{sf::Keyboard::LControl, sf::Keyboard::RControl};
    ModifierKey m_shift{sf::Keyboard::LShift, sf::Keyboard::RShift};
    ModifierKey m_alt{sf::Keyboard::LAlt, sf::Keyboard::RAlt};
    std::function<bool(sf::Keyboard::Key)> m_isKeyDown;

    std::weak_ptr<Widget> m_toolTipSource;
    float m_hoverSeconds = 0;
    bool m_toolTipShown = false;
    // Where the mouse rested when the tip came up.
    sf::Vector2f m_toolTipMouse;

    std::function<sf::String()> m_readClipboard;
    std::function<void(const sf::String&)> m_writeClipboard;
};

} // namespace ui
