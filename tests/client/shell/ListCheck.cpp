/*
 * Walks every shown widget of the GUI, collecting the leaf widgets with their outer rectangles and
 * every list view. Each list is then checked four ways: its column headers fit the row area,
 * leaving room for a scrollbar; each selected row lies within view; a list that hides rows leaves
 * no more than a row's height of room unused below it; and a list that hides rows shows at least
 * three. rowsOf and hidesRows supply the row area and the hidden-row test shared by these checks.
 * Each problem becomes one LayoutFault that names the list by its first column header.
 */
#include "ListCheck.h"

#include "support/LayoutRects.h"

#include "client/ui/Container.h"
#include "client/ui/Group.h"
#include "client/ui/Gui.h"
#include "client/ui/ListView.h"
#include "client/ui/String.h"
#include "client/ui/Theme.h"

#include <algorithm>
#include <sstream>

namespace sktest {

namespace {

struct Shown {
    const ui::Widget* widget;
    sf::FloatRect rect;
};

// A hidden widget cuts off its whole subtree. Containers are walked into but not recorded, and a
// list is recorded both as a widget and as a list.
void collect(const ui::Widget& widget, std::vector<Shown>& all, std::vector<const ui::ListView*>& lists)
{
    if (!shows(widget)) {
        return;
    }
    const auto* container = dynamic_cast<const ui::Container*>(&widget);
    // Panels and boxes are what holds a list, not what comes under it.
    if (container == nullptr) {
        all.push_back({&widget, outerRect(widget)});
    }
    if (const auto* list = dynamic_cast<const ui::ListView*>(&widget)) {
        lists.push_back(list);
    }
    if (container != nullptr) {
        for (const ui::Widget::Ptr& child : container->getWidgets()) {
            collect(*child, all, lists);
        }
    }
}

// Where the rows show, in the list's own pixels, as the list lays them out.
sf::FloatRect rowsOf(const ui::ListView& list)
{
    // When the renderer sets no borders, the theme's border width is assumed on every side.
    const ui::Borders frame = list.getRenderer()->getBorders().value_or(ui::Borders(ui::theme::borderWidth));
    const float top = frame.top + list.getHeaderHeight();
    // Clamped at zero, so a list smaller than its frame and header gets an empty row area, not a
    // negative one.
    return {frame.left, top, std::max(0.f, list.getSize().x - frame.left - frame.right),
            std::max(0.f, list.getSize().y - top - frame.bottom)};
}

bool hidesRows(const ui::ListView& list)
{
    // Rows are hidden when their total height passes the row area by more than half a pixel: 10
    // rows of 20 px need 200 px, so a 190 px area hides rows.
    return list.getItemHeight() * static_cast<float>(list.getItemCount()) > rowsOf(list).height + 0.5f;
}

std::string listName(const ui::ListView& list)
{
    std::string name = named(list, outerRect(list));
    if (list.getColumnCount() > 0) {
        name += " \"" + ui::toUtf8(list.getColumnText(0)) + (list.getColumnCount() > 1 ? " ...\"" : "\"");
    }
    return name;
}

void checkColumns(const ui::ListView& list, std::vector<LayoutFault>& faults)
{
    // The scrollbar's width is taken off the visible width only when rows are hidden.
    const float visible = rowsOf(list).width - (hidesRows(list) ? ui::theme::scrollbarWidth : 0.f);
    float right = 0.f;
    // Widths add up from the left, so once one column passes the edge, every column after it is
    // reported too.
    for (std::size_t i = 0; i < list.getColumnCount(); ++i) {
        right += list.getColumnWidth(i);
        if (right > visible + 0.5f) {
            std::ostringstream out;
            out << "column \"" << ui::toUtf8(list.getColumnText(i)) << "\" ends at " << right << " of " << visible
                << " in " << listName(list);
            faults.push_back({"column header past the list", out.str()});
        }
    }
}

void checkSelection(const ui::ListView& list, std::vector<LayoutFault>& faults)
{
    const float rows = rowsOf(list).height;
    const float item = list.getItemHeight();
    const float scrolled = list.getVerticalScrollbarValue();
    for (const std::size_t index : list.getSelectedItemIndices()) {
        // A row's top in view is its index times the row height, less the scroll: row 5 at 20 px,
        // scrolled by 40, sits at 60 and is in view if 80 is at most the row area plus half a
        // pixel.
        const float top = static_cast<float>(index) * item - scrolled;
        if (top < -0.5f || top + item > rows + 0.5f) {
            std::ostringstream out;
            out << "row " << index << " \"" << ui::toUtf8(list.getItemCell(index, 0)) << "\" at " << top << " of "
                << rows << " shown in " << listName(list);
            faults.push_back({"selected row out of view", out.str()});
        }
    }
}

bool within(const ui::Widget& widget, const ui::Widget& holder)
{
    for (const ui::Widget* w = &widget; w != nullptr; w = w->getParent()) {
        if (w == &holder) {
            return true;
        }
    }
    return false;
}

void checkRoomBelow(const ui::ListView& list, const std::vector<Shown>& all, float windowHeight,
                    std::vector<LayoutFault>& faults)
{
    if (!hidesRows(list)) {
        return;
    }
    const sf::FloatRect rect = outerRect(list);
    const float bottom = rect.top + rect.height;
    float limit = windowHeight;
    std::string what = "the window's bottom";
    // The panel holding the list ends the room; a group draws nothing.
    for (const ui::Container* holder = list.getParent(); holder != nullptr; holder = holder->getParent()) {
        // Groups and the holder with no parent are passed over. The first other holder lowers the
        // limit only if its inner bottom lies above the current limit, and the walk stops there
        // either way.
        if (dynamic_cast<const ui::Group*>(holder) != nullptr || holder->getParent() == nullptr) {
            continue;
        }
        const float end = holder->getAbsolutePosition().y + holder->getChildOffset().y + holder->getInnerSize().y;
        if (end < limit) {
            limit = end;
            what = "the bottom of " + named(*holder, outerRect(*holder));
        }
        break;
    }
    for (const Shown& other : all) {
        // The list's own children do not bound its room.
        if (within(*other.widget, list)) {
            continue;
        }
        // The other widget must overlap the list's columns by more than half a pixel. Only widgets
        // that start at or below the list's bottom and above the current limit can narrow the
        // room.
        const bool sharesColumns =
            other.rect.left < rect.left + rect.width - 0.5f && rect.left < other.rect.left + other.rect.width - 0.5f;
        if (sharesColumns && other.rect.top >= bottom - 0.5f && other.rect.top < limit) {
            limit = other.rect.top;
            what = named(*other.widget, other.rect);
        }
    }
    const float room = limit - bottom;
    // More than one row's height of free room means the list could show another row: 30 px free
    // under 20 px rows is a fault, while 20 px is not.
    if (room > list.getItemHeight() + 0.5f) {
        std::ostringstream out;
        out << listName(list) << " shows " << static_cast<int>(rowsOf(list).height / list.getItemHeight()) << " of "
            << list.getItemCount() << " rows with " << room << " px free above " << what;
        faults.push_back({"list short of its room", out.str()});
    }
}

// Fewer rows than this in view, and the rows beyond them are a chore to
// choose from, whatever room the screen has.
constexpr float kLeastRowsInView = 3.f;

void checkRowsInView(const ui::ListView& list, std::vector<LayoutFault>& faults)
{
    // A list that shows all its rows is never too short, and a zero row height would divide by
    // zero.
    if (!hidesRows(list) || list.getItemHeight() <= 0.f) {
        return;
    }
    // Rows in view may be fractional: a 50 px area with 20 px rows shows 2.5, which is under the
    // least of 3.
    const float rows = rowsOf(list).height / list.getItemHeight();
    // The 0.01 slack lets an area of exactly three rows pass despite rounding.
    if (rows < kLeastRowsInView - 0.01f) {
        std::ostringstream out;
        out.precision(2);
        out << listName(list) << " shows " << rows << " of " << list.getItemCount() << " rows";
        faults.push_back({"list too short to use", out.str()});
    }
}

} // namespace

std::vector<LayoutFault> listFaults(ui::Gui& gui, sf::Vector2u window)
{
    std::vector<LayoutFault> faults;
    std::vector<Shown> all;
    std::vector<const ui::ListView*> lists;
    for (const ui::Widget::Ptr& widget : gui.getWidgets()) {
        collect(*widget, all, lists);
    }
    // Each list is measured against every shown widget the walk collected, including those under
    // other top-level widgets.
    for (const ui::ListView* list : lists) {
        checkColumns(*list, faults);
        checkSelection(*list, faults);
        checkRoomBelow(*list, all, static_cast<float>(window.y), faults);
        checkRowsInView(*list, faults);
    }
    return faults;
}

} // namespace sktest
