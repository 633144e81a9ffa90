/*
 * Decides whether a path from the server may be opened: it must exist, be a regular file and end
 * in one of twelve document extensions.
 */
#include "client/admin/CredentialSheet.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

namespace sk {

bool isDocumentExtension(const std::filesystem::path& path) {
    static constexpr std::array<std::string_view, 12> kDocuments = {
        ".pdf", ".html", ".htm", ".txt", ".csv", ".odt", ".ods", ".doc", ".docx", ".rtf", ".xls", ".xlsx"};
    std::string extension = path.extension().string();
    // The extension is lowercased, so ".PDF" matches; only the last extension counts, so
    // "a.pdf.exe" is refused.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kDocuments.begin(), kDocuments.end(), extension) != kDocuments.end();
}

SheetVerdict judgeCredentialSheet(const std::filesystem::path& path) {
    if (path.empty()) {
        return SheetVerdict::Missing;
    }
    std::error_code error;
    // The error_code overload keeps a failing status call from throwing; any error reads as
    // Missing.
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return SheetVerdict::Missing;
    }
    if (!std::filesystem::is_regular_file(status) || !isDocumentExtension(path)) {
        return SheetVerdict::NotADocument;
    }
    return SheetVerdict::Open;
}

} // namespace sk
