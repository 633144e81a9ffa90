#pragma once

// A stand-in for the desktop's opener ("xdg-open"), first on PATH while the
// object lives: it records the arguments it gets, NUL-separated, so a test can
// tell whether the program (or a function of it) opened a page and which one.
// The record appears whole (written aside, then renamed).

#include "tools/TempFolder.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace sktest {

class StubOpener {
public:
    StubOpener()
    {
        const std::string stub = folder_.file("xdg-open");
        writeFile(stub, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" + folder_.file("args.tmp") + "\"\nmv \"" +
                            folder_.file("args.tmp") + "\" \"" + record() + "\"\nprintf x >> \"" + runsRecord() +
                            "\"\n");
        ::chmod(stub.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
        ::setenv("PATH", (folder_.path().string() + ":" + oldPath_).c_str(), 1);
    }

    ~StubOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }

    StubOpener(const StubOpener&) = delete;
    StubOpener& operator=(const StubOpener&) = delete;

    // Whether the stub has run since it was made or last forgotten.
    bool ran() const { return std::filesystem::exists(record()); }

    // How many runs have ended since it was made or last forgotten.
    int runs() const { return static_cast<int>(readFile(runsRecord()).size()); }

    // Whether a run of the stub is still going: the program starts it and goes
    // on, so a run it started has left its record only once this is false.
    bool busy() const
    {
        const std::string stub = folder_.file("xdg-open");
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) {
                continue;
            }
            if (readFile((entry.path() / "cmdline").string()).find(stub) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Waits until no run is going, at most `patience`; whether none is.
    bool idle(std::chrono::milliseconds patience) const
    {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (busy()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Forgets a previous run.
    void forget() const
    {
        std::error_code ignored;
        std::filesystem::remove(record(), ignored);
        std::filesystem::remove(runsRecord(), ignored);
    }

    // The arguments of its run, or nothing when it did not run within `patience`.
    std::optional<std::vector<std::string>> arguments(std::chrono::milliseconds patience) const
    {
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!ran()) {
            if (std::chrono::steady_clock::now() > until) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> result;
        const std::string text = readFile(record());
        std::size_t from = 0;
        for (std::size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', from)) {
            result.push_back(text.substr(from, end - from));
            from = end + 1;
        }
        return result;
    }

private:
    std::string record() const { return folder_.file("args"); }
    std::string runsRecord() const { return folder_.file("runs"); }

    TempFolder folder_;
    std::string oldPath_;
};

} // namespace sktest
