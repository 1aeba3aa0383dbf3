#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zarvo need. Idempotent: installs
# only what is missing. Works as root or through sudo.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev liblua5.4-dev libopenal-dev libalut-dev
  googletest libgtest-dev libbenchmark-dev librapidcheck-dev
  xvfb xauth fonts-nanum fonts-nanum-coding fonts-liberation2 sox
  qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools qt6-translations-l10n
  libdxflib-dev libemf-dev libgsf-1-dev
  libjpeg62-turbo-dev libtiff-dev libgif-dev
  libcurl4-openssl-dev libssl-dev openssl
  python3 python3-ezdxf python3-matplotlib python3-xlrd python3-xlwt poppler-utils emf2svg libemf2svg-dev
  x11-apps netpbm openbox xdotool
  clang libclang-rt-14-dev clang-format
  ccache mold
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
