/*
 * Turns a frame-list text into frame rectangles and feet origins, then cuts sprites out of the
 * cached sheet with them. loadAnimation reads the whole list file into memory, hands the text to
 * parseAnimationFrames and builds one sprite per parsed frame, in file order.
 */
#include "client/render/AnimationFile.h"

#include "client/shell/DecimalText.h"
#include "client/render/TextureCache.h"
#include "client/shell/TextFunctions.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace sk {

namespace {

// Fields past the sixth on a line are read by nobody.
constexpr std::size_t kFrameFields = 6;

} // namespace

std::vector<AnimationFrame> parseAnimationFrames(const std::string& text)
{
    std::vector<AnimationFrame> frames;
    for (const std::string& line : split(text, '\n')) {
        const std::vector<std::string> fields = split(line, ';');
        if (fields.size() < kFrameFields) {
            continue;
        }
        int values[kFrameFields];
        for (std::size_t i = 0; i < kFrameFields; ++i) {
            values[i] = readDecimalField(fields[i]);
        }
        AnimationFrame frame;
        frame.rect = sf::IntRect(values[0], values[1], values[2], values[3]);
        // The y origin is height minus feet: "0;0;40;60;20;5" gives the rectangle (0, 0, 40, 60)
        // and origin (20, 55).
        frame.origin = sf::Vector2f(static_cast<float>(values[4]), static_cast<float>(values[3] - values[5]));
        frames.push_back(frame);
    }
    return frames;
}

std::vector<sf::Sprite> loadAnimation(const std::string& base, bool mirrored)
{
    sf::Texture& sheet = TextureCache::get(base + ".png");
    // The texture is shared through the cache, so smoothing applies to every sprite cut from this
    // sheet.
    sheet.setSmooth(true);

    const std::string listPath = base + ".anim.odrel";
    // Binary mode leaves a CRLF line's '\r' in place; it sits after the last field's digits, where
    // the reading ignores it.
    std::ifstream file(listPath, std::ios::binary);
    if (!file) {
        std::cout << "Echec de l'ouverture du fichier " << listPath << std::endl;
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();

    std::vector<sf::Sprite> sprites;
    for (const AnimationFrame& frame : parseAnimationFrames(text.str())) {
        sf::Sprite& sprite = sprites.emplace_back(sheet, frame.rect);
        sprite.setOrigin(frame.origin);
        if (mirrored) {
            // SFML scales around the origin, so the flip keeps the feet on the same point.
            sprite.setScale(-1.0f, 1.0f);
        }
    }
    return sprites;
}

} // namespace sk
