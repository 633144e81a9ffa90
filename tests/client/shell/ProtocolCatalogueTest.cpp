/*
 * Tests the protocol catalogue, a sequence of entries that each hold a code, a direction, a
 * category and a description. Helpers find an entry by exact code and tell whether its direction
 * lets the client send or receive it. The tests cover the code format and count, direction and
 * category ranges, and case-sensitive lookup. They also check that each code the client sends or
 * handles is listed in a fitting direction, that seven codes sit outside two categories, some
 * exact descriptions, and the first and last entries.
 */
#include "client/shell/ProtocolCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

namespace {

// Matches with std::string equality, so case matters and the first match in catalogue order wins.
// Returns null when no entry has the code.
const sk::ProtocolEntry* findCode(const std::string& code) {
    for (const auto& entry : sk::protocolCatalogue) {
        if (code == entry.code) {
            return &entry;
        }
    }
    return nullptr;
}

// BothWays counts as both sending and receiving, so a code in both lists below, such as HG, can
// pass both checks only as BothWays.
bool clientSends(const sk::ProtocolEntry& e) {
    return e.direction == sk::ProtocolDirection::ClientToServer || e.direction == sk::ProtocolDirection::BothWays;
}

bool clientReceives(const sk::ProtocolEntry& e) {
    return e.direction == sk::ProtocolDirection::ServerToClient || e.direction == sk::ProtocolDirection::BothWays;
}

// Each code must be an upper-case letter followed by any letter. The set drops repeats, so 78
// means 78 different codes, whether or not some entry is repeated.
TEST(ProtocolCatalogue, holdsSeventyEightDistinctTwoLetterCodes) {
    std::set<std::string> codes;
    for (const auto& entry : sk::protocolCatalogue) {
        const std::string code = entry.code;
        ASSERT_EQ(code.size(), 2u) << code;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[0]))) << code;
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(code[1]))) << code;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 78u);
}

TEST(ProtocolCatalogue, everyEntryHasAValidDirectionCategoryAndDescription) {
    for (const auto& entry : sk::protocolCatalogue) {
        // Direction must be at most 2 and category at most 3 by underlying value, so a value
        // outside those ranges fails.
        EXPECT_LE(static_cast<std::uint32_t>(entry.direction), 2u) << entry.code;
        EXPECT_LE(static_cast<std::uint32_t>(entry.category), 3u) << entry.code;
        ASSERT_NE(entry.description, nullptr) << entry.code;
        EXPECT_GT(std::string(entry.description).size(), 0u) << entry.code;
    }
}

TEST(ProtocolCatalogue, codesAreCaseSensitive) {
    for (const char* code : {"Cs", "Cm", "Ct"}) {
        const auto* entry = findCode(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_EQ(entry->direction, sk::ProtocolDirection::ClientToServer) << code;
        EXPECT_EQ(entry->category, sk::ProtocolCategory::Player) << code;
    }
    EXPECT_EQ(findCode("CS"), nullptr);
    EXPECT_EQ(findCode("CT"), nullptr);
    // "CM" exists but is a different, administration message.
    ASSERT_NE(findCode("CM"), nullptr);
    EXPECT_EQ(findCode("CM")->category, sk::ProtocolCategory::Administration);
}

// Each code this client sends must be listed as leaving the client, and each
// one it handles as reaching it.
TEST(ProtocolCatalogue, listsEveryCodeTheClientSendsInThatDirection) {
    const char* sent[] = {"ZQ", "HG", "PZ", "CP", "Cs", "Cm", "CL", "Ct", "CE", "CG", "CQ", "BR", "SU", "HL",
                          "PC", "PV", "PB", "DL", "DD", "DA", "SL", "SW", "RL", "RP", "TL", "TC", "TU", "TD",
                          "TA", "TK", "TI", "UL", "UG", "UC", "UE", "UB", "UP", "UD", "UF", "US", "UX", "SK",
                          "FL", "FC", "FX"};
    for (const char* code : sent) {
        const auto* entry = findCode(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_TRUE(clientSends(*entry)) << code;
    }
}

TEST(ProtocolCatalogue, listsEveryCodeTheClientHandlesInThatDirection) {
    const char* handled[] = {"ZP", "GD", "MP", "PA", "HG", "HV", "HC", "HS", "HW", "HK", "AD", "BI", "BV",
                             "ER", "RE", "HL", "BQ", "BG", "PO", "PT", "BB", "DL", "DI", "DR", "PS", "SL",
                             "RL", "TL", "TR", "UL", "UT", "SK", "UA", "FL", "FR"};
    for (const char* code : handled) {
        const auto* entry = findCode(code);
        ASSERT_NE(entry, nullptr) << code;
        EXPECT_TRUE(clientReceives(*entry)) << code;
    }
}

TEST(ProtocolCatalogue, sevenCodesBelongToOtherClients) {
    const std::set<std::string> others = {"ML", "MC", "MF", "CM", "CO", "CN", "CF"};
    for (const auto& code : others) {
        const auto* entry = findCode(code);
        ASSERT_NE(entry, nullptr) << code;
        // These codes must be in neither ConnectionAndFight nor Player; which category they do
        // have is left open.
        EXPECT_NE(entry->category, sk::ProtocolCategory::ConnectionAndFight) << code;
        EXPECT_NE(entry->category, sk::ProtocolCategory::Player) << code;
    }
}

TEST(ProtocolCatalogue, descriptionsNameTheBodyKeys) {
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"ZP", "Keepalive (ping)"},
        {"CL", "Lancer de sort {slot (0 à 3), x, y}"},
        {"PZ", "Énigmes réussies sur ce poste, pour débloquer des apparences : PZ{solved:[identifiants]}"},
        {"BG", "Signal d'un coéquipier {f, x, y, kind} : jamais envoyé aux adversaires ni aux spectateurs"},
    };
    for (const auto& c : cases) {
        const auto* entry = findCode(c.code);
        ASSERT_NE(entry, nullptr) << c.code;
        EXPECT_STREQ(entry->description, c.text);
    }
    // Besides the exact texts above, the order is fixed: ZP comes first and BG comes last.
    EXPECT_STREQ(sk::protocolCatalogue.front().code, "ZP");
    EXPECT_STREQ(sk::protocolCatalogue.back().code, "BG");
}

} // namespace
