#pragma once

#include <string>
#include <string_view>

namespace sk::battle {

// Whether a file path given by outside data (game data, server text) may be
// opened: relative, inside the "assets" folder of the working directory
// ("assets/..." or "./assets/..."), with no ".." part and no drive or
// absolute form. Both "/" and "\" count as separators.
bool isAssetPath(std::string_view path);

// The path itself when it is an asset path, else the empty text (which every
// loader treats as a file that cannot be found).
std::string assetPathOrNone(std::string_view path);

}  // namespace sk::battle
