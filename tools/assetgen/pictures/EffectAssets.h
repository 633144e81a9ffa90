#pragma once

// The spell-effect flipbooks: one sheet picture per committed atlas text
// under assets/spellsprites/fx/, each frame painted where the atlas puts it.

#include "pictures/EffectPaint.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

class AssetRegistry;

void registerEffectPictures(AssetRegistry& registry);

namespace pictures {

using EffectPainter = void (*)(Canvas& canvas, const EffectFrame& frame);

struct EffectSheet {
    const char* name; // the atlas name: assets/spellsprites/fx/<name>.txt and .png
    EffectPainter paint;
};

// Every flipbook the generator paints, in a fixed order.
const std::vector<EffectSheet>& effectSheets();

// Folder of the atlas texts, relative to the source root (the generator's
// working folder), and of the sheets, relative to the assets folder.
inline constexpr const char* effectAtlasFolder = "assets/spellsprites/fx/";
inline constexpr const char* effectSheetFolder = "spellsprites/fx/";

// Paints the whole sheet of `sheet` with the frame rectangles of its atlas
// text; none with `error` set when the atlas text cannot be used.
std::unique_ptr<Canvas> paintEffectSheet(const EffectSheet& sheet, const std::filesystem::path& atlasText,
                                         std::string& error);

} // namespace pictures

} // namespace assetgen
