/*
 * Unit tests of the message helpers. splitMessage cuts a received line into a two-byte code and a
 * body. jsonBody parses a body only when the whole body is a JSON object or array. dumpJson writes
 * compact UTF-8 JSON on a single line, and the round-trip test ties it back to jsonBody.
 * makeLoginPayload builds the login body that carries the protocol version.
 */
#include "client/shell/ServerMessage.h"

#include <gtest/gtest.h>

namespace {

// Lines shorter than two bytes fail and leave the message as it was ("old" and "kept" survive). A
// line of exactly two bytes gives an empty body.
TEST(ServerMessage, SplitTakesTheFirstTwoBytesAsTheCode) {
    sk::ServerMessage message{"old", "kept"};
    EXPECT_FALSE(sk::splitMessage("A", message));
    EXPECT_FALSE(sk::splitMessage("", message));
    EXPECT_EQ(message.code, "old");
    EXPECT_EQ(message.body, "kept");

    ASSERT_TRUE(sk::splitMessage("HW", message));
    EXPECT_EQ(message.code, "HW");
    EXPECT_EQ(message.body, "");
    ASSERT_TRUE(sk::splitMessage("BV{\"seq\":3}", message));
    EXPECT_EQ(message.code, "BV");
    EXPECT_EQ(message.body, "{\"seq\":3}");
}

// Leading spaces, trailing text, comments, a number outside double range and plain scalars are all
// refused. Only an exact object or array parses.
TEST(ServerMessage, JsonBodyParsesOnlyBodiesStartingWithABraceOrBracket) {
    const std::pair<std::string, bool> cases[] = {
        {"", false}, {" {}", false}, {"{}", true}, {"[1,2]", true}, {"{\"a\":", false}, {"3", false},
        {"\"text\"", false}, {"{} trailing", false}, {"{/*c*/}", false}, {"[1e999]", false},
    };
    for (const auto& [body, parses] : cases) {
        SCOPED_TRACE(body);
        const sk::ServerMessage message{"XX", body};
        nlohmann::json value;
        EXPECT_EQ(message.jsonBody(value), parses);
    }
    nlohmann::json value;
    ASSERT_TRUE((sk::ServerMessage{"BV", "{\"seq\":3,\"ev\":[]}"}.jsonBody(value)));
    EXPECT_EQ(value["seq"], 3);
}

// Keys come out sorted (a before b), and non-ASCII text stays raw UTF-8. The invalid byte is
// replaced by the UTF-8 replacement character instead of failing the dump.
TEST(ServerMessage, DumpJsonIsCompactUtf8AndReplacesInvalidBytes) {
    nlohmann::json body = {{"b", 1}, {"a", "Énigme"}, {"list", {1, 2}}};
    EXPECT_EQ(sk::dumpJson(body), "{\"a\":\"Énigme\",\"b\":1,\"list\":[1,2]}");
    EXPECT_EQ(sk::dumpJson(nlohmann::json(std::string("x\xFFy"))), "\"x\xEF\xBF\xBDy\"");
    // Line breaks inside texts are escaped, so a body is always one line.
    EXPECT_EQ(sk::dumpJson(nlohmann::json("a\r\nb")), "\"a\\r\\nb\"");
}

// The 64-bit unsigned maximum, the signed minimum and -0.5 must survive a dump and a parse.
// Dumping the parsed value must give identical text.
TEST(ServerMessage, DumpThenParseGivesTheSameValue) {
    const nlohmann::json values[] = {
        nlohmann::json::parse(R"({"seq":12,"ev":[{"t":"move","f":3,"path":[[1,2],[2,2]]}],"s":"é\"\\"})"),
        nlohmann::json::parse(R"([[],{},null,true,-0.5,18446744073709551615,-9223372036854775808])"),
    };
    for (const nlohmann::json& value : values) {
        const std::string once = sk::dumpJson(value);
        nlohmann::json parsed;
        ASSERT_TRUE((sk::ServerMessage{"XX", once}.jsonBody(parsed)));
        EXPECT_EQ(parsed, value);
        EXPECT_EQ(sk::dumpJson(parsed), once);
    }
}

// The fields are joined with ';' and the suffix v8 is appended. Empty fields still keep both
// separators.
TEST(ServerMessage, LoginPayloadJoinsTheFieldsWithTheProtocolVersion) {
    EXPECT_EQ(sk::makeLoginPayload("ana", "secret"), "ana;secret;v8");
    EXPECT_EQ(sk::makeLoginPayload("", ""), ";;v8");
}

} // namespace
