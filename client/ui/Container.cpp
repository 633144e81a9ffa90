/*
 * Owns children as shared pointers in one vector whose order is the paint order and, reversed, the
 * mouse order. Each child also keeps a raw m_parent pointer back to its container, which add,
 * remove, removeAllWidgets, detach and the destructor keep in step. Children live in a coordinate
 * space shifted by getChildOffset and clipped to childArea; both are virtual so that a framed
 * container such as ChildWindow can reserve room for a title bar. Taking a child out also resets
 * hover, press and focus state throughout its subtree.
 */
#include "client/ui/Container.h"

#include "client/ui/Painter.h"

#include <algorithm>

namespace ui {

Container::~Container()
{
    // Children that outlive their container must not point back at it.
    for (auto& widget : m_widgets)
        widget->m_parent = nullptr;
}

void Container::add(const Widget::Ptr& widget, const std::string& name)
{
    // Null and the container itself are ignored.
    if (!widget || widget.get() == this)
        return;
    // Re-adding a widget to the same container removes it first, so it goes to the end (front) and
    // takes the new name.
    if (Container* previous = widget->m_parent)
        previous->remove(widget);
    widget->m_parent = this;
    widget->m_name = name;
    m_widgets.push_back(widget);
}

Widget::Ptr Container::get(const std::string& name) const
{
    // Direct children are searched before any nested container, so the shallowest match at this
    // level wins.
    for (const auto& widget : m_widgets) {
        if (widget->m_name == name)
            return widget;
    }
    for (const auto& widget : m_widgets) {
        if (const auto* container = dynamic_cast<const Container*>(widget.get())) {
            if (auto found = container->get(name))
                return found;
        }
    }
    return nullptr;
}

void Container::detach(Widget& widget)
{
    // Hover, press and focus end with the widget's place in the GUI, for its whole subtree.
    const auto reset = [](Widget& root, const auto& self) -> void {
        root.resetInteraction();
        if (auto* container = dynamic_cast<Container*>(&root)) {
            for (auto& child : container->m_widgets)
                self(*child, self);
        }
    };
    reset(widget, reset);
    widget.m_parent = nullptr;
}

bool Container::remove(const Widget::Ptr& widget)
{
    const auto it = std::find(m_widgets.begin(), m_widgets.end(), widget);
    if (it == m_widgets.end())
        return false;
    // The copy keeps the widget alive through erase and detach, even when the argument refers to
    // the erased element itself.
    const Widget::Ptr keep = *it;
    m_widgets.erase(it);
    detach(*keep);
    return true;
}

void Container::removeAllWidgets()
{
    // The vector is emptied before any detach runs, so the container already reads as empty while
    // the subtrees are reset.
    const auto removed = std::move(m_widgets);
    m_widgets.clear();
    for (const auto& widget : removed)
        detach(*widget);
}

void Container::moveWidgetToFront(const Widget::Ptr& widget)
{
    const auto it = std::find(m_widgets.begin(), m_widgets.end(), widget);
    // Rotating moves the widget to the end, so it is drawn last and hit first, and the others keep
    // their order.
    if (it != m_widgets.end())
        std::rotate(it, it + 1, m_widgets.end());
}

void Container::moveWidgetToBack(const Widget::Ptr& widget)
{
    const auto it = std::find(m_widgets.begin(), m_widgets.end(), widget);
    // The widget moves to the start, drawn first and hit last, and the order of the others is
    // unchanged.
    if (it != m_widgets.end())
        std::rotate(m_widgets.begin(), it, it + 1);
}

sf::FloatRect Container::childArea() const
{
    return {getChildOffset(), getInnerSize()};
}

Widget* Container::widgetAt(sf::Vector2f local)
{
    // Points outside the container's own shape reach none of its children either.
    if (!isMouseOnWidget(local))
        return nullptr;
    if (childArea().contains(local)) {
        const sf::Vector2f inner = local - getChildOffset();
        // The last-added visible, enabled child is tested first, so the topmost child under the
        // point takes the mouse.
        for (auto it = m_widgets.rbegin(); it != m_widgets.rend(); ++it) {
            Widget& child = **it;
            if (!child.isVisible() || !child.isEnabled())
                continue;
            // The point is moved into child space by the child offset and then by the child's
            // position.
            if (Widget* hit = child.widgetAt(inner - child.getPosition()))
                return hit;
        }
    }
    // A miss on every child falls to the container itself, or passes through when catchesMouse is
    // false.
    return catchesMouse() ? this : nullptr;
}

void Container::paint(Painter& painter, sf::Vector2f origin) const
{
    Widget::paint(painter, origin);
    paintChildren(painter, origin);
}

void Container::paintChildren(Painter& painter, sf::Vector2f origin) const
{
    if (m_widgets.empty())
        return;
    const sf::FloatRect area = childArea();
    // childArea is local, so the clip is shifted by the origin.
    painter.pushClip({origin.x + area.left, origin.y + area.top, area.width, area.height});
    const sf::Vector2f childOrigin = origin + getChildOffset();
    for (const auto& widget : m_widgets)
        painter.drawWidget(*widget, childOrigin);
    painter.popClip();
}

} // namespace ui
