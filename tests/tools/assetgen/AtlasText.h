#pragma once

// Reads the frames of an effect atlas text the way the client cuts a sheet:
// name lines open a region, indented "key: value" lines fill it, blank lines
// and picture names (".png") close it, and regions play by "index" (file
// order for equal indexes); a region without "xy" or with an empty size is
// no frame. Shared by the tests of the generated sheets.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace sktest {

struct AtlasFrame {
    int left = 0, top = 0, width = 0, height = 0;
};

struct AtlasText {
    std::vector<AtlasFrame> frames; // in play order
    int rotated = 0;                // regions marked rotated (the client skips them)
};

inline AtlasText readAtlasText(const std::string& text) {
    struct Region {
        AtlasFrame frame;
        bool placed = false;
        bool rotated = false;
        int index = 0;
    };
    std::vector<Region> regions;
    bool open = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t\r");
        const std::string trimmed =
            first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        const bool indented = !line.empty() && (line[0] == ' ' || line[0] == '\t');
        const auto colon = trimmed.find(':');
        if (trimmed.empty()) {
            open = false;
        } else if (indented || colon != std::string::npos) {
            if (!open || !indented || colon == std::string::npos) {
                continue;
            }
            const std::string key = trimmed.substr(0, colon);
            const std::string value = trimmed.substr(colon + 1);
            int a = 0, b = 0;
            char separator = 0;
            const bool pair = std::sscanf(value.c_str(), " %d %c %d", &a, &separator, &b) == 3 && separator == ',';
            Region& region = regions.back();
            if (key == "index") {
                region.index = std::atoi(value.c_str());
            } else if (key == "xy" && pair) {
                region.frame.left = a;
                region.frame.top = b;
                region.placed = true;
            } else if (key == "size" && pair) {
                region.frame.width = a;
                region.frame.height = b;
            } else if (key == "rotate") {
                region.rotated = value.find("true") != std::string::npos;
            }
        } else if (trimmed.size() >= 4 && trimmed.find(".png") != std::string::npos) {
            open = false;
        } else {
            regions.emplace_back();
            open = true;
        }
    }
    std::stable_sort(regions.begin(), regions.end(), [](const Region& a, const Region& b) { return a.index < b.index; });
    AtlasText atlas;
    for (const Region& region : regions) {
        if (region.rotated) {
            ++atlas.rotated;
        } else if (region.placed && region.frame.width > 0 && region.frame.height > 0) {
            atlas.frames.push_back(region.frame);
        }
    }
    return atlas;
}

} // namespace sktest
