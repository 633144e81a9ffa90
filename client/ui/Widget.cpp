/*
 * Gives every widget its common behaviour. Geometry is evaluated from layouts against the parent's
 * inner size, and font, text size and enabled state are looked up the parent chain. Focus goes
 * through the GUI when there is one, and drawing goes into the active Painter or a private one.
 * Hiding or disabling clears hover, press, focus and overlay through resetInteraction.
 */
#include "client/ui/Widget.h"

#include "client/ui/Container.h"
#include "client/ui/Gui.h"
#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>

namespace ui {

void WidgetRenderer::notifyOwner()
{
    m_owner.rendererChanged();
}

Widget::Widget() = default;

Widget::~Widget() = default;

void Widget::setPosition(const Layout2d& position)
{
    m_positionLayout = position;
}

sf::Vector2f Widget::getPosition() const
{
    // Pure pixel layouts skip the parent and getFullSize; other layouts use the parent's inner
    // size (zero without a parent) and the widget's own full size.
    const bool dependsOnParent =
        m_positionLayout.x.kind() != Layout::Kind::Pixels || m_positionLayout.y.kind() != Layout::Kind::Pixels;
    if (!dependsOnParent)
        return {m_positionLayout.x.value(), m_positionLayout.y.value()};
    const sf::Vector2f parent = m_parent != nullptr ? m_parent->getInnerSize() : sf::Vector2f();
    const sf::Vector2f own = getFullSize();
    return {m_positionLayout.x.evaluate(parent.x, own.x), m_positionLayout.y.evaluate(parent.y, own.y)};
}

void Widget::setSize(const Layout2d& size)
{
    m_sizeLayout = size;
    m_autoSize = false;
}

sf::Vector2f Widget::getSize() const
{
    // A self-sizing widget ignores its layout until setSize clears m_autoSize.
    if (m_autoSize)
        return measuredSize();
    const bool dependsOnParent =
        m_sizeLayout.x.kind() != Layout::Kind::Pixels || m_sizeLayout.y.kind() != Layout::Kind::Pixels;
    // Negative results are clamped to zero; parent-relative sizes are evaluated with 0 as the own
    // size.
    if (!dependsOnParent)
        return {std::max(0.f, m_sizeLayout.x.value()), std::max(0.f, m_sizeLayout.y.value())};
    const sf::Vector2f parent = m_parent != nullptr ? m_parent->getInnerSize() : sf::Vector2f();
    return {std::max(0.f, m_sizeLayout.x.evaluate(parent.x, 0)), std::max(0.f, m_sizeLayout.y.evaluate(parent.y, 0))};
}

sf::Vector2f Widget::getAbsolutePosition() const
{
    if (m_parent == nullptr)
        return getPosition();
    // The parent first: placing its content may move this widget (a message box lays out its buttons).
    const sf::Vector2f content = m_parent->getAbsolutePosition() + m_parent->getChildOffset();
    return content + getPosition();
}

void Widget::setVisible(bool visible)
{
    // Resets interaction only when the widget turns from shown to hidden.
    if (m_visible == visible)
        return;
    m_visible = visible;
    if (!visible)
        resetInteraction();
}

void Widget::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        resetInteraction();
}

void Widget::setOpacity(float opacity)
{
    m_opacity = std::clamp(opacity, 0.f, 1.f);
}

void Widget::setInheritedFont(const sf::Font& font)
{
    m_font = &font;
}

const sf::Font* Widget::getFont() const
{
    // The first font set on this widget or an ancestor, or null when none is set.
    for (const Widget* widget = this; widget != nullptr; widget = widget->m_parent) {
        if (widget->m_font != nullptr)
            return widget->m_font;
    }
    return nullptr;
}

void Widget::setTextSize(unsigned size)
{
    m_textSize = size;
}

unsigned Widget::getTextSize() const
{
    for (const Widget* widget = this; widget != nullptr; widget = widget->m_parent) {
        if (widget->m_textSize != 0)
            return widget->m_textSize;
    }
    // Falls back to theme::textSize when no ancestor sets a non-zero size.
    return theme::textSize;
}

void Widget::moveToFront()
{
    // shared_from_this requires the widget to be held by a shared_ptr.
    if (m_parent != nullptr)
        m_parent->moveWidgetToFront(shared_from_this());
}

void Widget::moveToBack()
{
    if (m_parent != nullptr)
        m_parent->moveWidgetToBack(shared_from_this());
}

void Widget::setFocused(bool focused)
{
    // With a GUI, the GUI is asked to change focus and m_focused is not touched here; unfocusing
    // asks it only when this widget holds focus.
    if (Gui* gui = getGui()) {
        if (focused)
            gui->focus(this);
        else if (m_focused)
            gui->unfocusAllWidgets();
        return;
    }
    if (m_focused != focused) {
        m_focused = focused;
        focusChanged(focused);
    }
}

void Widget::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    const sf::Vector2f origin = states.transform.transformPoint(getPosition());
    Painter* painter = Painter::active();
    // Reuses the painter already active on this target; otherwise a local one brackets the paint
    // with begin and end.
    if (painter != nullptr && painter->target() == &target) {
        painter->noteDefaultDraw();
        paint(*painter, origin);
        return;
    }
    Painter own;
    own.begin(target);
    paint(own, origin);
    own.end();
}

void Widget::paint(Painter& painter, sf::Vector2f origin) const
{
    const sf::FloatRect rect(origin, getSize());
    // Background and borders are drawn only when the renderer sets them; the border colour
    // defaults to theme::panelBorder.
    if (const auto& background = m_renderer.getBackgroundColor())
        painter.fillRect(rect, *background);
    if (const auto& borders = m_renderer.getBorders())
        painter.frame(rect, *borders, m_renderer.getBorderColor().value_or(theme::panelBorder));
}

bool Widget::isMouseOnWidget(sf::Vector2f local) const
{
    const sf::Vector2f size = getFullSize();
    // The right and bottom edges are outside; the full size makes decorations such as a title bar
    // count.
    return local.x >= 0 && local.y >= 0 && local.x < size.x && local.y < size.y;
}

Widget* Widget::widgetAt(sf::Vector2f local)
{
    return isMouseOnWidget(local) ? this : nullptr;
}

Gui* Widget::getGui() const
{
    const Widget* top = this;
    // Only the root's ownGui can return a GUI, so a detached subtree has none.
    while (top->m_parent != nullptr)
        top = top->m_parent;
    return top->ownGui();
}

float Widget::guiTime() const
{
    const Gui* gui = getGui();
    return gui != nullptr ? gui->getTime() : 0.f;
}

bool Widget::isEnabledInTree() const
{
    for (const Widget* widget = this; widget != nullptr; widget = widget->m_parent) {
        if (!widget->m_enabled)
            return false;
    }
    return true;
}

void Widget::resetInteraction()
{
    m_hovered = false;
    m_mouseDown = false;
    if (m_focused) {
        if (Gui* gui = getGui())
            gui->unfocusAllWidgets();
        // Checked again after the GUI's unfocus, so a widget without a GUI is still cleared, and
        // focusChanged(false) fires only if the flag is still set.
        if (m_focused) {
            m_focused = false;
            focusChanged(false);
        }
    }
    closeOverlay();
}

} // namespace ui
