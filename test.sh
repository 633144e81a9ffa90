#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# Window and audio tests run on a virtual display with the null audio driver.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
sk_install_missing

build=${SK_TEST_BUILD_DIR:-build/test}
jobs=$(nproc)
# Optimised like RelWithDebInfo, but without debug symbols: the tests need none,
# and writing them doubles the time spent compiling the test programs.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" >/dev/null
cmake --build "$build" -j "$jobs"

export ALSOFT_DRIVERS=null
cd "$build"
# -noreset: the server would otherwise reset each time its last client leaves,
# and hang up on any test that connects meanwhile.
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest --output-on-failure -j "$jobs" "$@"
