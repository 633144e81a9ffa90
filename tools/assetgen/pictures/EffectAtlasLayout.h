#pragma once

// The frame rectangles of an effect flipbook, read from its committed atlas
// text (the same file the client reads to cut the sheet into frames), so the
// generator paints each frame exactly where the client will look for it.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::pictures {

struct AtlasFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct AtlasLayout {
    std::vector<AtlasFrame> frames; // in play order
    int width = 0;                  // the smallest sheet that holds every frame
    int height = 0;
};

// Reads the regions of an atlas text: name lines open a region, indented
// "key: value" lines fill it ("xy", "size", "index"), lines naming a picture
// (".png") and blank lines close it. Regions play in "index" order (file
// order for equal indexes); a region without a position or with an empty
// size is no frame. False with `error` set when the file cannot be read or
// holds no frame.
bool readAtlasLayout(const std::filesystem::path& file, AtlasLayout& layout, std::string& error);

// The same from the text itself.
AtlasLayout parseAtlasLayout(const std::string& text);

} // namespace assetgen::pictures
