/*
 * Hands text to the desktop's opener and checks server URLs before they are opened. openExternal
 * runs only on valid UTF-8 with no NUL, spawns xdg-open with the text as its single argument, and
 * leaves the wait for the child to a detached thread. isSafeServerUrl checks the URL piece by
 * piece: the scheme, the authority up to the first slash, an optional port after the last colon,
 * and the host compared exactly. Its path, taken from that slash onward, must pass the strict
 * UTF-8 check and the whitespace check. openServerUrl ties it to the configured server host.
 */
#include "client/shell/OpenExternal.h"

#include "client/shell/ClientSettings.h"
#include "client/shell/DecimalText.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <string_view>
#include <thread>

// posix_spawnp takes the environment as an argument, and no standard header declares environ.
extern char** environ;

namespace sk {

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // A continuation byte (10xxxxxx) in lead position, or a byte from 0xF8 up, starts no
            // valid sequence.
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Each length has a smallest code point. For example, C0 80 decodes to 0, which is below
        // 0x80, so it is refused as overlong. Indexes 0 and 1 are never read.
        static constexpr std::uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// ASCII spaces and controls, and the encoded C1 controls (U+0080-U+009F), no-break
// space (U+00A0) and line and paragraph separators (U+2028, U+2029).
bool holdsSpaceOrControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte <= 0x20 || byte == 0x7F) {
            return true;
        }
        // U+0080 to U+00A0 encode as C2 80 to C2 A0, so a second byte up to 0xA0 marks one of
        // them.
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0xA0) {
            return true;
        }
        if (text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9") {
            return true;
        }
    }
    return false;
}

} // namespace

void openExternal(const std::string& target) {
    // The argument is passed as a C string, so an embedded NUL would silently cut it.
    if (target.empty() || target.find('\0') != std::string::npos || !isValidUtf8(target)) {
        return;
    }
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Searches PATH for the program. When the spawn fails, nothing is run and nothing is reported.
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return;
    }
    // Reaped off the main thread: a browser start must not hold the frame, and the
    // child must not stay a zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

bool isSafeServerUrl(const std::string& url, const std::string& configuredHost) {
    std::string_view rest(url);
    if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else {
        return false;
    }
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return false;
    }
    const std::string_view authority = rest.substr(0, slash);
    const std::string_view path = rest.substr(slash);
    std::string_view host = authority;
    if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) {
            return false;
        }
        for (const char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return false;
            }
        }
        const long long number = leadingInteger(port);
        if (number < 1 || number > 65535) {
            return false;
        }
    }
    if (host.empty() || host != configuredHost) {
        return false;
    }
    return isValidUtf8(path) && !holdsSpaceOrControl(path);
}

bool openServerUrl(const std::string& url) {
    if (!isSafeServerUrl(url, ClientSettings::instance().serverHost)) {
        return false;
    }
    openExternal(url);
    return true;
}

} // namespace sk
