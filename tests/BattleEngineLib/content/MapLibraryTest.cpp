/*
 * Tests MapLibrary, which lists and loads maps stored as <id>.json or <id>.txt files in a folder,
 * and the sk::joinPath and sk::readFile helpers it relies on. Listing keeps only file names that
 * are a plain decimal id, in ascending order and without duplicates. Loading prefers the JSON
 * file, falls back to the legacy text reader, and takes the map id from the file name.
 * registerJson stores server-sent JSON texts by id, and load consults them before any file. A bad
 * existing file prints one line to stdout, which tests capture and compare, while a missing map
 * prints nothing.
 */
#include "BattleEngineLib/content/Files.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/content/ContentTestSupport.h"
#include "BattleEngineLib/content/MapTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using sk::MapLibrary;

// The root is given without a trailing slash, and several tests add one to show that both forms
// work.
const std::string kLibrary = sk::test::mapFixture("library");

// Serializes the base 3 x 2 document with the given name. A negative id leaves the id field out
// entirely.
std::string serverMapText(int id, const std::string& name)
{
    nlohmann::json document = sk::test::baseMapDocument();
    if (id >= 0) {
        document["id"] = id;
    }
    document["name"] = name;
    return document.dump();
}

TEST(MapLibrary, processWideLibraryUsesTheAssetsFolder)
{
    // instance() returns the same object on every call, and its root ends with a slash.
    MapLibrary& library = MapLibrary::instance();
    EXPECT_EQ(&library, &MapLibrary::instance());
    EXPECT_EQ(library.root, "./assets/map/");
}

TEST(MapLibrary, listsCanonicalIdsOfJsonAndTextFilesOnce)
{
    // 0.json, 12a.json, 5.JSON, readme.txt, 4.json.bak, -4.json, and the names
    // that no id is ever looked up under (007.json, 04.json, +4.json) give
    // nothing; sub/30.json lies in a subfolder.
    const std::vector<std::int32_t> expected{3, 5, 7, 12, 13, 14, 20};
    // The static list, ids() on an instance, and roots with or without a trailing slash must all
    // agree. Ids such as 12, which have both a JSON and a text file, appear once.
    EXPECT_EQ(MapLibrary::list(kLibrary), expected);
    EXPECT_EQ(MapLibrary(kLibrary).ids(), expected);
    EXPECT_EQ(MapLibrary(kLibrary + "/").ids(), expected);
}

TEST(MapLibrary, everyListedIdLoads)
{
    const MapLibrary library(kLibrary);
    // Stdout is captured so that any line printed during a successful load fails the test.
    testing::internal::CaptureStdout();
    for (std::int32_t id : library.ids()) {
        if (id == 13 || id == 14) {
            continue;  // invalid files, checked below
        }
        const auto map = library.load(id);
        ASSERT_NE(map, nullptr) << id;
        EXPECT_EQ(map->id, id);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(MapLibrary, listingSkipsFoldersAndOddNames)
{
    sk::test::TempFolder folder;
    // Names with leading or trailing spaces, an id one past the int32 maximum, an overlong number
    // and names without digits are all dropped. 2147483647 is the largest id kept.
    for (const char* name : {" 4.json", "4 .json", "2147483648.json", "99999999999.txt", "2147483647.txt", "8.txt",
                             ".json", "..json", "json"}) {
        folder.write(name, "");
    }
    // A folder named like a map file must not be listed.
    std::filesystem::create_directory(folder.path() / "9.json");
    EXPECT_EQ(MapLibrary::list(folder.prefix()), (std::vector<std::int32_t>{8, 2147483647}));
}

TEST(MapLibrary, missingFolderListsNothing)
{
    sk::test::TempFolder folder;
    // Both the static list and an instance return an empty result for a missing folder rather than
    // failing.
    EXPECT_TRUE(MapLibrary::list(folder.prefix() + "absent/").empty());
    EXPECT_TRUE(MapLibrary(folder.prefix() + "absent").ids().empty());
}

TEST(MapLibrary, jsonFileWinsOverTextFile)
{
    // The fixture holds both 12.json and 12.txt. The name and width checked here come from the
    // JSON file.
    const auto map = MapLibrary::loadFile(kLibrary, 12);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, "Douze");
    EXPECT_EQ(map->width, 3);
}

TEST(MapLibrary, invalidJsonFileGivesNullAndOneLineWithoutTryingTheTextFile)
{
    testing::internal::CaptureStdout();
    // Loading stops at the bad JSON file with no fallback to text, and the logged path is the root
    // plus a slash and the file name.
    EXPECT_EQ(MapLibrary::loadFile(kLibrary, 13), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Carte " + kLibrary + "/13.json invalide : JSON invalide\n");
}

TEST(MapLibrary, invalidTextFileGivesNullAndOneLine)
{
    testing::internal::CaptureStdout();
    // The root has a trailing slash here, yet the logged path has a single slash before the file
    // name.
    EXPECT_EQ(MapLibrary::loadFile(kLibrary + "/", 14), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Carte " + kLibrary + "/14.txt invalide : en-tête invalide\n");
}

TEST(MapLibrary, fileNameGivesTheIdWhateverTheFileSays)
{
    // The id comes from the file name whether the file holds another id or none at all, as map 20
    // shows.
    const auto map = MapLibrary::loadFile(kLibrary, 7);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->id, 7);
    EXPECT_EQ(map->name, "Sept");
    const auto noId = MapLibrary::loadFile(kLibrary, 20);
    ASSERT_NE(noId, nullptr);
    EXPECT_EQ(noId->id, 20);
}

TEST(MapLibrary, legacyFileLoadsWhenThereIsNoJsonFile)
{
    // Only a text file exists for 5. Its legacy header gives height 5 before width 6.
    const auto map = MapLibrary::loadFile(kLibrary, 5);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->id, 5);
    EXPECT_EQ(map->width, 6);
    EXPECT_EQ(map->height, 5);
    EXPECT_EQ(map->cell(0, 0)->tile, "stone");
    EXPECT_EQ(map->cell(2, 3)->tile, "grass");
    EXPECT_EQ(map->cell(2, 3)->team, 1);
}

TEST(MapLibrary, missingMapGivesNullSilently)
{
    testing::internal::CaptureStdout();
    // A missing id and a missing root folder both give null without printing anything.
    EXPECT_EQ(MapLibrary::loadFile(kLibrary, 99), nullptr);
    EXPECT_EQ(MapLibrary(kLibrary).load(99), nullptr);
    EXPECT_EQ(MapLibrary(kLibrary + "/absent").load(12), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(MapLibrary, byteOrderMarkIsIgnored)
{
    // The map 20 file starts with a byte order mark, which readFile removes before parsing.
    const auto map = MapLibrary::loadFile(kLibrary, 20);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, "Marque");
}

TEST(MapLibrary, serverTextComesBeforeTheFiles)
{
    MapLibrary library(kLibrary);
    EXPECT_EQ(library.load(7)->name, "Sept");
    // The id is taken from the JSON text. A second text for the same id replaces the first, so
    // only one entry is stored.
    ASSERT_TRUE(library.registerJson(serverMapText(7, "Serveur")));
    EXPECT_EQ(library.load(7)->name, "Serveur");
    EXPECT_EQ(library.load(7)->id, 7);
    ASSERT_TRUE(library.registerJson(serverMapText(7, "Serveur bis")));
    EXPECT_EQ(library.load(7)->name, "Serveur bis");
    EXPECT_EQ(library.serverTexts.size(), 1u);
    // Other ids still come from the files, and server texts are not listed.
    EXPECT_EQ(library.load(12)->name, "Douze");
    // An id with no file on disk can still be served, yet ids() lists only files.
    ASSERT_TRUE(library.registerJson(serverMapText(500, "Distante")));
    EXPECT_EQ(library.load(500)->name, "Distante");
    EXPECT_EQ(library.ids(), (std::vector<std::int32_t>{3, 5, 7, 12, 13, 14, 20}));
}

TEST(MapLibrary, invalidServerTextIsRefusedAndChangesNothing)
{
    MapLibrary library(kLibrary);
    ASSERT_TRUE(library.registerJson(serverMapText(7, "Serveur")));
    // This snapshot proves that refused texts leave stored entries untouched. The refused texts
    // are unclosed JSON, an array, empty text, trailing junk, and a document holding only format
    // and version.
    const auto before = library.serverTexts;
    for (const std::string& text : {std::string("{"), std::string("[]"), std::string(""),
                                    serverMapText(7, "x") + "//", std::string(R"({"format": "sk-map", "version": 1})")}) {
        EXPECT_FALSE(library.registerJson(text)) << text;
    }
    EXPECT_EQ(library.serverTexts, before);
    EXPECT_EQ(library.load(7)->name, "Serveur");
}

TEST(MapLibrary, serverTextWithoutIdIsStoredUnderZero)
{
    MapLibrary library(kLibrary);
    const std::string text = serverMapText(-1, "Sans id");
    // With no id field, the text is stored unchanged under key 0, and load(0) parses it.
    ASSERT_TRUE(library.registerJson(text));
    ASSERT_EQ(library.serverTexts.count(0), 1u);
    EXPECT_EQ(library.serverTexts.at(0), text);
    const auto map = library.load(0);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name, "Sans id");
}

TEST(Files, joinPathMakesAFolderPrefix)
{
    // A trailing slash or backslash is kept, any other path gets a slash appended, and an empty
    // path becomes the current folder.
    EXPECT_EQ(sk::joinPath(""), "./");
    EXPECT_EQ(sk::joinPath("a/"), "a/");
    EXPECT_EQ(sk::joinPath("a\\"), "a\\");
    EXPECT_EQ(sk::joinPath("a"), "a/");
    EXPECT_EQ(sk::joinPath("./assets/map"), "./assets/map/");
}

TEST(Files, readFileKeepsBytesAndDropsOnlyALeadingByteOrderMark)
{
    sk::test::TempFolder folder;
    struct Case {
        std::string bytes;
        std::string read;
    };
    // Bytes, including CR, pass through unchanged. Only a complete three-byte mark at the very
    // start is removed, and a partial mark or one later in the text stays. readFileBytes never
    // removes it.
    const Case cases[] = {
        {"a\r\nb\0c", "a\r\nb\0c"},
        {"\xEF\xBB\xBF{}", "{}"},
        {"\xEF\xBB\xBF", ""},
        {"\xEF\xBB", "\xEF\xBB"},
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
        {"", ""},
    };
    for (const Case& c : cases) {
        folder.write("f", c.bytes);
        // Preset to "old" so each check proves the read replaced the old contents.
        std::string text = "old";
        ASSERT_TRUE(sk::readFile(folder.prefix() + "f", text));
        EXPECT_EQ(text, c.read);
        std::string raw;
        ASSERT_TRUE(sk::readFileBytes(folder.prefix() + "f", raw));
        EXPECT_EQ(raw, c.bytes);
    }
    std::string untouched = "old";
    // A missing file and a folder path both fail and leave the output string unchanged.
    EXPECT_FALSE(sk::readFile(folder.prefix() + "absent", untouched));
    EXPECT_FALSE(sk::readFile(folder.prefix(), untouched));
    EXPECT_EQ(untouched, "old");
}

} // namespace
