/*
 * Keeps a vector of items, each with a text and an id, and a selected index where -1 means none,
 * and draws the closed box with the selected text and an arrow. openList hands the box to the Gui
 * as its overlay and closeOverlay withdraws it; while open, paintOverlay draws the list and
 * overlayContains answers hit tests. Every row lookup, track position and paint recomputes the
 * list geometry from listRect, using the current item count, row height and the box's place in the
 * view. The scroll offset is kept in pixels by a Scrollbar. Every selection change except
 * refillItems passes through select, which emits onItemSelect only when the index actually
 * changes.
 */
#include "client/ui/ComboBox.h"

#include "client/ui/ControlLook.h"
#include "client/ui/Gui.h"
#include "client/ui/Painter.h"
#include "client/ui/Theme.h"

#include <algorithm>
#include <cmath>

namespace ui {

ComboBox::ComboBox()
{
    setSize({200.f, 28.f});
}

ComboBox::Ptr ComboBox::create()
{
    return std::make_shared<ComboBox>();
}

void ComboBox::addItem(const String& text, const String& id)
{
    // Duplicates are accepted, and neither the selection nor any signal is touched.
    m_items.emplace_back();
    m_items.back().text.setString(text);
    m_items.back().id = id;
}

void ComboBox::removeAllItems()
{
    // The list is closed before the items go, so the overlay never refers to rows that no longer
    // exist. select(-1) then emits only if something was selected.
    closeOverlay();
    m_items.clear();
    select(-1);
}

void ComboBox::refillItems(const std::vector<Choice>& choices)
{
    const bool hadSelection = m_selected >= 0;
    // The id is read before clearing because the selected item is about to be destroyed.
    const sf::String keptId = getSelectedItemId();
    m_items.clear();
    // The index is set directly rather than through select, so no signal fires while the list is
    // rebuilt.
    m_selected = -1;
    for (const Choice& choice : choices) {
        m_items.emplace_back();
        m_items.back().text.setString(choice.text);
        m_items.back().id = choice.id;
        // The first new item carrying the kept id becomes the selection, and later duplicates are
        // ignored. If that item moved to another index, the index changes without any signal.
        if (hadSelection && m_selected < 0 && choice.id == keptId)
            m_selected = static_cast<int>(m_items.size()) - 1;
    }
    // A hover past the new end would paint or select a missing row, so it is dropped.
    if (m_hoveredRow >= static_cast<int>(m_items.size()))
        m_hoveredRow = -1;
    if (m_items.empty()) {
        closeOverlay();
    } else if (m_open) {
        // An open list keeps its scroll value but gets new content and view lengths for the new
        // item count.
        m_scrollbar.setLengths(rowHeight() * static_cast<float>(m_items.size()),
                               rowHeight() * static_cast<float>(visibleRows()));
    }
    // The signal fires only when the kept id is no longer present.
    if (hadSelection && m_selected < 0)
        emitSignal(onItemSelect, -1);
}

std::vector<sf::String> ComboBox::getItems() const
{
    std::vector<sf::String> texts;
    for (const Item& item : m_items)
        texts.push_back(item.text.string());
    return texts;
}

std::vector<sf::String> ComboBox::getItemIds() const
{
    std::vector<sf::String> ids;
    for (const Item& item : m_items)
        ids.push_back(item.id);
    return ids;
}

bool ComboBox::setSelectedItem(const String& text)
{
    const sf::String& wanted = text;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        // The first item with that text wins, so a later duplicate text cannot be selected this
        // way.
        if (m_items[i].text.string() == wanted)
            return setSelectedItemByIndex(i);
    }
    return false;
}

bool ComboBox::setSelectedItemById(const String& id)
{
    const sf::String& wanted = id;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id == wanted)
            return setSelectedItemByIndex(i);
    }
    return false;
}

bool ComboBox::setSelectedItemByIndex(std::size_t index)
{
    // An out-of-range index leaves the selection and the signal untouched.
    if (index >= m_items.size())
        return false;
    select(static_cast<int>(index));
    return true;
}

void ComboBox::deselectItem()
{
    select(-1);
}

sf::String ComboBox::getSelectedItem() const
{
    return m_selected >= 0 ? m_items[static_cast<std::size_t>(m_selected)].text.string() : sf::String();
}

sf::String ComboBox::getSelectedItemId() const
{
    return m_selected >= 0 ? m_items[static_cast<std::size_t>(m_selected)].id : sf::String();
}

void ComboBox::select(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    emitSignal(onItemSelect, index);
}

TextStyle ComboBox::itemStyle() const
{
    TextStyle style;
    style.font = getFont();
    style.size = getTextSize();
    return style;
}

float ComboBox::rowHeight() const
{
    // Without a font, the line spacing is estimated as 1.3 times the text size.
    const float text = getFont() != nullptr ? getFont()->getLineSpacing(getTextSize()) : getTextSize() * 1.3f;
    // The row height is the box height, limited to between text+10 and text+16. Example: with a
    // line spacing of 18, a 28-pixel box gives 28, a 40-pixel box gives 34 and a 20-pixel box
    // gives 28.
    return std::round(std::max(text + 10.f, std::min(getSize().y, text + 16.f)));
}

std::size_t ComboBox::visibleRows() const
{
    // A limit of 0 shows every item; otherwise the list never shows more rows than there are
    // items, so 3 items under a limit of 8 give 3.
    const std::size_t limit = m_itemsToDisplay > 0 ? m_itemsToDisplay : m_items.size();
    return std::min(limit, m_items.size());
}

sf::FloatRect ComboBox::listRect() const
{
    const sf::Vector2f size = getSize();
    // The extra 2 pixels are the list's one-pixel frame at the top and bottom.
    const float height = rowHeight() * static_cast<float>(visibleRows()) + 2.f;
    float top = size.y - 1.f;
    if (const Gui* gui = getGui()) {
        const float absoluteTop = getAbsolutePosition().y;
        const float viewHeight = gui->getView().getSize().y;
        // The list flips above the box only when it would pass the bottom of the view and also
        // fits above from y 0; otherwise it stays below. Example: absolute top 500, box height 28,
        // list height 170 and a view 600 high give 697 > 600 and 331 ≥ 0, so top = −169.
        if (absoluteTop + top + height > viewHeight && absoluteTop - height + 1.f >= 0)
            top = -height + 1.f;
    }
    return {0.f, top, size.x, height};
}

sf::FloatRect ComboBox::listTrack() const
{
    const sf::FloatRect list = listRect();
    // The track sits inside the right frame pixel and spans the list's inner height.
    return {list.left + list.width - 1.f - theme::scrollbarWidth, list.top + 1.f, theme::scrollbarWidth,
            list.height - 2.f};
}

int ComboBox::rowAt(sf::Vector2f local) const
{
    const sf::FloatRect list = listRect();
    if (!list.contains(local))
        return -1;
    // The top frame pixel is skipped and the scroll offset added. Example: with rows of 28 and a
    // scroll of 56, a point 10 pixels into the rows gives y = 66, which is row 2.
    const float y = local.y - list.top - 1.f + m_scrollbar.getValue();
    const int row = static_cast<int>(std::floor(y / rowHeight()));
    // Points on the frame below the last row map to -1.
    return row >= 0 && row < static_cast<int>(m_items.size()) ? row : -1;
}

void ComboBox::openList()
{
    Gui* gui = getGui();
    // Without a GUI to host the overlay, or with nothing to choose, the box stays closed.
    if (gui == nullptr || m_items.empty())
        return;
    m_open = true;
    m_hoveredRow = m_selected;
    m_scrollbar.setLengths(rowHeight() * static_cast<float>(m_items.size()),
                           rowHeight() * static_cast<float>(visibleRows()));
    // The scroll is aimed so that the selected row sits about mid-list. Example: selected row 10,
    // 8 visible rows and rows of 28 give 280 − 112 = 168.
    m_scrollbar.setValue(rowHeight() * static_cast<float>(std::max(0, m_selected)) -
                         rowHeight() * static_cast<float>(visibleRows() / 2));
    gui->setOverlay(this);
}

void ComboBox::closeOverlay()
{
    if (!m_open)
        return;
    m_open = false;
    m_scrollbar.release();
    if (Gui* gui = getGui())
        gui->clearOverlay(this);
}

bool ComboBox::overlayContains(sf::Vector2f local) const
{
    return m_open && listRect().contains(local);
}

void ComboBox::leftMousePressed(sf::Vector2f local)
{
    if (!m_open) {
        // The first press on a closed box only opens the list.
        openList();
        return;
    }
    if (m_scrollbar.isNeeded() && listTrack().contains(local)) {
        m_scrollbar.press(local.y, listTrack());
        return;
    }
    const int row = rowAt(local);
    // A press on the list's frame, inside it but on no row, is ignored and the list stays open.
    if (row < 0 && listRect().contains(local))
        return;
    // Any other press, including one on the box itself, closes the list. A row press closes before
    // selecting, so handlers of onItemSelect already see a closed list.
    closeOverlay();
    if (row >= 0)
        select(row);
}

void ComboBox::leftMouseReleased(sf::Vector2f)
{
    // A release anywhere ends a thumb drag.
    m_scrollbar.release();
}

void ComboBox::mouseMoved(sf::Vector2f local)
{
    if (!m_open)
        return;
    // While the thumb is dragged, moves scroll the list instead of changing the hover.
    if (m_scrollbar.isDragging()) {
        m_scrollbar.drag(local.y, listTrack());
        return;
    }
    m_hoveredRow = rowAt(local);
}

bool ComboBox::mouseWheelScrolled(float delta, sf::Vector2f local)
{
    // Returning false lets the wheel reach other widgets when the list is closed or the pointer is
    // outside it.
    if (!m_open || !listRect().contains(local))
        return false;
    // Each wheel unit scrolls one row, and a positive delta scrolls up.
    m_scrollbar.scrollBy(-delta * rowHeight());
    // The rows moved under the pointer, so the hover is recomputed.
    m_hoveredRow = rowAt(local);
    return true;
}

void ComboBox::paint(Painter& painter, sf::Vector2f origin) const
{
    ControlState state;
    // An open box drops its hover look and is drawn as focused, which in controlLook gives it the
    // accent border.
    state.hovered = isMouseOver() && !m_open;
    state.enabled = isEnabledInTree();
    state.focused = m_open;
    const ControlLook look = controlLook(*getRenderer(), theme::control, state);
    const sf::Vector2f size = getSize();
    const sf::FloatRect rect(origin, size);
    painter.fillRect(rect, look.background);
    painter.frame(rect, look.borders, look.border);

    // The arrow is at most 12 pixels wide: a 28-pixel box gives round(11.2) = 11 wide and
    // round(5.5) = 6 high.
    const float arrowWidth = std::round(std::min(12.f, size.y * 0.4f));
    const float arrowHeight = std::round(arrowWidth / 2.f);
    const float arrowLeft = origin.x + size.x - look.borders.right - 10.f - arrowWidth;
    painter.arrowDown({arrowLeft, origin.y + std::round((size.y - arrowHeight) / 2.f), arrowWidth, arrowHeight},
                      state.enabled ? theme::accent : look.text);
    if (m_selected >= 0) {
        TextBlock& text = m_items[static_cast<std::size_t>(m_selected)].text;
        text.update(itemStyle());
        const float left = origin.x + look.borders.left + 8.f;
        // The selected text is clipped 6 pixels before the arrow.
        painter.pushClip({left, origin.y, std::max(0.f, arrowLeft - left - 6.f), size.y});
        painter.text(text, {left, origin.y + std::round((size.y - text.lineSpacing()) / 2.f)}, look.text);
        painter.popClip();
    }
}

void ComboBox::paintOverlay(Painter& painter, sf::Vector2f origin) const
{
    if (!m_open)
        return;
    const sf::FloatRect local = listRect();
    const sf::FloatRect list{origin.x + local.left, origin.y + local.top, local.width, local.height};
    const WidgetRenderer& renderer = *getRenderer();
    const sf::Color background = renderer.getBackgroundColor().value_or(theme::control);
    // The list is made fully opaque so the widgets it covers never show through.
    const sf::Color solid = theme::withAlpha(background, 255);
    const sf::Color text = renderer.getTextColor().value_or(theme::textOn(solid));
    painter.fillRect(list, solid);
    painter.frame(list, Borders(1.f), theme::accent);

    const float row = rowHeight();
    const bool scrolling = m_scrollbar.isNeeded();
    const sf::FloatRect inner{list.left + 1.f, list.top + 1.f,
                              list.width - 2.f - (scrolling ? theme::scrollbarWidth : 0.f), list.height - 2.f};
    painter.pushClip(inner);
    const TextStyle style = itemStyle();
    const float first = m_scrollbar.getValue();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const float y = inner.top + static_cast<float>(i) * row - first;
        // Only rows crossing the inner area are drawn, and the loop stops at the first row wholly
        // below it.
        if (y + row < inner.top)
            continue;
        if (y > inner.top + inner.height)
            break;
        const int index = static_cast<int>(i);
        sf::Color color = text;
        // The selected highlight takes precedence over the hover highlight on the same row.
        if (index == m_selected) {
            painter.fillRect({inner.left, y, inner.width, row}, theme::withAlpha(theme::accent, 210));
            color = theme::textOn(theme::accent);
        } else if (index == m_hoveredRow) {
            painter.fillRect({inner.left, y, inner.width, row}, theme::hoverOf(solid));
        }
        m_items[i].text.update(style);
        painter.text(m_items[i].text, {inner.left + 8.f, y + std::round((row - m_items[i].text.lineSpacing()) / 2.f)},
                     color);
    }
    painter.popClip();
    if (scrolling) {
        sf::FloatRect track = listTrack();
        track.left += origin.x;
        track.top += origin.y;
        // The track is turned into absolute coordinates like the list.
        m_scrollbar.paint(painter, track, false, solid);
    }
}

} // namespace ui
