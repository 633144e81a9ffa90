#pragma once

#include <string>

namespace sk {

// Replaces the whole content of the file at `path`: the text goes to "<path>.tmp", which is flushed to the disk
// before it is renamed over `path`. A crash or a power cut at any moment therefore leaves either the old file or
// the new one, never a half-written or empty one. Returns why it failed, in French, or an empty text when the file
// holds the new content; a failed replacement leaves the old file as it was and no temporary file behind.
std::string replaceFileContent(const std::string& path, const std::string& text);

// What a system error number means, in French, followed by the file concerned: "accès refusé (client.json)".
std::string fileErrorText(int error, const std::string& path);

} // namespace sk
