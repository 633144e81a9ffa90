#pragma once

// What the asset generator tests share: where the build's generator is, how
// to run it, the lists of what it writes, and the size a PNG declares.

#include "tools/ChildProcess.h"
#include "tools/TempFolder.h"

#include <sstream>
#include <string>
#include <vector>

namespace sktest {

// The generator of the build that built the test program.
inline std::string assetGenerator() { return builtProgram("tools/assetgen/assetgen"); }

// Runs the generator with `arguments` (its error output is dropped); its exit
// status, -1 when it could not start or had to be killed. What it printed goes
// to `output` when given.
inline int runAssetGenerator(const std::vector<std::string>& arguments, std::string* output = nullptr) {
    std::vector<std::string> command = {assetGenerator()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess generator(command, {});
    if (!generator.started()) {
        return -1;
    }
    const std::string printed = generator.readAll();
    if (output != nullptr) {
        *output = printed;
    }
    // A whole run takes seconds, more on a busy machine.
    return generator.wait(600.0);
}

// A fresh run of the generator into a temporary folder, to compare with the
// build's run under ./assets. Made once per test program: the tests that
// compare different outputs share it rather than each paying for a run.
struct FreshAssetRun {
    FreshAssetRun() : status(runAssetGenerator({"--out", folder.path().string()})) {}
    TempFolder folder;
    int status; // the generator's exit status
};

inline const FreshAssetRun& freshAssetRun() {
    static const FreshAssetRun run;
    return run;
}

// The paths named by one of the generator's output lists
// (tools/assetgen/outputs/<name>): one a line, '#' lines are comments.
inline std::vector<std::string> assetOutputList(const std::string& name) {
    std::vector<std::string> paths;
    std::istringstream in(readFile("./tools/assetgen/outputs/" + name));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') {
            paths.push_back(line);
        }
    }
    return paths;
}

struct PngSize {
    unsigned width = 0;
    unsigned height = 0;
};

// The size in a PNG's header; 0 x 0 when the bytes are not a PNG.
inline PngSize pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    auto be32 = [&](std::size_t at) {
        unsigned v = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return v;
    };
    return {be32(16), be32(20)};
}

} // namespace sktest
