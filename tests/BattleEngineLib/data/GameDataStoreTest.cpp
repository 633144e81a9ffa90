/*
 * Tests GameDataStore, which holds one GameData object: it loads it from a JSON file on request,
 * or from text or another file handed to it, and prints French error messages to standard output.
 * Each test runs in a fresh temporary folder named after the test, and printedBy captures standard
 * output so the exact messages can be compared. While nothing has loaded, each ensureLoaded call
 * tries the file again and reports the failure again. A successful load, whether from the file,
 * from loadFromText or from reloadFromFile, marks the store loaded and stops any later file reads.
 * A failed load leaves the held content as it was, and the object's address never changes.
 */
#include "BattleEngineLib/data/GameDataStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace sk {
namespace {

namespace fs = std::filesystem;

// Version 2 with class 1 and no spells, so a test can tell file content apart from the server
// document.
const std::string kFileDocument =
    R"({"version": 2, "classes": [{"id": 1, "name": "Fichier", "stats": {"MAX_HP": 10}, "spells": []}]})";
// Version 3 with class 2 and one spell "s", so after a load each field shows which document won.
const std::string kServerDocument =
    R"({"version": 3, "classes": [{"id": 2, "name": "Serveur", "stats": {"MAX_HP": 10}, "spells": [{"id": "s"}]}]})";

// A fresh empty folder per test, removed afterwards.
class GameDataStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder is named after the test so that tests never share files.
        folder_ = fs::temp_directory_path() / ("sk-gamedata-" + std::string(info->name()));
        // Clears anything left by an earlier run that stopped before TearDown could remove it.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override
    {
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    static void write(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(path).parent_path());
        // Binary mode writes the bytes unchanged, which matters because sourceText is compared
        // byte for byte. The temporary stream closes at the end of the statement, so the file is
        // complete before the store reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path folder_;
};

// Runs `action` with standard output captured and returns what it printed.
template <typename Action>
std::string printedBy(Action&& action)
{
    ::testing::internal::CaptureStdout();
    action();
    // Capture starts before the action and is collected right after it, so only the action's
    // output is returned.
    return ::testing::internal::GetCapturedStdout();
}

TEST_F(GameDataStoreTest, MissingFileIsRetriedAndReportedOnEveryRequestUntilItLoads)
{
    GameDataStore store(path("gamedata.json"));
    const std::string missing = "Fichier introuvable : " + path("gamedata.json") + "\n";
    for (int attempt = 0; attempt < 3; ++attempt) {
        const battle::GameData* data = nullptr;
        // Streaming the attempt number into the failure message shows which pass failed.
        EXPECT_EQ(printedBy([&] { data = &store.ensureLoaded(); }), missing) << attempt;
        // A reference is returned even when loading fails, and it must equal a default-built
        // GameData.
        EXPECT_EQ(*data, battle::GameData{});
        EXPECT_FALSE(store.loaded());
    }

    write(path("gamedata.json"), kFileDocument);
    const battle::GameData* data = nullptr;
    EXPECT_EQ(printedBy([&] { data = &store.ensureLoaded(); }), "");
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(data->version, 2);
    EXPECT_EQ(data->sourceText, kFileDocument);

    // Once loaded the file is not read again, even when it changes or goes.
    fs::remove(path("gamedata.json"));
    EXPECT_EQ(printedBy([&] { data = &store.ensureLoaded(); }), "");
    EXPECT_EQ(data->version, 2);
}

TEST_F(GameDataStoreTest, InvalidFileIsReportedWithItsReasonAndRetried)
{
    // The stats object has no MAX_HP, which gives the reason expected below. There is no version
    // key, so only class validation fails.
    write(path("gamedata.json"), R"({"classes": [{"id": 1, "name": "X", "stats": {}, "spells": []}]})");
    GameDataStore store(path("gamedata.json"));
    const std::string reason = "Données de jeu invalides : classe X : MAX_HP doit être positif\n";
    EXPECT_EQ(printedBy([&] { store.ensureLoaded(); }), reason);
    EXPECT_EQ(printedBy([&] { store.ensureLoaded(); }), reason);
    EXPECT_FALSE(store.loaded());

    write(path("gamedata.json"), kFileDocument);
    EXPECT_EQ(printedBy([&] { store.ensureLoaded(); }), "");
    EXPECT_EQ(store.data().version, 2);
}

TEST_F(GameDataStoreTest, ServerTextBeforeAnyRequestMeansTheFileIsNeverRead)
{
    write(path("gamedata.json"), kFileDocument);
    GameDataStore store(path("gamedata.json"));
    // A successful loadFromText prints nothing, and because it counts as loaded, ensureLoaded
    // never reads the file.
    EXPECT_EQ(printedBy([&] { EXPECT_TRUE(store.loadFromText(kServerDocument)); }), "");
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(store.ensureLoaded().version, 3);
    EXPECT_EQ(store.ensureLoaded().sourceText, kServerDocument);
}

TEST_F(GameDataStoreTest, ValidServerTextReplacesTheContentInTheSameObject)
{
    write(path("gamedata.json"), kFileDocument);
    GameDataStore store(path("gamedata.json"));
    const battle::GameData* held = &store.ensureLoaded();
    ASSERT_NE(held->findClass(1), nullptr);

    ASSERT_TRUE(store.loadFromText(kServerDocument));
    // Callers may keep the pointer, because new content is written into the same object.
    EXPECT_EQ(&store.ensureLoaded(), held) << "the held object is never replaced by another";
    EXPECT_EQ(held->version, 3);
    EXPECT_EQ(held->sourceText, kServerDocument);
    // Class 1 is gone, so the content is replaced and not merged.
    EXPECT_EQ(held->findClass(1), nullptr);
    ASSERT_NE(held->findClass(2), nullptr);
    // The spell was given only an id, and it reads back with that id as its name.
    EXPECT_EQ(held->findSpell("s")->name, "s");
}

TEST_F(GameDataStoreTest, InvalidServerTextIsReportedAndChangesNothing)
{
    GameDataStore store(path("gamedata.json"));
    std::string printed = printedBy([&] { EXPECT_FALSE(store.loadFromText(R"({"classes": 1})")); });
    // rfind at position 0 is a prefix check. The rest of the text is the JSON library's own
    // exception message.
    EXPECT_EQ(printed.rfind("Données de jeu invalides : [json.exception.type_error", 0), 0u) << printed;
    EXPECT_EQ(printed.back(), '\n');
    EXPECT_FALSE(store.loaded());
    EXPECT_EQ(store.data(), battle::GameData{});
    // Still not loaded: the next request tries the file.
    EXPECT_EQ(printedBy([&] { store.ensureLoaded(); }), "Fichier introuvable : " + path("gamedata.json") + "\n");

    ASSERT_TRUE(store.loadFromText(kServerDocument));
    // A copy of the content, taken so it can be compared after the failed load below.
    const battle::GameData before = store.data();
    // One duplicated talent id rejects the whole document, even though its classes are valid.
    printed = printedBy([&] { EXPECT_FALSE(store.loadFromText(R"({"classes": [], "talents": [{"id": "a"}, {"id": "a"}]})")); });
    EXPECT_EQ(printed, "Données de jeu invalides : talent en double : a\n");
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(store.data(), before);
}

TEST_F(GameDataStoreTest, ReloadFromFileReplacesOrReportsWithoutPrinting)
{
    GameDataStore store(path("gamedata.json"));
    ASSERT_TRUE(store.loadFromText(kServerDocument));
    const battle::GameData before = store.data();

    std::string error;
    // reloadFromFile reports only through error and prints nothing. Its message has no trailing
    // newline, unlike the printed form.
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(store.reloadFromFile(path("other.json"), error)); }), "");
    EXPECT_EQ(error, "Fichier introuvable : " + path("other.json"));
    EXPECT_EQ(store.data(), before);

    write(path("other.json"), "{");
    EXPECT_EQ(printedBy([&] { EXPECT_FALSE(store.reloadFromFile(path("other.json"), error)); }), "");
    EXPECT_EQ(error.rfind("Données de jeu invalides : ", 0), 0u);
    EXPECT_EQ(store.data(), before);

    write(path("other.json"), kFileDocument);
    // Taken before the reload to check that a successful reload writes into the same object.
    const battle::GameData* held = &store.data();
    EXPECT_TRUE(store.reloadFromFile(path("other.json"), error));
    EXPECT_EQ(&store.data(), held);
    EXPECT_EQ(held->version, 2);
}

TEST_F(GameDataStoreTest, ReloadSuccessCountsAsLoaded)
{
    write(path("other.json"), kFileDocument);
    GameDataStore store(path("gamedata.json"));
    std::string error;
    ASSERT_TRUE(store.reloadFromFile(path("other.json"), error)) << error;
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(printedBy([&] { store.ensureLoaded(); }), "") << "the missing default file is not tried any more";
}

// Changes the working directory for one scope.
class WorkingDirectory {
public:
    // The working directory belongs to the whole process. The destructor restores it even when an
    // assertion ends the test early, so later tests see the usual directory.
    explicit WorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
    ~WorkingDirectory() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

TEST_F(GameDataStoreTest, DefaultStoreReadsTheGameDataFileOfTheWorkingDirectory)
{
    WorkingDirectory inFolder(folder_);
    // The default store uses the path ./assets/data/gamedata.json, relative to the working
    // directory.
    GameDataStore store;
    EXPECT_EQ(printedBy([&] { store.ensureLoaded(); }), "Fichier introuvable : ./assets/data/gamedata.json\n");

    write(path("assets/data/gamedata.json"), kFileDocument);
    EXPECT_EQ(printedBy([&] { store.ensureLoaded(); }), "");
    EXPECT_EQ(store.data().version, 2);
}

// A plain TEST with no folder, because only the identity of instance() and its data is checked.
TEST(GameDataStore, InstanceIsOneObjectForTheWholeProgram)
{
    GameDataStore& first = GameDataStore::instance();
    EXPECT_EQ(&GameDataStore::instance(), &first);
    EXPECT_EQ(&first.data(), &GameDataStore::instance().data());
}

}  // namespace
}  // namespace sk
