#pragma once

// The frame lists of the character sheets (".anim.odrel"): one frame a line,
// "left;top;width;height;origin x;origin height above the bottom edge". The
// generator reads the committed lists to know where to draw each frame.

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::pictures {

struct FrameRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int originX = 0;
    int originAboveBottom = 0;
};

// Lines with fewer than six fields, or a frame without area, are skipped.
std::vector<FrameRect> parseFrameList(const std::string& text);
// False (and `error` filled) when the file cannot be read or holds no frame.
bool readFrameList(const std::filesystem::path& path, std::vector<FrameRect>& frames, std::string& error);

} // namespace assetgen::pictures
