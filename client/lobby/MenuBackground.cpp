#include "client/lobby/MenuBackground.h"

#include "client/ui/Gui.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

namespace sk {

MenuBackground::MenuBackground(const char* fragmentShader) {
    ready_ = sf::Shader::isAvailable() && shader_.loadFromFile(kVertexShader, fragmentShader);
    rectangle_.setFillColor(sf::Color::Black);
}

void MenuBackground::draw(sf::RenderWindow& window, float seconds) {
    if (!ready_) {
        return;
    }
    const sf::Vector2f size(static_cast<float>(window.getSize().x), static_cast<float>(window.getSize().y));
    shader_.setUniform("time", seconds);
    shader_.setUniform("resolution", sf::Glsl::Vec2(size));
    rectangle_.setSize(size);
    rectangle_.setPosition(0.f, 0.f);
    window.draw(rectangle_, &shader_);
}

void handleMenuWindowEvents(sf::RenderWindow& window, ui::Gui& gui) {
    sf::Event event;
    while (window.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            window.close();
        } else if (event.type == sf::Event::Resized) {
            sf::View view = window.getView();
            view.setSize(static_cast<float>(event.size.width), static_cast<float>(event.size.height));
            window.setView(view);
        }
        gui.handleEvent(event);
    }
}

} // namespace sk
