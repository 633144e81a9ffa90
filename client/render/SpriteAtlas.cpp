/*
 * Turns a text atlas into the frames of an animation. The parser reads it line by line and keeps
 * one flag for whether a region block is open; indented "key: value" lines fill the last Region,
 * and blank lines or page lines close it. Once the whole text is read, the regions are ordered by
 * index. Each region that has a position and a size becomes an AtlasFrame, with its vertical
 * offset turned to count from the top.
 */
#include "client/render/SpriteAtlas.h"

#include "client/shell/DecimalText.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace sk {

namespace {

// The raw values of one region; a key that is missing or fails to read leaves its zero default
// here.
struct Region {
    int index = 0;
    bool rotated = false;
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int fullWidth = 0;
    int fullHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
};

// The carriage return is included so that lines ending in "\r\n" trim like plain ones.
bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "a,b" with blanks allowed before each part; false unless both numbers read
// and the separator is a comma.
bool readPair(std::string_view value, int& first, int& second)
{
    std::size_t pos = 0;
    bool firstRead = false;
    bool secondRead = false;
    const int a = readDecimalField(value, pos, &firstRead);
    if (!firstRead) {
        return false;
    }
    while (pos < value.size() && (value[pos] == ' ' || value[pos] == '\t')) {
        ++pos;
    }
    // On any failure neither output is written, so the region keeps its earlier values.
    if (pos >= value.size() || value[pos] != ',') {
        return false;
    }
    ++pos;
    const int b = readDecimalField(value, pos, &secondRead);
    if (!secondRead) {
        return false;
    }
    first = a;
    second = b;
    return true;
}

// Unknown keys are ignored, and a repeated key overwrites the earlier value. "rotate" is true only
// for the exact lowercase text "true". A "size" that fails to read leaves 0, so the region is
// later dropped.
void applyKey(Region& region, std::string_view key, std::string_view value)
{
    if (key == "rotate") {
        region.rotated = value == "true";
    } else if (key == "index") {
        region.index = readDecimalField(value);
    } else if (key == "xy") {
        if (readPair(value, region.x, region.y)) {
            region.hasPosition = true;
        }
    } else if (key == "size") {
        readPair(value, region.width, region.height);
    } else if (key == "orig") {
        readPair(value, region.fullWidth, region.fullHeight);
    } else if (key == "offset") {
        readPair(value, region.offsetX, region.offsetY);
    }
}

} // namespace

std::vector<AtlasFrame> parseAtlasText(const std::string& text, const std::string& atlasPath)
{
    std::vector<Region> regions;
    bool regionOpen = false;
    std::size_t from = 0;
    // The test uses "<=" so that the piece after a final newline is also seen: "a\n" yields "a"
    // and then "". Setting from past the end stops the loop.
    while (from <= text.size()) {
        // Blank lines matter here (they close a region), so no piece is dropped.
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos) {
            to = text.size();
        }
        const std::string_view rawLine(text.data() + from, to - from);
        from = to + 1;
        const std::string_view line = trim(rawLine);
        if (line.empty()) {
            regionOpen = false;
            continue;
        }
        // Indentation is judged on the raw line, because trimming has already removed it.
        const bool indented = rawLine.front() == ' ' || rawLine.front() == '\t';
        const std::size_t colon = line.find(':');
        // Unindented "key: value" lines, such as a page's own keys, are skipped here. Indented
        // lines without a colon, and indented lines outside an open region, are skipped too.
        if (indented || colon != std::string_view::npos) {
            if (regionOpen && indented && colon != std::string_view::npos) {
                applyKey(regions.back(), trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
            }
            continue;
        }
        if (line.size() >= 4 && line.find(".png") != std::string_view::npos) {
            // The page line: the picture is always the atlas path + ".png". Its
            // own keys (size, format, filter) belong to no region.
            regionOpen = false;
            continue;
        }
        // Any other unindented line names a new region; the name itself is not kept.
        regions.emplace_back();
        regionOpen = true;
    }

    // Regions with no "index" key keep index 0 and stay in file order among themselves.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const Region& a, const Region& b) { return a.index < b.index; });

    std::vector<AtlasFrame> frames;
    for (const Region& region : regions) {
        if (!region.hasPosition || region.width <= 0 || region.height <= 0) {
            continue;
        }
        if (region.rotated) {
            std::cout << "Animation " << atlasPath << " : image pivotée ignorée" << std::endl;
            continue;
        }
        AtlasFrame frame;
        frame.left = region.x;
        frame.top = region.y;
        frame.width = region.width;
        frame.height = region.height;
        // When "orig" is missing or zero, the untrimmed size falls back to the trimmed one.
        frame.fullWidth = static_cast<float>(region.fullWidth > 0 ? region.fullWidth : region.width);
        frame.fullHeight = static_cast<float>(region.fullHeight > 0 ? region.fullHeight : region.height);
        frame.offsetX = static_cast<float>(region.offsetX);
        // The file measures the offset from the bottom edge.
        frame.offsetY = frame.fullHeight - static_cast<float>(region.offsetY) - static_cast<float>(region.height);
        frames.push_back(frame);
    }
    return frames;
}

} // namespace sk
