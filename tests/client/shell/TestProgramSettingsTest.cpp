// A test program's process-wide settings never touch the working folder: ctest runs the tests from the source
// root, where the player's own "client.json" lies when the game is started from there, and where a file left
// behind would be shared by every run on the machine.

#include "client/shell/ClientSettings.h"
#include "tools/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(TestProgramSettings, neitherTheirFirstUseNorASaveWritesInTheWorkingFolder)
{
    const sktest::TempFolder working;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(working.path());
    ClientSettings::instance().textScale = 130;
    ClientSettings::instance().save();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::is_empty(working.path()))
        << "the settings were saved as " << ClientSettings::instance().path() << " in the working folder";
}

} // namespace
