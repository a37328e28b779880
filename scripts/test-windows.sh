#!/usr/bin/env bash
# The Windows build, checked on Linux: builds the core, freqwriter-cli.exe and the core's tests
# with MinGW-w64 (preset windows-cli), runs the tests under Wine, and then runs the same read and
# write scenarios with the Linux freqwriter-cli and with freqwriter-cli.exe against the simulated
# radio. The Windows side reaches the simulator through a Wine COM port (COM5) mapped onto the
# simulator's line. Both sides must agree byte for byte: exit status, messages, the files written
# and the radio's memory afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

bash scripts/deps.sh --windows

# The Linux programs to compare with (built by scripts/test.sh in CI).
LINUX_BUILD=${BUILD_DIR:-build}
if [ ! -f "$LINUX_BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$LINUX_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$LINUX_BUILD" --target radiosim freqwriter-cli -j"$(nproc)"
LINUX_CLI=$ROOT/$LINUX_BUILD/freqwriter-cli
RADIOSIM=$ROOT/$LINUX_BUILD/radiosim

# A private, quiet Wine: its own prefix, no debug output, no display, no .NET or browser
# installers, and a UTF-8 locale so that Chinese file names pass through the command line.
WORK=$(mktemp -d)
SIM_PID=""
cleanup() {
  if [ -n "$SIM_PID" ]; then kill "$SIM_PID" 2>/dev/null || true; fi
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT
export WINEPREFIX=$WORK/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
wineboot -i >/dev/null 2>&1
LINE=$WORK/radio-line
wine reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$LINE" /f >/dev/null 2>&1
# The port mapping is read when Wine starts. A persistent server, started here with its output
# silenced, serves every program after this.
wineserver -k >/dev/null 2>&1 || true
wineserver -w
wineserver -p >/dev/null 2>&1
# Wine's background services start with the first program and would keep that program's output
# open (a test runner waiting on it would wait forever): start them here, silenced.
wine reg query 'HKLM\Software\Wine\Ports' >/dev/null 2>&1

# Built once Wine is ready, so that anything the build runs under Wine finds it set up.
cmake --preset windows-cli
cmake --build --preset windows-cli -j"$(nproc)"
WINDOWS_CLI=$ROOT/build-windows/freqwriter-cli.exe

start_radio() {
  "$RADIOSIM" --link "$LINE" "$@" >"$WORK/radiosim.log" 2>&1 &
  SIM_PID=$!
  for _ in $(seq 100); do
    [ -L "$LINE" ] && return 0
    sleep 0.05
  done
  echo "test-windows: the simulator did not start" >&2
  cat "$WORK/radiosim.log" >&2
  exit 1
}
stop_radio() {
  kill "$SIM_PID" 2>/dev/null || true
  wait "$SIM_PID" 2>/dev/null || true
  SIM_PID=""
}

echo "== The core's tests under Wine (the COM port tests against the simulator)"
start_radio
FW_TEST_COM_PORT=COM5 ctest --test-dir build-windows --output-on-failure --timeout 300
stop_radio

# Scenarios: name | simulator arguments | command after the program name. @PORT@ and @DIR@ stand
# for the port and for a folder with a Chinese name, in each system's own spelling.
SCENARIOS=(
  "read|--image $ROOT/tests/data/radio_unusual.bin|read --port @PORT@ -o @DIR@/读取.qz --image-out @DIR@/memory.bin"
  "read-english|--image $ROOT/tests/data/radio_unusual.bin|read --port @PORT@ -o @DIR@/plan.qz --english"
  "write|--save @DIR@/radio-after.bin|write --port @PORT@ @DIR@/input.qz"
  "write-english|--save @DIR@/radio-after.bin|write --port @PORT@ @DIR@/input-en.qz --english"
  "wrong-password|--password 111111|read --port @PORT@ -o @DIR@/plan.qz"
  "silent-radio|--silent|read --port @PORT@ -o @DIR@/plan.qz"
  "line-closed|--hangup-after 30|read --port @PORT@ -o @DIR@/plan.qz"
  "decode||decode @DIR@/image.bin -o @DIR@/decoded.qz --english"
  "encode||encode @DIR@/input.qz -o @DIR@/encoded.bin --base @DIR@/image.bin"
  "help||--help"
  "bad-option||read --port @PORT@ --bogus"
  "missing-plan||write --port @PORT@"
)

run_side() {  # side scenario simulator-args command
  local side=$1 name=$2 sim=$3 command=$4
  local dir=$WORK/$side/$name/频道
  mkdir -p "$dir"
  cp "$ROOT/tests/data/radio_unusual_zh.qz" "$dir/input.qz"
  cp "$ROOT/tests/data/english_plan.qz" "$dir/input-en.qz"
  cp "$ROOT/tests/data/radio_unusual.bin" "$dir/image.bin"
  # Every read and write keeps the radio's image in the archive: a private one per side.
  local data=$WORK/$side/$name/data
  local port program spelled archive
  if [ "$side" = linux ]; then
    port=$LINE program=(env XDG_DATA_HOME="$data" "$LINUX_CLI") spelled=$dir
    archive=$data/freqwriter/images/
  else
    local wdata="Z:${data//\//\\}"
    port=COM5 program=(env XDG_DATA_HOME="$wdata" wine "$WINDOWS_CLI") spelled="Z:${dir//\//\\}"
    archive="$wdata\\freqwriter\\images\\"
  fi
  sim=${sim//@DIR@/$dir}
  command=${command//@PORT@/$port}
  command=${command//@DIR@/$spelled}
  # shellcheck disable=SC2086 # the arguments are split on blanks on purpose
  start_radio $sim
  local status=0
  # shellcheck disable=SC2086
  timeout 300 "${program[@]}" $command >"$WORK/$side/$name/stdout" 2>"$WORK/$side/$name/stderr" || status=$?
  echo "$status" >"$WORK/$side/$name/status"
  stop_radio
  # Kept images are named by the time they were kept: compared without it, wherever they are.
  local stamp='[0-9]\{8\}-[0-9]\{6\}-'
  sed -i -e "s|$(printf '%s' "$archive" | sed 's/[\\.*^$[|]/\\&/g')$stamp|@ARCHIVE@/|g" \
    "$WORK/$side/$name/stdout" "$WORK/$side/$name/stderr"
  if [ -d "$data/freqwriter/images" ]; then
    for kept in "$data"/freqwriter/images/*; do
      mv "$kept" "$data/freqwriter/images/$(basename "$kept" | sed "s/^$stamp//")"
    done
  fi
}

echo "== freqwriter-cli.exe through COM5 against the Linux build"
failed=0
for scenario in "${SCENARIOS[@]}"; do
  IFS='|' read -r name sim command <<<"$scenario"
  run_side linux "$name" "$sim" "$command"
  run_side windows "$name" "$sim" "$command"
  # The report command draws with Qt, which the Windows build does not have yet.
  sed -i '/freqwriter-cli report /,+1d' "$WORK/linux/$name/stdout"
  if diff -r "$WORK/linux/$name" "$WORK/windows/$name" >"$WORK/$name.diff"; then
    echo "same   $name (exit $(cat "$WORK/linux/$name/status"))"
  else
    echo "DIFFER $name"
    cat "$WORK/$name.diff"
    failed=1
  fi
done

# A port that is not there: the same fixed message and exit status (the detail names the
# device in each system's terms).
status=0
wine "$WINDOWS_CLI" read --port COM9 -o "$WORK/none.qz" 2>"$WORK/missing-port" || status=$?
if [ "$status" -eq 2 ] && grep -q 'Error opening serial port' "$WORK/missing-port"; then
  echo "same   missing-port (exit 2)"
else
  echo "DIFFER missing-port: exit $status"
  cat "$WORK/missing-port"
  failed=1
fi

# Two programs at once on one port: one holds it (the radio stays silent, so it keeps the port
# for over a second), the other is refused with the fixed message.
start_radio --silent
first=0 second=0
wine "$WINDOWS_CLI" read --port COM5 -o "$WORK/a.qz" 2>"$WORK/busy-a" & first_pid=$!
wine "$WINDOWS_CLI" read --port COM5 -o "$WORK/b.qz" 2>"$WORK/busy-b" || second=$?
wait "$first_pid" || first=$?
stop_radio
if [ "$(printf '%s\n' "$first" "$second" | sort | tr '\n' ' ')" = "2 4 " ] &&
   grep -q 'Error opening serial port (\\\\.\\COM5: in use by another program)' "$WORK/busy-a" "$WORK/busy-b"; then
  echo "ok     busy-port (exit 2 for the second program)"
else
  echo "FAILED busy-port: exits $first and $second"
  cat "$WORK/busy-a" "$WORK/busy-b"
  failed=1
fi

# The serial doctor's Windows form: the port is there and the radio answers its probe.
start_radio --image "$ROOT/tests/data/radio_unusual.bin"
status=0
wine "$WINDOWS_CLI" doctor --port COM5 --english >"$WORK/doctor" 2>&1 || status=$?
stop_radio
if [ "$status" -eq 0 ] && grep -q '^ok .*COM5' "$WORK/doctor" && ! grep -q PROBLEM "$WORK/doctor"; then
  echo "ok     doctor (exit 0)"
else
  echo "FAILED doctor: exit $status"
  cat "$WORK/doctor"
  failed=1
fi

# The programming station: one radio through COM5, backed up, written and checked; the radio
# ends with the memory the plain write gave it on Linux, and the log has its one record.
FLEET=$WORK/fleet
mkdir -p "$FLEET"
cp "$ROOT/tests/data/radio_unusual_zh.qz" "$FLEET/input.qz"
start_radio --save "$FLEET/radio-after.bin"
status=0
env XDG_DATA_HOME="Z:${FLEET//\//\\}" wine "$WINDOWS_CLI" fleet "Z:${FLEET//\//\\}\\input.qz" \
  --ports COM5 --log "Z:${FLEET//\//\\}\\fleet.jsonl" --english >"$WORK/fleet.out" 2>&1 || status=$?
stop_radio
if [ "$status" -eq 0 ] && [ "$(wc -l <"$FLEET/fleet.jsonl")" -eq 1 ] &&
   cmp -s "$FLEET/radio-after.bin" "$WORK/linux/write/频道/radio-after.bin"; then
  echo "ok     fleet (exit 0)"
else
  echo "FAILED fleet: exit $status"
  cat "$WORK/fleet.out"
  failed=1
fi

total=$(( ${#SCENARIOS[@]} + 4 ))
if [ "$failed" -ne 0 ]; then
  echo "test-windows: the Windows build differs from the Linux build" >&2
  exit 1
fi
echo "test-windows: $total passed, 0 failed"
