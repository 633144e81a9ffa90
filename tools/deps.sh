#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those dpkg does not already know.
# Sourced by run.sh and test.sh; a second run does no network work.
set -euo pipefail

SK_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsfml-dev libx11-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  fonts-open-sans fonts-dejavu-core fonts-play
)

sk_install_missing() {
  local missing=()
  local p
  for p in "${SK_PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installation des paquets manquants : ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
