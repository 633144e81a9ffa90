/*
 * Tests ClientSettings::parseCommandLine. Each test builds fresh settings on a file in a temporary
 * folder, applies an argument list, and checks the resulting members. The cases pin down which
 * options imply others: spectator or director clears the login, and most --training-* switches
 * also set trainingStart. They also pin down how values are read: always the next argument, with
 * numbers parsed leniently and clamped. Bad window sizes and server addresses are refused with a
 * message, and only the server option reaches the saved file.
 */
#include "client/shell/ClientSettings.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CommandLine : public ::testing::Test {
protected:
    // Fresh settings (defaults, their own file) with the arguments applied.
    ClientSettings& run(const std::vector<std::string>& arguments) {
        // Each call replaces the settings, so members never carry over between runs, and a
        // reference returned by an earlier run dangles after the next one.
        settings = std::make_unique<ClientSettings>(folder.file("client.json"));
        settings->parseCommandLine(arguments);
        return *settings;
    }

    sktest::TempFolder folder;
    std::unique_ptr<ClientSettings> settings;
};

// One row of the table: the arguments, the checks on the result, and a label for SCOPED_TRACE.
struct OptionCase {
    std::vector<std::string> arguments;
    std::function<void(const ClientSettings&)> check;
    const char* what;
};

TEST_F(CommandLine, EveryOptionSetsItsMembers) {
    // --login turns on autoConnect but --password alone does not. --no-sound turns off soundActive
    // while sound stays on. "end" stores 1e9 and sets screenshotAtEnd. A later option overrides an
    // earlier one, and "soon" or "inf" give 0.
    const OptionCase cases[] = {
        {{"--login", "ana"}, [](const ClientSettings& s) { EXPECT_EQ(s.login, "ana"); EXPECT_TRUE(s.autoConnect); }, "login"},
        {{"--password", "pw"}, [](const ClientSettings& s) { EXPECT_EQ(s.password, "pw"); EXPECT_FALSE(s.autoConnect); }, "password"},
        {{"--window", "640x360"}, [](const ClientSettings& s) { EXPECT_EQ(s.windowWidth, 640); EXPECT_EQ(s.windowHeight, 360); }, "window"},
        {{"--window", "800x0"}, [](const ClientSettings& s) { EXPECT_EQ(s.windowWidth, 800); EXPECT_EQ(s.windowHeight, 0); }, "window zero height"},
        {{"--window", "800"}, [](const ClientSettings& s) { EXPECT_EQ(s.windowWidth, 0); EXPECT_EQ(s.windowHeight, 0); }, "window without x"},
        {{"--window", "1024x768x2"}, [](const ClientSettings& s) { EXPECT_EQ(s.windowWidth, 1024); EXPECT_EQ(s.windowHeight, 768); }, "window extra x"},
        {{"--screenshot", "s.png"}, [](const ClientSettings& s) { EXPECT_EQ(s.screenshotPath, "s.png"); EXPECT_DOUBLE_EQ(s.screenshotAfter, 3.0); }, "screenshot"},
        {{"--screenshot-after", "0.5"}, [](const ClientSettings& s) { EXPECT_DOUBLE_EQ(s.screenshotAfter, 0.5); EXPECT_FALSE(s.screenshotAtEnd); }, "screenshot after"},
        {{"--screenshot-after", "end"}, [](const ClientSettings& s) { EXPECT_DOUBLE_EQ(s.screenshotAfter, 1e9); EXPECT_TRUE(s.screenshotAtEnd); }, "screenshot at end"},
        {{"--screenshot-after", "end", "--screenshot-after", "2"}, [](const ClientSettings& s) { EXPECT_DOUBLE_EQ(s.screenshotAfter, 2.0); EXPECT_FALSE(s.screenshotAtEnd); }, "later wins"},
        {{"--screenshot-after", "soon"}, [](const ClientSettings& s) { EXPECT_DOUBLE_EQ(s.screenshotAfter, 0.0); }, "no number"},
        {{"--screenshot-after", "inf"}, [](const ClientSettings& s) { EXPECT_DOUBLE_EQ(s.screenshotAfter, 0.0); }, "inf is no number"},
        {{"--no-sound"}, [](const ClientSettings& s) { EXPECT_FALSE(s.soundActive); EXPECT_TRUE(s.sound); }, "no sound"},
        {{"--windowed"}, [](const ClientSettings& s) { EXPECT_FALSE(s.fullscreenActive); }, "windowed"},
        {{"--frame-stats"}, [](const ClientSettings& s) { EXPECT_TRUE(s.frameStats); }, "frame stats"},
        {{"--fx-gallery"}, [](const ClientSettings& s) { EXPECT_TRUE(s.fxGallery); EXPECT_EQ(s.fxSpell, ""); EXPECT_EQ(s.fxMap, 4); }, "fx gallery"},
        {{"--fx-spell", "boule"}, [](const ClientSettings& s) { EXPECT_TRUE(s.fxGallery); EXPECT_EQ(s.fxSpell, "boule"); }, "fx spell"},
        {{"--fx-map", "7"}, [](const ClientSettings& s) { EXPECT_TRUE(s.fxGallery); EXPECT_EQ(s.fxMap, 7); }, "fx map"},
        {{"--training"}, [](const ClientSettings& s) { EXPECT_TRUE(s.training); EXPECT_FALSE(s.trainingStart); }, "training"},
        {{"--training-start"}, [](const ClientSettings& s) { EXPECT_TRUE(s.training); EXPECT_TRUE(s.trainingStart); }, "training start"},
        {{"--training-class", "3"}, [](const ClientSettings& s) { EXPECT_TRUE(s.trainingStart); EXPECT_EQ(s.trainingClass, 3); }, "training class"},
        {{"--training-map", "12"}, [](const ClientSettings& s) { EXPECT_TRUE(s.trainingStart); EXPECT_EQ(s.trainingMap, 12); }, "training map"},
        {{"--training-duo-control"}, [](const ClientSettings& s) { EXPECT_TRUE(s.trainingStart); EXPECT_TRUE(s.trainingDuoControl); }, "duo control"},
        {{"--training-1v1"}, [](const ClientSettings& s) { EXPECT_TRUE(s.trainingStart); EXPECT_TRUE(s.training1v1); }, "1v1"},
        {{"--training-talents", "2"}, [](const ClientSettings& s) { EXPECT_TRUE(s.trainingStart); EXPECT_EQ(s.trainingTalents, 2); }, "training talents"},
        {{"--training-difficulty", "hard"}, [](const ClientSettings& s) { EXPECT_TRUE(s.training); EXPECT_FALSE(s.trainingStart); EXPECT_EQ(s.trainingDifficulty, "hard"); }, "difficulty"},
        {{"--training-bonuses"}, [](const ClientSettings& s) { EXPECT_TRUE(s.training); EXPECT_FALSE(s.trainingStart); EXPECT_TRUE(s.trainingBonuses); }, "bonuses"},
        {{"--training-zone"}, [](const ClientSettings& s) { EXPECT_TRUE(s.trainingStart); EXPECT_TRUE(s.trainingZone); }, "zone"},
        {{"--training-autoplay"}, [](const ClientSettings& s) { EXPECT_TRUE(s.trainingStart); EXPECT_TRUE(s.trainingAutoplay); }, "autoplay"},
        {{"--class-screen", "2"}, [](const ClientSettings& s) { EXPECT_EQ(s.classScreenTalents, 2); }, "class screen"},
        {{"--class-screen-ban", "30"}, [](const ClientSettings& s) { EXPECT_EQ(s.classScreenBan, 30); }, "ban"},
        {{"--class-screen-solo"}, [](const ClientSettings& s) { EXPECT_TRUE(s.classScreenSolo); EXPECT_FALSE(s.classScreenSoloDone); }, "solo"},
        {{"--class-screen-solo-done"}, [](const ClientSettings& s) { EXPECT_TRUE(s.classScreenSolo); EXPECT_TRUE(s.classScreenSoloDone); }, "solo done"},
        {{"--class-screen-seconds", "0"}, [](const ClientSettings& s) { EXPECT_EQ(s.classScreenSeconds, 0); }, "seconds"},
        {{"--class-screen-chosen-by"}, [](const ClientSettings& s) { EXPECT_TRUE(s.classScreenChosenBy); }, "chosen by"},
        {{"--class-screen-alone", "2"}, [](const ClientSettings& s) { EXPECT_EQ(s.classScreenAlone, 2); }, "alone"},
        {{"--class-screen-mate", "4"}, [](const ClientSettings& s) { EXPECT_EQ(s.classScreenMate, 4); }, "mate"},
        {{"--class-screen-team", "2"}, [](const ClientSettings& s) { EXPECT_EQ(s.classScreenTeam, 2); }, "team"},
        {{"--class-screen-forbidden", "7"}, [](const ClientSettings& s) { EXPECT_EQ(s.classScreenForbidden, 7); }, "forbidden"},
        {{"--puzzles"}, [](const ClientSettings& s) { EXPECT_TRUE(s.showPuzzleList); }, "puzzles"},
        {{"--puzzle", "3"}, [](const ClientSettings& s) { EXPECT_EQ(s.puzzle, 3); }, "puzzle"},
        {{"--puzzle-demo"}, [](const ClientSettings& s) { EXPECT_TRUE(s.puzzleDemo); }, "puzzle demo"},
        {{"--tutorial"}, [](const ClientSettings& s) { EXPECT_TRUE(s.tutorial); EXPECT_EQ(s.tutorialStep, 1); }, "tutorial"},
        {{"--tutorial-step", "4"}, [](const ClientSettings& s) { EXPECT_TRUE(s.tutorial); EXPECT_EQ(s.tutorialStep, 4); }, "tutorial step"},
        {{"--admin-tab", "2"}, [](const ClientSettings& s) { EXPECT_EQ(s.adminTab, 2); }, "admin tab"},
        {{"--options"}, [](const ClientSettings& s) { EXPECT_TRUE(s.showOptions); }, "options"},
        {{"--help-panel"}, [](const ClientSettings& s) { EXPECT_TRUE(s.showHelpPanel); }, "help panel"},
        {{"--login", "ana", "--password", "pw", "--spectator"}, [](const ClientSettings& s) { EXPECT_EQ(s.login, ""); EXPECT_EQ(s.password, ""); EXPECT_TRUE(s.autoConnect); EXPECT_FALSE(s.director); }, "spectator"},
        {{"--login", "ana", "--director"}, [](const ClientSettings& s) { EXPECT_EQ(s.login, ""); EXPECT_TRUE(s.autoConnect); EXPECT_TRUE(s.director); }, "director"},
    };
    // The trace labels a failing row with its name, since the table checks run inside one test.
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(run(c.arguments));
    }
}

TEST_F(CommandLine, NoArgumentsLeaveEveryRunMemberAtItsDefault) {
    const ClientSettings& s = run({});
    EXPECT_EQ(s.login, "");
    EXPECT_FALSE(s.autoConnect);
    EXPECT_EQ(s.windowWidth, 0);
    EXPECT_EQ(s.windowHeight, 0);
    EXPECT_EQ(s.screenshotPath, "");
    EXPECT_DOUBLE_EQ(s.screenshotAfter, 3.0);
    // Unset run members hold their defaults, such as -1 for the class-screen talents and seconds
    // and 1 for the team.
    EXPECT_EQ(s.classScreenTalents, -1);
    EXPECT_EQ(s.classScreenTeam, 1);
    EXPECT_EQ(s.classScreenSeconds, -1);
    EXPECT_EQ(s.fxMap, 4);
    EXPECT_EQ(s.tutorialStep, 1);
    EXPECT_EQ(s.adminTab, -1);
    EXPECT_EQ(s.puzzle, 0);
}

TEST_F(CommandLine, ValueIsTheNextArgumentWhateverItLooksLike) {
    // The value is taken even when it looks like an option, so --windowed and --no-sound here are
    // never applied.
    EXPECT_EQ(run({"--login", "--windowed"}).login, "--windowed");
    EXPECT_EQ(run({"--login", "--no-sound"}).login, "--no-sound");
    // soundActive is still on, because "--no-sound" was consumed as the login.
    EXPECT_TRUE(settings->soundActive);
    // A trailing --login with no value leaves the login empty and does not turn on autoConnect.
    EXPECT_EQ(run({"--windowed", "--login"}).login, "");
    EXPECT_FALSE(settings->autoConnect);
    // Stray words and unknown options are skipped, and parsing carries on to --puzzle.
    EXPECT_EQ(run({"stray", "--puzzle", "2", "--unknown", "-x"}).puzzle, 2);
}

TEST_F(CommandLine, NumbersAreReadLenientlyAndNeverOverflow) {
    // Leading digits are read ("12abc" gives 12) with an optional sign; a leading space gives 0;
    // values beyond int are clamped to its limits.
    const std::pair<std::string, int> cases[] = {
        {"12abc", 12}, {"abc", 0}, {"", 0}, {"-3", -3}, {"+5", 5}, {" 5", 0},
        {"99999999999999999999999", 2147483647}, {"-99999999999999999999999", -2147483648},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(run({"--puzzle", text}).puzzle, expected);
    }
    // An overflowing double is clamped to 1e18 rather than infinity, trailing letters are ignored,
    // a leading dot is accepted, and nan gives 0.
    EXPECT_DOUBLE_EQ(run({"--screenshot-after", "1e999"}).screenshotAfter, 1e18);
    EXPECT_DOUBLE_EQ(run({"--screenshot-after", "2.5s"}).screenshotAfter, 2.5);
    EXPECT_DOUBLE_EQ(run({"--screenshot-after", ".25"}).screenshotAfter, 0.25);
    EXPECT_DOUBLE_EQ(run({"--screenshot-after", "nan"}).screenshotAfter, 0.0);
}

TEST_F(CommandLine, NegativeOrAbsurdWindowSizeIsRefusedWithAMessage) {
    // A negative width or height, a width beyond int, a height of 20000 and a 100000 square are
    // all refused.
    for (const std::string value : {"-640x360", "640x-1", "99999999999x360", "640x20000", "100000x100000"}) {
        SCOPED_TRACE(value);
        ::testing::internal::CaptureStdout();
        // A valid 800x600 comes first, so a refusal is seen to keep the earlier size.
        const ClientSettings& s = run({"--window", "800x600", "--window", value});
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Taille de fenêtre invalide : " + value + "\n");
        EXPECT_EQ(s.windowWidth, 800);
        EXPECT_EQ(s.windowHeight, 600);
    }
    // 16384 on each side is still accepted.
    EXPECT_EQ(run({"--window", "16384x16384"}).windowWidth, 16384);
}

TEST_F(CommandLine, ServerAddressTable) {
    struct Case {
        std::string value;
        bool accepted;
        std::string host;
        int port;
    };
    const Case cases[] = {
        {"jeu.example", true, "jeu.example", 12345},
        {"jeu.example:4000", true, "jeu.example", 4000},
        {"10.0.0.2:1", true, "10.0.0.2", 1},
        {"10.0.0.2:65535", true, "10.0.0.2", 65535},
        {"a:b:4000", true, "a:b", 4000},
        {"jeu.example:", false, "127.0.0.1", 12345},
        {"jeu.example:0", false, "127.0.0.1", 12345},
        {"jeu.example:65536", false, "127.0.0.1", 12345},
        {"jeu.example:-80", false, "127.0.0.1", 12345},
        {"jeu.example:99999999999999999999999", false, "127.0.0.1", 12345},
        {":4000", false, "127.0.0.1", 12345},
        {"", false, "127.0.0.1", 12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ::testing::internal::CaptureStdout();
        const ClientSettings& s = run({"--server", c.value});
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  c.accepted ? std::string() : "Adresse de serveur invalide : " + c.value + "\n");
        EXPECT_EQ(s.serverHost, c.host);
        EXPECT_EQ(s.serverPort, c.port);
    }
}

TEST_F(CommandLine, ServerAddressShowsThePortOnlyWhenItIsNotTheDefault) {
    // The default port is left out of the shown address, even when it is given explicitly.
    EXPECT_EQ(run({}).serverAddress(), "127.0.0.1");
    EXPECT_EQ(run({"--server", "jeu.example:4000"}).serverAddress(), "jeu.example:4000");
    EXPECT_EQ(run({"--server", "jeu.example:12345"}).serverAddress(), "jeu.example");
}

TEST_F(CommandLine, ServerOptionIsStoredByTheNextSaveWhileOtherOptionsNeverAre) {
    // Only the server option is saved: after a reload sound is on again and the login is empty.
    ClientSettings& s = run({"--server", "jeu.example:4000", "--no-sound", "--windowed", "--login", "ana"});
    s.save();
    ClientSettings reloaded(folder.file("client.json"));
    EXPECT_EQ(reloaded.serverAddress(), "jeu.example:4000");
    EXPECT_TRUE(reloaded.sound);
    EXPECT_TRUE(reloaded.soundActive);
    EXPECT_EQ(reloaded.login, "");
}

TEST_F(CommandLine, ArgvFormSkipsTheProgramName) {
    // The first element is taken as the program name. Without skipping it, "--puzzle" would take
    // "--puzzle" as its value, giving 0, and "5" would be a stray word.
    const char* argv[] = {"--puzzle", "--puzzle", "5"};
    settings = std::make_unique<ClientSettings>(folder.file("client.json"));
    settings->parseCommandLine(3, argv);
    EXPECT_EQ(settings->puzzle, 5);
}

} // namespace
