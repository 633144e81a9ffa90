#pragma once

#include "client/ui/Signal.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

#include <vector>

namespace ui {

// A row of tabs, each as wide as its text (or sharing the width equally once a size is set), one of them
// selected. Selecting from code emits "TabSelected" like
// a click, and only when the selection changes.
// Renderer: background (and under the mouse), text colour, border colour.
class Tabs : public Widget {
public:
    using Ptr = std::shared_ptr<Tabs>;

    Tabs();
    static Ptr create();

    // Returns the new tab's index; selects it unless asked not to.
    std::size_t add(const String& text, bool select = true);
    // Each returns whether such a tab exists.
    bool select(const String& text);
    bool select(std::size_t index);
    void deselect();
    // Empty text and -1 while no tab is selected.
    sf::String getSelected() const;
    int getSelectedIndex() const { return m_selected; }
    std::size_t getTabsCount() const { return m_tabs.size(); }
    sf::String getText(std::size_t index) const;
    void setTabHeight(float height);
    float getTabHeight() const;

    // "TabSelected", with the tab's text.
    Signal<sf::String> onTabSelect;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    sf::Vector2f measuredSize() const override;
    void leftMousePressed(sf::Vector2f local) override;
    void mouseMoved(sf::Vector2f local) override;
    void mouseLeft() override { m_hoveredTab = -1; }

private:
    float tabWidth(std::size_t index) const;
    int tabAt(float x) const;

    mutable std::vector<TextBlock> m_tabs;
    int m_selected = -1;
    int m_hoveredTab = -1;
    float m_tabHeight = 0;
};

} // namespace ui
