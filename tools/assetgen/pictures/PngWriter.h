#pragma once

// A small PNG encoder for the generated pictures: 8-bit RGBA, one filter per
// row chosen by the usual smallest-sum rule, deflate with a greedy LZ77 and
// the fixed Huffman codes. Much faster than a full compressor on the large,
// mostly empty character sheets, and the same bytes on every run.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen::pictures {

// `rgba` holds width x height pixels, 4 bytes each, row by row.
std::vector<std::uint8_t> encodePng(unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba);
bool writePng(const std::filesystem::path& target, unsigned width, unsigned height,
              const std::vector<std::uint8_t>& rgba, std::string& error);

} // namespace assetgen::pictures
