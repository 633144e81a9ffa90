/*
 * Turns an atlas text into the frame rectangles of a flipbook and the size of sheet they need.
 * parseAtlasLayout reads line by line with one open/closed flag. An unindented line with no colon
 * and no ".png" opens a new region. Indented "key: value" lines fill the last opened region, and
 * blank or ".png" lines close it. The regions are then stably sorted by index, those without a
 * usable position or size are dropped, and the sheet grows to the furthest right and bottom edges.
 * readAtlasLayout loads a whole file, parses it and fails when no frame survives.
 */
#include "pictures/EffectAtlasLayout.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen::pictures {

namespace {

// hasPosition turns true only when an "xy" pair parses. index stays 0 for regions that give none.
struct Region {
    AtlasFrame frame;
    bool hasPosition = false;
    int index = 0;
};

// Strips spaces, tabs and the '\r' that getline leaves on CRLF lines. A blank line gives an empty
// string.
std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// "a, b" with blanks allowed before each part and the separator exactly ",".
bool readPair(const std::string& value, int& a, int& b) {
    char separator = 0;
    // The space before %c skips blanks, so "12, 34" gives 12 and 34. "12 34" fails: %c reads '3'
    // as the separator. Text after the second number is ignored.
    return std::sscanf(value.c_str(), " %d %c %d", &a, &separator, &b) == 3 && separator == ',';
}

} // namespace

AtlasLayout parseAtlasLayout(const std::string& text) {
    std::vector<Region> regions;
    bool open = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string content = trimmed(line);
        // Indentation is read from the raw line, since trimming removed it.
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        const auto colon = content.find(':');
        if (content.empty()) {
            open = false;
        } else if (indented || colon != std::string::npos) {
            // These lines are skipped without changing the open flag: unindented "key: value"
            // lines, indented lines with no colon, and fields while no region is open.
            // regions.back() is reached only while open is true, which needs a prior emplace_back.
            if (!open || !indented || colon == std::string::npos) {
                continue;
            }
            Region& region = regions.back();
            const std::string key = trimmed(content.substr(0, colon));
            const std::string value = trimmed(content.substr(colon + 1));
            int a = 0, b = 0;
            if (key == "index") {
                // atoi gives 0 for a non-number.
                region.index = std::atoi(value.c_str());
            } else if (key == "xy" && readPair(value, a, b)) {
                region.frame.left = a;
                region.frame.top = b;
                region.hasPosition = true;
            } else if (key == "size" && readPair(value, a, b)) {
                region.frame.width = a;
                region.frame.height = b;
            }
        } else if (content.size() >= 4 && content.find(".png") != std::string::npos) {
            open = false; // the page line: the picture's own name
        } else {
            regions.emplace_back();
            open = true;
        }
    }
    // Stable, so regions with equal index keep their file order.
    std::stable_sort(regions.begin(), regions.end(),
                     [](const Region& a, const Region& b) { return a.index < b.index; });
    AtlasLayout layout;
    for (const Region& region : regions) {
        if (!region.hasPosition || region.frame.width <= 0 || region.frame.height <= 0 || region.frame.left < 0 ||
            region.frame.top < 0) {
            continue;
        }
        layout.frames.push_back(region.frame);
        // For example, frames 64x64 at 0,0 and at 64,0 give a 128 x 64 sheet.
        layout.width = std::max(layout.width, region.frame.left + region.frame.width);
        layout.height = std::max(layout.height, region.frame.top + region.frame.height);
    }
    return layout;
}

bool readAtlasLayout(const std::filesystem::path& file, AtlasLayout& layout, std::string& error) {
    // Binary mode keeps '\r'; trimmed() removes it.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "atlas illisible : " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    layout = parseAtlasLayout(text.str());
    // layout has already been overwritten even when this returns false.
    if (layout.frames.empty()) {
        error = "atlas sans image : " + file.string();
        return false;
    }
    return true;
}

} // namespace assetgen::pictures
