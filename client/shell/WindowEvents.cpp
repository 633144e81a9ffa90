/*
 * Keeps a screen's view mapped one-to-one onto window pixels and passes window events to the GUI.
 * handleScreenWindowEvents drains the queue through the caller's hook and then takeWindowEvent,
 * and stops as soon as the screen has handed over.
 */
#include "client/shell/WindowEvents.h"

#include "client/shell/Screen.h"
#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

namespace sk {

namespace {

sf::View pixelView(float width, float height) { return sf::View(sf::FloatRect(0.f, 0.f, width, height)); }

} // namespace

void fitViewToTarget(sf::RenderTarget& target) {
    const sf::Vector2u size = target.getSize();
    target.setView(pixelView(static_cast<float>(size.x), static_cast<float>(size.y)));
}

void takeWindowEvent(const sf::Event& event, sf::RenderTarget& target, ui::Gui& gui) {
    if (event.type == sf::Event::Resized) {
        target.setView(pixelView(static_cast<float>(event.size.width), static_cast<float>(event.size.height)));
    }
    gui.handleEvent(event);
}

void handleScreenWindowEvents(sf::RenderWindow& window, ui::Gui& gui, const Screen& screen,
                              const std::function<void(const sf::Event&)>& onEvent) {
    sf::Event event;
    // The hand-over test comes first, so no further event is taken from the queue once it holds;
    // those events stay for the next screen.
    while (!screen.hasHandedOver() && window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            // Closing does not end the loop: the Closed event still reaches the hook and the GUI.
            window.close();
        }
        if (onEvent) {
            onEvent(event);
        }
        takeWindowEvent(event, window, gui);
    }
}

} // namespace sk
