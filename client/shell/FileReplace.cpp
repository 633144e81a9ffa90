#include "client/shell/FileReplace.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace sk {

namespace {

// Writes the whole text, going on after partial writes and interrupted calls; false with errno set otherwise.
bool writeAll(int file, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(file, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable. Best effort: the file is already complete on the disk, so at worst a power
// cut brings back the previous file, never a broken one.
void flushFolderOf(const std::string& path) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

} // namespace

std::string fileErrorText(int error, const std::string& path) {
    std::string text;
    switch (error) {
    case EACCES:
    case EPERM:
        text = "accès refusé";
        break;
    case ENOENT:
        text = "dossier introuvable";
        break;
    case ENOTDIR:
        text = "chemin invalide";
        break;
    case EISDIR:
        text = "un dossier porte ce nom";
        break;
    case ENOSPC:
    case EDQUOT:
        text = "disque plein";
        break;
    case EROFS:
        text = "disque en lecture seule";
        break;
    case ENAMETOOLONG:
        text = "chemin trop long";
        break;
    case EIO:
        text = "erreur d'écriture sur le disque";
        break;
    default:
        text = "erreur système " + std::to_string(error) + " (" + std::system_category().message(error) + ")";
        break;
    }
    return text + " (" + path + ")";
}

std::string replaceFileContent(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        // Nothing was created: whatever bears that name is not ours to remove.
        return fileErrorText(errno, temporary);
    }
    // Without the flush, the rename may reach the disk before the content does, and a power cut would leave an
    // empty file under the real name.
    const bool written = writeAll(file, text) && ::fsync(file) == 0;
    const int writeError = errno;
    const bool closed = ::close(file) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return fileErrorText(written ? errno : writeError, temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return fileErrorText(renameError, path);
    }
    flushFolderOf(path);
    return {};
}

} // namespace sk
