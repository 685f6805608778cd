#!/bin/sh
# The first window under a real window manager (openbox), on a display run by
# the caller (xvfb-run): it opens at the largest whole scale whose window,
# frame included, fits the display, and its frame is centred on the display,
# as the X server itself sees it (xwininfo, xprop), not as SDL believes.
#
#   window_under_window_manager.sh GAME DATA_DIR
#
# Every step waits for what announces the step before it, never for a fixed
# time: on a busy machine openbox and the game may each take seconds.
set -eu

game=$1
data=$2
home=$(mktemp -d)
wm=
run=
cleanup() {
  [ -n "$run" ] && kill "$run" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs COMMAND... until it succeeds, for at most a minute; else fails with
# WHAT and what `describe` then says.
describe() { :; }
wait_for() {
  what=$1
  shift
  give_up=$(($(date +%s) + 60))
  until "$@"; do
    [ "$(date +%s)" -lt $give_up ] || fail "$what after a minute$(describe)"
    sleep 0.1
  done
}

# Openbox runs its start-up command once it manages windows, theme and all:
# a window mapped before that would wait, and the game would give up on its frame.
openbox --startup "touch $home/ready" >"$home/openbox.log" 2>&1 &
wm=$!
wait_for "openbox did not start" test -e "$home/ready"

# Its trace shows when the game has drawn its first frame. By then it has
# placed its window, and SDL has set up drawing, which may replace the window
# it first opened with another: the one to measure is the one there now.
# (stdbuf preloads its library ahead of a sanitized build's runtime, which
# that accepts once told not to mind the order.)
XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data SDL_RENDER_DRIVER=software \
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
  stdbuf -oL "$game" --data "$data" --mute --trace --frames 36000 >"$home/game.log" 2>&1 &
run=$!
describe() { echo ": $(cat "$home/game.log")"; }
wait_for "the game drew no frame" grep -q ' SceneTitle ' "$home/game.log"

# The game's line in the window tree: 0xID "Ostravik": (...)  WxH+X+Y  +ABS_X+ABS_Y
window_line() { xwininfo -root -tree | grep -m 1 '"Ostravik"'; }
wait_for "no window appeared" window_line >/dev/null
id=$(window_line | awk '{print $1}')

# _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
extents() { xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | sed 's/,//g'; }
framed() { test -n "$(extents)"; }
wait_for "openbox gave no frame" framed
set -- $(extents)
left=$1 right=$2 top=$3 bottom=$4

set -- $(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
screen_width=$1 screen_height=$2
scale=1
while [ $((640 * (scale + 1) + left + right)) -le "$screen_width" ] &&
      [ $((480 * (scale + 1) + top + bottom)) -le "$screen_height" ]; do
  scale=$((scale + 1))
done

# Where the window is now (all 0 once it is gone), and the frame's gaps to
# the display's edges.
measure() {
  set -- $(window_line | sed 's/.*  \([0-9]*\)x\([0-9]*\)+-\{0,1\}[0-9]*+-\{0,1\}[0-9]*  +\(-\{0,1\}[0-9]*\)+\(-\{0,1\}[0-9]*\).*/\1 \2 \3 \4/') 0 0 0 0
  width=$1 height=$2 x=$3 y=$4
  gap_left=$((x - left))
  gap_right=$((screen_width - (x + width + right)))
  gap_top=$((y - top))
  gap_bottom=$((screen_height - (y + height + bottom)))
}
# The size of the scale, and gaps across and down that differ by at most one
# pixel. The window manager carries out the game's last move in its own time.
at_scale_and_centred() {
  measure
  [ "$width" -eq $((640 * scale)) ] && [ "$height" -eq $((480 * scale)) ] &&
    [ $((gap_left - gap_right)) -le 1 ] && [ $((gap_right - gap_left)) -le 1 ] &&
    [ $((gap_top - gap_bottom)) -le 1 ] && [ $((gap_bottom - gap_top)) -le 1 ]
}
describe() {
  echo ": window ${width}x$height at $x,$y on ${screen_width}x$screen_height," \
    "frame $left $right $top $bottom, expected scale $scale centred"
}
wait_for "not at the largest scale that fits, centred" at_scale_and_centred
echo "window ${width}x$height at $x,$y, frame $left $right $top $bottom," \
  "gaps left $gap_left right $gap_right top $gap_top bottom $gap_bottom"
echo "centred"
