/*
 * Routes window events to the widget tree and draws it. handleEvent maps each event into the GUI's
 * view and hit-tests it, an open overlay first and then the tree. It then hands the event to the
 * hovered, pressed or focused widget. Those widgets are held by weak pointers, and lock() accepts
 * one only while it still belongs to this GUI, so a widget taken out stops getting events. Layers
 * are groups under the Root, and add() fills the newest one. The tool tip follows the innermost
 * widget with a tip under the mouse and appears once updateTime, called by draw() each frame, has
 * counted theme::toolTipDelay seconds.
 */
#include "client/ui/Gui.h"

#include "client/ui/GuiLayer.h"
#include "client/ui/Theme.h"

#include <SFML/Window/Clipboard.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

namespace ui {

// The invisible top container: as large as the view, transparent to the mouse, and the end of every widget's
// parent chain, through which widgets find their GUI, its font and its text size.
class Gui::Root : public Container {
public:
    explicit Root(Gui& gui) : m_gui(gui) {}

protected:
    Gui* ownGui() const override { return &m_gui; }
    bool catchesMouse() const override { return false; }
    // Reports every point as on the root, so hit tests always search its children, even outside
    // its current size.
    bool isMouseOnWidget(sf::Vector2f) const override { return true; }

private:
    Gui& m_gui;
};

namespace {

// Turns a raw pointer into an owning one through weak_from_this; null stays null, and a widget no
// shared_ptr owns also gives null.
Widget::Ptr share(Widget* widget)
{
    return widget != nullptr ? widget->weak_from_this().lock() : nullptr;
}

// The widget and its parents, innermost first, held so that a handler removing one of them cannot destroy the
// ones still to be told.
std::vector<Widget::Ptr> ancestry(Widget* widget)
{
    std::vector<Widget::Ptr> chain;
    // Follows getParent up to the Root; a parent no shared_ptr owns enters as null, which callers
    // skip.
    for (Widget* w = widget; w != nullptr; w = w->getParent())
        chain.push_back(share(w));
    return chain;
}

} // namespace

// The Root keeps a reference to this GUI, which is why copying is deleted; the clipboard and
// keyboard readers default to the system's.
Gui::Gui() : m_root(std::make_shared<Root>(*this))
{
    m_root->setTextSize(theme::textSize);
    m_readClipboard = [] { return sf::Clipboard::getString(); };
    m_writeClipboard = [](const sf::String& text) { sf::Clipboard::setString(text); };
    m_isKeyDown = [](sf::Keyboard::Key key) { return sf::Keyboard::isKeyPressed(key); };
}

Gui::Gui(sf::RenderTarget& target) : Gui()
{
    setTarget(target);
}

Gui::~Gui()
{
    // Layers outliving the GUI are told it is gone, so their destructors skip closeLayer.
    for (GuiLayer* layer : m_layers)
        layer->m_gui = nullptr;
    m_root->removeAllWidgets();
}

void Gui::setTarget(sf::RenderTarget& target)
{
    m_target = &target;
    followTarget();
}

void Gui::setSize(sf::Vector2f size)
{
    // Returning early on an unchanged size keeps followTarget, called on every event and frame,
    // from resetting the view needlessly.
    if (size == m_size)
        return;
    m_size = size;
    // One unit per pixel from the top-left corner: an 800x600 target gives a view over (0,0) to
    // (800,600).
    m_view.reset({0, 0, size.x, size.y});
    m_root->setSize(size);
}

void Gui::followTarget()
{
    if (m_target == nullptr)
        return;
    const sf::Vector2u size = m_target->getSize();
    setSize({static_cast<float>(size.x), static_cast<float>(size.y)});
}

void Gui::openLayer(GuiLayer& layer)
{
    // The layer becomes the newest, so add() now fills its group.
    m_root->add(layer.m_group);
    m_layers.push_back(&layer);
}

void Gui::closeLayer(GuiLayer& layer)
{
    // Erase-remove drops this layer's entry; closing a layer that is not listed leaves the list
    // unchanged.
    m_layers.erase(std::remove(m_layers.begin(), m_layers.end(), &layer), m_layers.end());
    m_root->remove(layer.m_group);
}

Container& Gui::addTarget() const
{
    // m_layers is oldest first, so back() is the newest open layer.
    if (m_layers.empty())
        return *m_root;
    return *m_layers.back()->m_group;
}

Container* Gui::placedIn(const Widget::Ptr& widget) const
{
    if (!widget)
        return nullptr;
    // Only direct children count: a widget nested deeper, or in another GUI's group, gives null,
    // so remove() and moveWidgetToFront() leave it alone.
    Container* parent = widget->getParent();
    if (parent == m_root.get())
        return parent;
    for (const GuiLayer* layer : m_layers) {
        if (parent == layer->m_group.get())
            return parent;
    }
    return nullptr;
}

void Gui::add(const Widget::Ptr& widget, const std::string& name)
{
    addTarget().add(widget, name);
}

Widget::Ptr Gui::get(const std::string& name) const
{
    // Newest layer first and the root last, so the newest layer wins when two widgets share a
    // name.
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
        if (Widget::Ptr found = (*layer)->m_group->get(name))
            return found;
    }
    return m_root->get(name);
}

bool Gui::remove(const Widget::Ptr& widget)
{
    Container* container = placedIn(widget);
    return container != nullptr && container->remove(widget);
}

void Gui::removeAllWidgets()
{
    m_root->removeAllWidgets();
    // Emptying the root also took out the layers' groups, so each is emptied and added back,
    // oldest first, keeping every open layer open.
    for (GuiLayer* layer : m_layers) {
        layer->m_group->removeAllWidgets();
        m_root->add(layer->m_group);
    }
    // The weak pointers are cleared too, so no later event reaches a widget just taken out.
    m_hovered.reset();
    m_pressed.reset();
    m_focused.reset();
    m_overlay.reset();
    hideToolTip();
}

const std::vector<Widget::Ptr>& Gui::getWidgets() const
{
    return addTarget().getWidgets();
}

void Gui::moveWidgetToFront(const Widget::Ptr& widget)
{
    if (Container* container = placedIn(widget))
        container->moveWidgetToFront(widget);
}

Container& Gui::getContainer()
{
    return *m_root;
}

void Gui::setFont(const sf::Font& font)
{
    m_root->setInheritedFont(font);
}

const sf::Font* Gui::getFont() const
{
    return m_root->getFont();
}

void Gui::setTextSize(unsigned size)
{
    // 0 restores the theme's default text size.
    m_root->setTextSize(size != 0 ? size : theme::textSize);
}

unsigned Gui::getTextSize() const
{
    return m_root->getTextSize();
}

// Gives the widget only while it is alive and its getGui() is the given GUI; a widget taken out of
// the tree or moved to another GUI counts as gone.
Widget::Ptr Gui::lock(const std::weak_ptr<Widget>& widget, const Gui* gui)
{
    Widget::Ptr locked = widget.lock();
    if (locked && locked->getGui() == gui)
        return locked;
    return nullptr;
}

bool Gui::isMouseOverWidget() const
{
    return lock(m_hovered, this) != nullptr;
}

Widget::Ptr Gui::getFocusedWidget() const
{
    return lock(m_focused, this);
}

void Gui::focus(Widget* widget)
{
    // Setting the same widget again does nothing. m_focused is cleared before focusChanged(false),
    // so that handler sees no focused widget.
    Widget::Ptr current = m_focused.lock();
    if (current.get() == widget)
        return;
    m_focused.reset();
    // The flag check keeps a widget that already holds m_focused false from being told twice.
    if (current && current->m_focused) {
        current->m_focused = false;
        current->focusChanged(false);
    }
    // A widget outside this GUI is refused, so focusing it only clears the focus.
    if (widget != nullptr && widget->getGui() == this) {
        m_focused = widget->weak_from_this();
        widget->m_focused = true;
        widget->focusChanged(true);
    }
}

void Gui::unfocusAllWidgets()
{
    focus(nullptr);
}

void Gui::setClipboard(std::function<sf::String()> read, std::function<void(const sf::String&)> write)
{
    m_readClipboard = std::move(read);
    m_writeClipboard = std::move(write);
}

void Gui::setKeyboard(std::function<bool(sf::Keyboard::Key)> isDown)
{
    m_isKeyDown = std::move(isDown);
}

sf::String Gui::getClipboardText() const
{
    // Without a reader, the clipboard reads as empty.
    return m_readClipboard ? m_readClipboard() : sf::String();
}

void Gui::setOverlay(Widget* owner)
{
    // One overlay at a time: another owner's overlay is closed first, the same owner keeps its
    // own, and null only clears it.
    if (Widget::Ptr current = lock(m_overlay, this); current && current.get() != owner)
        current->closeOverlay();
    m_overlay = owner != nullptr ? owner->weak_from_this() : std::weak_ptr<Widget>();
}

void Gui::clearOverlay(const Widget* owner)
{
    // Only the current owner clears it, so a list closing late cannot drop an overlay another
    // widget has opened since.
    if (m_overlay.lock().get() == owner)
        m_overlay.reset();
}

sf::Vector2f Gui::toGui(int x, int y) const
{
    // Window pixels go through the GUI's view; without a target they are taken as GUI units
    // unchanged.
    if (m_target != nullptr)
        return m_target->mapPixelToCoords({x, y}, m_view);
    return {static_cast<float>(x), static_cast<float>(y)};
}

Widget* Gui::hitTest(sf::Vector2f point) const
{
    // The overlay is tested first in its owner's coordinates, so an open list reaching past its
    // widget takes the mouse over whatever lies below.
    if (Widget::Ptr owner = lock(m_overlay, this)) {
        if (owner->overlayContains(point - owner->getAbsolutePosition()))
            return owner.get();
    }
    return static_cast<Widget&>(*m_root).widgetAt(point);
}

void Gui::setHovered(Widget* widget)
{
    Widget::Ptr previous = m_hovered.lock();
    if (previous.get() == widget)
        return;
    // m_hovered is cleared before mouseLeft, and `previous` keeps the widget alive while its
    // handler runs.
    m_hovered.reset();
    if (previous) {
        previous->m_hovered = false;
        previous->mouseLeft();
    }
    Widget::Ptr next = share(widget);
    if (next) {
        m_hovered = next;
        next->m_hovered = true;
        next->mouseEntered();
    }
    // Called even when nothing is hovered, so leaving every widget drops the tip source and hides
    // the tip.
    followToolTipSource(next.get());
}

void Gui::followToolTipSource(Widget* under)
{
    Widget* source = nullptr;
    // A widget without a tip passes the hover up to the nearest parent that has one, so a panel's
    // tip shows over its children.
    for (Widget* w = under; w != nullptr; w = w->m_parent) {
        if (w->m_toolTip) {
            source = w;
            break;
        }
    }
    // The timer restarts only when the source changes; moving within the same source keeps
    // counting.
    if (m_toolTipSource.lock().get() != source) {
        hideToolTip();
        m_toolTipSource = source != nullptr ? source->weak_from_this() : std::weak_ptr<Widget>();
    }
}

void Gui::hideToolTip()
{
    m_toolTipShown = false;
    m_hoverSeconds = 0;
}

Widget::Ptr Gui::getShownToolTip() const
{
    Widget::Ptr source = lock(m_toolTipSource, this);
    if (!m_toolTipShown || !source)
        return nullptr;
    return source->m_toolTip;
}

sf::FloatRect Gui::getShownToolTipRect() const
{
    Widget::Ptr tip = getShownToolTip();
    if (!tip)
        return {};
    // Measured as drawn: inheriting the font and text size of the GUI.
    const bool borrowParent = tip->m_parent == nullptr;
    if (borrowParent)
        tip->m_parent = m_root.get();
    const sf::Vector2f size = tip->getFullSize();
    if (borrowParent)
        tip->m_parent = nullptr;
    // Keeps the tip inside the GUI: in an 800-wide GUI a 200-wide tip wanted at x 700 goes to 600,
    // and a tip wider than the GUI sits at 0.
    const sf::Vector2f at{std::clamp(m_toolTipAt.x, 0.f, std::max(0.f, m_size.x - size.x)),
                          std::clamp(m_toolTipAt.y, 0.f, std::max(0.f, m_size.y - size.y))};
    return {at, size};
}

void Gui::updateTime(sf::Time elapsed)
{
    m_time += elapsed.asSeconds();
    // A box opened, brought to the front or shown over the widget while the mouse rested on it now holds the
    // mouse: the widget's tip would stand over the box, above what the box asks.
    followToolTipSource(hitTest(m_mouse));
    Widget::Ptr source = lock(m_toolTipSource, this);
    // A source that is gone, hidden or has lost its tip hides the tip and resets the timer.
    if (!source || !source->isVisible() || !source->m_toolTip) {
        hideToolTip();
        return;
    }
    if (!m_toolTipShown) {
        // The delay counts from the last source change or press. Once shown, the tip stays where
        // the mouse was then, offset 12 right and 22 down: a mouse at (100,50) puts it at
        // (112,72).
        m_hoverSeconds += elapsed.asSeconds();
        if (m_hoverSeconds >= theme::toolTipDelay) {
            m_toolTipShown = true;
            m_toolTipAt = m_mouse + sf::Vector2f(12.f, 22.f);
        }
    }
}

bool Gui::mouseMovedTo(sf::Vector2f point)
{
    m_mouse = point;
    Widget* hit = hitTest(point);
    setHovered(hit);
    // While a press lasts, moves go to the pressed widget even outside it, as drags need; hovering
    // still follows the mouse.
    if (Widget::Ptr pressed = lock(m_pressed, this)) {
        pressed->mouseMoved(point - pressed->getAbsolutePosition());
    } else if (Widget::Ptr target = share(hit)) {
        target->mouseMoved(point - target->getAbsolutePosition());
    }
    return hit != nullptr;
}

bool Gui::leftPressed(sf::Vector2f point)
{
    m_mouse = point;
    // A press restarts the tip's delay.
    hideToolTip();
    Widget::Ptr target = share(hitTest(point));
    // A press outside an open list closes it; on the list's own widget, the widget decides.
    if (Widget::Ptr owner = lock(m_overlay, this); owner && owner != target)
        owner->closeOverlay();
    // Hover is updated before focus and press handlers, so they see the pressed widget as hovered.
    setHovered(target.get());
    if (!target) {
        unfocusAllWidgets();
        return false;
    }
    // A press on a widget that cannot take focus clears the focus, e.g. a button click takes the
    // keyboard from an edit box.
    if (target->canGainFocus())
        focus(target.get());
    else
        unfocusAllWidgets();
    // Innermost first, up to and including the Root.
    for (const auto& w : ancestry(target.get())) {
        if (w)
            w->pressedInside();
    }
    // The press is recorded before leftMousePressed, so the handler already sees its widget as
    // pressed.
    m_pressed = target;
    target->m_mouseDown = true;
    target->leftMousePressed(point - target->getAbsolutePosition());
    return true;
}

bool Gui::leftReleased(sf::Vector2f point)
{
    m_mouse = point;
    Widget::Ptr pressed = lock(m_pressed, this);
    // Cleared before any handler runs, so moves sent meanwhile go to the widget under the mouse.
    m_pressed.reset();
    Widget* under = hitTest(point);
    const bool overWidget = under != nullptr;
    if (pressed) {
        // A click needs the release over the widget that took the press. clicked() is also
        // withheld if the release handler took it out of this GUI, hid it or disabled it.
        const bool click = under == pressed.get();
        pressed->m_mouseDown = false;
        const sf::Vector2f local = point - pressed->getAbsolutePosition();
        pressed->leftMouseReleased(local);
        if (click && pressed->getGui() == this && pressed->isVisible() && pressed->isEnabledInTree())
            pressed->clicked(local);
    }
    // The handlers may have changed what lies under the mouse.
    setHovered(hitTest(point));
    // Taken if over a widget, or if it ended a press, even one released elsewhere.
    return overWidget || pressed != nullptr;
}

bool Gui::wheel(float delta, sf::Vector2f point)
{
    m_mouse = point;
    Widget::Ptr target = share(hitTest(point));
    if (!target)
        return false;
    // The wheel goes up from the innermost widget until one returns true, each getting the point
    // in its own coordinates; the event counts as taken even when none scrolled.
    for (const auto& w : ancestry(target.get())) {
        if (w && w->mouseWheelScrolled(delta, point - w->getAbsolutePosition()))
            break;
    }
    return true;
}

bool Gui::key(const sf::Event& event)
{
    Widget::Ptr focused = lock(m_focused, this);
    // Keys go only to a visible, enabled focused widget of this GUI; TextEntered passes its code
    // point unchanged.
    if (!focused || !focused->isVisible() || !focused->isEnabledInTree())
        return false;
    if (event.type == sf::Event::KeyPressed)
        focused->keyPressed(event.key);
    else
        focused->textEntered(static_cast<char32_t>(event.text.unicode));
    return true;
}

void Gui::followModifiers(const sf::Event& event)
{
    if (event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased) {
        const bool pressed = event.type == sf::Event::KeyPressed;
        m_control.follow(event.key.code, pressed, event.key.control);
        m_shift.follow(event.key.code, pressed, event.key.shift);
        m_alt.follow(event.key.code, pressed, event.key.alt);
        return;
    }
    // On focus loss, or on gain without a keyboard reader, every modifier is cleared.
    for (ModifierKey* modifier : {&m_control, &m_shift, &m_alt}) {
        // Keys already down send no event when the keyboard comes back, so a Ctrl held through the click that
        // brings the window back is read from the keyboard. What happens to the keyboard while another window has
        // it is never told.
        if (event.type == sf::Event::GainedFocus && m_isKeyDown)
            modifier->seed(m_isKeyDown(modifier->left()), m_isKeyDown(modifier->right()));
        else
            modifier->clear();
    }
}

bool Gui::handleEvent(const sf::Event& event)
{
    // The target's size is checked on every event, so a resize is followed even before its Resized
    // event arrives.
    followTarget();
    switch (event.type) {
    case sf::Event::Resized:
        // With a target, followTarget has taken the new size; without one, the event's size is
        // used.
        if (m_target == nullptr)
            setSize({static_cast<float>(event.size.width), static_cast<float>(event.size.height)});
        return false;
    case sf::Event::MouseMoved:
        return mouseMovedTo(toGui(event.mouseMove.x, event.mouseMove.y));
    case sf::Event::MouseButtonPressed: {
        const sf::Vector2f point = toGui(event.mouseButton.x, event.mouseButton.y);
        if (event.mouseButton.button == sf::Mouse::Left)
            return leftPressed(point);
        // Other buttons only report whether a widget lies under the mouse.
        return hitTest(point) != nullptr;
    }
    case sf::Event::MouseButtonReleased: {
        const sf::Vector2f point = toGui(event.mouseButton.x, event.mouseButton.y);
        if (event.mouseButton.button == sf::Mouse::Left)
            return leftReleased(point);
        return hitTest(point) != nullptr;
    }
    case sf::Event::MouseWheelScrolled:
        // Horizontal wheels are not handled.
        if (event.mouseWheelScroll.wheel != sf::Mouse::VerticalWheel)
            return false;
        return wheel(event.mouseWheelScroll.delta, toGui(event.mouseWheelScroll.x, event.mouseWheelScroll.y));
    case sf::Event::KeyPressed:
        // Modifiers are updated before the key goes to the widget, so its handler sees them as
        // this event leaves them.
        followModifiers(event);
        return key(event);
    case sf::Event::KeyReleased:
        followModifiers(event);
        return false;
    case sf::Event::TextEntered:
        return key(event);
    case sf::Event::MouseLeft:
        // (-1,-1) is the same outside value the mouse starts with.
        m_mouse = {-1.f, -1.f};
        setHovered(nullptr);
        return false;
    case sf::Event::LostFocus:
    case sf::Event::GainedFocus:
        followModifiers(event);
        return false;
    default:
        return false;
    }
}

void Gui::draw()
{
    // Time advances even without a target, so tool tip timers run in headless use.
    updateTime(m_clock.restart());
    if (m_target == nullptr)
        return;
    followTarget();
    sf::RenderTarget& target = *m_target;
    // The caller's view is saved and put back, so the scene keeps its own camera.
    const sf::View previous = target.getView();
    target.setView(m_view);
    m_painter.begin(target);
    m_painter.drawWidget(*m_root, {});
    // After the tree, so an open list is drawn above every widget.
    if (Widget::Ptr owner = lock(m_overlay, this))
        owner->paintOverlay(m_painter, owner->getAbsolutePosition());
    if (Widget::Ptr tip = getShownToolTip()) {
        const sf::FloatRect place = getShownToolTipRect();
        // A tool tip lives outside the tree; while drawn it inherits the font and text size of the GUI.
        const bool borrowParent = tip->m_parent == nullptr;
        if (borrowParent)
            tip->m_parent = m_root.get();
        m_painter.drawWidget(*tip, sf::Vector2f(place.left, place.top) - tip->getPosition());
        if (borrowParent)
            tip->m_parent = nullptr;
    }
    m_painter.end();
    // Kept for getDrawCallCount until the next draw().
    m_drawCalls = m_painter.drawCalls();
    target.setView(previous);
}

} // namespace ui
