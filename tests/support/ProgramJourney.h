#pragma once

// One run of the real skarnel program driven like a player would: its own
// virtual screen, its own working folder (with the game's assets), a stand-in
// for the desktop's opener, optionally the scripted server, and real X input
// through xdotool. Everything waits with generous deadlines and polls: a loaded
// machine makes every step slower, never wrong. Make it the first member of a
// fixture (or the first object of a test) so the screen exists before anything
// starts on it.

#include "support/GameFiles.h"
#include "support/PrivateDisplay.h"
#include "support/StubOpener.h"
#include "support/WindowPicture.h"
#include "tools/ChildProcess.h"
#include "tools/FakeServerProcess.h"
#include "tools/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace sktest {

class ProgramJourney {
public:
    // Every wait gives up after this many seconds: long enough for a program
    // started on a machine busy with other test runs.
    static constexpr double kPatience = 120.0;

    // Points of the 1280x720 login form: the login and password fields,
    // "Connexion" and the download button.
    static constexpr int kFormX = 640;
    static constexpr int kLoginY = 335;
    static constexpr int kPasswordY = 395;
    static constexpr int kConnectY = 490;
    static constexpr int kDownloadY = 692;

    ProgramJourney()
    {
        const char* source = std::getenv("SK_SOURCE_DIR");
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::path(source != nullptr ? source : ".") / "assets",
                                                  folder_.path() / "assets", ignored);
    }

    ~ProgramJourney() { stopProgram(); }

    ProgramJourney(const ProgramJourney&) = delete;
    ProgramJourney& operator=(const ProgramJourney&) = delete;

    // Whether the program can be shown and driven here (a display and xdotool).
    static bool possible()
    {
        const char* display = std::getenv("DISPLAY");
        return display != nullptr && *display != '\0' && std::system("command -v xdotool > /dev/null 2>&1") == 0;
    }

    const TempFolder& folder() const { return folder_; }
    const StubOpener& opener() const { return opener_; }

    // The settings file the program reads at start.
    void writeSettings(const std::string& json) const { writeFile(folder_.file("client.json"), json); }
    std::string settings() const { return readFile(folder_.file("client.json")); }

    // Starts the scripted server; its port is 0 when it did not start.
    FakeServerProcess& serve(const std::string& script, double timeoutSeconds = 2 * kPatience)
    {
        server_ = std::make_unique<FakeServerProcess>(script, timeoutSeconds);
        return *server_;
    }
    FakeServerProcess& server() { return *server_; }

    // Starts skarnel in a 1280x720 window, without sound, on the scripted server
    // when there is one, with `extra` options after those.
    bool start(const std::vector<std::string>& extra = {})
    {
        std::vector<std::string> arguments = {builtProgram("skarnel"), "--windowed", "--window", "1280x720",
                                              "--no-sound"};
        if (server_ != nullptr) {
            arguments.insert(arguments.end(), {"--server", "127.0.0.1:" + std::to_string(server_->port())});
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return startProgram(arguments);
    }

    // Starts another program of the build (its path first, then its options) in
    // the journey's folder, read and driven like skarnel: its window must be
    // named "Skarnel" too.
    bool startProgram(const std::vector<std::string>& arguments)
    {
        // Without them the program draws screens no sign can read: the test
        // stops at once and says why.
        if (const std::optional<std::filesystem::path> missing = missingGameFile(folder_.path())) {
            throw std::runtime_error("the program needs the game's files, and " + missing->string() +
                                     " is missing (build the project; SK_SOURCE_DIR names the source root)");
        }
        ChildProcess::Options options;
        options.workingDirectory = folder_.path().string();
        options.errorFile = folder_.file("client-errors.txt");
        stopProgram();
        program_ = std::make_unique<ChildProcess>(arguments, options);
        window_.clear();
        reader_ = std::thread([this] {
            std::string line;
            while (program_->readLine(line)) {
                const std::lock_guard<std::mutex> lock(mutex_);
                output_.push_back(line);
            }
        });
        return program_->started();
    }

    // Ends the program (killed if still running) and returns its exit status.
    int stopProgram(double patience = 0.0)
    {
        int status = -1;
        if (program_ != nullptr) {
            status = program_->wait(patience);
            if (reader_.joinable()) {
                reader_.join();
            }
            program_.reset();
        }
        return status;
    }

    // --- What the program and the server said ---------------------------------

    // Lines the program wrote on its standard output so far.
    std::vector<std::string> output() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return output_;
    }
    // Those of them that start with `prefix`, in order.
    std::vector<std::string> outputStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : output()) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    std::string outputText() const
    {
        std::string text;
        for (const std::string& line : output()) {
            text += line + "\n";
        }
        return text;
    }
    std::string errors() const { return readFile(folder_.file("client-errors.txt")); }

    // Lines the server has read from the program so far.
    std::vector<std::string> recorded() const
    {
        std::vector<std::string> lines;
        if (server_ != nullptr) {
            std::istringstream text(server_->recorded());
            for (std::string line; std::getline(text, line);) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Waits until `done` holds.
    static bool eventually(const std::function<bool()>& done, double seconds = kPatience)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // Input can reach the program before the screen meant to take it is up, and
    // is then lost: acts, waits for the effect, and acts again only when the
    // effect has not come after `patience` seconds.
    static bool actUntil(const std::function<bool()>& act, const std::function<bool()>& done, int attempts = 8,
                         double patience = 15.0)
    {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (done()) {
                return true;
            }
            act();
            if (eventually(done, patience)) {
                return true;
            }
        }
        return done();
    }

    // Waits until the server has read the exact line `line` (`count` times).
    bool serverGot(const std::string& line, int count = 1, double seconds = kPatience) const
    {
        return eventually(
            [&] {
                const auto lines = recorded();
                return std::count(lines.begin(), lines.end(), line) >= count;
            },
            seconds);
    }
    // Waits until the server has read `count` lines in all.
    bool serverGotLines(std::size_t count, double seconds = kPatience) const
    {
        return eventually([&] { return recorded().size() >= count; }, seconds);
    }
    // Waits until the program has written the exact line `line`.
    bool programSaid(const std::string& line, double seconds = kPatience) const
    {
        return eventually(
            [&] {
                const auto lines = output();
                return std::find(lines.begin(), lines.end(), line) != lines.end();
            },
            seconds);
    }

    // Waits until the server has read the program's answer to its `count`-th
    // keepalive. The program answers "ZP" only once it has handled every line
    // the server sent before it, so the answer proves that the screen those
    // lines opened or filled is the current one and holds what they carried:
    // the scripts send "ZP" after such lines and "expect ZQ" before the input
    // that needs them.
    bool keepaliveAnswered(int count, double seconds = kPatience) const { return serverGot("ZQ", count, seconds); }

    // Everything a failed expectation should show.
    std::string report() const
    {
        std::string text = "program output:\n" + outputText() + "program errors:\n" + errors();
        if (server_ != nullptr) {
            text += "server errors:\n" + server_->errors() + "recorded:\n" + server_->recorded();
        }
        return text;
    }

    // --- Real X input --------------------------------------------------------

    // The program's window, once it is mapped (empty when it never was). The
    // window is moved to the screen's corner: a window centred on a smaller
    // screen may reach past its edge, where the pointer cannot go.
    std::string window()
    {
        if (window_.empty()) {
            window_ = firstLine("timeout " + std::to_string(static_cast<int>(kPatience)) +
                                " xdotool search --sync --name '^Skarnel$' 2>/dev/null | head -1");
            if (!window_.empty()) {
                shell("xdotool windowmove --sync " + window_ + " 0 0");
            }
        }
        return window_;
    }

    // xdotool commands run with "$w" naming the program's window.
    bool input(const std::string& actions)
    {
        const std::string w = window();
        return !w.empty() && shell("w=" + w + "; " + actions);
    }

    // A left click at a point of the window.
    bool click(int x, int y)
    {
        return input("xdotool mousemove --window \"$w\" " + std::to_string(x) + " " + std::to_string(y) +
                     " && sleep 0.2 && xdotool click 1 && sleep 0.2");
    }
    // Moves the pointer to a point of the window.
    bool hover(int x, int y)
    {
        return input("xdotool mousemove --window \"$w\" " + std::to_string(x) + " " + std::to_string(y) +
                     " && sleep 0.2");
    }
    // Types text into the focused widget of the window.
    bool type(const std::string& text)
    {
        return input("xdotool windowfocus \"$w\"; xdotool type --delay 40 " + quoted(text));
    }
    // Clicks a field, then types into it.
    bool typeInto(int x, int y, const std::string& text) { return click(x, y) && type(text); }
    // Clicks a field, erases what it holds (up to 40 characters), then types.
    bool retype(int x, int y, const std::string& text)
    {
        return click(x, y) && key("End") && input("xdotool key --repeat 40 --delay 10 BackSpace") && type(text);
    }
    // Presses a key by its X name ("1", "Return", "Escape"...), as the keyboard
    // would: to the window that has the focus, given to the program's first.
    bool key(const std::string& name)
    {
        return input("timeout 20 xdotool windowfocus --sync \"$w\"; xdotool key " + quoted(name) + " && sleep 0.2");
    }
    // Gives the window a new size, as a player dragging its border would.
    bool resize(int width, int height)
    {
        return input("xdotool windowsize --sync \"$w\" " + std::to_string(width) + " " + std::to_string(height));
    }

    // Logs in through the 1280x720 login form with typed credentials, replacing
    // whatever the fields held.
    bool logIn(const std::string& login, const std::string& password)
    {
        return retype(kFormX, kLoginY, login) && retype(kFormX, kPasswordY, password) && click(kFormX, kConnectY);
    }

    // --- Pictures to look at ---------------------------------------------------

    // What the window shows now; of size 0 when it cannot be read.
    sf::Image picture()
    {
        const std::string w = window();
        return w.empty() ? sf::Image() : windowPicture(std::stoul(w));
    }

    // Waits until the window has that size and its picture shows what `check`
    // looks for.
    bool pictureShows(sf::Vector2u size, const std::function<bool(const sf::Image&)>& check,
                      double seconds = kPatience)
    {
        return eventually(
            [&] {
                const sf::Image now = picture();
                const bool shown = now.getSize() == size && check(now);
                if (!shown) {
                    // A picture is a large read: the program keeps the machine's time.
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
                return shown;
            },
            seconds);
    }

    // Saves what the window shows as SK_SCREENSHOT_DIR/name.png when that folder
    // is named; true when nothing was asked or the picture was saved.
    bool screenshot(const std::string& name)
    {
        const char* folder = std::getenv("SK_SCREENSHOT_DIR");
        if (folder == nullptr || *folder == '\0') {
            return true;
        }
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        const std::string w = window();
        return !w.empty() && saveWindowPicture(std::stoul(w), (std::filesystem::path(folder) / (name + ".png")).string());
    }

private:
    static bool shell(const std::string& command) { return std::system(command.c_str()) == 0; }

    static std::string firstLine(const std::string& command)
    {
        std::string line;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            int c = 0;
            while ((c = std::fgetc(pipe)) != EOF && c != '\n') {
                line += static_cast<char>(c);
            }
            ::pclose(pipe);
        }
        return line;
    }

    // One shell word holding `text` as it is.
    static std::string quoted(const std::string& text)
    {
        std::string word = "'";
        for (const char c : text) {
            word += c == '\'' ? std::string("'\\''") : std::string(1, c);
        }
        return word + "'";
    }

    PrivateDisplay display_;
    TempFolder folder_;
    StubOpener opener_;
    std::unique_ptr<FakeServerProcess> server_;
    std::unique_ptr<ChildProcess> program_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<std::string> output_;
    std::string window_;
};

} // namespace sktest
