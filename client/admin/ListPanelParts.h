#pragma once

#include "client/ui/Button.h"
#include "client/ui/Group.h"
#include "client/ui/Label.h"
#include "client/ui/ListView.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>

#include <initializer_list>
#include <memory>
#include <utility>

// What the list panels share: their table's look and the placement of a title, a
// table, a row of buttons and a status line.
namespace sk::listpanel {

struct Column {
    const char* text;
    float width;
};

template <typename W>
std::shared_ptr<W> styled(std::shared_ptr<W> widget, const sf::Font& font, unsigned textSize) {
    widget->setInheritedFont(font);
    widget->setTextSize(textSize);
    return widget;
}

// The gold title line.
ui::Label::Ptr makeTitle(const sf::Font& font, const char* text);
// A table of left-aligned columns, rows and header 30 pixels high, on a light background.
ui::ListView::Ptr makeTable(const sf::Font& font, std::initializer_list<Column> columns);
// The status line under the table, in the hint colour until set.
ui::Label::Ptr makeStatus(const sf::Font& font);

// Places the group (width up to 1300, centred; height down to the window's bottom,
// at least 200), the title, the table and the two buttons; returns the group's size.
sf::Vector2f place(float windowWidth, float windowHeight, float top, const ui::Group::Ptr& group,
                   const ui::Label::Ptr& title, const ui::ListView::Ptr& list, const ui::Button::Ptr& first,
                   const ui::Button::Ptr& second);

// The status line of a panel whose buttons sit in a row under its list: beside the
// buttons at `beside`, wrapped within `room`, when it fits there whole and its lines
// end above `besideBottom` (the panel's bottom edge); otherwise on
// lines of its own just above the row that starts at `rowStart`, as wide as
// `ownWidth` and as high as its lines need, so that neither a narrow window nor a
// long answer cuts the message or runs it over the buttons or out of the panel.
// Returns the height the list gives up for it (0 beside the buttons).
float placeStatusLine(const ui::Label::Ptr& status, sf::Vector2f beside, float room, float besideBottom,
                      sf::Vector2f rowStart, float ownWidth);

// Least height of a status line of its own: two lines of text and a gap.
inline constexpr float kOwnStatusLineHeight = 44.f;
// Gap between a status line of its own and the row of buttons under it.
inline constexpr float kStatusGap = 6.f;

} // namespace sk::listpanel
