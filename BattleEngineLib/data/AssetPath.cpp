#include "BattleEngineLib/data/AssetPath.h"

namespace sk::battle {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

bool isAssetPath(std::string_view path)
{
    // A colon makes a drive ("C:x") or a URL-like form on some systems; a NUL
    // byte would cut the path short where the system reads it.
    if (path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return false;
    }
    if (path.starts_with("./") || path.starts_with(".\\")) {
        path.remove_prefix(2);
    }
    if (!path.starts_with("assets") || path.size() <= 7 || !isSeparator(path[6])) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !isSeparator(path[end])) {
            ++end;
        }
        if (path.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string assetPathOrNone(std::string_view path)
{
    return isAssetPath(path) ? std::string(path) : std::string();
}

}  // namespace sk::battle
