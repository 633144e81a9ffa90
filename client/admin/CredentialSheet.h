#pragma once

#include <filesystem>
#include <string>

namespace sk {

// What "Ouvrir les fiches" may do with the path the server gave. Only an existing
// regular file with a document extension is opened: the path comes from the
// network, and a folder, a program or a script must never be started from it.
enum class SheetVerdict { Open, Missing, NotADocument };

SheetVerdict judgeCredentialSheet(const std::filesystem::path& path);
bool isDocumentExtension(const std::filesystem::path& path);

} // namespace sk
