#pragma once

#include "client/ui/Scrollbar.h"
#include "client/ui/Signal.h"
#include "client/ui/String.h"
#include "client/ui/TextBlock.h"
#include "client/ui/Widget.h"

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace ui {

// A table: a header of columns and rows of texts, scrolled vertically. Column texts, widths and alignments can
// change at any time; the last column may take the width left over, and columns wider in all than the list
// share its width in their given proportions (cells then cut their texts). One row is selected by a click; with
// multiple selection Ctrl+click adds or removes a row and Shift+click takes a range. Selecting from code emits
// "ItemSelected" like a click, and only when the selection changes, and scrolls a row it selects into view; a
// cleared selection emits -1. A second
// click on the same row within half a second emits "DoubleClicked". Rows that the program fills again while the
// user reads them go through refillItems, which keeps the user's place.
// Renderer: background, text colour, border colour, borders.
class ListView : public Widget {
public:
    using Ptr = std::shared_ptr<ListView>;
    using ColumnAlignment = HorizontalAlignment;

    ListView();
    static Ptr create();

    // A width of 0 fits the column to its caption. Returns the column's index.
    std::size_t addColumn(const String& text, float width = 0, HorizontalAlignment alignment = HorizontalAlignment::Left);
    void setColumnText(std::size_t index, const String& text);
    sf::String getColumnText(std::size_t index) const;
    void setColumnWidth(std::size_t index, float width);
    void setColumnAlignment(std::size_t index, HorizontalAlignment alignment);
    // The width drawn (the last column's may be expanded, and every column shrunk to share the list's width).
    float getColumnWidth(std::size_t index) const;
    // The column's header cell as drawn, relative to the list's top-left corner; empty for no such column.
    sf::FloatRect getColumnHeaderRect(std::size_t index) const;
    std::size_t getColumnCount() const { return m_columns.size(); }
    void removeAllColumns();
    void setExpandLastColumn(bool expand) { m_expandLastColumn = expand; }
    bool getExpandLastColumn() const { return m_expandLastColumn; }
    // 0: derived from the text size.
    void setHeaderHeight(float height) { m_headerHeight = std::max(0.f, height); }
    float getHeaderHeight() const;
    void setItemHeight(float height) { m_itemHeight = std::max(0.f, height); }
    float getItemHeight() const;
    void setShowVerticalGridLines(bool show) { m_verticalGrid = show; }
    void setShowHorizontalGridLines(bool show) { m_horizontalGrid = show; }

    // Returns the new row's index. Missing cells are empty; cells beyond the columns are kept but not shown.
    std::size_t addItem(const std::vector<sf::String>& row);
    std::size_t addItem(std::initializer_list<String> row);
    bool changeItem(std::size_t index, const std::vector<sf::String>& row);
    bool removeItem(std::size_t index);
    void removeAllItems();
    // A row given whole: its cells and a key that names its entry (an empty key names none).
    struct Item {
        std::vector<sf::String> cells;
        std::string key;
    };
    // Replaces every row at once without losing the user's place: the scroll offset stays (cut to the new
    // length), and a first click waiting for its second and the row a Shift+click ranges from follow their
    // entry, by its key, to its new row. The owner gives the rows to select, since it knows which entries it
    // keeps selected; rows that do not exist are ignored, and without multiple selection only the first is
    // kept. Emits no "ItemSelected": the user chose nothing, and the owner acts on what it selected itself.
    void refillItems(const std::vector<Item>& items, const std::set<std::size_t>& selection = {});
    // The same with one row to select, or -1 for none.
    void refillItems(const std::vector<Item>& items, int selectedRow);
    std::size_t getItemCount() const { return m_rows.size(); }
    sf::String getItemCell(std::size_t row, std::size_t column) const;
    std::vector<sf::String> getItemRow(std::size_t row) const;

    void setMultiSelect(bool multiSelect);
    bool getMultiSelect() const { return m_multiSelect; }
    // Makes that row the only selected one and scrolls it into view; false when there is no such row.
    bool setSelectedItem(std::size_t index);
    // Rows that do not exist are ignored; without multiple selection only the first is kept. When none of the
    // rows is in view, the first is scrolled into view.
    void setSelectedItems(const std::set<std::size_t>& indices);
    void deselectItems();
    // The lowest selected row, -1 when none.
    int getSelectedItemIndex() const;
    std::vector<std::size_t> getSelectedItemIndices() const;

    float getVerticalScrollbarValue() const;
    void setVerticalScrollbarValue(float value);
    // The rows drawn now, even in part: from `first` up to, not including, `end`.
    struct RowRange {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    RowRange getVisibleRows() const;

    // "ItemSelected", with the row just selected (-1: none left).
    Signal<int> onItemSelect;
    // "DoubleClicked", with the row clicked twice.
    Signal<int> onDoubleClick;

protected:
    void paint(Painter& painter, sf::Vector2f origin) const override;
    void leftMousePressed(sf::Vector2f local) override;
    void leftMouseReleased(sf::Vector2f local) override;
    void mouseMoved(sf::Vector2f local) override;
    void mouseLeft() override;
    bool mouseWheelScrolled(float delta, sf::Vector2f local) override;

private:
    struct Column {
        TextBlock caption;
        float width = 0;
        HorizontalAlignment alignment = HorizontalAlignment::Left;
    };
    struct Row {
        std::vector<TextBlock> cells;
        std::string key;
    };

    // The rows of `indices` that exist; without multiple selection only the first of them.
    std::set<std::size_t> validSelection(const std::set<std::size_t>& indices) const;
    static Row makeRow(const std::vector<sf::String>& texts);
    // The row of the new rows that holds the entry of old row `row`: the same row when its key is still there,
    // else the first row with that key; -1 when the entry is gone or had no key.
    static int followEntry(const std::vector<Row>& before, const std::vector<Row>& after, int row);
    // Replaces the selection; emits when it changed, with the given row or the lowest one left. Returns whether
    // it changed.
    bool changeSelection(std::set<std::size_t> selection, int reported);
    // Scrolls the lowest of the selected rows into view unless one of them is wholly in view already; again at
    // the next drawing, when the list may have its final size, unless the user scrolls first.
    void revealSelection();
    void scrollToSelection() const;
    // Whether one of the selected rows is wholly in view.
    bool selectionInView() const;
    // Left edges of the columns and the right edge of the last, from the left of the rows.
    std::vector<float> columnEdges() const;
    TextStyle cellStyle() const;
    Borders borders() const;
    sf::FloatRect rowsRect() const;
    sf::FloatRect trackRect() const;
    const Scrollbar& scrollbar() const;
    int rowAt(sf::Vector2f local) const;
    float naturalWidth(std::size_t index) const;
    float visibleWidth() const;

    mutable std::vector<Column> m_columns;
    mutable std::vector<Row> m_rows;
    std::set<std::size_t> m_selected;
    std::size_t m_anchor = 0;
    bool m_multiSelect = false;
    bool m_expandLastColumn = false;
    float m_headerHeight = 0;
    float m_itemHeight = 0;
    bool m_verticalGrid = false;
    bool m_horizontalGrid = false;
    int m_hoveredRow = -1;
    int m_lastClickRow = -1;
    float m_lastClickTime = 0;
    mutable Scrollbar m_scrollbar;
    mutable bool m_revealPending = false;
    // The rows' view height at the last drawing, and whether a selected row was wholly in view then and the
    // user has not scrolled since.
    mutable float m_drawnViewHeight = -1.f;
    mutable bool m_selectionWasInView = false;
    bool m_overTrack = false;
};

} // namespace ui
