/*
 * Builds a panel that fills its parent, with a translucent dark background and a 2-pixel gold
 * border.
 */
#include "client/offline/MenuPanel.h"

namespace sk {

ui::Panel::Ptr makeMenuPanel() {
    auto panel = ui::Panel::create(ui::Layout2d("100%", "100%"));
    panel->getRenderer()->setBackgroundColor(sf::Color(20, 20, 30, 220));
    panel->getRenderer()->setBorders(ui::Borders(2.f));
    panel->getRenderer()->setBorderColor(sf::Color(255, 215, 0));
    return panel;
}

} // namespace sk
