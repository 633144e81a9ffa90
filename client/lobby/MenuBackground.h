#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Shader.hpp>

namespace sf {
class RenderWindow;
}

namespace sk {

// The animated picture under a menu screen's widgets: a fragment shader painting
// a rectangle the size of the window. Without shaders (or files) nothing is drawn
// and the screen stays on the loop's black. Each shader is compiled once per run
// and shared by every menu screen: compiling it again for each new screen costs
// time and, with some drivers, memory that is never given back.
class MenuBackground {
public:
    static constexpr const char* kVertexShader = "./assets/shaders/vertex.vert";
    static constexpr const char* kMenuShader = "./assets/shaders/animatedBackground2.glsl";

    explicit MenuBackground(const char* fragmentShader = kMenuShader);

    // "time" is the screen's seconds, "resolution" the window size.
    void draw(sf::RenderWindow& window, float seconds);

private:
    sf::Shader* shader_ = nullptr;
    sf::RectangleShape rectangle_;
};

} // namespace sk
