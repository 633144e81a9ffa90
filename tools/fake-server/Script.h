#pragma once

#include <string>
#include <vector>

namespace fakeserver {

enum class Op {
    Send,       // text + "\n"
    SendRaw,    // text with escapes, no newline added
    SendRepeat, // text repeated `count` times, no newline added
    Expect,     // the next received line equals text
    Match,      // the next received line matches the pattern text (whole line)
    Skip,       // from now on, received lines matching the pattern text are passed over
    Eof,        // the client closes the connection before sending another line
    Wait,       // sleep `count` milliseconds
    Close,      // close the connection to the client
    Hold,       // wait until the test makes the file named text beside the script
};

struct Step {
    Op op;
    std::string text;
    long long count = 0;
    int lineNumber = 0;
};

// Parses a script; on failure returns false with a message naming the line.
bool parseScript(const std::string& source, std::vector<Step>& steps, std::string& error);

// "\n", "\r", "\t", "\\" and "\xHH"; false on a malformed escape.
bool unescape(const std::string& text, std::string& out);

// Shows a received line in an error message: controls as escapes, cut after 200 bytes.
std::string printable(const std::string& text);

} // namespace fakeserver
