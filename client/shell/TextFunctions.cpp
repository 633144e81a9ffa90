/*
 * Converts UTF-8 text and integers to display strings, and cuts text into pieces at one delimiter.
 */
#include "client/shell/TextFunctions.h"

namespace sk {

sf::String toSfString(const std::string& text) {
    return sf::String::fromUtf8(text.begin(), text.end());
}

sf::String toSfString(int value) {
    return sf::String(std::to_string(value));
}

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    // The loop runs while from <= size so the text after the last delimiter is reached; "a,,b,"
    // gives "a" and "b".
    while (from <= text.size()) {
        std::size_t to = text.find(delimiter, from);
        if (to == std::string::npos) {
            to = text.size();
        }
        if (to > from) {
            pieces.push_back(text.substr(from, to - from));
        }
        from = to + 1;
    }
    return pieces;
}

} // namespace sk
