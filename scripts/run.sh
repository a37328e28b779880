#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh >/dev/null
BUILD_DIR=${BUILD_DIR:-build}
if [ -x "$BUILD_DIR/freqwriter" ]; then
  exec "$BUILD_DIR/freqwriter" "$@"
fi
exec "$BUILD_DIR/freqwriter-cli" --help
