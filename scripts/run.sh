#!/usr/bin/env bash
# Sets up the machine, builds Zarvo and starts it on the install folder the build assembles.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
source scripts/ccache-env.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$BUILD_DIR" -j "$(nproc)" --target zarvo
export ZARVO_INSTALL_DIR="$PWD/$BUILD_DIR/share/zarvo"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$BUILD_DIR/app/zarvo" "$@"
fi
exec "$BUILD_DIR/app/zarvo" "$@"
