#pragma once

#include <string>

namespace sk {

// Opens a URL or a file path (UTF-8) with the desktop's default handler. Runs
// "xdg-open" with the text as its one argument, never through a shell, and does not
// wait for it. Empty or invalid UTF-8 text does nothing; nothing is reported.
void openExternal(const std::string& target);

// Whether a URL built from server fields may be opened: "http" or "https", the host
// exactly `configuredHost`, an explicit port in 1-65535 or none, and a path that
// starts with "/" and holds no whitespace or control characters.
bool isSafeServerUrl(const std::string& url, const std::string& configuredHost);

// Opens a server page when isSafeServerUrl accepts it for the configured server
// host; returns whether it was handed to the desktop.
bool openServerUrl(const std::string& url);

} // namespace sk
