#pragma once

#include <string>
#include <vector>

namespace sk {

// The whole file as raw bytes, without a leading UTF-8 byte-order mark.
// False, with the text untouched, when the file cannot be opened.
bool readFile(const std::string& path, std::string& text);

// The whole file as raw bytes, exactly as stored.
bool readFileBytes(const std::string& path, std::string& text);

// The folder as a prefix for file names: "./" when empty, unchanged when it
// ends with "/" or "\\", else followed by "/".
std::string joinPath(const std::string& folder);

// The names of the files (not folders) directly in a folder, as UTF-8, in
// byte order so that callers do not depend on the order the system lists
// them in. Empty when the folder cannot be read.
std::vector<std::string> listFileNames(const std::string& folder);

} // namespace sk
