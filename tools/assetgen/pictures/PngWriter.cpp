/*
 * Turns an RGBA pixel buffer into PNG bytes and writes them to a file. encodePng emits the
 * signature and an IHDR chunk, prefixes every row with a zero filter byte, and compresses those
 * rows with a small deflate encoder. That encoder does greedy hash-chain matching and writes one
 * block with fixed Huffman codes through BitWriter. The result is wrapped as a zlib stream with
 * its Adler-32 trailer and stored in one IDAT chunk before IEND; chunk stamps each chunk with its
 * length and CRC-32. writePng encodes in memory, then writes the bytes and reports failure through
 * its error string.
 */
#include "pictures/PngWriter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>

namespace assetgen::pictures {

namespace {

// Packs bit fields into bytes for the deflate stream. Pending bits wait in buffer_ (used_ of them,
// under 8 between calls), and each completed byte goes to out_ at once; flush must be called at
// the end or the last partial byte is lost.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Bits go out least significant first, as deflate wants.
    void bits(std::uint32_t value, int count) {
        // value must fit in count bits, since any higher bit would be OR-ed into the positions of
        // later fields.
        buffer_ |= static_cast<std::uint64_t>(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
            buffer_ >>= 8;
            used_ -= 8;
        }
    }
    // Huffman codes go out most significant bit first.
    void code(std::uint32_t value, int count) {
        // Reverses the low count bits, e.g. the 8-bit code 0x71 (01110001) becomes 10001110, so
        // that bits(), which sends low bits first, puts the code's top bit out first.
        std::uint32_t reversed = 0;
        for (int i = 0; i < count; ++i) {
            reversed = (reversed << 1) | ((value >> i) & 1U);
        }
        bits(reversed, count);
    }
    void flush() {
        // Pads the last partial byte with zeros; used_ is under 8, so one byte is enough.
        if (used_ > 0) {
            out_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
        }
        buffer_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t buffer_ = 0;
    int used_ = 0;
};

// Sends a literal/length symbol (0 to 287) with the fixed code table: 0–143 as 8 bits from 0x30,
// 144–255 as 9 bits from 0x190, 256–279 as 7 bits from 0, and 280–287 as 8 bits from 0xC0.
// Example: byte 65 goes out as 0x71 in 8 bits.
void literal(BitWriter& w, int symbol) {
    if (symbol < 144) {
        w.code(static_cast<std::uint32_t>(0x30 + symbol), 8);
    } else if (symbol < 256) {
        w.code(static_cast<std::uint32_t>(0x190 + symbol - 144), 9);
    } else if (symbol < 280) {
        w.code(static_cast<std::uint32_t>(symbol - 256), 7);
    } else {
        w.code(static_cast<std::uint32_t>(0xC0 + symbol - 280), 8);
    }
}

// Each base is the smallest value its code stands for, and the matching extra count says how many
// low-first bits follow to carry the offset from that base.
constexpr std::array<int, 29> lengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                          193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distExtra = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                           6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Scans each table from the top for the largest base not above the value. Example: length 20,
// distance 100 gives length index 12 (base 19), so symbol 269 plus 2 extra bits holding 1, then
// distance code 13 (base 97) plus 5 extra bits holding 3.
void match(BitWriter& w, int length, int distance) {
    int li = static_cast<int>(lengthBase.size()) - 1;
    while (lengthBase[static_cast<std::size_t>(li)] > length) {
        --li;
    }
    literal(w, 257 + li);
    w.bits(static_cast<std::uint32_t>(length - lengthBase[static_cast<std::size_t>(li)]), lengthExtra[static_cast<std::size_t>(li)]);
    int di = static_cast<int>(distBase.size()) - 1;
    while (distBase[static_cast<std::size_t>(di)] > distance) {
        --di;
    }
    // Distance codes are a fixed 5 bits and are Huffman codes, so they go through code() to be
    // reversed.
    w.code(static_cast<std::uint32_t>(di), 5);
    w.bits(static_cast<std::uint32_t>(distance - distBase[static_cast<std::size_t>(di)]), distExtra[static_cast<std::size_t>(di)]);
}

// One final block with the fixed codes.
void deflate(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& out) {
    BitWriter w(out);
    w.bits(1, 1); // last block
    w.bits(1, 2); // fixed Huffman codes
    // Matches reach back at most 32768 bytes, and at most 12 chain links are tried per position,
    // trading ratio for speed.
    constexpr int windowBits = 15, window = 1 << windowBits, hashSize = 1 << 16, maxChain = 12;
    // head maps a 3-byte hash to the newest position with it; prev, indexed by position modulo the
    // window, links each position to the previous one with the same hash; -1 marks no entry.
    std::vector<int> head(hashSize, -1);
    std::vector<int> prev(window, -1);
    const int n = static_cast<int>(data.size());
    auto hashAt = [&](int i) {
        return ((static_cast<unsigned>(data[static_cast<std::size_t>(i)]) << 10) ^
                (static_cast<unsigned>(data[static_cast<std::size_t>(i + 1)]) << 5) ^
                static_cast<unsigned>(data[static_cast<std::size_t>(i + 2)])) &
               (hashSize - 1);
    };
    auto insert = [&](int i) {
        // The last two positions have no 3-byte key and are never inserted.
        if (i + 2 < n) {
            const unsigned h = hashAt(i);
            prev[static_cast<std::size_t>(i & (window - 1))] = head[h];
            head[h] = i;
        }
    };
    int i = 0;
    while (i < n) {
        int bestLength = 0, bestDistance = 0;
        if (i + 2 < n) {
            int candidate = head[hashAt(i)];
            const int limit = std::min(258, n - i);
            // Hash collisions are harmless: the byte comparison decides the real match length,
            // which may be 0.
            for (int chain = 0; chain < maxChain && candidate >= 0 && i - candidate < window; ++chain) {
                int length = 0;
                // candidate + length may run past i; overlapping matches are valid in deflate, so
                // a distance of 4 can repeat the previous RGBA pixel many times.
                while (length < limit && data[static_cast<std::size_t>(candidate + length)] == data[static_cast<std::size_t>(i + length)]) {
                    ++length;
                }
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = i - candidate;
                    if (length == limit) {
                        break;
                    }
                }
                const int next = prev[static_cast<std::size_t>(candidate & (window - 1))];
                // prev slots are reused every 32768 positions, so a link that does not point
                // strictly backwards belongs to a newer position; stopping there keeps the walk
                // from looping.
                if (next >= candidate) {
                    break;
                }
                candidate = next;
            }
        }
        // Greedy: the longest match found is taken at once, with no look-ahead; matches under 3
        // bytes cannot be coded and fall back to a literal.
        if (bestLength >= 3) {
            match(w, bestLength, bestDistance);
            // Every covered position is inserted so that later searches can find matches starting
            // inside this one.
            for (int k = 0; k < bestLength; ++k) {
                insert(i + k);
            }
            i += bestLength;
        } else {
            literal(w, data[static_cast<std::size_t>(i)]);
            insert(i);
            ++i;
        }
    }
    // End-of-block symbol; with empty input the stream holds only the header bits and this.
    literal(w, 256);
    w.flush();
}

// Adler-32 of the uncompressed bytes, the zlib trailer; empty input gives 1.
std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the most that can be summed before the modulo overflows.
        const std::size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521U;
        b %= 65521U;
    }
    return (b << 16) | a;
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    // Byte-at-a-time CRC-32 table, built once on the first call; c starts and ends with all bits
    // inverted, as the PNG chunk CRC requires.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFU;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length field counts only the body, while the CRC covers the 4-byte type plus the body, hence
// start is taken after the length; type must point to at least 4 characters.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

// Every row is stored unfiltered. The files are a few percent larger than with
// per-row filters, but the client decodes them about a third faster, and the
// first fight of a run decodes about a hundred large character sheets.
std::vector<std::uint8_t> unfilteredRows(unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba) {
    // rgba must hold at least width*height*4 bytes, rows from the top; each output row is a zero
    // filter byte followed by the row unchanged, (stride + 1) * height bytes in all.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> out;
    out.reserve((stride + 1) * height);
    for (unsigned y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + y * stride;
        out.push_back(0);
        out.insert(out.end(), row, row + stride);
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> encodePng(unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    // These format fields must agree with the 4-bytes-per-pixel rows built below.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk(png, "IHDR", header);

    const std::vector<std::uint8_t> raw = unfilteredRows(width, height, rgba);
    // zlib wrapper: two header bytes, the deflate data appended after them, then the Adler-32 of
    // the uncompressed rows in big-endian order.
    std::vector<std::uint8_t> z = {0x78, 0x01};
    deflate(raw, z);
    put32(z, adler32(raw));
    chunk(png, "IDAT", z);
    // IEND has an empty body, so it holds only a zero length, its type and its CRC.
    chunk(png, "IEND", {});
    return png;
}

bool writePng(const std::filesystem::path& target, unsigned width, unsigned height,
              const std::vector<std::uint8_t>& rgba, std::string& error) {
    const std::vector<std::uint8_t> bytes = encodePng(width, height, rgba);
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    // A stream that failed to open also fails this write, so one check covers both cases.
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "écriture PNG impossible : " + target.string();
        return false;
    }
    // Closing flushes buffered bytes, which can still fail, so the stream is checked again.
    file.close();
    if (!file) {
        error = "écriture PNG impossible : " + target.string();
        return false;
    }
    return true;
}

} // namespace assetgen::pictures
