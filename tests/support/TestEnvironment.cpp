// Linked into every test program: makes the source and build folders known to
// the tests through the environment, and gives the program the working folder
// that ctest gives it, whether it runs under ctest or directly.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// The client and the tests read the game's files as "./assets/...", from the
// source root where ctest starts every test program. A program started from
// another folder (the build folder, say) moves there first, so that it reads
// the same files; without them it says what is missing rather than measure
// screens laid out without their fonts.
void enterSourceRoot()
{
    std::error_code error;
    if (std::filesystem::is_directory("assets", error)) {
        return;
    }
    const std::filesystem::path root(std::getenv("SK_SOURCE_DIR"));
    if (std::filesystem::is_directory(root / "assets", error)) {
        std::filesystem::current_path(root, error);
    }
    if (error || !std::filesystem::is_directory("assets", error)) {
        std::cerr << "No game files: neither " << (std::filesystem::current_path(error) / "assets") << " nor "
                  << (root / "assets") << " is a folder; tests that read them will fail.\n";
    }
}

const bool environmentReady = [] {
    ::setenv("SK_SOURCE_DIR", SK_TEST_SOURCE_DIR, 0);
    ::setenv("SK_BINARY_DIR", SK_TEST_BINARY_DIR, 0);
    enterSourceRoot();
    return true;
}();

} // namespace
