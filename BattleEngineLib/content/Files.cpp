#include "BattleEngineLib/content/Files.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sk {

bool readFileBytes(const std::string& path, std::string& text)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    try {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text = std::move(bytes);
    } catch (const std::exception&) {
        // A file too large to hold counts as unreadable.
        return false;
    }
    return true;
}

bool readFile(const std::string& path, std::string& text)
{
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        return false;
    }
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        bytes.erase(0, 3);
    }
    text = std::move(bytes);
    return true;
}

std::string joinPath(const std::string& folder)
{
    if (folder.empty()) {
        return "./";
    }
    if (folder.back() == '/' || folder.back() == '\\') {
        return folder;
    }
    return folder + "/";
}

} // namespace sk
