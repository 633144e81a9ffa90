// The login through the real skarnel program against the scripted server: the
// exact login line typed with real X input, the puzzles reported before the
// player's screens only, the refused login and the download page that only a
// click opens.

#include "support/PrivateDisplay.h"
#include "tools/ChildProcess.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using sktest::ChildProcess;
using sktest::FakeServerProcess;

class LoginProgram : public ::testing::Test {
    // First member: the screen exists before the fixture starts anything on it.
    sktest::PrivateDisplay privateDisplay_;

protected:
    void SetUp() override {
        if (!haveDisplay()) {
            GTEST_SKIP() << "no display or no xdotool";
        }
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(SK_TEST_SOURCE_DIR) / "assets",
                                                  folder.path() / "assets", ignored);
        // A stand-in for the desktop's opener, first on PATH: it records its
        // arguments, NUL-separated.
        std::filesystem::create_directory(folder.path() / "bin");
        const std::string stub = folder.file("bin/xdg-open");
        sktest::writeFile(stub, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + folder.file("opened.tmp") + "\"\nmv \"" +
                                    folder.file("opened.tmp") + "\" \"" + opened() + "\"\n");
        ::chmod(stub.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
        ::setenv("PATH", (folder.file("bin") + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        if (!oldPath_.empty()) {
            ::setenv("PATH", oldPath_.c_str(), 1);
        }
    }

    static bool haveDisplay() {
        const char* display = std::getenv("DISPLAY");
        return display != nullptr && *display != '\0' && std::system("command -v xdotool > /dev/null") == 0;
    }

    std::string opened() const { return folder.file("opened"); }

    std::unique_ptr<ChildProcess> startClient(int port, std::vector<std::string> extra = {}) {
        std::vector<std::string> arguments = {sktest::builtProgram("skarnel"), "--windowed", "--window", "1280x720",
                                              "--no-sound", "--server", "127.0.0.1:" + std::to_string(port)};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        ChildProcess::Options options;
        options.workingDirectory = folder.path().string();
        options.errorFile = folder.file("client-errors.txt");
        return std::make_unique<ChildProcess>(arguments, options);
    }

    // Real X input to the program's window: xdotool arguments after the window id.
    static bool input(const std::string& actions) {
        const std::string command = "w=$(timeout 30 xdotool search --sync --name '^Skarnel$' | head -1) && " + actions;
        return std::system(command.c_str()) == 0;
    }
    static bool clickAt(int x, int y) {
        // Moved to the corner first: a window centred on a small screen may reach
        // past its edge, where the pointer cannot go.
        return input("xdotool windowmove --sync \"$w\" 0 0; xdotool mousemove --window \"$w\" " + std::to_string(x) + " " + std::to_string(y) +
                     " && sleep 0.2 && xdotool click 1 && sleep 0.2");
    }
    static bool typeInto(int x, int y, const std::string& text) {
        return clickAt(x, y) && input("xdotool windowfocus \"$w\"; xdotool type --delay 40 '" + text + "'");
    }

    // What the stand-in opener received, once it has run (bounded wait).
    std::optional<std::vector<std::string>> openedArguments() const {
        for (int i = 0; i < 400 && !std::filesystem::exists(opened()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!std::filesystem::exists(opened())) {
            return std::nullopt;
        }
        std::vector<std::string> result;
        const std::string text = sktest::readFile(opened());
        std::size_t from = 0;
        for (std::size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', from)) {
            result.push_back(text.substr(from, end - from));
            from = end + 1;
        }
        return result;
    }

    sktest::TempFolder folder;

private:
    std::string oldPath_;
};

// Points of the 1280x720 menu: the login and password fields, "Connexion" and
// the download button.
constexpr int kFormX = 640;
constexpr int kLoginY = 335;
constexpr int kPasswordY = 395;
constexpr int kConnectY = 490;
constexpr int kDownloadY = 692;

TEST_F(LoginProgram, TypedCredentialsAndAClickSendTheExactLoginLine) {
    const std::string script = R"(expect HGalice;s3cr3t pw;v8
send HK
eof
)";
    FakeServerProcess server(script, 90.0);
    ASSERT_NE(server.port(), 0);
    auto client = startClient(server.port());
    EXPECT_TRUE(typeInto(kFormX, kLoginY, "alice"));
    EXPECT_TRUE(typeInto(kFormX, kPasswordY, "s3cr3t pw"));
    EXPECT_TRUE(clickAt(kFormX, kConnectY));
    // "HK" closes the connection: the server sees the client go.
    EXPECT_EQ(server.wait(90.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
    // The address was saved; the password is in no file of the folder.
    const std::string settings = sktest::readFile(folder.file("client.json"));
    EXPECT_NE(settings.find(std::to_string(server.port())), std::string::npos) << settings;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            EXPECT_EQ(sktest::readFile(entry.path().string()).find("s3cr3t"), std::string::npos) << entry.path();
        }
    }
}

TEST_F(LoginProgram, SolvedPuzzlesAreReportedBeforeThePlayerScreensOnly) {
    sktest::writeFile(folder.file("client.json"), R"({"puzzles": ["5", "2"]})");
    const std::string pz = R"(expect PZ{"solved":["2","5"]})";
    const struct {
        std::string reply;
        std::string then;
    } cases[] = {
        {"send HG7", pz + "\nsend ZP\nexpect ZQ"},
        {R"(send HC{"talents":0,"seconds":40})", pz + "\nmatch PV\\{.*\\}"},
        {"send HW", pz + "\nexpect DL{}"},
        {"send HS", "expect SL{}\nsend ZP\nexpect ZQ"},
        {"send AD", "expect UL{}\nexpect TL\nexpect FL{}\nexpect SL{}\nsend ZP\nexpect ZQ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        const std::string script = "expect HGbob;pw;v8\n" + c.reply + "\n" + c.then + "\nclose\n";
        FakeServerProcess server(script, 60.0);
        ASSERT_NE(server.port(), 0);
        auto client = startClient(server.port(), {"--login", "bob", "--password", "pw"});
        EXPECT_EQ(server.wait(60.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
    }
}

TEST_F(LoginProgram, DownloadPageOpensOnlyWhenThePlayerClicks) {
    const std::string script = R"(expect HGbob;pw;v8
send HV{"client":8,"server":9,"page":"/get.html","httpPort":8081}
eof
)";
    FakeServerProcess server(script, 60.0);
    ASSERT_NE(server.port(), 0);
    auto client = startClient(server.port(), {"--login", "bob", "--password", "pw"});
    // The refusal closed the connection; nothing was opened by itself.
    ASSERT_EQ(server.wait(60.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
    EXPECT_FALSE(std::filesystem::exists(opened()));
    EXPECT_TRUE(clickAt(kFormX, kDownloadY));
    const auto arguments = openedArguments();
    ASSERT_TRUE(arguments.has_value()) << "the click opened nothing";
    EXPECT_EQ(*arguments, std::vector<std::string>{"http://127.0.0.1:8081/get.html"});
}

TEST_F(LoginProgram, HG7OpensTheFightOnMap7AndAMissingMapReturnsToTheMenu) {
    // The fight's "HW" opens the waiting room without the puzzle report that the
    // menu would send first: the menu is gone.
    {
        sktest::writeFile(folder.file("client.json"), R"({"puzzles": ["1"]})");
        const std::string script = R"(expect HGbob;pw;v8
send HG7
expect PZ{"solved":["1"]}
send HW
expect DL{}
close
)";
        FakeServerProcess server(script, 60.0);
        ASSERT_NE(server.port(), 0);
        auto client = startClient(server.port(), {"--login", "bob", "--password", "pw"});
        EXPECT_EQ(server.wait(60.0), 0) << server.errors() << "\nrecorded:\n" << server.recorded();
    }
    // No map 999: the menu again, still connected (it answers the keepalive).
    sktest::writeFile(folder.file("client.json"), "{}");
    const std::string script = R"(expect HGbob;pw;v8
send HG999
send ZP
expect ZQ
close
)";
    FakeServerProcess server(script, 60.0);
    ASSERT_NE(server.port(), 0);
    // The screenshot ends the program at the latest after that many seconds.
    auto client = startClient(server.port(), {"--login", "bob", "--password", "pw", "--screenshot",
                                              folder.file("end.png"), "--screenshot-after", "40"});
    const std::string notice = "Impossible de charger la carte n° 999 : retour à l'écran de connexion.";
    bool told = false;
    for (std::string line; !told && client->readLine(line);) {
        told = line == notice;
    }
    EXPECT_TRUE(told);
    // The menu answers the keepalive on the same connection.
    bool answered = false;
    for (int i = 0; i < 600 && !answered; ++i) {
        answered = server.recorded() == "HGbob;pw;v8\nZQ\n";
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(answered) << server.errors() << "\nrecorded:\n" << server.recorded();
}

} // namespace
