/*
 * Reads a sheet's frame list. readFrameList loads the whole file and hands the text to
 * parseFrameList, which splits it into lines and each line into ';' fields. It converts the first
 * six fields with decimal and keeps a frame only if its corner is non-negative and its size is
 * positive; fields past the sixth are ignored.
 */
#include "pictures/FrameList.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace assetgen::pictures {

namespace {

// Empty pieces are dropped, so blank lines vanish and repeated separators collapse: "1;;2" gives
// two fields, not three.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) {
        if (!piece.empty()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits reads as 0 (the client reads the files this way).
int decimal(const std::string& field) {
    std::size_t i = 0;
    while (i < field.size() && std::isspace(static_cast<unsigned char>(field[i])) != 0) {
        ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    long value = 0;
    // Digits stop being read once the value reaches 100000000, so the result stays below 10^9 and
    // fits an int. Example: " -12px" reads as -12.
    while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])) != 0 && value < 100000000) {
        value = value * 10 + (field[i] - '0');
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

std::vector<FrameRect> parseFrameList(const std::string& text) {
    std::vector<FrameRect> frames;
    for (const auto& line : split(text, '\n')) {
        const auto fields = split(line, ';');
        if (fields.size() < 6) {
            continue;
        }
        FrameRect f{decimal(fields[0]), decimal(fields[1]), decimal(fields[2]),
                    decimal(fields[3]), decimal(fields[4]), decimal(fields[5])};
        // The origin fields are not checked; only the rectangle must have a non-negative corner
        // and a positive area.
        if (f.left < 0 || f.top < 0 || f.width <= 0 || f.height <= 0) {
            continue;
        }
        frames.push_back(f);
    }
    return frames;
}

bool readFrameList(const std::filesystem::path& path, std::vector<FrameRect>& frames, std::string& error) {
    // Binary mode keeps carriage returns, so "\r" ends up after the last field's digits, where
    // decimal stops.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "liste d'images illisible : " + path.string();
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    frames = parseFrameList(text.str());
    if (frames.empty()) {
        error = "liste d'images vide : " + path.string();
        return false;
    }
    return true;
}

} // namespace assetgen::pictures
