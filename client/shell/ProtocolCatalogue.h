#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace sk {

// Who sends a message.
enum class ProtocolDirection : std::uint32_t {
    ClientToServer = 0,
    ServerToClient = 1,
    BothWays = 2,
};

// Which side of the server a message belongs to.
enum class ProtocolCategory : std::uint32_t {
    ConnectionAndFight = 0,
    Spectator = 1,
    Player = 2,
    Administration = 3,
};

// One wire message. In the descriptions "C->S" introduces the client's form and
// "S->C" the server's; names in braces are the keys of the JSON body.
struct ProtocolEntry {
    const char* code; // two letters, case-sensitive
    ProtocolDirection direction;
    ProtocolCategory category;
    const char* description; // UTF-8, French
};

inline constexpr std::size_t protocolCodeCount = 78;

// Every message code of the wire protocol, documented next to the code that
// speaks it. Nothing reads it at run time; it includes a few administration and
// spectator codes that belong to other clients of the server.
extern const std::array<ProtocolEntry, protocolCodeCount> protocolCatalogue;

} // namespace sk
