/*
 * Tests openExternal against a stub handler, and isSafeServerUrl against a table of addresses. The
 * fixture gives each test a stub opener that records the arguments a handler was started with,
 * plus a temporary folder. The tests check four things: a target reaches the handler as one
 * unchanged argument; an empty or invalid target starts nothing; a missing handler on PATH does
 * not break the call; and only some addresses pass as the configured host's pages.
 */
#include "client/shell/OpenExternal.h"
#include "support/StubOpener.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

class StubDesktop : public ::testing::Test {
protected:
    sktest::StubOpener opener;
    sktest::TempFolder folder;
};

TEST_F(StubDesktop, TargetReachesTheHandlerAsOneUnchangedArgument) {
    const std::string targets[] = {
        "http://127.0.0.1:8080/telecharger.html",
        "/tmp/fiche des équipes.html",
        "http://h/$(touch " + folder.file("pwned") + ");`id` 'a' \"b\" | cat &",
    };
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // The stub's record is cleared before each target, so the arguments read next come from
        // this call alone.
        opener.forget();
        sk::openExternal(target);
        const auto got = opener.arguments(120s);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, std::vector<std::string>{target});
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("pwned")));
}

TEST_F(StubDesktop, EmptyOrInvalidUtf8TargetStartsNothing) {
    for (const std::string& target : {std::string(), std::string("http://h/\xC3"), std::string("a\0b", 3),
                                     std::string("http://h/\xED\xA0\x80")}) {
        sk::openExternal(target);
    }
    // A handler it had started would be running by now, or would have left its
    // record: nothing is waited for by time.
    EXPECT_TRUE(opener.idle(120s));
    EXPECT_FALSE(opener.ran());
    EXPECT_EQ(opener.runs(), 0);
}

TEST(OpenExternal, MissingHandlerFailsSilently) {
    const char* path = std::getenv("PATH");
    const std::string oldPath = path != nullptr ? path : "";
    // With an empty temporary folder as the only PATH entry, no handler can be found. The test
    // only needs the call to return; PATH is restored afterwards.
    sktest::TempFolder empty;
    ::setenv("PATH", empty.path().c_str(), 1);
    sk::openExternal("http://127.0.0.1/");
    ::setenv("PATH", oldPath.c_str(), 1);
}

TEST(ServerUrl, OnlyHttpPagesOfTheConfiguredHostWithACleanPathAreSafe) {
    const std::pair<std::string, bool> cases[] = {
        {"http://jeu.example:8080/telecharger.html", true},
        {"https://jeu.example:8080/", true},
        {"http://jeu.example/guide.html", true},
        {"http://jeu.example:8080/diplomes.html?tournament=3", true},
        {"http://jeu.example:1/", true},
        {"http://jeu.example:65535/a", true},
        {"http://jeu.example:65536/a", false},
        {"http://jeu.example:0/a", false},
        {"http://jeu.example:-1/a", false},
        {"http://jeu.example:/a", false},
        {"http://jeu.example:80x/a", false},
        {"http://jeu.example:0000080/a", false},
        {"http://jeu.example:8080", false},
        {"http://autre.example:8080/", false},
        {"http://jeu.example.evil:8080/", false},
        {"http://user@jeu.example:8080/", false},
        {"ftp://jeu.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTP://jeu.example/", false},
        {"http://jeu.example:8080/a b", false},
        {"http://jeu.example:8080/a\tb", false},
        {"http://jeu.example:8080/a\nb", false},
        {"http://jeu.example:8080/a\x7F", false},
        {"http://jeu.example:8080/a\xC2\x85", false},
        {"http://jeu.example:8080/a\xC2\xA0", false},
        {"http://jeu.example:8080/a\xE2\x80\xA8", false},
        {"http://jeu.example:8080/\xC3", false},
        {"http://jeu.example:8080/é", true},
        {"", false},
    };
    for (const auto& [url, safe] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(sk::isSafeServerUrl(url, "jeu.example"), safe);
    }
    // Even with an empty configured host, a URL with no host at all is rejected.
    EXPECT_FALSE(sk::isSafeServerUrl("http:///", ""));
}

} // namespace
