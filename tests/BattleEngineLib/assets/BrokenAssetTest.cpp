// A broken copy of each kind of shipped file, written to a temporary folder,
// is refused by its reader with the reader's own message; so the content
// rules hold because the readers enforce them, not only because the shipped
// files happen to follow them.

#include "ShippedContent.h"

#include "BattleEngineLib/content/Files.h"
#include "BattleEngineLib/content/MapLibrary.h"
#include "BattleEngineLib/content/TileSet.h"
#include "BattleEngineLib/data/GameData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace sk::assets_test {
namespace {

using nlohmann::json;

// Picks which reader loadError calls; the two map kinds share one branch and differ only in the
// shipped file they copy, a ".json" map or a ".txt" map.
enum class Kind { GameData, MapJson, MapLegacy, Tileset };

struct BrokenCase {
    // Test name.
    const char* name;
    // Chosen by the reader, not by the file extension: a map case must still name a file whose
    // text before the first dot is the numeric map id.
    Kind kind;
    // The shipped file, relative to the source root; the copy keeps its name.
    const char* file;
    // Receives the full text of the shipped file and returns the broken text that is written to
    // the temporary folder under the same file name.
    std::function<std::string(const std::string&)> breakIt;
    // The reader's message; for maps, what follows "Carte <file> invalide : ".
    std::string message;
};

// Parses, edits the tree in place, then dumps it with a two-space indent, so the copy differs from
// the shipped file in layout as well as in the edited value. Text that is not valid JSON makes
// nlohmann::json::parse throw before the edit runs.
std::string editJson(const std::string& text, const std::function<void(json&)>& edit)
{
    json document = json::parse(text);
    edit(document);
    return document.dump(2);
}

// Keeps what follows the last '/': "assets/map/7.txt" gives "7.txt". A path without '/' makes
// rfind return npos, and npos + 1 wraps to 0, so the whole string comes back.
std::string fileName(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

// Loads the broken copy with the reader of its kind; returns its error text.
std::string loadError(const BrokenCase& broken, const TempFolder& folder)
{
    // The test body writes the copy straight into the temporary folder, so it is found by file
    // name alone.
    const std::string path = (folder.path() / fileName(broken.file)).string();
    switch (broken.kind) {
    case Kind::GameData: {
        battle::GameData data;
        std::string error;
        // EXPECT rather than ASSERT because this function returns a value; the error text is
        // returned either way so the caller's comparison shows it.
        EXPECT_FALSE(data.loadFile(path, error));
        return error;
    }
    case Kind::Tileset: {
        TileSet tiles;
        std::string error;
        EXPECT_FALSE(tiles.loadFile(path, &error));
        return error;
    }
    case Kind::MapJson:
    case Kind::MapLegacy: {
        const std::string name = fileName(broken.file);
        // The map library loads by folder and id, not by path, so the id is read from the file
        // name: "7.txt" gives 7. std::stoi throws if the name does not start with digits.
        const std::int32_t id = std::stoi(name.substr(0, name.find('.')));
        ::testing::internal::CaptureStdout();
        const std::unique_ptr<Map> map = MapLibrary::loadFile(folder.path().string(), id);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(map, nullptr);
        // Built the same way as the reader's line, so that only the text after it is compared with
        // BrokenCase::message.
        const std::string prefix = "Carte " + joinPath(folder.path().string()) + name + " invalide : ";
        EXPECT_TRUE(printed.starts_with(prefix)) << printed;
        // Drops the prefix and the one character that ends the printed line. When the prefix is
        // missing, the whole output is returned so that the failed comparison shows what was
        // printed.
        return printed.starts_with(prefix) ? printed.substr(prefix.size(), printed.size() - prefix.size() - 1)
                                           : printed;
    }
    }
    // Reached by no listed Kind; it only gives the non-void function a return on every path.
    return {};
}

// A namespace-scope std::string defined before kCases in the same file, so it is initialised
// first, and the c_str() pointers kept in kCases stay valid for the whole run.
const std::string kGameData = "assets/data/gamedata.json";
// The prefix every game-data refusal starts with; the cases append the reader's specific reason to
// it.
const std::string kInvalidData = "Données de jeu invalides : ";

// The array indexes follow the shipped class order that GameDataAssetTest checks (Mage, Archer,
// Protecteur, Guerrier), which is why the expected messages name those classes and spells.
const BrokenCase kCases[] = {
    {"ClassWithoutHitPoints", Kind::GameData, kGameData.c_str(),
     [](const std::string& text) {
         // Zero hit points on the first class, Mage, as the expected message says.
         return editJson(text, [](json& d) { d["classes"][0]["stats"]["MAX_HP"] = 0; });
     },
     kInvalidData + "classe Mage : MAX_HP doit être positif"},
    {"RangeUpsideDown", Kind::GameData, kGameData.c_str(),
     [](const std::string& text) {
         // Range {5, 2} puts the maximum below the minimum on Mage's first spell.
         return editJson(text, [](json& d) { d["classes"][0]["spells"][0]["range"] = {5, 2}; });
     },
     kInvalidData + "sort mage_eclair : portée max < portée min"},
    {"DuplicateTalent", Kind::GameData, kGameData.c_str(),
     [](const std::string& text) {
         // Appends a copy of the first talent, so its id, "garde" in the expected message, appears
         // twice.
         return editJson(text, [](json& d) { d["talents"].push_back(d["talents"][0]); });
     },
     kInvalidData + "talent en double : garde"},
    {"ComboOnAHeal", Kind::GameData, kGameData.c_str(),
     [](const std::string& text) {
         return editJson(text, [](json& d) {
             // Attaches a combo to the first effect of the Protecteur's third spell, an effect
             // without direct damage, so the combo has nothing to strengthen.
             d["classes"][2]["spells"][2]["effects"][0]["combo"] = {{"state", "gele"}, {"percent", 20}};
         });
     },
     kInvalidData + "combinaison sur un effet sans dégâts directs"},
    {"WallWithoutHitPoints", Kind::GameData, kGameData.c_str(),
     [](const std::string& text) {
         // A wall with zero hit points on the Protecteur's fourth spell; the reader gives one
         // shared message for all three wall faults.
         return editJson(text, [](json& d) { d["classes"][2]["spells"][3]["effects"][0]["wall"]["hp"] = 0; });
     },
     kInvalidData + "mur sans PV, sans durée ou qui ne bloque rien"},
    {"LaunchInWrongCase", Kind::GameData, kGameData.c_str(),
     [](const std::string& text) {
         // Launch names are matched case for case, so "Line" is unknown even though the engine has
         // a LINE pattern.
         return editJson(text, [](json& d) { d["classes"][3]["spells"][1]["launch"] = "Line"; });
     },
     kInvalidData + "valeur inconnue pour \"launch\" : Line"},
    {"MapVersion1", Kind::MapJson, "assets/map/1.json",
     [](const std::string& text) { return editJson(text, [](json& d) { d["version"] = 1; }); },
     "format \"sk-map\" version 2 attendu"},
    {"MapWithoutWidth", Kind::MapJson, "assets/map/2.json",
     [](const std::string& text) { return editJson(text, [](json& d) { d["width"] = 0; }); },
     "dimensions invalides"},
    {"MapCutShort", Kind::MapJson, "assets/map/8.json",
     [](const std::string& text) { return text.substr(0, text.size() / 2); }, "JSON invalide"},
    {"LegacyMapWithoutRows", Kind::MapLegacy, "assets/map/7.txt",
     [](const std::string& text) { return "0 13 0\n" + text.substr(text.find('\n') + 1); }, "en-tête invalide"},
    {"TilesNotAnArray", Kind::Tileset, "assets/tiles/tileset.json",
     [](const std::string& text) {
         // "tiles" becomes an object holding the first tile under one key, so the reader's array
         // check fails before any tile is read.
         return editJson(text, [](json& d) { d["tiles"] = json{{"embers", d["tiles"][0]}}; });
     },
     "Jeu de tuiles invalide (objet avec un tableau \"tiles\" attendu)."},
    {"TilesWithoutIds", Kind::Tileset, "assets/tiles/tileset.json",
     [](const std::string& text) {
         return editJson(text, [](json& d) {
             // With every id erased, the reader is left with no tile it counts, and it refuses the
             // whole set rather than one tile.
             for (json& tile : d["tiles"]) {
                 tile.erase("id");
             }
         });
     },
     "Le jeu de tuiles ne contient aucune tuile."},
};

// Parameterised on BrokenCase, so each kCases entry runs as its own test.
class BrokenAsset : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAsset, IsRefusedWithTheReadersMessage)
{
    const BrokenCase& broken = GetParam();
    const std::string shipped = readShipped(broken.file);
    // With an empty shipped text there is nothing to break, so the test stops before writing a
    // copy.
    ASSERT_FALSE(shipped.empty()) << broken.file;
    TempFolder folder;
    // breakIt runs on the shipped text at test time, so a change to the shipped files can move the
    // edit onto other content.
    folder.write(fileName(broken.file), broken.breakIt(shipped));
    EXPECT_EQ(loadError(broken, folder), broken.message);
}

// Names each instance after its case; googletest needs those names to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ShippedFiles, BrokenAsset, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// Kept out of kCases because the reason after the prefix is the JSON library's own wording, so
// only its presence is checked.
TEST(BrokenAsset, GameDataCutShortIsRefusedWithTheJsonLibrarysReason)
{
    const std::string shipped = readShipped(kGameData);
    ASSERT_FALSE(shipped.empty());
    TempFolder folder;
    folder.write("gamedata.json", shipped.substr(0, shipped.size() / 2));
    battle::GameData data;
    std::string error;
    EXPECT_FALSE(data.loadFile((folder.path() / "gamedata.json").string(), error));
    EXPECT_TRUE(error.starts_with(kInvalidData)) << error;
    // Some reason must follow the prefix, not just the prefix on its own.
    EXPECT_GT(error.size(), kInvalidData.size());
    // Nothing of the broken file was taken.
    EXPECT_TRUE(data.classes.empty());
}

} // namespace
} // namespace sk::assets_test
