#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace sktest {

// A program of the build that built the test program, by its path in the build
// folder (SK_BINARY_DIR, or else the test program's own folder).
inline std::string builtProgram(const std::string& relativePath) {
    const char* binary = std::getenv("SK_BINARY_DIR");
    const std::filesystem::path buildFolder =
        binary != nullptr ? std::filesystem::path(binary) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return (buildFolder / relativePath).string();
}

// A program started by a test with posix_spawn: its standard output comes back
// through a pipe, its error output goes to a file. Killed if still running when
// the test ends.
class ChildProcess {
public:
    struct Options {
        std::string workingDirectory; // empty: the test's own
        std::string errorFile;        // empty: /dev/null
        std::vector<std::string> unsetVariables;
    };

    ChildProcess(const std::vector<std::string>& arguments, const Options& options) { start(arguments, options); }

    ~ChildProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ != nullptr) {
            std::fclose(output_);
        }
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return started_; }

    // The next line of its standard output without the newline; false at its end.
    bool readLine(std::string& line) {
        line.clear();
        if (output_ == nullptr) {
            return false;
        }
        int c = 0;
        while ((c = std::fgetc(output_)) != EOF && c != '\n') {
            line += static_cast<char>(c);
        }
        return c != EOF || !line.empty();
    }

    // Everything left on its standard output.
    std::string readAll() {
        std::string all;
        std::string line;
        while (readLine(line)) {
            all += line + "\n";
        }
        return all;
    }

    // Its exit status once it has ended; -1 when it was killed by a signal or after
    // `patience` seconds.
    int wait(double patience = 15.0) {
        if (pid_ <= 0) {
            return exitStatus_;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(patience);
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                pid_ = 0;
                return exitStatus_ = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pid_ = 0;
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitStatus_;
    }

private:
    void start(const std::vector<std::string>& arguments, const Options& options) {
        int pipeEnds[2];
        if (arguments.empty() || ::pipe(pipeEnds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
        const std::string errorFile = options.errorFile.empty() ? "/dev/null" : options.errorFile;
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (!options.workingDirectory.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
        }

        std::vector<std::string> copies = arguments;
        std::vector<char*> argv;
        for (std::string& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        std::vector<char*> envp;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string entry = *variable;
            bool dropped = false;
            for (const std::string& name : options.unsetVariables) {
                dropped = dropped || entry.rfind(name + "=", 0) == 0;
            }
            if (!dropped) {
                envp.push_back(*variable);
            }
        }
        envp.push_back(nullptr);

        started_ = posix_spawn(&pid_, copies[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        output_ = ::fdopen(pipeEnds[0], "r");
        if (!started_) {
            pid_ = 0;
        }
    }

    pid_t pid_ = 0;
    FILE* output_ = nullptr;
    bool started_ = false;
    int exitStatus_ = -1;
};

} // namespace sktest
