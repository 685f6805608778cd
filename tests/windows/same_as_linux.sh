#!/usr/bin/env bash
# The Windows build plays the very game the Linux build plays: a headless
# autoplay's trace, and its screenshots at fixed frames, equal Linux's byte
# for byte.
#
#   same_as_linux.sh LINUX_PROGRAM PACK OUT WINDOWS_COMMAND...
#
# Exits 77 (skipped) when there is no Linux build to compare with.
set -euo pipefail
linux=$1 pack=$2 out=$3
shift 3
if [ ! -x "$linux" ]; then
  echo "skipped: no Linux build at $linux to compare with"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out/linux" "$out/windows"
play() {
  local side=$1 frames=$2
  shift 2
  # The summary's speed is the machine's, not the game's.
  "$@" --headless --data "$pack" --autoplay --seed 7 --trace --frames "$frames" \
    --screenshot "$out/$side/frame-$frames.png" |
    sed -E 's/; [0-9]+ frames at [0-9]+ frames per second$//' >"$out/$side/trace-$frames.txt"
}
# The title, a story page, the run, the swim, the battle, the event, the ending.
status=0
for frames in 1 400 1500 2600 3800 5200 8600; do
  play linux "$frames" "$linux"
  play windows "$frames" "$@"
  for file in trace-$frames.txt frame-$frames.png; do
    if ! cmp -s "$out/linux/$file" "$out/windows/$file"; then
      echo "differs from Linux: $file (see $out)"
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "trace and screenshots at 7 frames equal Linux's"
exit "$status"
