#pragma once

#include <string>

namespace sk {

// The whole file as raw bytes, without a leading UTF-8 byte-order mark.
// False, with the text untouched, when the file cannot be opened.
bool readFile(const std::string& path, std::string& text);

// The whole file as raw bytes, exactly as stored.
bool readFileBytes(const std::string& path, std::string& text);

// The folder as a prefix for file names: "./" when empty, unchanged when it
// ends with "/" or "\\", else followed by "/".
std::string joinPath(const std::string& folder);

} // namespace sk
