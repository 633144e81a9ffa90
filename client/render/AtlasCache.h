#pragma once

#include "client/render/SpriteAtlas.h"

#include <map>
#include <memory>
#include <string>

namespace sk {

// Effect atlases by path without extension (the files are path + ".txt" and
// path + ".png"), each read once. A path that fails stays cached as an atlas
// without frames, so it is reported once ("Animation introuvable ou vide : "
// + path). Process-wide, created on first use and never destroyed; main
// thread only.
class AtlasCache {
public:
    // The cached atlas of the path, loading it the first time. The reference
    // stays valid until clear().
    static const SpriteAtlas& load(const std::string& path);
    // Whether load(path) has at least one frame.
    static bool hasFrames(const std::string& path);
    // Destroys every cached atlas; the next load of a path reads its files
    // again. No SpellView may still use an atlas when this is called.
    static void clear();

private:
    static std::map<std::string, std::unique_ptr<SpriteAtlas>>& atlases();
};

} // namespace sk
