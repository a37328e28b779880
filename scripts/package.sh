#!/usr/bin/env bash
# Builds the Debian package freqwriter_VERSION_ARCH.deb into the top folder of the repository:
# a Release build in build-pkg/ (or $PKG_BUILD_DIR) with Debian's hardening flags and no tests,
# packed by CPack. Install it with: apt install ./freqwriter_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
BUILD_DIR=${PKG_BUILD_DIR:-build-pkg}

# Debian's flags with every hardening feature and its -O2 (in place of Release's -O3), without
# -g: the package ships stripped programs, stripped as Debian strips them (packaging/strip).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1" | sed -e 's/\(^\| \)-g\( \|$\)/ /'; }
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DBUILD_TESTING=OFF -DFW_BUILD_UI=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_STRIP="$PWD/packaging/strip" >/dev/null
# Only what the package holds: the benchmarks are left out.
cmake --build "$BUILD_DIR" -j"$(nproc)" \
    --target freqwriter freqwriter-cli radiosim man_pages package_changelog
(cd "$BUILD_DIR" && rm -f freqwriter_*.deb && cpack -G DEB >/dev/null)
rm -f freqwriter_*.deb
cp "$BUILD_DIR"/freqwriter_*.deb .
ls freqwriter_*.deb
