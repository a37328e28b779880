#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Usage: scripts/deps.sh [--windows]
# Only missing packages are fetched, so a second run costs nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-translations-l10n libgtest-dev libgmock-dev
  fonts-noto-cjk fonts-liberation
  poppler-utils xvfb xauth
  clang libclang-rt-14-dev
  qt6-translations-l10n
  lintian appstream desktop-file-utils dpkg-dev man-db file
)

# With --windows: the cross compiler, GoogleTest's sources and Wine, for scripts/test-windows.sh.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine wine64)
if [ "${1:-}" = "--windows" ]; then
  PACKAGES+=("${WINDOWS_PACKAGES[@]}")
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}" >&2
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
