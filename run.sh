#!/usr/bin/env bash
# Installs what is missing, builds the client in Release and starts it.
# Arguments are passed to the client unchanged.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
sk_install_missing

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSK_WERROR=OFF -DSK_BUILD_TESTS=OFF -DSK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -x "$build/skarnel" ]; then
  program=("$build/skarnel")
else
  # No client window yet: run the content checker, which loads and validates
  # everything under assets/ through the real readers.
  program=("$build/tools/content-check/content-check")
fi

if [ -z "${DISPLAY:-}" ] && [ -x "$build/skarnel" ]; then
  echo "Aucun affichage disponible : lancement sous xvfb-run."
  exec xvfb-run -a "${program[@]}" "$@"
fi
exec "${program[@]}" "$@"
