/*
 * Turns a line-based test script into Step records, one per command line, and handles the byte
 * escaping on both sides. parseScript splits each line into a command and an argument and checks
 * the argument for that command; sendraw and sendrepeat text is decoded by unescape, and printable
 * does the reverse to display bytes, capped at 200. Parsing stops at the first bad line and
 * reports its line number.
 */
#include "Script.h"

#include <charconv>
#include <regex>
#include <sstream>

namespace fakeserver {

namespace {

// Maps one hex digit of either case to 0–15 and anything else to -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Accepts only a whole non-negative decimal. "12" passes, "12ms" fails because from_chars stops
// before the end, "-3" parses but is refused, and an empty string fails.
bool readCount(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && out >= 0;
}

} // namespace

bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape, so it fails.
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case 'x': {
            // \x needs two more characters. For "\x4" (size 3, i at 1), i + 2 is 3, so it fails.
            // "\x0A" gives 0 * 16 + 10, a newline byte.
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default: return false;
        }
    }
    return true;
}

bool parseScript(const std::string& source, std::vector<Step>& steps, std::string& error) {
    std::istringstream in(source);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Strips a trailing carriage return so scripts with Windows line endings parse the same
        // way.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Blank and # lines are skipped but still counted, so error numbers match the source
        // file's lines.
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string command = line.substr(0, space);
        // With no space, the whole line is the command and the argument is empty. send and expect
        // keep the argument verbatim, without unescaping.
        const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
        Step step{Op::Send, argument, 0, number};
        const auto fail = [&](const std::string& why) {
            error = "ligne " + std::to_string(number) + " : " + why;
            return false;
        };
        if (command == "send") {
            step.op = Op::Send;
        } else if (command == "expect") {
            step.op = Op::Expect;
        } else if (command == "sendraw") {
            step.op = Op::SendRaw;
            if (!unescape(argument, step.text)) {
                return fail("échappement invalide");
            }
        } else if (command == "sendrepeat") {
            step.op = Op::SendRepeat;
            const std::size_t gap = argument.find(' ');
            // "sendrepeat 3 ab" gives count 3 and text "ab". A missing or negative count, or an
            // empty text after unescaping, is refused.
            if (gap == std::string::npos || !readCount(argument.substr(0, gap), step.count) ||
                !unescape(argument.substr(gap + 1), step.text) || step.text.empty()) {
                return fail("sendrepeat attend un nombre et un texte");
            }
        } else if (command == "match" || command == "skip") {
            step.op = command == "match" ? Op::Match : Op::Skip;
            try {
                // The pattern is compiled only to reject a bad one now; the step keeps the raw
                // text.
                std::regex check(argument);
            } catch (const std::regex_error&) {
                return fail("motif invalide");
            }
        } else if (command == "wait") {
            step.op = Op::Wait;
            if (!readCount(argument, step.count)) {
                return fail("wait attend un nombre de millisecondes");
            }
        } else if (command == "hold") {
            step.op = Op::Hold;
            if (argument.empty() || argument.find_first_of("/\\") != std::string::npos || argument == "." ||
                argument == "..") {
                return fail("hold attend un nom de fichier, sans dossier");
            }
        } else if (command == "close" || command == "eof") {
            step.op = command == "close" ? Op::Close : Op::Eof;
            if (!argument.empty()) {
                return fail(command + " ne prend pas d'argument");
            }
        } else {
            return fail("commande inconnue : " + command);
        }
        // Steps from lines before a failing one stay in steps, because the vector is only appended
        // to and never cleared.
        steps.push_back(std::move(step));
    }
    return true;
}

std::string printable(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Only the first 200 bytes are shown, so a 250-byte text ends with "... (250 octets)". Bytes
    // from 0x80 up pass through unchanged.
    for (std::size_t i = 0; i < text.size() && i < 200; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Backslashes are doubled so that a literal backslash can't be mistaken for the \xHH form.
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += text[i];
        }
    }
    if (text.size() > 200) {
        out += "... (" + std::to_string(text.size()) + " octets)";
    }
    return out;
}

} // namespace fakeserver
