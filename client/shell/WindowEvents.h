#pragma once

#include <functional>

namespace sf {
class Event;
class RenderTarget;
class RenderWindow;
} // namespace sf
namespace ui {
class Gui;
}

namespace sk {

class Screen;

// Makes the target's view its own rectangle in pixels, (0, 0, width, height): the
// view of every screen that places its drawing and its widgets by window size.
void fitViewToTarget(sf::RenderTarget& target);

// One window event of such a screen: a resize fits the view to the new size (the
// drawing then stays under the widgets, which the GUI places in window pixels);
// every event then goes to the GUI.
void takeWindowEvent(const sf::Event& event, sf::RenderTarget& target, ui::Gui& gui);

// Every pending event of the window, for the screen `screen`: closing closes the
// window, `onEvent` (when given) sees each event before the GUI, and the events
// left once the screen has handed over stay for its successor.
void handleScreenWindowEvents(sf::RenderWindow& window, ui::Gui& gui, const Screen& screen,
                              const std::function<void(const sf::Event&)>& onEvent = {});

} // namespace sk
