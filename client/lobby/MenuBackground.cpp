/*
 * Draws a menu screen's animated background by running a fragment shader over a black rectangle
 * the size of the window, using one compiled shader per fragment file shared across the whole run.
 */
#include "client/lobby/MenuBackground.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <map>
#include <memory>
#include <string>

namespace sk {

namespace {

// Compiled shaders by fragment file, kept for the whole run; null when the
// shader could not be made.
sf::Shader* sharedShader(const std::string& fragmentShader) {
    // Allocated with new and never freed, so the cache stays valid for the whole run.
    static auto* shaders = new std::map<std::string, std::unique_ptr<sf::Shader>>();
    auto found = shaders->find(fragmentShader);
    if (found == shaders->end()) {
        auto shader = std::make_unique<sf::Shader>();
        // A failure is cached as null too, so a bad file is tried only once and every later
        // background using it draws nothing.
        if (!sf::Shader::isAvailable() || !shader->loadFromFile(MenuBackground::kVertexShader, fragmentShader)) {
            shader.reset();
        }
        found = shaders->emplace(fragmentShader, std::move(shader)).first;
    }
    return found->second.get();
}

} // namespace

MenuBackground::MenuBackground(const char* fragmentShader) : shader_(sharedShader(fragmentShader)) {
    rectangle_.setFillColor(sf::Color::Black);
}

void MenuBackground::draw(sf::RenderWindow& window, float seconds) {
    if (shader_ == nullptr) {
        return;
    }
    const sf::Vector2f size(static_cast<float>(window.getSize().x), static_cast<float>(window.getSize().y));
    // Set again on each draw, since every screen sharing this shader may have its own time and
    // window size.
    shader_->setUniform("time", seconds);
    shader_->setUniform("resolution", sf::Glsl::Vec2(size));
    rectangle_.setSize(size);
    rectangle_.setPosition(0.f, 0.f);
    window.draw(rectangle_, shader_);
}

} // namespace sk
