/*
 * Tests ClientSettings loading from and saving to a JSON file kept in a per-test temporary folder.
 * Most tests write a file, build the settings while capturing stdout, then check the loaded
 * values, the printed messages and what remains on disk. The cases cover creating a missing file,
 * invalid files kept until the first save backs them up as .bak, per-key type and range checks,
 * key-sorted indented output, writing through a `.tmp` file, and failures reported through
 * SaveResult. Loading sets the global colour-blind palette switch, so the fixture resets it after
 * every test.
 */
#include "client/shell/ClientSettings.h"
#include "client/shell/Palette.h"
#include "tools/BlockedFile.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using sktest::readFile;
using sktest::writeFile;

// These are the exact bytes of a fresh file: keys in alphabetical order, two-space indent and a
// final newline. Compared with the save test below, the empty lists, empty appearance and class 0
// are left out rather than written.
const char* const kDefaultFile =
    "{\n"
    "  \"colorblind\": false,\n"
    "  \"fullscreen\": false,\n"
    "  \"seeThrough\": true,\n"
    "  \"serverHost\": \"127.0.0.1\",\n"
    "  \"serverPort\": 12345,\n"
    "  \"sound\": true,\n"
    "  \"textScale\": 100,\n"
    "  \"turnAlert\": true\n"
    "}\n";

// This suffix follows the file path whenever a file cannot be used as settings; tests compare the
// whole line, path plus this text.
const char* const kInvalidMessage = " invalide : valeurs par défaut utilisées.\n";

class ClientSettingsFile : public ::testing::Test {
protected:
    // Loading colorblind sets sk::Palette globally, as the round-trip and switch tests show.
    // Without this reset, one test's setting would leak into the next.
    void TearDown() override { sk::Palette::setColorBlind(false); }

    std::string path() const { return folder.file("client.json"); }

    // Loads the settings from a file holding `text`, returning what was printed.
    std::string loadFrom(const std::string& text, std::unique_ptr<ClientSettings>& out) {
        // The file is written before capture starts, so only what the constructor prints is
        // returned. An empty string means the file was accepted without complaint.
        writeFile(path(), text);
        ::testing::internal::CaptureStdout();
        out = std::make_unique<ClientSettings>(path());
        return ::testing::internal::GetCapturedStdout();
    }

    sktest::TempFolder folder;
};

// When no file exists, nothing is printed and the constructor writes kDefaultFile itself. The
// Active flags and serverAddress reflect the defaults.
TEST_F(ClientSettingsFile, MissingFileIsCreatedWithTheEightDefaultsSortedAndIndented) {
    ::testing::internal::CaptureStdout();
    ClientSettings settings(path());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(readFile(path()), kDefaultFile);
    EXPECT_TRUE(settings.soundActive);
    EXPECT_FALSE(settings.fullscreenActive);
    EXPECT_EQ(settings.serverAddress(), "127.0.0.1");
}

TEST_F(ClientSettingsFile, FileThatIsNotAnObjectKeepsDefaultsAndIsLeftUntouchedUntilASave) {
    // The cases are an array, plain text, an unterminated object, a bare number and an object
    // followed by a comment. Each is refused the same way, the file keeps its bytes, and no .bak
    // appears because nothing was saved.
    for (const std::string text : {"[]", "not json", "{\"sound\": false", "12", "{\"a\": 1} // comment"}) {
        SCOPED_TRACE(text);
        std::unique_ptr<ClientSettings> settings;
        EXPECT_EQ(loadFrom(text, settings), path() + kInvalidMessage);
        EXPECT_TRUE(settings->sound);
        EXPECT_EQ(settings->serverPort, 12345);
        EXPECT_EQ(readFile(path()), text);
        EXPECT_FALSE(std::filesystem::exists(path() + ".bak"));
    }
}

// The first save after an invalid load copies the old text to .bak and writes the defaults in its
// place.
TEST_F(ClientSettingsFile, FirstSaveAfterAnInvalidFileKeepsItAsBak) {
    std::unique_ptr<ClientSettings> settings;
    loadFrom("{\"puzzles\": [\"p1\"], oops", settings);
    settings->save();
    EXPECT_EQ(readFile(path() + ".bak"), "{\"puzzles\": [\"p1\"], oops");
    EXPECT_EQ(readFile(path()), kDefaultFile);

    // Later saves replace the settings file only; the backup stays as it was.
    settings->sound = false;
    // This second save writes sound false to the settings file but must not overwrite the backup
    // with the now-valid file.
    settings->save();
    EXPECT_EQ(readFile(path() + ".bak"), "{\"puzzles\": [\"p1\"], oops");
}

TEST_F(ClientSettingsFile, SaveReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    ClientSettings settings(path());
    settings.talents = {"b", "a"};
    settings.puzzles = {"z", "a", "B"};
    settings.appearances = {"braise"};
    settings.appearance = "braise";
    settings.preferredClass = 3;
    settings.spells = {{1, {0, 1}}, {10, {2}}, {2, {}}};
    settings.save();
    // Sorting shows in the expected text. Puzzles come out by byte order, so "B" precedes "a", and
    // talents keep their given order "b","a". Spell class keys are strings sorted as text, so "10"
    // precedes "2", and an empty spell list is written as [].
    EXPECT_EQ(readFile(path()),
              "{\n"
              "  \"appearance\": \"braise\",\n"
              "  \"appearances\": [\n    \"braise\"\n  ],\n"
              "  \"colorblind\": false,\n"
              "  \"fullscreen\": false,\n"
              "  \"preferredClass\": 3,\n"
              "  \"puzzles\": [\n    \"B\",\n    \"a\",\n    \"z\"\n  ],\n"
              "  \"seeThrough\": true,\n"
              "  \"serverHost\": \"127.0.0.1\",\n"
              "  \"serverPort\": 12345,\n"
              "  \"sound\": true,\n"
              "  \"spells\": {\n    \"1\": [\n      0,\n      1\n    ],\n    \"10\": [\n      2\n    ],\n"
              "    \"2\": []\n  },\n"
              "  \"talents\": [\n    \"b\",\n    \"a\"\n  ],\n"
              "  \"textScale\": 100,\n"
              "  \"turnAlert\": true\n"
              "}\n");
    // Exactly one entry in the folder means the temporary file used during the write did not stay
    // behind next to client.json.
    const auto left = std::distance(std::filesystem::directory_iterator(folder.path()),
                                    std::filesystem::directory_iterator());
    EXPECT_EQ(left, 1);
}

// Every field is set to a non-default value and saved. A second instance reading the same path
// must see them all.
TEST_F(ClientSettingsFile, SavedSettingsLoadBackTheSame) {
    ClientSettings first(path());
    first.serverHost = "jeu.example";
    first.serverPort = 4000;
    first.sound = false;
    first.colorblind = true;
    first.textScale = 130;
    first.turnAlert = false;
    first.fullscreen = true;
    first.seeThrough = false;
    first.talents = {"t2", "t1"};
    first.puzzles = {"p1"};
    first.appearances = {"braise", "givre"};
    first.appearance = "givre";
    first.preferredClass = 2;
    first.spells = {{3, {4, 1, 0, 2}}};
    first.save();

    ClientSettings second(path());
    EXPECT_EQ(second.serverAddress(), "jeu.example:4000");
    EXPECT_FALSE(second.sound);
    // soundActive, fullscreenActive and the palette switch follow the loaded values, not only the
    // stored fields.
    EXPECT_FALSE(second.soundActive);
    EXPECT_TRUE(second.colorblind);
    EXPECT_TRUE(sk::Palette::colorBlind());
    EXPECT_EQ(second.textScale, 130);
    EXPECT_FALSE(second.turnAlert);
    EXPECT_TRUE(second.fullscreen);
    EXPECT_TRUE(second.fullscreenActive);
    EXPECT_FALSE(second.seeThrough);
    EXPECT_EQ(second.talents, first.talents);
    EXPECT_EQ(second.puzzles, first.puzzles);
    EXPECT_EQ(second.appearances, first.appearances);
    EXPECT_EQ(second.appearance, "givre");
    EXPECT_EQ(second.preferredClass, 2);
    EXPECT_EQ(second.spellsForClass(3), (std::vector<int>{4, 1, 0, 2}));
    // A class with no stored list yields an empty vector rather than failing.
    EXPECT_TRUE(second.spellsForClass(1).empty());
}

// Only the integers 115, 130 and 100 are kept. Any other integer, as well as a fraction, exponent,
// overflowing number or quoted string, falls back to 100.
TEST_F(ClientSettingsFile, TextScaleKeepsOnlyTheThreeSizes) {
    const std::pair<std::string, int> cases[] = {
        {"115", 115}, {"130", 130}, {"100", 100}, {"120", 100}, {"0", 100}, {"-115", 100}, {"115.0", 100},
        {"1e300", 100}, {"99999999999999999999", 100}, {"\"115\"", 100},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        std::unique_ptr<ClientSettings> settings;
        loadFrom("{\"textScale\": " + value + "}", settings);
        EXPECT_EQ(settings->textScale, expected);
    }
}

// A port is accepted only as a JSON integer from 1 to 65535. Zero, 65536, negatives, numbers past
// 64-bit range, fractions, exponents and strings keep 12345 and print a message containing "port
// de serveur invalide".
TEST_F(ClientSettingsFile, ServerPortOutsideOneTo65535KeepsTheDefaultWithAMessage) {
    const std::pair<std::string, bool> cases[] = {
        {"1", true}, {"65535", true}, {"4000", true}, {"0", false}, {"65536", false}, {"-1", false},
        {"18446744073709551615", false}, {"-9223372036854775808", false}, {"4000.5", false}, {"1e300", false},
        {"\"4000\"", false},
    };
    for (const auto& [value, accepted] : cases) {
        SCOPED_TRACE(value);
        std::unique_ptr<ClientSettings> settings;
        const std::string printed = loadFrom("{\"serverPort\": " + value + ", \"serverHost\": \"h\"}", settings);
        // serverHost from the same file is still read, so a bad port spoils only that key, not the
        // whole file.
        EXPECT_EQ(settings->serverHost, "h");
        if (accepted) {
            // Turning the stored port back into text must give the written value, e.g. "65535"
            // round-trips to 65535.
            EXPECT_EQ(std::to_string(settings->serverPort), value);
            EXPECT_EQ(printed, "");
        } else {
            EXPECT_EQ(settings->serverPort, 12345);
            EXPECT_NE(printed.find("port de serveur invalide"), std::string::npos) << printed;
        }
    }
}

// Keys of the wrong type are dropped without any message, unlike a bad port. Correctly typed keys
// beside them, here turnAlert and seeThrough set to false, are still read.
TEST_F(ClientSettingsFile, WrongTypedKeysAreTreatedAsAbsentAndTheRestIsRead) {
    std::unique_ptr<ClientSettings> settings;
    const std::string printed = loadFrom(
        "{\"sound\": \"no\", \"serverHost\": 5, \"fullscreen\": 1, \"colorblind\": null, \"turnAlert\": false,"
        " \"appearance\": [], \"preferredClass\": \"2\", \"talents\": \"t\", \"spells\": [1, 2],"
        " \"seeThrough\": false}",
        settings);
    EXPECT_EQ(printed, "");
    EXPECT_TRUE(settings->sound);
    EXPECT_EQ(settings->serverHost, "127.0.0.1");
    EXPECT_FALSE(settings->fullscreen);
    EXPECT_FALSE(settings->colorblind);
    EXPECT_FALSE(settings->turnAlert);
    EXPECT_FALSE(settings->seeThrough);
    EXPECT_EQ(settings->appearance, "");
    // These default values are an empty appearance and class 0.
    EXPECT_EQ(settings->preferredClass, 0);
    EXPECT_TRUE(settings->talents.empty());
    EXPECT_TRUE(settings->spells.empty());
}

// Within a list, elements of another type are dropped and the rest keep their order. Because
// puzzles is a set, the repeated "p" collapses to one entry.
TEST_F(ClientSettingsFile, ListsSkipElementsOfAnotherType) {
    std::unique_ptr<ClientSettings> settings;
    loadFrom("{\"talents\": [3, \"a\", \"b\"], \"puzzles\": [\"p\", {}, \"p\"], \"appearances\": [null, \"x\"],"
             " \"spells\": {\"3\": [1, 2.5, 4], \"x\": [1], \"5\": 7, \"6\": [-2, 99999999999, \"1\"],"
             " \"99999999999\": [0]}}",
             settings);
    EXPECT_EQ(settings->talents, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings->puzzles, (std::set<std::string>{"p"}));
    EXPECT_EQ(settings->appearances, (std::vector<std::string>{"x"}));
    // For spells, the list under "3" keeps 1 and 4 and drops 2.5. Per the following checks, key
    // "x" lands under class 0, "5" maps to no list and makes no entry, "6" keeps only -2, and
    // "99999999999" becomes 2147483647.
    EXPECT_EQ(settings->spellsForClass(3), (std::vector<int>{1, 4}));
    EXPECT_EQ(settings->spellsForClass(0), (std::vector<int>{1}));
    EXPECT_FALSE(settings->spells.contains(5));
    EXPECT_EQ(settings->spellsForClass(6), (std::vector<int>{-2}));
    EXPECT_EQ(settings->spellsForClass(2147483647), (std::vector<int>{0}));
}

TEST_F(ClientSettingsFile, AbsentKeysKeepTheirDefaults) {
    std::unique_ptr<ClientSettings> settings;
    // An unknown key is ignored silently, and the missing known keys take their defaults.
    EXPECT_EQ(loadFrom("{\"unknown\": 1}", settings), "");
    EXPECT_EQ(settings->serverAddress(), "127.0.0.1");
    EXPECT_TRUE(settings->sound);
    EXPECT_TRUE(settings->soundActive);
    EXPECT_EQ(settings->textScale, 100);
    EXPECT_TRUE(settings->seeThrough);
    // The file is not rewritten just because it lacked keys.
    EXPECT_EQ(readFile(path()), "{\"unknown\": 1}");
}

// The palette is switched on before loading "{}". Expecting it off afterwards shows the load sets
// the switch from the default even when the key is absent.
TEST_F(ClientSettingsFile, ColourBlindSwitchFollowsTheFileWhetherOrNotTheKeyIsThere) {
    sk::Palette::setColorBlind(true);
    std::unique_ptr<ClientSettings> settings;
    loadFrom("{}", settings);
    EXPECT_FALSE(sk::Palette::colorBlind());
    loadFrom("{\"colorblind\": true}", settings);
    EXPECT_TRUE(sk::Palette::colorBlind());
}

// "écume" must be written as raw UTF-8 bytes. A truncated sequence ("bad" plus a lone 0xC3) is
// written with the U+FFFD replacement bytes instead of making the save fail.
TEST_F(ClientSettingsFile, TextsOutsideAsciiAreWrittenAsUtf8AndInvalidUtf8DoesNotStopTheSave) {
    ClientSettings settings(path());
    settings.appearance = "écume";
    settings.talents = {std::string("bad\xC3", 4)};
    settings.save();
    const std::string text = readFile(path());
    EXPECT_NE(text.find("\"appearance\": \"écume\""), std::string::npos);
    EXPECT_NE(text.find("bad\xEF\xBF\xBD"), std::string::npos);
}

// Saving under folders that do not exist prints nothing and does not create those folders.
TEST_F(ClientSettingsFile, UnwritableFolderIsIgnoredSilently) {
    ClientSettings settings(folder.file("missing/sub/client.json"));
    ::testing::internal::CaptureStdout();
    settings.save();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing")));
}

// The three cases block the write differently: a folder at the file path, a folder at the `.tmp`
// path, and a missing parent folder. The save must print nothing, return false with a reason
// naming the path, and set lastSaveFailed. It must also keep the in-memory values and the old file
// and leave no `.tmp` file. Once the block is removed, the next save succeeds and also writes the
// value set before the failed save.
TEST_F(ClientSettingsFile, FailedSaveSaysWhyInFrenchKeepsTheOldFileAndTheValuesAndTheNextSaveWritesThem) {
    struct Case {
        const char* name;
        std::string settingsPath;
        // Puts the fault in place and takes it away again.
        std::function<void()> block;
        std::function<void()> unblock;
        std::string reason;
    };
    const std::string nested = folder.file("gone/client.json");
    const std::vector<Case> cases{
        {"the settings file is a folder", path(),
         [this] {
             std::filesystem::remove(path());
             std::filesystem::create_directory(path());
         },
         [this] { std::filesystem::remove(path()); }, "un dossier porte ce nom (" + path() + ")"},
        {"the temporary file is a folder", path(), [this] { std::filesystem::create_directory(path() + ".tmp"); },
         [this] { std::filesystem::remove(path() + ".tmp"); }, "un dossier porte ce nom (" + path() + ".tmp)"},
        {"the settings folder is missing", nested, [] {},
         [this] { std::filesystem::create_directory(folder.file("gone")); }, "dossier introuvable (" + nested + ".tmp)"},
    };
    // What the settings file holds; nothing while a folder stands in its place.
    const auto content = [](const std::string& file) {
        // Returning an empty string while a folder stands at the path lets the before/after
        // comparison work in the first case.
        return std::filesystem::is_regular_file(file) ? readFile(file) : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first makes each case start from a file freshly created by the
        // constructor rather than from the previous case's save.
        std::filesystem::remove(path());
        ClientSettings settings(c.settingsPath);
        c.block();
        const std::string before = content(c.settingsPath);
        settings.talents = {"t1"};
        ::testing::internal::CaptureStdout();
        const ClientSettings::SaveResult failed = settings.save();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the callers tell the player";
        EXPECT_FALSE(failed);
        // The reason ends with the offending path in parentheses. For the missing folder it names
        // `<path>.tmp`, the first file the save tries to write.
        EXPECT_EQ(failed.reason, c.reason);
        // failureText wraps the reason in a fixed French sentence ending with a period.
        EXPECT_EQ(failed.failureText(), "Impossible d'enregistrer les réglages : " + c.reason + ".");
        EXPECT_TRUE(settings.lastSaveFailed());
        EXPECT_EQ(settings.talents, std::vector<std::string>{"t1"});
        EXPECT_EQ(content(c.settingsPath), before) << "the old file stays as it was";
        EXPECT_FALSE(std::filesystem::is_regular_file(c.settingsPath + ".tmp")) << "no temporary file left";

        c.unblock();
        settings.sound = false;
        const ClientSettings::SaveResult saved = settings.save();
        EXPECT_TRUE(saved);
        EXPECT_EQ(saved.reason, "");
        EXPECT_FALSE(settings.lastSaveFailed());
        ClientSettings reread(c.settingsPath);
        EXPECT_EQ(reread.talents, std::vector<std::string>{"t1"}) << "the value of the failed save";
        EXPECT_FALSE(reread.sound);
    }
}

// With a folder at the settings path, loading prints the invalid-file line and uses defaults. The
// save then fails, and the folder is neither removed nor replaced.
TEST_F(ClientSettingsFile, FolderInThePlaceOfTheFileIsKeptAndTheDefaultsAreUsed) {
    std::filesystem::create_directory(path());
    ::testing::internal::CaptureStdout();
    std::unique_ptr<ClientSettings> settings = std::make_unique<ClientSettings>(path());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), path() + kInvalidMessage);
    EXPECT_EQ(settings->serverPort, 12345);
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(settings->save());
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::is_directory(path()));
}

// When the .bak path cannot be written, the save fails with a reason naming it and the invalid
// file stays unchanged, so its text is not lost. After unblocking, the backup is kept and the
// defaults are written.
TEST_F(ClientSettingsFile, BackupThatCannotBeKeptFailsTheSaveAndLeavesTheInvalidFile) {
    std::unique_ptr<ClientSettings> settings;
    loadFrom("{\"puzzles\": [\"p1\"], oops", settings);
    sktest::BlockedFile backup(path() + ".bak");
    ::testing::internal::CaptureStdout();
    const ClientSettings::SaveResult failed = settings->save();
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.reason.find("(" + path() + ".bak)"), std::string::npos) << failed.reason;
    EXPECT_EQ(readFile(path()), "{\"puzzles\": [\"p1\"], oops");
    backup.unblock();
    EXPECT_TRUE(settings->save());
    EXPECT_EQ(readFile(path() + ".bak"), "{\"puzzles\": [\"p1\"], oops");
    EXPECT_EQ(readFile(path()), kDefaultFile);
}

} // namespace
