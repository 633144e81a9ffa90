// The content checker (tools/content-check), run as the program it is: on the
// shipped content it prints the summary and succeeds; on a folder holding a
// broken copy it prints the reader's refusal and fails.

#include "ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace sk::assets_test {
namespace {

// A status of -1 means the checker could not be started or did not exit normally; otherwise it
// holds the exit code.
struct CheckerRun {
    int status = -1;
    std::string output;
};

// The checker in the build folder: SK_BINARY_DIR, or else the folder of this
// test program, which is the top of the build folder.
std::filesystem::path checkerPath()
{
    std::filesystem::path build;
    // A non-empty SK_BINARY_DIR takes priority; an empty value counts as unset.
    if (const char* binary = std::getenv("SK_BINARY_DIR"); binary && *binary) {
        build = binary;
    } else {
        std::error_code error;
        // On failure read_symlink leaves the path empty, and the parent of an empty path is empty
        // too, so checkerPath returns empty and SetUp skips the test.
        build = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    }
    // The empty path is kept as it is rather than joined, so that SetUp can tell that no build
    // folder was found.
    return build.empty() ? build : build / "tools" / "content-check" / "content-check";
}

CheckerRun runChecker(const std::filesystem::path& workingDirectory)
{
    CheckerRun run;
    // The checker runs from the given folder, since it reads its content through "./assets/..."
    // paths; "2>&1" merges its errors into the captured output.
    const std::string command =
        "cd '" + workingDirectory.string() + "' && '" + checkerPath().string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    // Reads until fread returns 0, at end of output or on a read error.
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        run.output.append(buffer, read);
    }
    const int raw = pclose(pipe);
    // pclose returns a wait status, not an exit code; WIFEXITED filters out a run killed by a
    // signal.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

class ContentChecker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Skips rather than fails when the checker is not built, so the suite still passes in
        // builds without the tool.
        if (checkerPath().empty() || !std::filesystem::exists(checkerPath())) {
            GTEST_SKIP() << "content-check n'est pas construit";
        }
    }
};

TEST_F(ContentChecker, SummarisesTheShippedContent)
{
    // The test's working directory must hold the shipped assets folder, as the next test's copy
    // from "./assets/map" also assumes.
    const CheckerRun run = runChecker(std::filesystem::current_path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Données de jeu : version 1, 4 classes, 28 sorts"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Classe 4 : Guerrier (guerrier), 7 sorts : Taillade, Charge,"), std::string::npos);
    EXPECT_NE(run.output.find("Carte 8 : « Plaine d'entraînement », 12 × 10, hors tournoi."), std::string::npos);
    EXPECT_NE(run.output.find("Carte 7 : sans nom, 13 × 11, tournoi."), std::string::npos);
    EXPECT_NE(run.output.find("\nContenu valide.\n"), std::string::npos);
}

TEST_F(ContentChecker, ReportsEveryBrokenFileAndFails)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "assets");
    // Every shipped map is copied unchanged; only map 2 is overwritten below.
    std::filesystem::copy("./assets/map", folder.path() / "assets" / "map", std::filesystem::copy_options::recursive);
    folder.write("assets/tiles/tileset.json", readShipped("assets/tiles/tileset.json"));
    nlohmann::json data = nlohmann::json::parse(readShipped("assets/data/gamedata.json"));
    data["classes"][0]["stats"]["MAX_HP"] = 0;
    // Same fault as the ClassWithoutHitPoints case, so the checker must print the game-data
    // reader's own message.
    folder.write("assets/data/gamedata.json", data.dump());
    nlohmann::json map = nlohmann::json::parse(readShipped("assets/map/2.json"));
    map["width"] = 0;
    folder.write("assets/map/2.json", map.dump());

    const CheckerRun run = runChecker(folder.path());
    // Exit code 1 even though several other files are valid: one refusal fails the whole run.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("Données de jeu invalides : classe Mage : MAX_HP doit être positif"),
              std::string::npos)
        << run.output;
    // The map error names the file by its "./assets" path, because the checker runs from the
    // temporary folder.
    EXPECT_NE(run.output.find("Carte ./assets/map/2.json invalide : dimensions invalides"), std::string::npos);
    // The other maps are still listed.
    EXPECT_NE(run.output.find("Carte 1 : « Clairière des Braises »"), std::string::npos);
    EXPECT_NE(run.output.find("\nContenu invalide.\n"), std::string::npos);
}

TEST_F(ContentChecker, FailsInAFolderWithoutContent)
{
    TempFolder folder;
    const CheckerRun run = runChecker(folder.path());
    // With no content at all, the missing game-data file and the missing maps are both reported.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("Fichier introuvable : ./assets/data/gamedata.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Aucune carte trouvée."), std::string::npos);
}

} // namespace
} // namespace sk::assets_test
