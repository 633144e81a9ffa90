#pragma once

#include "AssetRegistry.h"
#include "Synth.h"

#include <filesystem>
#include <functional>
#include <string>

namespace assetgen::audio {

// Writes a track as 16-bit samples; the format (".wav" or ".ogg") follows the
// file name's extension. `channels` is 1 (the two sides averaged) or 2.
// OGG files come out byte-identical on every run: the audio library numbers
// each OGG stream with std::rand(), so the generator fixes that draw first.
bool writeTrack(const Track& track, unsigned channels, const std::filesystem::path& file, std::string& error);

// The registry's writer for a track made by `make` when the file is written.
AssetWriter trackWriter(std::function<Track()> make, unsigned channels);

} // namespace assetgen::audio
