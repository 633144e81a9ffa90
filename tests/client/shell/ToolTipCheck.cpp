/*
 * Finds every shown widget that has a tool tip, then brings up each tip by sending the Gui a
 * synthetic mouse move to the middle of the widget's visible part and advancing the Gui's clock
 * past the tip delay. The tip that appears is checked: it must lie inside the window, a label
 * tip's text must fit its inner room and follow the French line-break rules, and a panel tip's
 * parts must stay inside it. Faults are gathered, not thrown, and the pointer is moved out of the
 * window at the end.
 */
#include "ToolTipCheck.h"

#include "WrapCheck.h"

#include "support/LayoutRects.h"

#include "client/ui/Container.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"
#include "client/ui/String.h"
#include "client/ui/Theme.h"

#include <SFML/Window/Event.hpp>

#include <sstream>

namespace sktest {

namespace {

// Every shown widget of the tree that has a tip, in drawing order.
void collectTipped(const ui::Widget& widget, std::vector<const ui::Widget*>& found)
{
    // A hidden widget is skipped together with its whole subtree, since its children cannot show
    // either.
    if (!shows(widget)) {
        return;
    }
    if (widget.getToolTip() != nullptr) {
        found.push_back(&widget);
    }
    if (const auto* container = dynamic_cast<const ui::Container*>(&widget)) {
        for (const ui::Widget::Ptr& child : container->getWidgets()) {
            collectTipped(*child, found);
        }
    }
}

void moveMouse(ui::Gui& gui, sf::Vector2i to)
{
    sf::Event event{};
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = to.x;
    event.mouseMove.y = to.y;
    gui.handleEvent(event);
}

// Newlines become spaces so the text fits on one fault line. Texts over 40 characters are cut to
// 37 plus "...". Non-label tips give an empty string.
std::string tipText(const ui::Widget& tip)
{
    if (const auto* label = dynamic_cast<const ui::Label*>(&tip)) {
        std::string text = ui::toUtf8(label->getText());
        for (char& c : text) {
            c = c == '\n' ? ' ' : c;
        }
        return text.size() > 40 ? "\"" + text.substr(0, 37) + "...\"" : "\"" + text + "\"";
    }
    return "";
}

// The tip's text inside the tip: a label's text within its room, a panel's
// parts within it.
void checkTipText(const ui::Widget& tip, const std::string& source, std::vector<LayoutFault>& faults)
{
    // The room is the tip's size minus borders and padding on both sides: a tip 200 wide with a
    // border of 1 and padding of 4 leaves 190. The 0.5 px margin absorbs float rounding.
    if (const auto* label = dynamic_cast<const ui::Label*>(&tip)) {
        const ui::Borders borders = tip.getRenderer()->getBorders().value_or(ui::Borders());
        const ui::Padding padding = tip.getRenderer()->getPadding().value_or(ui::Padding());
        const sf::Vector2f room(tip.getSize().x - borders.left - borders.right - padding.left - padding.right,
                                tip.getSize().y - borders.top - borders.bottom - padding.top - padding.bottom);
        const sf::Vector2f text = label->getTextExtent();
        if (text.x > room.x + 0.5f || text.y > room.y + 0.5f) {
            std::ostringstream out;
            out << "tip " << tipText(tip) << " of " << source << " needs " << text.x << " x " << text.y << " in "
                << room.x << " x " << room.y;
            faults.push_back({"tool tip text cut", out.str()});
        }
        return;
    }
    // For a panel tip, each shown child's rectangle, shifted by the child offset, must lie within
    // the inner area.
    if (const auto* container = dynamic_cast<const ui::Container*>(&tip)) {
        const sf::FloatRect area(container->getChildOffset(), container->getInnerSize());
        for (const ui::Widget::Ptr& child : container->getWidgets()) {
            if (!shows(*child)) {
                continue;
            }
            const sf::FloatRect rect(container->getChildOffset() + child->getPosition(), child->getFullSize());
            if (!inside(rect, area)) {
                faults.push_back({"tool tip text cut", "a part " + describe(rect) + " of the tip of " + source +
                                                           " outside its " + describe(area)});
            }
        }
    }
}

} // namespace

std::vector<LayoutFault> toolTipFaults(ui::Gui& gui, sf::Vector2u size)
{
    std::vector<LayoutFault> faults;
    const sf::FloatRect window(0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y));
    std::vector<const ui::Widget*> tipped;
    for (const ui::Widget::Ptr& widget : gui.getWidgets()) {
        collectTipped(*widget, tipped);
    }
    for (const ui::Widget* widget : tipped) {
        sf::FloatRect shown;
        // Widgets wholly outside the window are skipped. shown is the visible part, so the pointer
        // is aimed at its middle and lands inside the window.
        if (!outerRect(*widget).intersects(window, shown)) {
            continue;
        }
        const sf::Vector2i middle(static_cast<int>(shown.left + shown.width / 2.f),
                                  static_cast<int>(shown.top + shown.height / 2.f));
        moveMouse(gui, middle);
        // The extra 0.05 s takes the clock just past the tip's waiting time, so the tip is due.
        gui.updateTime(sf::seconds(ui::theme::toolTipDelay + 0.05f));
        const ui::Widget::Ptr tip = gui.getShownToolTip();
        // Another part lies over the widget's middle: its own rules tell.
        if (tip == nullptr || tip != widget->getToolTip()) {
            continue;
        }
        const sf::FloatRect rect = gui.getShownToolTipRect();
        std::ostringstream source;
        source << named(*widget, outerRect(*widget)) << " at (" << middle.x << ", " << middle.y << ")";
        if (!inside(rect, window)) {
            faults.push_back({"tool tip past the window", "tip " + tipText(*tip) + " " + describe(rect) + " of " +
                                                              source.str()});
        }
        checkTipText(*tip, source.str(), faults);
        // Only label tips have text lines to check for French breaks.
        if (const auto* label = dynamic_cast<const ui::Label*>(tip.get())) {
            for (LayoutFault& fault : frenchBreakFaults(*label, "the tip of " + source.str())) {
                faults.push_back(std::move(fault));
            }
        }
    }
    // The pointer is moved out, MouseLeft is sent and a zero-length update is run, so the Gui is
    // no longer hovering a widget when the caller goes on.
    moveMouse(gui, {-100, -100});
    sf::Event left{};
    left.type = sf::Event::MouseLeft;
    gui.handleEvent(left);
    gui.updateTime(sf::Time::Zero);
    return faults;
}

} // namespace sktest
