/*
 * Tests the store that keeps the player's unlocked appearances and selected appearance in the
 * client settings. onAppearancesMessage applies a server JSON message to the settings and saves
 * them, while malformed or too deeply nested messages change nothing. Reads combine the settings
 * with the game data, which the store gets through a callback returning the fixture's data_.
 * Because of that callback, tests can edit data_ after construction and the store follows. Newly
 * unlocked ids wait in a queue until takeNewAppearances drains it, and colours depend on the team,
 * the appearance and the process-wide colour-blind switch, which the fixture resets.
 */
#include "client/shell/AppearanceStore.h"

#include "client/shell/ClientSettings.h"
#include "client/shell/Palette.h"
#include "support/DeepJson.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using sk::battle::AppearanceDef;
using sk::battle::Rgb;
using Ids = std::vector<std::string>;

// Builds an appearance unlocked by `puzzles` solved puzzles or by the named achievement; an empty
// achievement means none.
AppearanceDef appearance(const char* id, const char* name, int puzzles, const char* achievement = "") {
    AppearanceDef a;
    a.id = id;
    a.name = name;
    a.unlock.puzzles = puzzles;
    a.unlock.achievement = achievement;
    return a;
}

// A store over settings in a scratch folder and a small game data.
class AppearanceStoreTest : public ::testing::Test {
protected:
    // The folder name carries the process id and the test name, so parallel runs and separate
    // tests never share a settings file; leftovers are removed before use.
    AppearanceStoreTest()
        : folder_(fs::temp_directory_path() / ("sk-appearances-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        settings_ = std::make_unique<ClientSettings>((folder_ / "client.json").string());
        // "sombre" has half armour light and its own hair colour, which the colour test relies on.
        AppearanceDef sombre = appearance("sombre", "Armure sombre", 0, "double_ko");
        sombre.armorLight = 0.5f;
        sombre.hair = {10, 20, 30};
        data_.appearances = {
            appearance("classique", "Classique", 0),
            sombre,
            appearance("stratege", "Stratège", 2),
            appearance("champion", "Champion", 0, "lightning"),
        };
        // The lambda captures this, so the store reads data_ as it is at each call. store_ is
        // declared last, so it is destroyed before the data_ and settings_ it refers to.
        store_ = std::make_unique<sk::AppearanceStore>(*settings_,
                                                       [this]() -> const sk::battle::GameData& { return data_; });
    }

    ~AppearanceStoreTest() override {
        // The colour-blind switch is process-wide, so it is turned off again for the tests that
        // follow.
        sk::Palette::setColorBlind(false);
        fs::remove_all(folder_);
    }

    nlohmann::json savedFile() const {
        std::ifstream in(folder_ / "client.json");
        // Parsing without exceptions turns a missing or broken file into a discarded value instead
        // of throwing.
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path folder_;
    std::unique_ptr<ClientSettings> settings_;
    sk::battle::GameData data_;
    std::unique_ptr<sk::AppearanceStore> store_;
};

TEST_F(AppearanceStoreTest, messageReplacesTheUnlockedListKeepsOrReplacesTheSelectionAndSaves) {
    store_->onAppearancesMessage(R"({"unlocked":["sombre","champion"],"selected":"champion","progress":{"wins":3}})");
    EXPECT_EQ(settings_->appearances, (Ids{"sombre", "champion"}));
    EXPECT_EQ(settings_->appearance, "champion");
    EXPECT_EQ(savedFile()["appearances"], (nlohmann::json{"sombre", "champion"}));
    EXPECT_EQ(savedFile()["appearance"], "champion");

    // An empty or missing selection keeps the current one.
    store_->onAppearancesMessage(R"({"unlocked":["sombre"],"selected":""})");
    EXPECT_EQ(settings_->appearance, "champion");

    // Three ways of saying "nothing unlocked": an empty array, an absent key and null. Each run
    // first refills the list, so an empty result shows the message cleared it; with no "selected"
    // given, the selection stays.
    for (const char* body : {R"({"unlocked": []})", "{}", R"({"unlocked": null})"}) {
        settings_->appearances = {"sombre"};
        store_->onAppearancesMessage(body);
        EXPECT_TRUE(settings_->appearances.empty()) << body;
        EXPECT_EQ(settings_->appearance, "champion") << body;
        EXPECT_TRUE(savedFile().value("appearances", nlohmann::json::array()).empty()) << body;
    }
}

TEST_F(AppearanceStoreTest, malformedMessagesChangeNothing) {
    store_->onAppearancesMessage(R"({"unlocked":["sombre"],"selected":"sombre"})");
    // A snapshot of the saved file; any write by a rejected message would show as a difference.
    const auto before = savedFile();
    // A blank body, text that is not JSON, a top-level array, a number, a truncated object,
    // "unlocked" as a string, a non-string id, a non-string "selected", "new" as a string, "new"
    // holding numbers, and "unlocked" as an object.
    const char* bodies[] = {
        "",
        "pas du json",
        R"(["sombre"])",
        "42",
        R"({"unlocked":["sombre")",
        R"({"unlocked":"sombre"})",
        R"({"unlocked":["sombre", 3]})",
        R"({"unlocked":[], "selected": 5})",
        R"({"unlocked":[], "new": "champion"})",
        R"({"unlocked":[], "new": [1, 2]})",
        R"({"unlocked":{"a":1}})",
    };
    for (const char* body : bodies) {
        store_->onAppearancesMessage(body);
        EXPECT_EQ(settings_->appearances, (Ids{"sombre"})) << body;
        EXPECT_EQ(settings_->appearance, "sombre") << body;
        EXPECT_EQ(savedFile(), before) << body;
    }
    // No rejected message queued any new id.
    EXPECT_TRUE(store_->takeNewAppearances().empty());
}

TEST_F(AppearanceStoreTest, messageNestedToTheLimitIsReadAndDeeperOnesChangeNothing) {
    const std::string body = R"({"unlocked":["sombre"],"selected":"sombre"})";
    // kDeepestRead is the deepest nesting the reader still accepts, so this message must be
    // applied.
    store_->onAppearancesMessage(sktest::withDeepMember(body, sktest::kDeepestRead));
    EXPECT_EQ(settings_->appearances, (Ids{"sombre"}));
    const std::string unlockAll = R"({"unlocked":["sombre","champion"],"selected":"champion"})";
    // One level past the limit, and a far deeper one, are both rejected whole: neither the list
    // nor the selection moves.
    for (const std::size_t depth : {sktest::kDeepestRead + 1, sktest::kFarTooDeep}) {
        store_->onAppearancesMessage(sktest::withDeepMember(unlockAll, depth));
        EXPECT_EQ(settings_->appearances, (Ids{"sombre"})) << depth;
        EXPECT_EQ(settings_->appearance, "sombre") << depth;
    }
}

TEST_F(AppearanceStoreTest, newIdsWaitInOrderUntilAScreenTakesThem) {
    // New ids build up across messages in the order they arrive.
    store_->onAppearancesMessage(R"({"unlocked":["sombre"],"new":["sombre"]})");
    store_->onAppearancesMessage(R"({"unlocked":["sombre","champion"],"new":["champion"]})");
    EXPECT_EQ(store_->takeNewAppearances(), (Ids{"sombre", "champion"}));
    // Taking the ids drains the queue, so a second take is empty.
    EXPECT_TRUE(store_->takeNewAppearances().empty());
}

TEST_F(AppearanceStoreTest, unlockedListFollowsGameDataOrderAndAddsPuzzleRewards) {
    // With nothing unlocked, only "classique" counts, as it needs no puzzle and no achievement.
    EXPECT_EQ(store_->unlockedAppearances(), (Ids{"classique"}));
    // The server's order and ids unknown to the game data do not matter.
    settings_->appearances = {"champion", "inconnue", "sombre"};
    // The result follows data_.appearances order; "inconnue" is dropped because the game data does
    // not know it.
    EXPECT_EQ(store_->unlockedAppearances(), (Ids{"classique", "sombre", "champion"}));
    // Enough puzzles solved here unlock "stratege" without any server.
    settings_->puzzles = {"p1"};
    // One solved puzzle is one short of the two "stratege" needs.
    EXPECT_EQ(store_->unlockedAppearances(), (Ids{"classique", "sombre", "champion"}));
    settings_->puzzles = {"p1", "p2"};
    EXPECT_EQ(store_->unlockedAppearances(), (Ids{"classique", "sombre", "stratege", "champion"}));
}

TEST_F(AppearanceStoreTest, currentAppearanceFallsBackToTheFirstUnlocked) {
    settings_->appearance = "sombre";
    // "sombre" is selected but not unlocked, so the first unlocked appearance, "classique", is
    // used.
    EXPECT_EQ(store_->currentAppearance(), "classique");
    settings_->appearances = {"sombre"};
    EXPECT_EQ(store_->currentAppearance(), "sombre");
    // Once "classique" is gone from the game data, the selected "champion" is still locked, so the
    // first unlocked is now "sombre".
    data_.appearances.erase(data_.appearances.begin());
    settings_->appearance = "champion";
    EXPECT_EQ(store_->currentAppearance(), "sombre");
    data_.appearances.clear();
    // With no appearances in the game data at all, the current one is the empty id.
    EXPECT_EQ(store_->currentAppearance(), "");
}

TEST_F(AppearanceStoreTest, namesComeFromTheGameDataOrAreTheId) {
    EXPECT_EQ(store_->appearanceName("stratege"), "Stratège");
    EXPECT_EQ(store_->appearanceName("inconnue"), "inconnue");
    EXPECT_EQ(store_->appearanceName(""), "");
}

TEST_F(AppearanceStoreTest, coloursTintTheTeamColourAndFollowTheColourBlindSwitch) {
    Rgb armour{};
    Rgb hair{};
    store_->appearanceColors("sombre", 2, armour, hair);
    EXPECT_EQ(armour, (Rgb{60, 8, 8})); // (120, 17, 17) at half brightness
    EXPECT_EQ(hair, (Rgb{10, 20, 30}));

    store_->appearanceColors("inconnue", 1, armour, hair);
    // An id unknown to the game data still gets an armour colour for its team and a hair colour.
    EXPECT_EQ(armour, (Rgb{0, 166, 214}));
    EXPECT_EQ(hair, (Rgb{108, 70, 35}));

    store_->appearanceColors("classique", 0, armour, hair);
    // Team 0 with "classique" gives white armour.
    EXPECT_EQ(armour, (Rgb{255, 255, 255}));

    // The colour-blind palette changes the team colour that appearances tint.
    sk::Palette::setColorBlind(true);
    store_->appearanceColors("inconnue", 2, armour, hair);
    EXPECT_EQ(armour, (Rgb{230, 159, 0}));
    store_->appearanceColors("sombre", 2, armour, hair);
    // The colour-blind team-2 colour (230,159,0), seen above for "inconnue", is darkened by
    // "sombre"'s armour light as in the first case.
    EXPECT_EQ(armour, (Rgb{115, 80, 0}));
}

} // namespace
