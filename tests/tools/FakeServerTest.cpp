/*
 * Tests the scripted fake server through FakeServerProcess. Each test hands it a script of
 * commands (send, sendraw, sendrepeat, expect, match, skip, wait, hold, close, eof), connects a
 * bare loopback client to the port it reports, and plays the client's side. It then checks the
 * status from wait(), the error text and the bytes the server recorded from the client. Status 0
 * means the script played to its end, 1 a mismatch or timeout while playing, and 2 a script or
 * option refused before listening, in which case port() is 0.
 */
#include "tools/FakeServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using sktest::FakeServerProcess;

// A bare client socket, so the fake server is tested apart from the client's own
// connection code.
class RawClient {
public:
    // Connects at once, with no retry, so the server must already be listening; the tests only
    // build a client after FakeServerProcess has given its port. connected_ records whether
    // connect succeeded.
    explicit RawClient(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        // htonl and htons put the loopback address and the port in network byte order.
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing on destruction ends the stream for the server at the end of each test's scope.
    ~RawClient() { close(); }

    bool connected() const { return connected_; }
    // MSG_NOSIGNAL stops a write to a server that has already closed from raising SIGPIPE and
    // ending the test program. The result is not checked, so a failed or short send goes unseen
    // here.
    void send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    void close() {
        // Resetting fd_ to -1 lets an explicit close() be followed by the destructor without
        // closing the descriptor twice.
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }

    // Everything received until the server closes or `count` bytes have come,
    // waiting at most `seconds` (a minute unless told): the server may be slow
    // to start on a busy machine.
    std::string receive(std::size_t count = std::string::npos, double seconds = 60.0) {
        std::string bytes;
        // The deadline is kept on the steady clock, so changes to the wall clock cannot lengthen
        // or shorten it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (bytes.size() < count && std::chrono::steady_clock::now() < until) {
            pollfd entry{fd_, POLLIN, 0};
            // Polls for at most 100 ms, so the deadline is checked about ten times a second. A
            // timeout or a poll error just goes round the loop again.
            if (::poll(&entry, 1, 100) <= 0) {
                continue;
            }
            char chunk[65536];
            // Reads up to a whole chunk whatever `count` is, so the result can hold more than
            // `count` bytes: receive(2) may return "a\nb\n" when both lines came together.
            const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
            // 0 means the server closed and a negative value means an error. Either one ends the
            // read with what has come so far.
            if (n <= 0) {
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
        return bytes;
    }

private:
    int fd_ = -1;
    bool connected_ = false;
};

TEST(FakeServer, PatternMustCoverTheWholeLineAndTheRecordKeepsCarriageReturns) {
    FakeServerProcess server("# greeting\n"
                             "send HG1\n"
                             "expect ZQ\n"
                             "\n"
                             "match CL\\{\"slot\":[0-9]+\\}\n"
                             "send BV{\"seq\":1,\"ev\":[]}\n"
                             "close\n");
    ASSERT_GT(server.port(), 0);
    RawClient client(server.port());
    ASSERT_TRUE(client.connected());
    // The count of 4 stops the read after "HG1\n", since the server then waits for the client
    // rather than closing.
    EXPECT_EQ(client.receive(4), "HG1\n");
    client.send("ZQ\nCL{\"slot\":2");
    client.send("}\r\n");
    // The last line was ended by CRLF, so it does not match: the pattern covers the whole line.
    EXPECT_EQ(server.wait(), 1);
    EXPECT_NE(server.errors().find("ligne 5 du script"), std::string::npos) << server.errors();
    EXPECT_EQ(server.recorded(), "ZQ\nCL{\"slot\":2}\r\n");
}

TEST(FakeServer, ExitsZeroWhenTheScriptIsPlayedToItsEnd) {
    // Plain send adds a newline, as the "HG1\nBV{}\n" the client reads shows.
    FakeServerProcess server("send HG1\nexpect ZQ\nmatch CL\\{\"slot\":[0-9]+\\}\nsend BV{}\nclose\n");
    RawClient client(server.port());
    client.send("ZQ\nCL{\"slot\":12}\n");
    // With no count the read lasts until the server closes, which the script's close command does.
    EXPECT_EQ(client.receive(), "HG1\nBV{}\n");
    EXPECT_EQ(server.wait(), 0) << server.errors();
    EXPECT_EQ(server.recorded(), "ZQ\nCL{\"slot\":12}\n");
}

TEST(FakeServer, FirstMismatchEndsWithStatusOneAndNamesBothLines) {
    // The second expect fails, so "send never" is never played and the client reads nothing before
    // the server closes.
    FakeServerProcess server("expect ZQ\nexpect HG;;v8\nsend never\n");
    RawClient client(server.port());
    client.send("ZQ\nHGana;pw;v8\n");
    EXPECT_EQ(client.receive(), "");
    EXPECT_EQ(server.wait(), 1);
    const std::string errors = server.errors();
    EXPECT_NE(errors.find("ligne 2 du script"), std::string::npos) << errors;
    EXPECT_NE(errors.find("attendu \"HG;;v8\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("reçu \"HGana;pw;v8\""), std::string::npos) << errors;
}

TEST(FakeServer, RawSendsKeepTheirBytesAndRepeatsAddNoNewline) {
    // sendraw turns \r\n and \x escapes into bytes and adds no newline. sendrepeat sends its text
    // N times with no newline. The 70000 bytes of x are more than one 65536-byte chunk, so the
    // client needs several recv calls.
    FakeServerProcess server("sendraw ZP\\r\\nBV{\\x41}\nsendrepeat 3 ab\nsendrepeat 70000 x\nsend .\nclose\n");
    RawClient client(server.port());
    const std::string expected = "ZP\r\nBV{A}ababab" + std::string(70000, 'x') + ".\n";
    EXPECT_EQ(client.receive(), expected);
    EXPECT_EQ(server.wait(), 0) << server.errors();
}

TEST(FakeServer, CommandsAfterCloseWaitForTheNextConnection) {
    // After close the server accepts a new connection and plays the rest of the script to it.
    FakeServerProcess server("send one\nclose\nsend two\nexpect again\n");
    RawClient first(server.port());
    EXPECT_EQ(first.receive(), "one\n");
    RawClient second(server.port());
    // This read is bounded, because the server now waits for "again" and does not close.
    EXPECT_EQ(second.receive(4), "two\n");
    second.send("again\n");
    EXPECT_EQ(server.wait(), 0) << server.errors();
}

TEST(FakeServer, EofExpectsTheClientToCloseFirst) {
    {
        // eof succeeds only when the client closes first: here after reading "x\n".
        FakeServerProcess server("send x\neof\n");
        RawClient client(server.port());
        EXPECT_EQ(client.receive(2), "x\n");
        client.close();
        EXPECT_EQ(server.wait(), 0) << server.errors();
    }
    {
        // The client sends a line instead of closing, so eof fails with status 1 and the error
        // quotes the unexpected line.
        FakeServerProcess server("eof\n");
        RawClient client(server.port());
        client.send("late\n");
        EXPECT_EQ(server.wait(), 1);
        EXPECT_NE(server.errors().find("late"), std::string::npos);
    }
}

TEST(FakeServer, ClientClosingBeforeAnExpectedLineIsAMismatch) {
    // "Z" has no newline, so no whole line ever arrives before the close, and the expect fails.
    FakeServerProcess server("expect ZQ\n");
    RawClient client(server.port());
    client.send("Z");
    client.close();
    EXPECT_EQ(server.wait(), 1);
    EXPECT_NE(server.errors().find("fermé"), std::string::npos) << server.errors();
}

// Each run is given half a second: it must end far sooner than the default
// ten seconds or the script's own wait would let it, however busy the machine.
TEST(FakeServer, OverallTimeoutBoundsEveryWait) {
    // Eight seconds stays below the ten-second default, so any run that hit the default instead of
    // 0.5 s would fail this bound.
    constexpr auto kFarSooner = std::chrono::seconds(8);
    {
        const auto started = std::chrono::steady_clock::now();
        // The second argument is the overall timeout in seconds. No client connects here, so the
        // timeout is hit while waiting for a connection.
        FakeServerProcess server("expect ZQ\n", 0.5);
        // wait(60.0) allows up to a minute for the exit, so the elapsed-time check measures the
        // server's own timeout and not the limit of wait.
        EXPECT_EQ(server.wait(60.0), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - started, kFarSooner);
        EXPECT_NE(server.errors().find("délai dépassé en attendant une connexion"), std::string::npos);
    }
    {
        const auto started = std::chrono::steady_clock::now();
        FakeServerProcess server("expect ZQ\n", 0.5);
        // Connects but never sends, so the timeout is hit while the server waits for a line.
        RawClient silent(server.port());
        EXPECT_EQ(server.wait(60.0), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - started, kFarSooner);
        EXPECT_NE(server.errors().find("délai dépassé en attendant une ligne"), std::string::npos);
    }
    // The second script asks for the largest signed 64-bit count of milliseconds.
    for (const char* script : {"wait 60000\n", "wait 9223372036854775807\n"}) {
        // The longest wait a script can write must not overflow the deadline sum.
        const auto started = std::chrono::steady_clock::now();
        FakeServerProcess server(script, 0.5);
        EXPECT_EQ(server.wait(60.0), 1) << script;
        EXPECT_LT(std::chrono::steady_clock::now() - started, kFarSooner) << script;
        EXPECT_NE(server.errors().find("délai dépassé pendant wait"), std::string::npos) << server.errors();
    }
}

// "b" is sent at least 300 ms after "a", which is sent once the client is
// accepted: it cannot arrive sooner than 300 ms after the client connected,
// whenever the test gets to read it.
TEST(FakeServer, WaitDelaysTheNextCommand) {
    FakeServerProcess server("send a\nwait 300\nsend b\n");
    const auto before = std::chrono::steady_clock::now();
    RawClient client(server.port());
    // The first read may already hold both lines, so the second asks only for what is missing: 2
    // bytes, or 0, which returns "" at once.
    const std::string first = client.receive(2);
    EXPECT_EQ(first.substr(0, 2), "a\n");
    EXPECT_EQ(first + client.receive(4 - first.size()), "a\nb\n");
    // `before` is taken before connecting, so the time since it is at least the 300 ms between
    // accept and "b".
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
    EXPECT_EQ(server.wait(60.0), 0);
}

TEST(FakeServer, HoldWaitsForTheTestsGoAheadOrTheTimeout) {
    {
        // With a 60-second timeout, only release("seen") can end this hold within the test.
        FakeServerProcess server("send a\nhold seen\nsend b\n", 60.0);
        RawClient client(server.port());
        EXPECT_EQ(client.receive(2), "a\n");
        // Held: nothing more comes, however long the test looks.
        EXPECT_EQ(client.receive(2, 0.3), "");
        server.release("seen");
        EXPECT_EQ(client.receive(2), "b\n");
        EXPECT_EQ(server.wait(), 0) << server.errors();
    }
    {
        // No client connects and nothing releases the hold, so the 0.3-second timeout ends it, and
        // the error names the awaited name.
        FakeServerProcess server("hold never\n", 0.3);
        EXPECT_EQ(server.wait(), 1);
        EXPECT_NE(server.errors().find("délai dépassé en attendant le fichier never"), std::string::npos)
            << server.errors();
    }
}

TEST(FakeServer, SkippedLinesAreRecordedButPassedOverUntilTheSkippingEnds) {
    // skip with a pattern makes matching lines recorded but passed over while an expect or match
    // waits; a bare skip ends that. Traced: A matches; T{} is skipped; B matches; U{} and T{} are
    // skipped; Cx matches C.*; skipping ends, so the last T{} must meet expect T{}; then eof sees
    // the close.
    FakeServerProcess server("expect A\nskip (T|U)\\{\\}\nexpect B\nmatch C.*\nskip\nexpect T{}\neof\n");
    RawClient client(server.port());
    client.send("A\nT{}\nB\nU{}\nT{}\nCx\nT{}\n");
    client.close();
    EXPECT_EQ(server.wait(), 0) << server.errors();
    EXPECT_EQ(server.recorded(), "A\nT{}\nB\nU{}\nT{}\nCx\nT{}\n");
}

TEST(FakeServer, SkippedLinesDoNotCountAsTheClientsLastWord) {
    // Lines the skip passes over are not taken as data that breaks eof.
    FakeServerProcess server("skip T.*\neof\n");
    RawClient client(server.port());
    client.send("T1\nT2\n");
    client.close();
    EXPECT_EQ(server.wait(), 0) << server.errors();
}

TEST(FakeServer, BadScriptsAndOptionsAreRefusedBeforeListening) {
    // Each bad script is paired with the script line its error must name. hold refuses a missing
    // name and names with a parent or sub-folder part.
    const std::pair<std::string, std::string> scripts[] = {
        {"send a\nfrobnicate\n", "ligne 2"},
        {"wait soon\n", "ligne 1"},
        {"sendraw bad\\q\n", "ligne 1"},
        {"sendraw cut\\x4\n", "ligne 1"},
        {"sendrepeat 3\n", "ligne 1"},
        {"match (\n", "ligne 1"},
        {"skip [\n", "ligne 1"},
        {"close now\n", "ligne 1"},
        {"hold\n", "ligne 1"},
        {"hold ../go\n", "ligne 1"},
        {"hold sub/go\n", "ligne 1"},
    };
    for (const auto& [script, where] : scripts) {
        SCOPED_TRACE(script);
        FakeServerProcess server(script);
        // Port 0 shows the server never listened.
        EXPECT_EQ(server.port(), 0);
        EXPECT_EQ(server.wait(), 2);
        EXPECT_NE(server.errors().find(where), std::string::npos) << server.errors();
    }
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--port", "70000"}, {"--port", "x"}, {"--timeout", "-1"}, {"--bogus"}}) {
        // The third argument adds command-line options for the server.
        FakeServerProcess server("send a\n", 10.0, options);
        EXPECT_EQ(server.wait(), 2);
        EXPECT_NE(server.errors().find("usage"), std::string::npos);
    }
}

TEST(FakeServer, ListensOnLoopbackOnly) {
    FakeServerProcess server("send hi\n", 2.0);
    ASSERT_GT(server.port(), 0);
    // Only 127.0.0.1 answers; the wildcard address would also accept other
    // interfaces, which /proc shows as 00000000.
    const std::string table = sktest::readFile("/proc/net/tcp");
    char hexPort[8];
    // For example port 5000 gives ":1388", the form the table uses.
    std::snprintf(hexPort, sizeof hexPort, ":%04X", server.port());
    EXPECT_NE(table.find(std::string("0100007F") + hexPort), std::string::npos);
    // This row would show a listening socket bound to the wildcard address on the same port.
    EXPECT_EQ(table.find(std::string("00000000") + hexPort + " 00000000:0000 0A"), std::string::npos);
    RawClient client(server.port());
    // The client is still served after the check.
    EXPECT_EQ(client.receive(3), "hi\n");
    EXPECT_EQ(server.wait(), 0);
}

} // namespace
