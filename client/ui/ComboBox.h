#pragma once

#include "client/ui/Scrollbar.h"
#include "client/ui/Signal.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

#include <vector>

namespace ui {

// A closed list showing its selected item; a click opens the list above the other widgets (below the box, or
// above it when there is no room), with a scroll bar beyond the number of items shown at a time. Each item
// has a text and an id. Selecting from code emits "ItemSelected" like a click, and only when the selection
// changes; clearing the selection (deselectItem, removeAllItems) emits it with -1. Items that the program fills
// again while the user may be choosing go through refillItems, which leaves an open list open.
// Renderer: background (and under the mouse), text colour, border colour, borders.
class ComboBox : public Widget {
public:
    using Ptr = std::shared_ptr<ComboBox>;

    ComboBox();
    static Ptr create();

    void addItem(const String& text, const String& id = String());
    void removeAllItems();
    struct Choice {
        sf::String text;
        sf::String id;
    };
    // Replaces every item at once without undoing what the user is doing: an open list stays open where it
    // was scrolled (cut to the new length; it closes when no item is left), and the selected item stays
    // selected when an item with its id is still there. "ItemSelected" is emitted, with -1, only when the
    // selected item is gone.
    void refillItems(const std::vector<Choice>& choices);
    std::size_t getItemCount() const { return m_items.size(); }
    std::vector<sf::String> getItems() const;
    std::vector<sf::String> getItemIds() const;

    // Each returns whether such an item exists (the selection is unchanged otherwise).
    bool setSelectedItem(const String& text);
    bool setSelectedItemById(const String& id);
    bool setSelectedItemByIndex(std::size_t index);
    void deselectItem();
    // Empty texts and -1 while nothing is selected.
    sf::String getSelectedItem() const;
    sf::String getSelectedItemId() const;
    int getSelectedItemIndex() const { return m_selected; }

    void setItemsToDisplay(std::size_t count) { m_itemsToDisplay = count; }
    std::size_t getItemsToDisplay() const { return m_itemsToDisplay; }
    bool isListOpen() const { return m_open; }

    // "ItemSelected", with the selected index (-1: none).
    Signal<int> onItemSelect;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    void leftMousePressed(sf::Vector2f local) override;
    void mouseMoved(sf::Vector2f local) override;
    void leftMouseReleased(sf::Vector2f local) override;
    bool mouseWheelScrolled(float delta, sf::Vector2f local) override;
    void paintOverlay(Painter& painter, sf::Vector2f origin) const override;
    bool overlayContains(sf::Vector2f local) const override;
    void closeOverlay() override;

private:
    struct Item {
        TextBlock text;
        sf::String id;
    };

    void select(int index);
    void openList();
    float rowHeight() const;
    std::size_t visibleRows() const;
    // The open list, relative to the box's top-left corner.
    sf::FloatRect listRect() const;
    sf::FloatRect listTrack() const;
    int rowAt(sf::Vector2f local) const;
    TextStyle itemStyle() const;

    mutable std::vector<Item> m_items;
    int m_selected = -1;
    std::size_t m_itemsToDisplay = 8;
    bool m_open = false;
    int m_hoveredRow = -1;
    mutable Scrollbar m_scrollbar;
};

} // namespace ui
