#!/usr/bin/env bash
# Builds the Debian package and checks it as a Debian maintainer would: lintian, the AppStream
# metadata, the desktop entry and the manual pages; then installs it into an empty root with
# dpkg, runs the installed programs, checks that every file lands where it belongs, purges it
# and checks that nothing is left behind.
#
# The empty root holds no libc and no Qt, so dpkg installs with --force-depends and runs the
# maintainer scripts outside it (--force-script-chrootless, with DPKG_ROOT set, which the scripts
# honour); the programs installed there run on this machine's libraries. That the dependencies
# themselves can be met on this release is checked by apt's simulation.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "check-package: $*" >&2; exit 1; }
step() { echo "== $*"; }

bash scripts/package.sh >/dev/null
debs=(freqwriter_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one freqwriter_*.deb, found: ${debs[*]}"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
arch=$(dpkg-deb -f "$deb" Architecture)
[ "$deb" = "freqwriter_${version}_${arch}.deb" ] || fail "$deb is not named freqwriter_VERSION_ARCH.deb"
step "$deb"
dpkg-deb -f "$deb" Package Version Section Depends | sed 's/^/   /'

work=$(mktemp -d)
radiosim_pid=""
cleanup() {
    if [ -n "$radiosim_pid" ]; then kill "$radiosim_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The files the package must hold, and nothing else.
expected_files="\
/usr/bin/freqwriter
/usr/bin/freqwriter-cli
/usr/bin/radiosim
/usr/lib/udev/rules.d/70-freqwriter.rules
/usr/share/applications/io.github.freqwriter.FreqWriter.desktop
/usr/share/doc/freqwriter/changelog.gz
/usr/share/doc/freqwriter/copyright
/usr/share/icons/hicolor/scalable/apps/freqwriter.svg
/usr/share/lintian/overrides/freqwriter
/usr/share/man/man1/freqwriter-cli.1.gz
/usr/share/man/man1/freqwriter.1.gz
/usr/share/man/man1/radiosim.1.gz
/usr/share/metainfo/io.github.freqwriter.FreqWriter.metainfo.xml"

step "files in the package"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort > "$work/files"
if ! diff -u <(printf '%s\n' "$expected_files" | LC_ALL=C sort) "$work/files"; then
    fail "the package's files differ from the list in scripts/check-package.sh (- expected, + found)"
fi

step "lintian"
lintian --fail-on error,warning --display-info --pedantic "$deb" 2> >(grep -v 'root privileges' >&2) \
    || fail "lintian found problems"

step "appstreamcli validate --no-net, desktop-file-validate, man --warnings, one version everywhere"
tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml \
    || fail "the AppStream metadata does not validate"
appstreamcli validate-tree --no-net "$tree" || fail "the installed tree does not validate"
desktop_out=$(desktop-file-validate "$tree"/usr/share/applications/*.desktop 2>&1) \
    || fail "desktop entry: $desktop_out"
if grep -E '(error|warning):' <<<"$desktop_out"; then fail "desktop entry has warnings"; fi
project_version=$(sed -n 's/^project(freqwriter VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
[ "$version" = "$project_version" ] || fail "package version $version, project version $project_version"
grep -q "<release version=\"$version\"" "$tree"/usr/share/metainfo/*.metainfo.xml \
    || fail "the AppStream metadata has no release $version"
zcat "$tree/usr/share/doc/freqwriter/changelog.gz" | head -1 | grep -qF "freqwriter ($version)" \
    || fail "the changelog does not start with $version"
for page in "$tree"/usr/share/man/man1/*.1.gz; do
    zcat "$page" | grep -q "^\.TH .*\"freqwriter $version\"" || fail "$(basename "$page") is not of $version"
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done

step "maintainer scripts bear a udev that fails or is not there"
# The scripts run as they are, against an udevadm that fails, once with udev "running" (its
# /run/udev swapped for a folder of ours) and once without udev at all.
dpkg-deb -e "$deb" "$work/control"
mkdir -p "$work/fakebin" "$work/run-udev"
printf '#!/bin/sh\necho "$*" >>"%s/udevadm.log"\nexit 1\n' "$work" >"$work/fakebin/udevadm"
chmod +x "$work/fakebin/udevadm"
for run in "postinst configure" "postrm remove" "postrm purge"; do
    read -r script action <<<"$run"
    sed "s|/run/udev|$work/run-udev|g" "$work/control/$script" >"$work/$script.running"
    env -u DPKG_ROOT PATH="$work/fakebin:$PATH" sh "$work/$script.running" "$action" \
        || fail "$script $action fails when udevadm fails"
    env -u DPKG_ROOT PATH="/nonexistent" /bin/sh "$work/control/$script" "$action" \
        || fail "$script $action fails without udevadm"
done
expected_udevadm="\
control --reload-rules
trigger --subsystem-match=tty --action=add
control --reload-rules
trigger --subsystem-match=tty --action=change
control --reload-rules
trigger --subsystem-match=tty --action=change"
[ "$(cat "$work/udevadm.log")" = "$expected_udevadm" ] \
    || fail "the maintainer scripts call udevadm otherwise: $(cat "$work/udevadm.log")"

step "apt can meet the dependencies"
apt-get install --simulate -qq "./$deb" >/dev/null 2>"$work/apt.err" \
    || fail "apt cannot install $deb: $(cat "$work/apt.err")"

step "install into an empty root"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
# dpkg's own records under var/lib/dpkg change with every run; all else must come back as it was.
snapshot() { (cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | LC_ALL=C sort); }
before=$(snapshot)
in_root() { dpkg --root="$root" --log=/dev/null --force-script-chrootless "$@"; }
in_root --force-depends -i "$deb" >/dev/null 2>"$work/dpkg.err" \
    || fail "dpkg cannot install $deb: $(cat "$work/dpkg.err")"
printf '%s\n' "$expected_files" | while read -r f; do
    [ -f "$root$f" ] || fail "$f is not installed"
done
[ -x "$root/usr/bin/freqwriter-cli" ] || fail "freqwriter-cli is not executable"
"$root/usr/bin/freqwriter-cli" --help | grep -q '^Usage:' || fail "freqwriter-cli --help does not run"
for program in freqwriter freqwriter-cli radiosim; do
    if ldd "$root/usr/bin/$program" | grep 'not found'; then fail "$program misses a library"; fi
done

step "the installed freqwriter-cli reads the installed radiosim"
"$root/usr/bin/radiosim" --no-pace --password 1234 --link "$work/radio" >/dev/null &
radiosim_pid=$!
for _ in $(seq 50); do [ -e "$work/radio" ] && break; sleep 0.1; done
HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
    "$root/usr/bin/freqwriter-cli" read --port "$work/radio" --password 1234 -o "$work/plan.qz" \
    2>"$work/read.err" || fail "freqwriter-cli read against radiosim failed: $(cat "$work/read.err")"
[ -s "$work/plan.qz" ] || fail "the read left no plan file"
kill "$radiosim_pid" && wait "$radiosim_pid" || true
radiosim_pid=""

step "purge leaves nothing behind"
in_root --purge freqwriter >/dev/null
if ! diff -u <(echo "$before") <(snapshot); then
    fail "removal left files behind (+ above)"
fi
if ls "$root/var/lib/dpkg/info" | grep '^freqwriter\.'; then
    fail "dpkg still keeps the package's control files"
fi
echo "check-package: all checks passed for $deb"
