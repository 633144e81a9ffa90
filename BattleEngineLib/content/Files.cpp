/*
 * Reads whole files into strings, turns a folder into a path prefix and lists a folder's files.
 * readFile builds on readFileBytes and then drops a UTF-8 byte-order mark. Both read into a local
 * string first, so the caller's text is changed only on success.
 */
#include "BattleEngineLib/content/Files.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>

namespace sk {

bool readFileBytes(const std::string& path, std::string& text)
{
    std::error_code error;
    // A directory is refused before it is opened. If the check itself fails, the error is ignored
    // and the open is tried anyway.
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
    // Only a mark at the very start of the file, three bytes long, is removed.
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
    // "maps" becomes "maps/", while "maps/" and "maps\\" are returned as they are.
    if (folder.back() == '/' || folder.back() == '\\') {
        return folder;
    }
    return folder + "/";
}

std::vector<std::string> listFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The folder name is UTF-8 whatever the system's code page.
    const std::filesystem::path path(std::u8string(folder.begin(), folder.end()));
    std::filesystem::directory_iterator entry(path, error);
    // The loop stops at the first iteration error and keeps the names found so far; those are
    // still sorted.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code typeError;
        // If an entry's type cannot be read, is_directory reports false, so the entry is listed as
        // a file.
        if (entry->is_directory(typeError)) {
            continue;
        }
        const std::u8string name = entry->path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace sk
