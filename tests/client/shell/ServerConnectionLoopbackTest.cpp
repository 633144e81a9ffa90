// The connection against tools/fake-server on the loopback interface.

#include "BattleEngineLib/data/GameDataStore.h"
#include "ConnectionTestSupport.h"
#include "client/shell/ServerMessage.h"
#include "tools/FakeServerProcess.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

using sktest::FakeServerProcess;
using sktest::RecordingListener;

// The fixture owns one fake server process and one connection. start can be called again within a
// test; it replaces the server and connects the same connection, with the same listeners, to the
// new one.
class Loopback : public ::testing::Test {
protected:
    // Starts the fake server on `script` and connects a fresh connection to it,
    // with holders that log what they get into `events`.
    void start(const std::string& script, double timeout = 10.0) {
        server = std::make_unique<FakeServerProcess>(script, timeout);
        // The port must be positive before connecting; the failure message names the binary that
        // was tried.
        ASSERT_GT(server->port(), 0) << "fake-server did not start: " << FakeServerProcess::binary();
        // The gameData holder always accepts. The maps holder refuses exactly the body "bad",
        // which is what triggers the invalid-map message in the holder test. appearances returns
        // nothing, unlike the other two.
        connection.holders.gameData = [this](const std::string& body) {
            events.push_back("GD:" + body);
            return true;
        };
        connection.holders.maps = [this](const std::string& body) {
            events.push_back("MP:" + body);
            return body != "bad";
        };
        connection.holders.appearances = [this](const std::string& body) { events.push_back("PA:" + body); };
        ASSERT_TRUE(connection.connect("127.0.0.1", static_cast<std::uint16_t>(server->port())));
    }

    // Registers a listener that also logs into `events`.
    void listen(RecordingListener& listener, const std::string& name) {
        // Every line is logged. A throw happens only when this listener is the chosen one and the
        // line equals throwOn, so one listener can fail on one line while the others still see it.
        listener.onLine = [this, name, &listener](const std::string& line) {
            events.push_back(name + ":" + line);
            if (throwOn == line && &listener == throwing) {
                throw std::runtime_error("boom");
            }
        };
        listener.onLoss = [this, name] { events.push_back(name + ":lost"); };
        connection.addListener(&listener);
    }

    // Polls until the listener has seen at least one disconnection; the result is false if
    // pollUntil gives up first.
    bool lost(const RecordingListener& listener) {
        return sktest::pollUntil(connection, [&] { return listener.disconnections > 0; });
    }

    std::unique_ptr<FakeServerProcess> server;
    ServerConnection connection;
    std::vector<std::string> events;
    std::string throwOn;
    const RecordingListener* throwing = nullptr;
};

// Only the bare line ZP is the keepalive: it is answered with ZQ and is not delivered. ZP{} and
// ZPZP, which merely start with ZP, reach the listener. The server's record shows ZQ and then fin.
TEST_F(Loopback, KeepaliveIsAnsweredAndReachesNoListener) {
    start("send ZP\nexpect ZQ\nsend ZP{}\nsend ZPZP\nsend HW\nexpect fin\n");
    RecordingListener listener;
    connection.addListener(&listener);
    ASSERT_TRUE(sktest::pollUntil(connection, [&] { return listener.lines.size() == 3; }));
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"ZP{}", "ZPZP", "HW"}));
    EXPECT_TRUE(connection.send(std::string("fin")));
    EXPECT_EQ(server->wait(), 0) << server->errors();
    EXPECT_EQ(server->recorded(), "ZQ\nfin\n");
}

// Each GD, MP and PA body reaches its holder before the next line reaches the listeners. Only PA
// lines are delivered to listeners as well, with or without a body. The refused MPbad prints the
// invalid-map message once, and X4 is still delivered. Empty bodies reach the holders too.
TEST_F(Loopback, GameDataMapsAndAppearancesReachTheirHoldersBeforeTheNextLine) {
    start("send GD{\"version\":2}\nsend X1\nsend MP{\"id\":7}\nsend X2\nsend PA{\"new\":[\"a\"]}\nsend X3\n"
          "send MPbad\nsend X4\nsend GD\nsend MP\nsend PA\nclose\n");
    RecordingListener listener;
    listen(listener, "L");
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(lost(listener));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Carte recue du serveur invalide.\n");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "GD:{\"version\":2}", "L:X1", "MP:{\"id\":7}", "L:X2", "PA:{\"new\":[\"a\"]}",
                          "L:PA{\"new\":[\"a\"]}", "L:X3", "MP:bad", "L:X4", "GD:", "MP:", "PA:", "L:PA", "L:lost"}));
}

// Copying a default connection's holders drops the logging holders set by start. The GD body then
// goes to the default handler, which fills the process-wide store, and the listener reads version
// 77 while handling HW.
TEST_F(Loopback, ProcessWideGameDataIsReplacedBeforeTheNextLineIsDelivered) {
    // The store is the whole test program's: the tests after this one find the
    // shipped data again, not a game without classes.
    struct ShippedDataBack {
        // Reloading the shipped file happens on every exit from the test, a failed assertion
        // included. The error text is ignored.
        ~ShippedDataBack() {
            std::string error;
            sk::GameDataStore::instance().reloadFromFile(sk::GameDataStore::kDefaultPath, error);
        }
    } shippedDataBack;
    start("send GD{\"version\":77,\"classes\":[]}\nsend HW\nclose\n");
    connection.holders = ServerConnection().holders;
    RecordingListener listener;
    int versionSeen = 0;
    listener.onLine = [&](const std::string&) { versionSeen = sk::GameDataStore::instance().data().version; };
    connection.addListener(&listener);
    ASSERT_TRUE(lost(listener));
    EXPECT_EQ(listener.lines, std::vector<std::string>{"HW"});
    EXPECT_EQ(versionSeen, 77);
}

// Traced: ZP\r\n is a keepalive and is answered. BV{"seq" and :1}\r arrive in separate writes and
// are joined at \n into BV{"seq":1}. The next \r\n gives an empty line. HW\r\r\n gives HW\r,
// because one trailing CR is dropped. "last" has no newline and is never delivered.
TEST_F(Loopback, CrlfAndLinesSplitAcrossReadsAreFramedOnce) {
    start("sendraw ZP\\r\\nBV{\"seq\"\nwait 150\nsendraw :1}\\r\nwait 150\nsendraw \\n\\r\\nHW\\r\\r\\nlast\n"
          "expect ZQ\nclose\n");
    RecordingListener listener;
    connection.addListener(&listener);
    ASSERT_TRUE(lost(listener));
    EXPECT_EQ(listener.lines, (std::vector<std::string>{"BV{\"seq\":1}", "", "HW\r"}));
    EXPECT_EQ(listener.disconnections, 1);
    EXPECT_EQ(server->wait(), 0) << server->errors();
}

// A pending line of exactly 1048576 bytes is the longest one accepted: nothing is printed, both
// lines are delivered, and the connection stays up.
TEST_F(Loopback, ExactlyOneMebibyteWithoutNewlinePasses) {
    start("sendrepeat 1048576 a\nwait 300\nsendraw \\nHW\\n\nexpect fin\n");
    RecordingListener listener;
    connection.addListener(&listener);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(sktest::pollUntil(connection, [&] { return listener.lines.size() == 2; }));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(listener.lines[0], std::string(1'048'576, 'a'));
    EXPECT_EQ(listener.lines[1], "HW");
    EXPECT_TRUE(connection.isConnected());
    connection.send(std::string("fin"));
    EXPECT_EQ(server->wait(), 0) << server->errors();
}

TEST_F(Loopback, OneByteMoreThanAMebibyteWithoutNewlineDisconnectsWithTheMessage) {
    // Complete lines before the endless one do not excuse it.
    start("send HW\nsendrepeat 1048577 a\neof\n");
    RecordingListener first;
    RecordingListener second;
    connection.addListener(&first);
    connection.addListener(&second);
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(lost(second));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Message trop long recu du serveur : deconnexion.\n");
    EXPECT_EQ(first.lines, std::vector<std::string>{"HW"});
    EXPECT_EQ(first.disconnections, 1);
    EXPECT_FALSE(connection.isConnected());
    // The client closed its end: the server sees the connection end.
    EXPECT_EQ(server->wait(), 0) << server->errors();
}

TEST_F(Loopback, CloseAfterTwoAndAHalfLinesGivesTwoLinesThenOneLossPerListener) {
    // The trailing "hal" has no newline, so it is discarded at close. Each line goes to A and then
    // B before the next line is handled.
    start("sendraw L1\\nL2\\nhal\nclose\n");
    RecordingListener first;
    RecordingListener second;
    listen(first, "A");
    listen(second, "B");
    ASSERT_TRUE(lost(second));
    // Extra polls after the loss show that the loss is reported once per listener, and that the
    // buffer ends with nothing unread.
    for (int frame = 0; frame < 5; ++frame) {
        connection.poll();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"A:L1", "B:L1", "A:L2", "B:L2", "A:lost", "B:lost"}));
    EXPECT_FALSE(connection.isConnected());
    EXPECT_EQ(connection.buffer.unreadSize(), 0u);
}

// A's exception on BAD is caught for that line only. B never gets BAD, both listeners get the
// later lines, and the log names the code, meaning the line's first two bytes, here BA.
TEST_F(Loopback, ListenerThatThrowsStopsThatLineOnlyAndTheReasonIsLogged) {
    start("send OK1\nsend BAD\nsend OK2\nsend X\nclose\n");
    RecordingListener first;
    RecordingListener second;
    listen(first, "A");
    listen(second, "B");
    throwOn = "BAD";
    throwing = &first;
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(lost(second));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Message ignore (BA) : boom\n");
    EXPECT_EQ(first.lines, (std::vector<std::string>{"OK1", "BAD", "OK2", "X"}));
    EXPECT_EQ(second.lines, (std::vector<std::string>{"OK1", "OK2", "X"}));

    // A line shorter than a code names what there is.
    start("send Q\nclose\n");
    // The second session reuses both listeners. The throw is still A's, and a one-byte line is
    // named by that byte alone. B's count of 2 covers the losses of both sessions.
    throwOn = "Q";
    ::testing::internal::CaptureStdout();
    ASSERT_TRUE(sktest::pollUntil(connection, [&] { return second.disconnections == 2; }));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Message ignore (Q) : boom\n");
}

TEST_F(Loopback, OnePollReadsABoundedAmountAndLeavesTheRestForLaterFrames) {
    std::string line(1023, 'x');
    start("sendrepeat 100 " + line + "\\n\nwait 400\nclose\n");
    // 32768 bytes per poll is 32 lines of 1024 bytes (1023 x plus the newline). The 100 lines
    // therefore need at least ceil(100/32) = 4 polls.
    connection.maxBytesPerPoll = 32'768;
    RecordingListener listener;
    connection.addListener(&listener);
    // However much has arrived, one poll delivers at most 32 lines of 1 KiB: the
    // hundred lines take four polls at least.
    std::size_t before = 0;
    std::size_t most = 0;
    int pollsWithLines = 0;
    // Each check measures the lines gained since the previous check, keeping the largest gain and
    // counting the checks that gained any.
    ASSERT_TRUE(sktest::pollUntil(connection, [&] {
        const std::size_t now = listener.lines.size();
        most = std::max(most, now - before);
        pollsWithLines += now > before ? 1 : 0;
        before = now;
        return now == 100;
    }));
    EXPECT_LE(most, 32u);
    EXPECT_GE(pollsWithLines, 4);
    ASSERT_TRUE(lost(listener));
    EXPECT_EQ(listener.lines.size(), 100u);
}

// send refuses a line containing CR or LF anywhere, whether given as std::string or sf::String,
// and prints the refusal with the first two bytes. Only the three clean lines reach the server, as
// its record shows.
TEST_F(Loopback, CrOrLfInsideASentLineIsRefusedAndNeverReachesTheServer) {
    start("expect HGana;pw;v8\nexpect BV{}\nexpect CE{\"id\":1}\neof\n");
    ::testing::internal::CaptureStdout();
    // A newline inside a login field makes the whole HG line refused; it is not split into two
    // messages.
    EXPECT_FALSE(connection.send("HG" + sk::makeLoginPayload("ana\nZQ", "pw")));
    EXPECT_FALSE(connection.send("HG" + sk::makeLoginPayload("ana", "p\rw")));
    EXPECT_TRUE(connection.send("HG" + sk::makeLoginPayload("ana", "pw")));
    EXPECT_FALSE(connection.send(std::string("BV{}\r")));
    EXPECT_FALSE(connection.send(sf::String(L"CE{}\nZQ")));
    EXPECT_TRUE(connection.send(std::string("BV{}")));
    EXPECT_TRUE(connection.send(sf::String("CE") + sf::String(sk::dumpJson({{"id", 1}}))));
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Envoi refuse (HG) : saut de ligne dans le message.\n"
                       "Envoi refuse (HG) : saut de ligne dans le message.\n"
                       "Envoi refuse (BV) : saut de ligne dans le message.\n"
                       "Envoi refuse (CE) : saut de ligne dans le message.\n");
    connection.disconnect();
    EXPECT_EQ(server->wait(), 0) << server->errors();
    EXPECT_EQ(server->recorded(), "HGana;pw;v8\nBV{}\nCE{\"id\":1}\n");
}

// disconnect is not reported to listeners as a loss. The 300 ms sleep lets "late" arrive, yet poll
// after disconnect delivers nothing, and send fails.
TEST_F(Loopback, DisconnectTellsNoListenerAndLaterPollsDoNothing) {
    start("send HW\nwait 200\nsend late\neof\n");
    RecordingListener listener;
    connection.addListener(&listener);
    ASSERT_TRUE(sktest::pollUntil(connection, [&] { return listener.lines.size() == 1; }));
    connection.disconnect();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    connection.poll();
    EXPECT_EQ(listener.lines, std::vector<std::string>{"HW"});
    EXPECT_EQ(listener.disconnections, 0);
    EXPECT_FALSE(connection.send(std::string("ZQ")));
}

TEST(Connect, ClosedPortFailsWithinThreeSecondsWithTheMessage) {
    // A port that was free a moment ago: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, so bind lets the system choose a free loopback port.
    // getsockname reads that port back, and closing the socket leaves nothing listening there.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(probe);

    ServerConnection connection;
    RecordingListener listener;
    connection.addListener(&listener);
    ::testing::internal::CaptureStdout();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(connection.connect("127.0.0.1", static_cast<std::uint16_t>(port)));
    // The 3.5 s bound leaves half a second of margin over the three seconds named in the test.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(3500));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Erreur de connexion a 127.0.0.1:" + std::to_string(port) + "\n");
    EXPECT_FALSE(connection.isConnected());
    // A failed connect never becomes a connection, so poll afterwards reports no loss.
    connection.poll();
    EXPECT_EQ(listener.disconnections, 0);
}

} // namespace
