#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zarvo need. Idempotent: installs
# only what is missing. Works as root or through sudo.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev liblua5.4-dev libopenal-dev libalut-dev
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth fonts-nanum fonts-liberation2 sox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
