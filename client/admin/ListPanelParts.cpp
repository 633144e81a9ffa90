/*
 * Builds the widgets every list panel shares and places them inside a group. place fixes the
 * title, table and first two buttons from the window size; placeStatusLine then picks a spot for
 * the status line and returns how much height the caller must take back from the table. Panels
 * call place first, since the status placement works from the group size it returns.
 */
#include "client/admin/ListPanelParts.h"

#include <algorithm>

namespace sk::listpanel {

namespace {

const sf::Color kTitleColor(255, 215, 0, 255);
const sf::Color kListBackground(255, 255, 255, 220);
const sf::Color kHintColor(255, 200, 120, 255);

} // namespace

ui::Label::Ptr makeTitle(const sf::Font& font, const char* text) {
    ui::Label::Ptr title = styled(ui::Label::create(text), font, 20);
    title->getRenderer()->setTextColor(kTitleColor);
    return title;
}

ui::ListView::Ptr makeTable(const sf::Font& font, std::initializer_list<Column> columns) {
    ui::ListView::Ptr list = styled(ui::ListView::create(), font, 16);
    list->getRenderer()->setBackgroundColor(kListBackground);
    list->setItemHeight(30);
    list->setHeaderHeight(30);
    for (const Column& column : columns) {
        list->addColumn(column.text, column.width, ui::HorizontalAlignment::Left);
    }
    return list;
}

ui::Label::Ptr makeStatus(const sf::Font& font) {
    ui::Label::Ptr status = styled(ui::Label::create(), font, 16);
    status->getRenderer()->setTextColor(kHintColor);
    return status;
}

sf::Vector2f place(float windowWidth, float windowHeight, float top, const ui::Group::Ptr& group,
                   const ui::Label::Ptr& title, const ui::ListView::Ptr& list, const ui::Button::Ptr& first,
                   const ui::Button::Ptr& second) {
    // Example: a 1000 by 700 window with top 100 gives width min(960, 1300) = 960 and height
    // max(570, 200) = 570, so the group sits at x 20 and the table is 570 - 34 - 60 = 476 high.
    const float width = std::min(windowWidth - 40.f, 1300.f);
    const float height = std::max(windowHeight - top - 30.f, 200.f);
    group->setPosition((windowWidth - width) * 0.5f, top);
    group->setSize(width, height);
    title->setPosition(0, 0);
    list->setPosition(0, 34);
    // 34 is the title's band above the table; 60 leaves room for the 44-pixel buttons placed 48
    // above the bottom.
    list->setSize(width, height - 34.f - 60.f);
    first->setPosition(0, height - 48.f);
    first->setSize(200, 44);
    second->setPosition(214, height - 48.f);
    second->setSize(160, 44);
    return {width, height};
}

float placeStatusLine(const ui::Label::Ptr& status, sf::Vector2f beside, float room, float besideBottom,
                      sf::Vector2f rowStart, float ownWidth) {
    if (room > 0.f) {
        status->setMaximumTextWidth(room);
        // The label measures its wrapped text as soon as its width is known: beside the
        // buttons only what fits there whole, a word longer than the room included.
        const sf::Vector2f size = status->getSize();
        // The half-pixel slack absorbs float rounding in the measured size, so text that exactly
        // fits is not pushed off the row.
        if (size.x <= room + 0.5f && beside.y + size.y <= besideBottom + 0.5f) {
            status->setPosition(beside);
            return 0.f;
        }
    }
    status->setMaximumTextWidth(ownWidth);
    // At least two lines' height even for a one-line message, plus the gap above the buttons; the
    // label's top sits that far above the row.
    const float height = std::max(kOwnStatusLineHeight, status->getSize().y + kStatusGap);
    status->setPosition(rowStart.x, rowStart.y - height);
    return height;
}

} // namespace sk::listpanel
