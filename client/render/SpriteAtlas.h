#pragma once

#include <SFML/Graphics/Texture.hpp>

#include <string>
#include <vector>

namespace sk {

// One frame of an effect atlas: its (possibly trimmed) rectangle in the
// picture and where that rectangle sits in the untrimmed image.
struct AtlasFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // From the full image's left and top edges.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float fullWidth = 0.0f;
    float fullHeight = 0.0f;
};

// A sprite atlas: the picture (smoothed) and its frames in play order.
struct SpriteAtlas {
    sf::Texture texture;
    std::vector<AtlasFrame> frames;
};

// The frames of an atlas text (the libGDX-style text atlas: a page line
// naming a ".png", then regions: a name line followed by indented "key: value"
// lines "rotate", "xy", "size", "orig", "offset", "index"). Regions play in
// ascending "index" (file order among equals); a region without "xy" or with
// an empty size is not a frame. A rotated region is skipped with the log line
// "Animation " + atlasPath + " : image pivotée ignorée".
std::vector<AtlasFrame> parseAtlasText(const std::string& text, const std::string& atlasPath);

} // namespace sk
