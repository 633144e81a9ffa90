/*
 * Keeps an ordered list of relative paths, each paired with a writer callback, and writes every
 * entry under a root folder. buildRegistry fills the list by calling each asset kind's register
 * function in a fixed order, and that order becomes the order of paths() and of generation.
 * generate treats each entry on its own: a failure is logged and the entry skipped, the remaining
 * entries are still written, and the result is false if any entry failed.
 */
#include "AssetRegistry.h"

#include "pictures/EffectAssets.h"
#include "pictures/IconAssets.h"
#include "pictures/PictureAssets.h"
#include "sounds/SpellSoundAssets.h"

#include <ostream>
#include <system_error>
#include <unistd.h>

namespace assetgen {

namespace fs = std::filesystem;

void AssetRegistry::add(std::string relativePath, AssetWriter write) {
    entries_.push_back({std::move(relativePath), std::move(write)});
}

std::vector<std::string> AssetRegistry::paths() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const auto& entry : entries_) {
        result.push_back(entry.path);
    }
    return result;
}

bool AssetRegistry::generate(const fs::path& root, std::ostream& log) const {
    bool ok = true;
    for (const auto& entry : entries_) {
        // The stored path uses '/' separators, which fs::path accepts, so "sound/ui/ping.ogg"
        // lands in root/sound/ui.
        const fs::path target = root / fs::path(entry.path);
        std::error_code ec;
        // This is the non-throwing overload, and an already existing folder is not an error.
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            log << "Dossier impossible à créer : " << target.parent_path().string() << " (" << ec.message() << ")\n";
            ok = false;
            continue;
        }
        // The temporary name keeps the extension: the sound writers choose
        // their format from it.
        const fs::path temporary = target.parent_path() / (target.stem().string() + ".tmp" +
                                                           std::to_string(::getpid()) + target.extension().string());
        std::string error;
        if (!entry.write(temporary, error)) {
            // Drops whatever partial file the writer left behind; the previous target stays as it
            // was.
            fs::remove(temporary, ec);
            log << "Échec de la génération de " << entry.path << " : " << error << "\n";
            ok = false;
            continue;
        }
        // Both names share a folder, so this replaces the target in one step.
        fs::rename(temporary, target, ec);
        if (ec) {
            fs::remove(temporary, ec);
            log << "Fichier impossible à remplacer : " << target.string() << "\n";
            ok = false;
        }
    }
    return ok;
}

AssetRegistry buildRegistry() {
    AssetRegistry registry;
    registerMusic(registry);
    registerSounds(registry);
    registerFonts(registry);
    registerSpellSounds(registry);
    registerEffectPictures(registry);
    registerIconPictures(registry);
    registerTilePictures(registry);
    registerCharacterPictures(registry);
    registerPlatePictures(registry);
    return registry;
}

} // namespace assetgen
