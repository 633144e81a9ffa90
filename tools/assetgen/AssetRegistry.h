#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace assetgen {

// Writes one asset to `target`; returns false and fills `error` on failure.
using AssetWriter = std::function<bool(const std::filesystem::path& target, std::string& error)>;

struct AssetEntry {
    std::string path; // relative to the assets folder, with '/' separators
    AssetWriter write;
};

// The list of generated files. Each kind of asset (music, sounds, fonts, later
// pictures) registers its outputs from its own file; the build names the same
// paths as its outputs, and `generate` refuses to run when the two lists differ.
class AssetRegistry {
public:
    void add(std::string relativePath, AssetWriter write);

    std::vector<std::string> paths() const;

    // Writes every asset under `root`. Each file is written under a temporary
    // name in its own folder and renamed over the old one, so that a reader
    // never sees half a file and two builds may run the generator at once.
    bool generate(const std::filesystem::path& root, std::ostream& log) const;

private:
    std::vector<AssetEntry> entries_;
};

// Every module of the generator; one function per kind of asset.
void registerMusic(AssetRegistry& registry);
void registerSounds(AssetRegistry& registry);
void registerFonts(AssetRegistry& registry);

AssetRegistry buildRegistry();

} // namespace assetgen
