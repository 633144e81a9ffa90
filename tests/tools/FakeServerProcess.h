#pragma once

#include "tools/ChildProcess.h"
#include "tools/TempFolder.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace sktest {

// Runs tools/fake-server on a script for one test: starts it on a free loopback
// port, reads that port from its first output line, and collects its exit status,
// its error output and the lines it recorded.
class FakeServerProcess {
public:
    static std::string binary() { return builtProgram("tools/fake-server/fake-server"); }

    explicit FakeServerProcess(const std::string& script, double timeoutSeconds = 10.0,
                               const std::vector<std::string>& extraArguments = {}) {
        writeFile(folder_.file("script.txt"), script);
        std::vector<std::string> arguments = {binary(), "--record", recordPath(), "--timeout",
                                              std::to_string(timeoutSeconds)};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        arguments.push_back(folder_.file("script.txt"));
        ChildProcess::Options options;
        options.errorFile = folder_.file("stderr.txt");
        process_ = std::make_unique<ChildProcess>(arguments, options);
        std::string line;
        if (process_->readLine(line)) {
            port_ = std::atoi(line.c_str());
        }
    }

    // The port it listens on; 0 when it did not start.
    int port() const { return port_; }
    // Its exit status once it has ended; -1 when it had to be killed.
    int wait(double patience = 15.0) { return process_->wait(patience); }
    std::string errors() const { return readFile(folder_.file("stderr.txt")); }
    std::string recorded() const { return readFile(recordPath()); }
    std::string recordPath() const { return folder_.file("record.txt"); }
    // The go-ahead that a "hold NAME" of the script waits for.
    void release(const std::string& name) const { writeFile(folder_.file(name), ""); }

private:
    TempFolder folder_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

} // namespace sktest
