#include "client/lobby/PictureCharacterView.h"

#include "client/render/CharacterView.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <memory>

namespace sk {

namespace {

// Loaded once by the first draw that needs it; when shaders are missing the
// characters keep their sheets' own colours for the rest of the run.
sf::Shader* previewShader() {
    static std::unique_ptr<sf::Shader> shader;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (sf::Shader::isAvailable()) {
            auto loaded = std::make_unique<sf::Shader>();
            if (loaded->loadFromFile("./assets/shaders/vertex.vert", "./assets/shaders/fragment.frag")) {
                shader = std::move(loaded);
            }
        }
    }
    return shader.get();
}

} // namespace

PictureCharacterView::Ptr PictureCharacterView::create() { return std::make_shared<PictureCharacterView>(); }

void PictureCharacterView::draw(sf::RenderTarget& target, sf::RenderStates states) const {
    if (view == nullptr) {
        return;
    }
    // The screen's update sets the idle action back (the model never walks):
    // the preview always plays its walk cycle in place.
    view->currentAction = 1;
    sf::Sprite* frame = view->currentFrame();
    if (frame == nullptr) {
        return;
    }
    frame->setOrigin(frame->getOrigin().x, 0.f);
    frame->setPosition(getPosition());
    const sf::Vector2f sheetScale = frame->getScale();
    const float height = frame->getLocalBounds().height;
    const float fit = maxHeight > 0.f && height > maxHeight ? maxHeight / height : 1.f;
    frame->setScale(sheetScale.x * fit, sheetScale.y * fit);
    sf::RenderStates drawing(states.transform);
    const sf::Texture* mask = recolour ? view->currentMask() : nullptr;
    sf::Shader* shader = mask != nullptr ? previewShader() : nullptr;
    if (shader != nullptr) {
        shader->setUniform("texture", sf::Shader::CurrentTexture);
        shader->setUniform("mask", *mask);
        shader->setUniform("color1", sf::Glsl::Vec4(colour1));
        shader->setUniform("color2", sf::Glsl::Vec4(colour2));
        shader->setUniform("color3", sf::Glsl::Vec4(sf::Color(202, 165, 150, 255)));
        drawing.shader = shader;
    }
    target.draw(*frame, drawing);
    frame->setScale(sheetScale);
}

} // namespace sk
