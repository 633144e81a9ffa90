// A settings file nested to the limit is read; one nested deeper is an invalid
// file: defaults, and the file kept as it is.

#include "client/shell/ClientSettings.h"
#include "support/DeepJson.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A settings file whose nesting is exactly at the limit is read normally, while one level deeper
// and a far deeper file are both refused and leave the file on disk untouched.
TEST(ClientSettingsDeepFile, FileNestedToTheLimitIsReadAndDeeperOnesKeepTheDefaults) {
    sktest::TempFolder folder;
    const std::string path = folder.file("client.json");
    const std::string stored = R"({"serverPort": 4321, "sound": false})";
    // Each call rewrites the same file with the stored object plus a member nested `depth` levels,
    // then builds fresh settings with stdout captured. Each depth is therefore judged on its own
    // load and its own printed text.
    const auto load = [&](std::size_t depth) {
        sktest::writeFile(path, sktest::withDeepMember(stored, depth));
        ::testing::internal::CaptureStdout();
        auto settings = std::make_unique<ClientSettings>(path);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        return std::make_pair(std::move(settings), printed);
    };

    // At exactly kDeepestRead levels the file still parses. The stored port and sound come
    // through, and nothing is printed.
    const auto [read, quiet] = load(sktest::kDeepestRead);
    EXPECT_EQ(read->serverPort, 4321);
    EXPECT_FALSE(read->sound);
    EXPECT_EQ(quiet, "");

    // One level past the limit and a far deeper file must each give defaults and print the
    // invalid-file line. Reading the file back must return the same bytes, so a refused load does
    // not rewrite it.
    for (const std::size_t depth : {sktest::kDeepestRead + 1, sktest::kFarTooDeep}) {
        const auto [refused, printed] = load(depth);
        EXPECT_EQ(refused->serverPort, ClientSettings::kDefaultPort) << depth;
        EXPECT_TRUE(refused->sound) << depth;
        EXPECT_EQ(printed, path + " invalide : valeurs par défaut utilisées.\n") << depth;
        EXPECT_EQ(sktest::readFile(path), sktest::withDeepMember(stored, depth)) << depth;
    }
}

} // namespace
