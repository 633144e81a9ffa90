#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace sk {

// Where the administration panels write their request lines: the server
// connection by default. Tests put their own recorder here to read the exact lines.
std::function<void(const std::string&)>& adminLineSink();

// Sends the code followed at once by the compact JSON body, as one line.
void adminSend(const std::string& code, const nlohmann::json& body);
// Sends a line as it stands ("TL" without a body).
void adminSendLine(const std::string& line);

} // namespace sk
