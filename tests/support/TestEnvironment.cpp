// Linked into every test program: makes the source and build folders known to
// the tests through the environment, whether they run under ctest or directly.
#include <cstdlib>

namespace {

const bool environmentReady = [] {
    ::setenv("SK_SOURCE_DIR", SK_TEST_SOURCE_DIR, 0);
    ::setenv("SK_BINARY_DIR", SK_TEST_BINARY_DIR, 0);
    return true;
}();

} // namespace
