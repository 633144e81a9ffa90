// Linked into every test program of the client: before the first test, the process-wide settings move into
// their scratch folder. Picture checks and layout helpers read them (the text size decides where the HUD
// stands), and their first use would otherwise load, and create, the working folder's "client.json": a file
// in the source tree, shared with the player and with any other run on the machine.
#include "support/ScratchSettings.h"

#include <gtest/gtest.h>

namespace {

class ScratchSettingsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { sktest::scratchSettingsFolder(); }
};

// gtest owns the environment from here on.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ScratchSettingsEnvironment);

} // namespace
