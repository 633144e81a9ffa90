/*
 * Funnels every administration request line through one replaceable sink, which sends to the
 * server connection by default; adminSend only joins the code to the dumped body.
 */
#include "client/admin/AdminOutbox.h"

#include "client/shell/ServerConnection.h"
#include "client/shell/ServerMessage.h"

namespace sk {

std::function<void(const std::string&)>& adminLineSink() {
    static std::function<void(const std::string&)> sink = [](const std::string& line) {
        ServerConnection::instance().send(line);
    };
    return sink;
}

void adminSend(const std::string& code, const nlohmann::json& body) {
    adminSendLine(code + dumpJson(body));
}

void adminSendLine(const std::string& line) {
    // A sink left empty drops the line without a trace.
    if (adminLineSink()) {
        adminLineSink()(line);
    }
}

} // namespace sk
