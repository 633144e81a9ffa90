// fake-server: a scripted stand-in for the tournament server, for loopback tests.
//
//   fake-server [--port N] [--record FILE] [--timeout SECONDS] SCRIPT
//
// Listens on 127.0.0.1 only, on port N (0, the default, picks any free port) and
// prints the port number alone on the first line of standard output. Then it plays
// SCRIPT, one command per line, against one client connection at a time:
//
//   # text               a comment; empty lines are skipped too
//   send TEXT            sends TEXT and a newline (TEXT is taken literally, so JSON
//                        bodies need no escaping)
//   sendraw TEXT         sends TEXT with no newline added; "\n", "\r", "\t", "\\" and
//                        "\xHH" are escapes ("sendraw ZP\r\n" is a CRLF line)
//   sendrepeat N TEXT    sends TEXT (escapes as for sendraw) N times, no newline added
//   expect TEXT          the next line received from the client must be exactly TEXT
//   match PATTERN        the next line received must match PATTERN as a whole
//                        (ECMAScript regular expression)
//   eof                  the client must close the connection before sending
//                        another line
//   skip PATTERN         from here on, lines that match PATTERN as a whole are
//                        recorded but passed over by expect, match and eof (for
//                        lines a client repeats on a timer); a later skip replaces
//                        the pattern, "skip" alone ends the skipping
//   wait MS              sleeps MS milliseconds
//   close                closes the connection to the client
//   hold NAME            waits until a file NAME exists in the script's folder:
//                        the test's go-ahead, once it has seen what the lines
//                        before did (NAME is a plain file name)
//
// The first command that needs a client (send, sendraw, sendrepeat, expect, match,
// eof) waits for a connection; after "close" the next such command waits for a new
// one. Received lines are framed on "\n" and compared without it (a carriage return
// before it stays part of the line).
//
// With --record FILE (emptied at start) every line read from the client is written
// to FILE as it is read, one per line, whether it matched or not. The whole run is
// bounded by --timeout (10 s by default): every wait for a connection or a line
// gives up when it expires.
//
// Exit status: 0 when the script was played to its end; 1 at the first mismatch,
// timeout or connection error, with a message on standard error naming the script
// line; 2 for a bad command line or script.

#include "Script.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int port = 0;
    std::string recordPath;
    double timeoutSeconds = 10.0;
    std::string scriptPath;
};

class Failure {
public:
    explicit Failure(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

class Session {
public:
    Session(int listener, Clock::time_point deadline, std::ofstream* record, std::filesystem::path folder)
        : listener_(listener), deadline_(deadline), record_(record), folder_(std::move(folder)) {}

    ~Session() { closeClient(); }

    void run(const std::vector<fakeserver::Step>& steps) {
        for (const fakeserver::Step& step : steps) {
            line_ = step.lineNumber;
            play(step);
        }
    }

private:
    void play(const fakeserver::Step& step) {
        using fakeserver::Op;
        switch (step.op) {
        case Op::Send: sendAll(step.text + "\n"); break;
        case Op::SendRaw: sendAll(step.text); break;
        case Op::SendRepeat: sendRepeated(step.text, step.count); break;
        case Op::Expect: {
            const std::string got = receiveLine();
            if (got != step.text) {
                fail("attendu \"" + fakeserver::printable(step.text) + "\", reçu \"" + fakeserver::printable(got) + "\"");
            }
            break;
        }
        case Op::Match: {
            const std::string got = receiveLine();
            if (!std::regex_match(got, std::regex(step.text))) {
                fail("attendu le motif \"" + step.text + "\", reçu \"" + fakeserver::printable(got) + "\"");
            }
            break;
        }
        case Op::Eof: {
            std::string got;
            if (readLine(got)) {
                fail("attendu la fermeture par le client, reçu \"" + fakeserver::printable(got) + "\"");
            }
            closeClient();
            break;
        }
        case Op::Skip:
            skipping_ = !step.text.empty();
            skip_ = std::regex(step.text);
            break;
        case Op::Wait: sleepFor(std::chrono::milliseconds(step.count)); break;
        case Op::Close: closeClient(); break;
        case Op::Hold: holdUntil(folder_ / step.text); break;
        }
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw Failure("ligne " + std::to_string(line_) + " du script : " + why);
    }

    int remainingMs() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        return left > 0 ? static_cast<int>(std::min<long long>(left, 1'000'000)) : 0;
    }

    void sleepFor(std::chrono::milliseconds duration) {
        // Compared in milliseconds: adding a script's longest wait to the clock
        // would overflow its nanoseconds.
        if (duration > std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now())) {
            std::this_thread::sleep_until(deadline_);
            fail("délai dépassé pendant wait");
        }
        std::this_thread::sleep_for(duration);
    }

    // Waits until the file exists, looking every 20 ms, or the deadline passes.
    void holdUntil(const std::filesystem::path& go) {
        std::error_code error;
        while (!std::filesystem::exists(go, error)) {
            if (remainingMs() == 0) {
                fail("délai dépassé en attendant le fichier " + go.filename().string());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min(20, remainingMs())));
        }
    }

    // Waits until fd is readable (or writable) or the deadline passes.
    void waitFor(int fd, short events, const char* what) {
        pollfd entry{fd, events, 0};
        while (true) {
            const int ready = ::poll(&entry, 1, remainingMs());
            if (ready > 0) {
                return;
            }
            // One poll waits at most 1,000 s: only a poll that ran out with no
            // time left is the end of the run.
            if (ready == 0 && remainingMs() == 0) {
                fail(std::string("délai dépassé en attendant ") + what);
            }
            if (ready == 0) {
                continue;
            }
            if (errno != EINTR) {
                fail("poll a échoué");
            }
        }
    }

    void ensureClient() {
        if (client_ >= 0) {
            return;
        }
        waitFor(listener_, POLLIN, "une connexion");
        client_ = ::accept(listener_, nullptr, nullptr);
        if (client_ < 0) {
            fail("accept a échoué");
        }
        clientClosed_ = false;
        pending_.clear();
    }

    void closeClient() {
        if (client_ >= 0) {
            ::close(client_);
            client_ = -1;
        }
    }

    void sendAll(const std::string& bytes) {
        ensureClient();
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            waitFor(client_, POLLOUT, "de pouvoir écrire");
            const ssize_t n = ::send(client_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) {
                    continue;
                }
                fail("le client a fermé la connexion pendant un envoi");
            }
            sent += static_cast<std::size_t>(n);
        }
    }

    void sendRepeated(const std::string& text, long long count) {
        constexpr std::size_t kBlock = 1 << 16;
        std::string block;
        long long left = count;
        while (left > 0) {
            block.clear();
            while (left > 0 && block.size() < kBlock) {
                block += text;
                --left;
            }
            sendAll(block);
        }
    }

    // Reads the next line into `line`; false when the client closed first.
    bool readLine(std::string& line) {
        ensureClient();
        while (true) {
            const std::size_t newline = pending_.find('\n');
            if (newline != std::string::npos) {
                line = pending_.substr(0, newline);
                pending_.erase(0, newline + 1);
                if (record_ != nullptr) {
                    *record_ << line << '\n' << std::flush;
                }
                if (skipping_ && std::regex_match(line, skip_)) {
                    continue;
                }
                return true;
            }
            if (clientClosed_) {
                return false;
            }
            waitFor(client_, POLLIN, "une ligne du client");
            char chunk[16384];
            const ssize_t n = ::recv(client_, chunk, sizeof chunk, 0);
            if (n > 0) {
                pending_.append(chunk, static_cast<std::size_t>(n));
            } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                clientClosed_ = true;
            }
        }
    }

    std::string receiveLine() {
        std::string line;
        if (!readLine(line)) {
            fail("le client a fermé la connexion");
        }
        return line;
    }

    int listener_;
    Clock::time_point deadline_;
    std::ofstream* record_;
    std::filesystem::path folder_;
    int client_ = -1;
    bool clientClosed_ = false;
    std::string pending_;
    bool skipping_ = false;
    std::regex skip_;
    int line_ = 0;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--port" && hasValue) {
            const std::string value = argv[++i];
            const auto result = std::from_chars(value.data(), value.data() + value.size(), options.port);
            if (result.ec != std::errc() || result.ptr != value.data() + value.size() || options.port < 0 ||
                options.port > 65535) {
                return false;
            }
        } else if (argument == "--record" && hasValue) {
            options.recordPath = argv[++i];
        } else if (argument == "--timeout" && hasValue) {
            char* end = nullptr;
            options.timeoutSeconds = std::strtod(argv[++i], &end);
            if (end == argv[i] || *end != '\0' || !(options.timeoutSeconds > 0) || options.timeoutSeconds > 3600) {
                return false;
            }
        } else if (!argument.starts_with("--") && options.scriptPath.empty()) {
            options.scriptPath = argument;
        } else {
            return false;
        }
    }
    return !options.scriptPath.empty();
}

int openListener(int port, int& boundPort) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        return -1;
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    boundPort = ntohs(address.sin_port);
    return fd;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::cerr << "usage : fake-server [--port N] [--record FICHIER] [--timeout SECONDES] SCRIPT" << std::endl;
        return 2;
    }
    std::ifstream scriptFile(options.scriptPath, std::ios::binary);
    if (!scriptFile) {
        std::cerr << "fake-server : script introuvable : " << options.scriptPath << std::endl;
        return 2;
    }
    const std::string source{std::istreambuf_iterator<char>(scriptFile), std::istreambuf_iterator<char>()};
    std::vector<fakeserver::Step> steps;
    std::string error;
    if (!fakeserver::parseScript(source, steps, error)) {
        std::cerr << "fake-server : " << error << std::endl;
        return 2;
    }
    std::ofstream record;
    if (!options.recordPath.empty()) {
        record.open(options.recordPath, std::ios::binary | std::ios::trunc);
        if (!record) {
            std::cerr << "fake-server : impossible d'écrire " << options.recordPath << std::endl;
            return 2;
        }
    }

    int boundPort = 0;
    const int listener = openListener(options.port, boundPort);
    if (listener < 0) {
        std::cerr << "fake-server : impossible d'écouter sur 127.0.0.1:" << options.port << std::endl;
        return 1;
    }
    std::cout << boundPort << std::endl;

    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(options.timeoutSeconds));
    int status = 0;
    try {
        Session session(listener, deadline, record.is_open() ? &record : nullptr,
                        std::filesystem::absolute(options.scriptPath).parent_path());
        session.run(steps);
    } catch (const Failure& failure) {
        std::cerr << "fake-server : " << failure.message() << std::endl;
        status = 1;
    }
    ::close(listener);
    return status;
}
