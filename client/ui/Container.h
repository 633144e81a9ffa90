#pragma once

#include "client/ui/Widget.h"

#include <vector>

namespace ui {

// A widget holding others. Children are drawn in the order they were added (later ones over earlier ones) and
// receive the mouse in the reverse order.
class Container : public Widget {
public:
    using Ptr = std::shared_ptr<Container>;

    ~Container() override;

    // Adds the widget (taking it out of any other container first) under a name that get() finds.
    void add(const Widget::Ptr& widget, const std::string& name = "");
    // The first widget of that name, searching inside child containers too; null when none.
    Widget::Ptr get(const std::string& name) const;
    template <typename T>
    std::shared_ptr<T> get(const std::string& name) const
    {
        return std::dynamic_pointer_cast<T>(get(name));
    }
    // Returns false when the widget is not a child (already removed, say).
    bool remove(const Widget::Ptr& widget);
    void removeAllWidgets();
    const std::vector<Widget::Ptr>& getWidgets() const { return m_widgets; }
    void moveWidgetToFront(const Widget::Ptr& widget);
    void moveWidgetToBack(const Widget::Ptr& widget);

    // What "100%" of a child means.
    virtual sf::Vector2f getInnerSize() const { return getSize(); }
    // Where the children's coordinates start, from the container's top-left corner.
    virtual sf::Vector2f getChildOffset() const { return {}; }

protected:
    Widget* widgetAt(sf::Vector2f local) override;
    void paint(Painter& painter, sf::Vector2f origin) const override;
    void paintChildren(Painter& painter, sf::Vector2f origin) const;
    // The part of the container, in its own coordinates, where children show and take the mouse.
    virtual sf::FloatRect childArea() const;
    // A panel takes the clicks that miss its children; a group lets them through.
    virtual bool catchesMouse() const { return true; }

private:
    void detach(Widget& widget);

    std::vector<Widget::Ptr> m_widgets;
};

} // namespace ui
