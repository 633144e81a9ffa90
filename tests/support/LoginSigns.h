#pragma once

// What the login screen's message line and download button show on a picture
// of the window. The line is read letter by letter: the picture must hold the
// fill of the letters that a label of the line's look draws for the text, at
// the line's place, so a wait for one message is met neither by another
// message nor by the form with none.

#include "support/PictureReading.h"
#include "support/ScreenPlaces.h"

#include "client/lobby/LoginScreen.h"
#include "client/ui/Gui.h"
#include "client/ui/Label.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <vector>

namespace sktest {

// The message line's look: its text colour, over a black outline 2 pixels
// thick, at text size 16, centred both ways.
inline const sf::Color kLoginMessageColour(255, 215, 140);

// The pixels (from the line's top left corner) wholly covered by the letters'
// fill when the line shows `text`.
inline std::vector<sf::Vector2i> loginMessageLetters(const sf::String& text, sf::IntRect line)
{
    sf::Font font;
    sf::RenderTexture target;
    if (!font.loadFromFile(sk::LoginScreen::kFont) ||
        !target.create(static_cast<unsigned>(line.width), static_cast<unsigned>(line.height))) {
        return {};
    }
    ui::Gui gui(target);
    auto label = ui::Label::create(text);
    label->setInheritedFont(font);
    label->setTextSize(16);
    label->setHorizontalAlignment(ui::HorizontalAlignment::Center);
    label->setVerticalAlignment(ui::VerticalAlignment::Center);
    label->getRenderer()->setTextColor(kLoginMessageColour);
    label->getRenderer()->setTextOutlineColor(sf::Color::Black);
    label->getRenderer()->setTextOutlineThickness(2.f);
    label->setSize(static_cast<float>(line.width), static_cast<float>(line.height));
    gui.add(label);
    target.clear(sf::Color::Black);
    gui.draw();
    target.display();
    const sf::Image drawn = target.getTexture().copyToImage();
    std::vector<sf::Vector2i> letters;
    for (int y = 0; y < line.height; ++y) {
        for (int x = 0; x < line.width; ++x) {
            if (near(pixelAt(drawn, x, y), kLoginMessageColour, 8)) {
                letters.push_back({x, y});
            }
        }
    }
    return letters;
}

// The login screen's message line says `text`: nine in ten of its letters'
// pixels carry the line's colour, the line standing where the layout puts it
// within two pixels (it is placed in half pixels).
inline bool loginMessageSays(const sf::Image& picture, const sf::String& text)
{
    const sf::IntRect line = loginPlaces(sizeOf(picture)).message;
    const std::vector<sf::Vector2i> letters = loginMessageLetters(text, line);
    // Fewer would be no text at all, or a font that did not load.
    if (letters.size() < 50) {
        return false;
    }
    const std::size_t wanted = letters.size() * 9 / 10;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            std::size_t found = 0;
            for (std::size_t i = 0; i < letters.size(); ++i) {
                const sf::Vector2i at(line.left + letters[i].x + dx, line.top + letters[i].y + dy);
                if (near(pixelAt(picture, at.x, at.y), kLoginMessageColour, 48)) {
                    ++found;
                }
                // This place cannot reach the share any more.
                if (found + (letters.size() - i - 1) < wanted) {
                    break;
                }
            }
            if (found >= wanted) {
                return true;
            }
        }
    }
    return false;
}

// The download button shows: its gold face left of its caption.
inline bool loginOffersDownload(const sf::Image& picture)
{
    const sf::IntRect button = loginPlaces(sizeOf(picture)).download;
    const sf::IntRect face(button.left + 6, button.top + 8, 20, button.height - 16);
    const int gold = countIn(picture, face, [](sf::Color c) { return c.r > 200 && c.g > 165 && c.b < 60; });
    return gold * 10 >= face.width * face.height * 9;
}

} // namespace sktest
