/*
 * Implements a vertically scrolled table whose column captions and row cells are TextBlocks laid
 * out with the list's font and size when measured or drawn. Geometry is derived on each call: the
 * borders give rowsRect below the header, scrollbar() refreshes the scrollbar's content and view
 * lengths before any read, and columnEdges gives the widths drawn. Every selection change made
 * through the public calls and mouse presses goes through changeSelection, which emits
 * onItemSelect only when the set really changes; a selection from code marks a reveal that paint
 * repeats once the list has its final size, and any scroll or press by the user cancels it.
 * refillItems replaces all rows while following keyed entries.
 */
#include "client/ui/ListView.h"

#include "client/ui/Gui.h"
#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Pixels between a cell's edge and its text, used both to size captions and to place cell texts.
constexpr float cellPadding = 7.f;
// Rows scrolled per wheel step.
constexpr float wheelRows = 3.f;

} // namespace

ListView::ListView()
{
    setSize({320.f, 200.f});
}

ListView::Ptr ListView::create()
{
    return std::make_shared<ListView>();
}

std::size_t ListView::addColumn(const String& text, float width, HorizontalAlignment alignment)
{
    m_columns.emplace_back();
    m_columns.back().caption.setString(text);
    // A negative width is clamped to 0, which means fitting the column to its caption.
    m_columns.back().width = std::max(0.f, width);
    m_columns.back().alignment = alignment;
    return m_columns.size() - 1;
}

void ListView::setColumnText(std::size_t index, const String& text)
{
    // An index past the last column is ignored, as in the other column setters.
    if (index < m_columns.size())
        m_columns[index].caption.setString(text);
}

sf::String ListView::getColumnText(std::size_t index) const
{
    return index < m_columns.size() ? m_columns[index].caption.string() : sf::String();
}

void ListView::setColumnWidth(std::size_t index, float width)
{
    if (index < m_columns.size())
        m_columns[index].width = std::max(0.f, width);
}

void ListView::setColumnAlignment(std::size_t index, HorizontalAlignment alignment)
{
    if (index < m_columns.size())
        m_columns[index].alignment = alignment;
}

void ListView::removeAllColumns()
{
    m_columns.clear();
}

TextStyle ListView::cellStyle() const
{
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    return style;
}

float ListView::naturalWidth(std::size_t index) const
{
    // m_columns is mutable so this const call can lay the caption out to measure it.
    Column& column = m_columns[index];
    if (column.width > 0)
        return column.width;
    column.caption.update(cellStyle());
    // Caption width plus padding on both sides, rounded up: a 53.2 px caption gives 68.
    return std::ceil(column.caption.size().x + 2 * cellPadding);
}

float ListView::visibleWidth() const
{
    // The scrollbar's width is taken off only while the scrollbar is needed.
    return std::max(0.f, rowsRect().width - (scrollbar().isNeeded() ? theme::scrollbarWidth : 0.f));
}

std::vector<float> ListView::columnEdges() const
{
    // One edge more than there are columns; edges[i] and edges[i + 1] bound column i.
    std::vector<float> edges{0.f};
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        edges.push_back(edges.back() + naturalWidth(i));
    const float total = edges.back();
    const float room = visibleWidth();
    if (total > room) {
        // Every caption stays in sight: the columns share what there is, keeping their proportions. Whole pixels,
        // with the last edge exactly on the room's.
        for (float& edge : edges)
            edge = std::floor(edge / total * room);
        edges.back() = std::floor(room);
    } else if (m_expandLastColumn && !m_columns.empty()) {
        // Expanding only widens the last column to the room, never narrows it.
        edges.back() = std::max(edges.back(), room);
    }
    return edges;
}

float ListView::getColumnWidth(std::size_t index) const
{
    if (index >= m_columns.size())
        return 0;
    const std::vector<float> edges = columnEdges();
    // The width drawn, so it reflects sharing and expansion.
    return edges[index + 1] - edges[index];
}

sf::FloatRect ListView::getColumnHeaderRect(std::size_t index) const
{
    if (index >= m_columns.size())
        return {};
    const std::vector<float> edges = columnEdges();
    const Borders frame = borders();
    // Starts inside the borders, left to right from the columns' edges.
    return {frame.left + edges[index], frame.top, edges[index + 1] - edges[index], getHeaderHeight()};
}

float ListView::getItemHeight() const
{
    if (m_itemHeight > 0)
        return m_itemHeight;
    // Without a font 1.3 times the text size stands for the line spacing; text size 20 gives
    // round(26 + 10) = 36.
    const float line = getFont() != nullptr ? getFont()->getLineSpacing(getTextSize()) : getTextSize() * 1.3f;
    return std::round(line + 10.f);
}

float ListView::getHeaderHeight() const
{
    // Unless set, the header is 2 px taller than a row.
    return m_headerHeight > 0 ? m_headerHeight : getItemHeight() + 2.f;
}

ListView::Row ListView::makeRow(const std::vector<sf::String>& texts)
{
    Row row;
    // A row has as many cells as texts given, whatever the column count.
    row.cells.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        row.cells[i].setString(texts[i]);
    return row;
}

std::size_t ListView::addItem(const std::vector<sf::String>& row)
{
    m_rows.push_back(makeRow(row));
    return m_rows.size() - 1;
}

std::size_t ListView::addItem(std::initializer_list<String> row)
{
    std::vector<sf::String> texts;
    for (const String& text : row)
        texts.push_back(text);
    return addItem(texts);
}

bool ListView::changeItem(std::size_t index, const std::vector<sf::String>& row)
{
    if (index >= m_rows.size())
        return false;
    Row& existing = m_rows[index];
    // Extra cells are dropped and missing ones added empty; the row keeps its key.
    existing.cells.resize(row.size());
    for (std::size_t i = 0; i < row.size(); ++i)
        existing.cells[i].setString(row[i]);
    return true;
}

bool ListView::removeItem(std::size_t index)
{
    if (index >= m_rows.size())
        return false;
    // Indices shift, so a pending reveal of the old selection is dropped.
    m_revealPending = false;
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
    // Only a hovered index now past the end is cleared.
    if (m_hoveredRow >= static_cast<int>(m_rows.size()))
        m_hoveredRow = -1;
    // A click waiting for its second cannot pair across a removal.
    m_lastClickRow = -1;
    // Selected rows above the removed one move down by one: removing 5 from {2, 5, 7} leaves {2,
    // 6}.
    const bool wasSelected = m_selected.count(index) > 0;
    std::set<std::size_t> shifted;
    for (std::size_t selected : m_selected) {
        if (selected < index)
            shifted.insert(selected);
        else if (selected > index)
            shifted.insert(selected - 1);
    }
    // When the removed row was not selected the same rows stay selected, only renumbered, so no
    // signal is emitted.
    if (!wasSelected) {
        m_selected = std::move(shifted);
        return true;
    }
    changeSelection(std::move(shifted), -1);
    return true;
}

void ListView::removeAllItems()
{
    m_rows.clear();
    m_revealPending = false;
    m_hoveredRow = -1;
    m_lastClickRow = -1;
    // The scrollbar gets zero lengths at once instead of at its next read.
    m_scrollbar.setLengths(0, 0);
    // Emits -1 only when something was selected.
    changeSelection({}, -1);
}

int ListView::followEntry(const std::vector<Row>& before, const std::vector<Row>& after, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= before.size())
        return -1;
    const std::string& key = before[static_cast<std::size_t>(row)].key;
    // An empty key names no entry, so there is nothing to follow.
    if (key.empty())
        return -1;
    // The common case first: the entry still sits at the same row.
    if (static_cast<std::size_t>(row) < after.size() && after[static_cast<std::size_t>(row)].key == key)
        return row;
    const auto found = std::find_if(after.begin(), after.end(), [&key](const Row& r) { return r.key == key; });
    return found == after.end() ? -1 : static_cast<int>(found - after.begin());
}

void ListView::refillItems(const std::vector<Item>& items, const std::set<std::size_t>& selection)
{
    std::vector<Row> refilled;
    refilled.reserve(items.size());
    for (const Item& item : items) {
        refilled.push_back(makeRow(item.cells));
        refilled.back().key = item.key;
    }
    // A first click on an entry whose row moved can still pair with a second click on its new row.
    m_lastClickRow = followEntry(m_rows, refilled, m_lastClickRow);
    const int anchor = followEntry(m_rows, refilled, static_cast<int>(m_anchor));
    // When the anchor's entry is gone, Shift+click ranges from the first row.
    m_anchor = anchor < 0 ? 0 : static_cast<std::size_t>(anchor);
    m_rows = std::move(refilled);
    // The mouse has not moved and the rows have not scrolled: the row under it is the same place in the list.
    if (m_hoveredRow >= static_cast<int>(m_rows.size()))
        m_hoveredRow = -1;
    // Set directly rather than through changeSelection, so no signal is emitted.
    m_selected = validSelection(selection);
    m_revealPending = false;
    // The offset is cut to the new length now rather than at the next drawing, so that what the list keeps does
    // not depend on whether it was drawn between two refills.
    scrollbar();
}

void ListView::refillItems(const std::vector<Item>& items, int selectedRow)
{
    std::set<std::size_t> selection;
    // A negative row means no selection.
    if (selectedRow >= 0)
        selection.insert(static_cast<std::size_t>(selectedRow));
    refillItems(items, selection);
}

sf::String ListView::getItemCell(std::size_t row, std::size_t column) const
{
    // A missing row or cell reads as an empty string.
    if (row >= m_rows.size() || column >= m_rows[row].cells.size())
        return {};
    return m_rows[row].cells[column].string();
}

std::vector<sf::String> ListView::getItemRow(std::size_t row) const
{
    std::vector<sf::String> texts;
    if (row < m_rows.size()) {
        for (const TextBlock& cell : m_rows[row].cells)
            texts.push_back(cell.string());
    }
    return texts;
}

void ListView::setMultiSelect(bool multiSelect)
{
    m_multiSelect = multiSelect;
    // Leaving multiple selection keeps only the lowest selected row, and reports it.
    if (!multiSelect && m_selected.size() > 1)
        changeSelection({*m_selected.begin()}, static_cast<int>(*m_selected.begin()));
}

bool ListView::setSelectedItem(std::size_t index)
{
    if (index >= m_rows.size())
        return false;
    // The row later Shift+clicks range from.
    m_anchor = index;
    // Reselecting the row already selected alone changes nothing and does not scroll.
    if (changeSelection({index}, static_cast<int>(index)))
        revealSelection();
    return true;
}

void ListView::setSelectedItems(const std::set<std::size_t>& indices)
{
    std::set<std::size_t> valid = validSelection(indices);
    // Reports the highest of the rows given.
    const int reported = valid.empty() ? -1 : static_cast<int>(*valid.rbegin());
    if (changeSelection(std::move(valid), reported))
        revealSelection();
}

void ListView::revealSelection()
{
    // Scrolls now at the current size, and again at the next drawing since m_revealPending stays
    // set.
    m_revealPending = true;
    scrollToSelection();
}

bool ListView::selectionInView() const
{
    const float itemHeight = getItemHeight();
    const float view = rowsRect().height;
    const float offset = scrollbar().getValue();
    for (std::size_t row : m_selected) {
        const float top = static_cast<float>(row) * itemHeight;
        // Example: rows of 30, offset 45, view 100: row 2 (60 to 90) counts, row 1 (30 to 60) does
        // not.
        if (top >= offset && top + itemHeight <= offset + view)
            return true;
    }
    return false;
}

void ListView::scrollToSelection() const
{
    if (m_selected.empty() || selectionInView())
        return;
    const float itemHeight = getItemHeight();
    const float view = rowsRect().height;
    const float offset = scrollbar().getValue();
    // A row above the view comes in at the top, one below it at the bottom: the shortest move.
    const float rowTop = static_cast<float>(*m_selected.begin()) * itemHeight;
    // Example: rows of 30, view 100, offset 0, lowest selected row 10: the value becomes 230, the
    // row's bottom on the view's bottom.
    m_scrollbar.setValue(rowTop < offset ? rowTop : rowTop + itemHeight - view);
}

std::set<std::size_t> ListView::validSelection(const std::set<std::size_t>& indices) const
{
    std::set<std::size_t> valid;
    for (std::size_t index : indices) {
        if (index < m_rows.size())
            valid.insert(index);
        // Without multiple selection the loop stops at the lowest existing row, since the set is
        // ordered.
        if (!m_multiSelect && !valid.empty())
            break;
    }
    return valid;
}

void ListView::deselectItems()
{
    changeSelection({}, -1);
}

bool ListView::changeSelection(std::set<std::size_t> selection, int reported)
{
    // No change: no signal and false, so callers skip revealing.
    if (selection == m_selected)
        return false;
    m_selected = std::move(selection);
    if (m_selected.empty())
        reported = -1;
    else if (reported < 0 || m_selected.count(static_cast<std::size_t>(reported)) == 0)
        reported = static_cast<int>(*m_selected.begin());
    emitSignal(onItemSelect, reported);
    return true;
}

int ListView::getSelectedItemIndex() const
{
    return m_selected.empty() ? -1 : static_cast<int>(*m_selected.begin());
}

std::vector<std::size_t> ListView::getSelectedItemIndices() const
{
    return {m_selected.begin(), m_selected.end()};
}

Borders ListView::borders() const
{
    // Without set borders the theme's border width is used on every side.
    return getRenderer()->getBorders().value_or(Borders(theme::borderWidth));
}

sf::FloatRect ListView::rowsRect() const
{
    const Borders frame = borders();
    const sf::Vector2f size = getSize();
    const float top = frame.top + getHeaderHeight();
    return {frame.left, top, std::max(0.f, size.x - frame.left - frame.right),
            std::max(0.f, size.y - top - frame.bottom)};
}

sf::FloatRect ListView::trackRect() const
{
    const sf::FloatRect rows = rowsRect();
    return {rows.left + rows.width - theme::scrollbarWidth, rows.top, theme::scrollbarWidth, rows.height};
}

const Scrollbar& ListView::scrollbar() const
{
    // Every read first refreshes the lengths from the row count and view height, so the offset is
    // never judged against old ones.
    m_scrollbar.setLengths(getItemHeight() * static_cast<float>(m_rows.size()), rowsRect().height);
    return m_scrollbar;
}

float ListView::getVerticalScrollbarValue() const
{
    return scrollbar().getValue();
}

void ListView::setVerticalScrollbarValue(float value)
{
    m_revealPending = false;
    // A scroll by the program ends keeping the selection in view when the list is resized.
    m_selectionWasInView = false;
    // Refreshes the lengths before the value is set against them.
    scrollbar();
    m_scrollbar.setValue(value);
}

ListView::RowRange ListView::getVisibleRows() const
{
    const float itemHeight = getItemHeight();
    const float view = rowsRect().height;
    if (itemHeight <= 0 || view <= 0 || m_rows.empty())
        return {};
    const float offset = scrollbar().getValue();
    // Partly shown rows count: rows of 30, offset 45, view 100 give rows 1 up to 5.
    const auto first = static_cast<std::size_t>(std::max(0.f, std::floor(offset / itemHeight)));
    const auto end = static_cast<std::size_t>(std::max(0.f, std::ceil((offset + view) / itemHeight)));
    return {std::min(first, m_rows.size()), std::min(end, m_rows.size())};
}

int ListView::rowAt(sf::Vector2f local) const
{
    const sf::FloatRect rows = rowsRect();
    if (!rows.contains(local))
        return -1;
    // Converts to a position in the whole content, scroll offset included.
    const float y = local.y - rows.top + scrollbar().getValue();
    const int row = static_cast<int>(std::floor(y / getItemHeight()));
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? row : -1;
}

void ListView::leftMousePressed(sf::Vector2f local)
{
    // The user has the list in hand: a selection made from code no longer moves it.
    m_revealPending = false;
    m_selectionWasInView = false;
    // A press on the track goes only to the scrollbar.
    if (scrollbar().isNeeded() && trackRect().contains(local)) {
        m_scrollbar.press(local.y, trackRect());
        return;
    }
    if (!rowsRect().contains(local))
        return;
    const Gui* gui = getGui();
    // Modifiers count only with multiple selection and a GUI to ask.
    const bool control = m_multiSelect && gui != nullptr && gui->isControlHeld();
    const bool shift = m_multiSelect && gui != nullptr && gui->isShiftHeld();
    const int row = rowAt(local);
    // A press below the last row clears the selection unless a modifier is held.
    if (row < 0) {
        m_lastClickRow = -1;
        if (!control && !shift)
            deselectItems();
        return;
    }
    const auto index = static_cast<std::size_t>(row);
    const float now = guiTime();
    // A third click after a double click starts a new pair, since the row is then reset to -1.
    const bool doubleClick = row == m_lastClickRow && now - m_lastClickTime <= theme::doubleClickTime;
    m_lastClickRow = doubleClick ? -1 : row;
    m_lastClickTime = now;

    // A handler of the signals below may remove this list; the shared pointer keeps it alive until
    // the method returns.
    const Widget::Ptr keepAlive = weak_from_this().lock();
    if (control) {
        std::set<std::size_t> selection = m_selected;
        // Ctrl+click toggles: erase returns 0 when the row was not selected.
        if (!selection.erase(index))
            selection.insert(index);
        m_anchor = index;
        changeSelection(std::move(selection), row);
    } else if (shift) {
        std::set<std::size_t> selection;
        // From the anchor to the clicked row, both included; the anchor stays, so further
        // Shift+clicks pivot on it, and rows past the end are left out.
        for (std::size_t i = std::min(m_anchor, index); i <= std::max(m_anchor, index) && i < m_rows.size(); ++i)
            selection.insert(i);
        changeSelection(std::move(selection), row);
    } else {
        m_anchor = index;
        changeSelection({index}, row);
    }
    // The index is checked again since a handler of onItemSelect may have removed rows.
    if (doubleClick && index < m_rows.size())
        emitSignal(onDoubleClick, row);
}

void ListView::leftMouseReleased(sf::Vector2f)
{
    m_scrollbar.release();
}

void ListView::mouseMoved(sf::Vector2f local)
{
    m_overTrack = scrollbar().isNeeded() && trackRect().contains(local);
    // While the thumb is dragged, moves go to the scrollbar and the hovered row stays.
    if (m_scrollbar.isDragging()) {
        m_scrollbar.drag(local.y, trackRect());
        return;
    }
    // The track hides the row beneath it from hovering.
    m_hoveredRow = m_overTrack ? -1 : rowAt(local);
}

void ListView::mouseLeft()
{
    m_hoveredRow = -1;
    m_overTrack = false;
}

bool ListView::mouseWheelScrolled(float delta, sf::Vector2f local)
{
    // Returns false when the rows fit and there is nothing to scroll.
    if (!scrollbar().isNeeded())
        return false;
    m_revealPending = false;
    m_selectionWasInView = false;
    // Example: one step with rows of 30 scrolls 90 px up.
    m_scrollbar.scrollBy(-delta * wheelRows * getItemHeight());
    // The rows moved under the still mouse, so the hovered row is found again.
    m_hoveredRow = rowAt(local);
    return true;
}

void ListView::paint(Painter& painter, sf::Vector2f origin) const
{
    const WidgetRenderer& renderer = *getRenderer();
    const sf::Vector2f size = getSize();
    const sf::FloatRect rect(origin, size);
    const Borders frame = borders();
    const sf::Color background = renderer.getBackgroundColor().value_or(theme::field);
    const bool light = theme::isLight(background);
    const sf::Color text = renderer.getTextColor().value_or(theme::textOn(background));
    const bool enabled = isEnabledInTree();
    painter.fillRect(rect, enabled ? background : theme::fade(background, 0.6f));

    const sf::FloatRect rows = rowsRect();
    // The height is compared with the last drawing's to tell a resize.
    if (m_revealPending || (rows.height != m_drawnViewHeight && m_selectionWasInView)) {
        // The first drawing after a selection from code, at the size the screen gave the list since; or a
        // list that the screen made shorter or taller while it showed its selection, which it keeps showing.
        scrollToSelection();
        m_revealPending = false;
    }
    m_drawnViewHeight = rows.height;
    // Recorded for the next drawing, together with the view height above.
    m_selectionWasInView = !m_selected.empty() && selectionInView();
    const float contentWidth = visibleWidth();
    const float headerHeight = getHeaderHeight();
    const float itemHeight = getItemHeight();
    const TextStyle style = cellStyle();
    // Grid lines are the text colour, faded.
    const sf::Color grid = theme::fade(text, 0.16f);

    const std::vector<float> edges = columnEdges();

    // Places the block by its column's alignment, clips it 2 px inside each edge so a cut text
    // stays off the grid lines, and centres it vertically on its line spacing.
    const auto cellText = [&](TextBlock& block, std::size_t column, float left, float top, float height,
                              sf::Color color) {
        block.update(style);
        const float width = edges[column + 1] - edges[column];
        float x = left + edges[column] + cellPadding;
        if (m_columns[column].alignment == HorizontalAlignment::Center)
            x = left + edges[column] + (width - block.size().x) / 2.f;
        else if (m_columns[column].alignment == HorizontalAlignment::Right)
            x = left + edges[column + 1] - cellPadding - block.size().x;
        painter.pushClip({left + edges[column] + 2.f, top, std::max(0.f, width - 4.f), height});
        painter.text(block, {x, top + std::round((height - block.lineSpacing()) / 2.f)},
                     enabled ? color : theme::fade(color, 0.5f));
        painter.popClip();
    };

    // Header.
    const sf::FloatRect header{origin.x + frame.left, origin.y + frame.top, rows.width, headerHeight};
    const sf::Color headerBackground =
        light ? theme::mix(background, sf::Color(0, 0, 0, background.a), 0.12f) : theme::titleBar;
    painter.fillRect(header, headerBackground);
    // A 1 px accent line closes the header at its bottom.
    painter.fillRect({header.left, header.top + header.height - 1, header.width, 1}, theme::withAlpha(theme::accent, 170));
    painter.pushClip(header);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        // The header's height without its bottom line centres the captions.
        cellText(m_columns[i].caption, i, header.left, header.top, headerHeight - 1,
                 light ? theme::textOnLight : theme::accent);
        if (i + 1 < m_columns.size())
            painter.fillRect({header.left + edges[i + 1] - 1, header.top + 4, 1, headerHeight - 9}, grid);
    }
    painter.popClip();

    // Rows.
    const sf::FloatRect area{origin.x + rows.left, origin.y + rows.top, contentWidth, rows.height};
    painter.pushClip(area);
    const float first = m_scrollbar.getValue();
    // Drawing starts at the first row the offset reaches and stops after the first row that starts
    // below the area.
    const auto firstRow = static_cast<std::size_t>(std::max(0.f, std::floor(first / itemHeight)));
    for (std::size_t r = firstRow; r < m_rows.size(); ++r) {
        const float y = area.top + static_cast<float>(r) * itemHeight - first;
        if (y > area.top + area.height)
            break;
        const sf::FloatRect line{area.left, y, area.width, itemHeight};
        const bool selected = m_selected.count(r) > 0;
        sf::Color color = text;
        // A selected row shows the accent, otherwise a hovered row in an enabled list a tint,
        // otherwise odd rows a faint stripe.
        if (selected) {
            painter.fillRect(line, theme::withAlpha(theme::accent, 215));
            color = theme::textOn(theme::accent);
        } else if (static_cast<int>(r) == m_hoveredRow && enabled) {
            painter.fillRect(line, light ? sf::Color(0, 0, 0, 22) : sf::Color(255, 255, 255, 20));
        } else if (r % 2 == 1) {
            painter.fillRect(line, light ? sf::Color(0, 0, 0, 9) : sf::Color(255, 255, 255, 7));
        }
        if (m_horizontalGrid)
            painter.fillRect({line.left, y + itemHeight - 1, line.width, 1}, grid);
        Row& row = m_rows[r];
        // Only cells that have both a column and a text are drawn.
        for (std::size_t c = 0; c < m_columns.size() && c < row.cells.size(); ++c)
            cellText(row.cells[c], c, area.left, y, itemHeight, color);
    }
    if (m_verticalGrid) {
        for (std::size_t i = 1; i < m_columns.size(); ++i)
            painter.fillRect({area.left + edges[i] - 1, area.top, 1, area.height}, grid);
    }
    painter.popClip();

    sf::FloatRect track = trackRect();
    track.left += origin.x;
    track.top += origin.y;
    // The scrollbar and then the frame are drawn over the rows.
    m_scrollbar.paint(painter, track, m_overTrack, background);
    painter.frame(rect, frame, renderer.getBorderColor().value_or(theme::controlBorder));
}

} // namespace ui
