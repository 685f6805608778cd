#!/bin/sh
# The first window under a real window manager (openbox), on a display run by
# the caller (xvfb-run): it opens at the largest whole scale whose window,
# frame included, fits the display, and its frame is centred on the display,
# as the X server itself sees it (xwininfo, xprop), not as SDL believes.
#
#   window_under_window_manager.sh GAME DATA_DIR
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

openbox >"$home/openbox.log" 2>&1 &
wm=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1)); [ $tries -lt 100 ] || fail "openbox did not start"; sleep 0.1
done

XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data SDL_RENDER_DRIVER=software \
  "$game" --data "$data" --mute --frames 600 >"$home/game.log" 2>&1 &
run=$!
# The game's line in the window tree: 0xID "Ostravik": (...)  WxH+X+Y  +ABS_X+ABS_Y
tries=0
line=
while [ -z "$line" ]; do
  tries=$((tries + 1)); [ $tries -lt 100 ] || fail "no window appeared: $(cat "$home/game.log")"
  sleep 0.1
  line=$(xwininfo -root -tree | grep '"Ostravik"' || true)
done
sleep 1  # the game places its window once the window manager has framed it
line=$(xwininfo -root -tree | grep '"Ostravik"')
id=$(echo "$line" | awk '{print $1}')
set -- $(echo "$line" | sed 's/.*  \([0-9]*\)x\([0-9]*\)+-\{0,1\}[0-9]*+-\{0,1\}[0-9]*  +\(-\{0,1\}[0-9]*\)+\(-\{0,1\}[0-9]*\).*/\1 \2 \3 \4/')
width=$1 height=$2 x=$3 y=$4
# _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
set -- $(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ $# -eq 4 ] || fail "openbox gave no frame"
left=$1 right=$2 top=$3 bottom=$4
set -- $(xdpyinfo | sed -n 's/ *dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
screen_width=$1 screen_height=$2

scale=1
while [ $((640 * (scale + 1) + left + right)) -le "$screen_width" ] &&
      [ $((480 * (scale + 1) + top + bottom)) -le "$screen_height" ]; do
  scale=$((scale + 1))
done
[ "$width" -eq $((640 * scale)) ] && [ "$height" -eq $((480 * scale)) ] ||
  fail "${width}x$height on ${screen_width}x$screen_height, expected scale $scale"

# The frame's gaps to the display's edges differ by at most one pixel.
gap_left=$((x - left))
gap_right=$((screen_width - (x + width + right)))
gap_top=$((y - top))
gap_bottom=$((screen_height - (y + height + bottom)))
echo "window ${width}x$height at $x,$y, frame $left $right $top $bottom," \
  "gaps left $gap_left right $gap_right top $gap_top bottom $gap_bottom"
[ $((gap_left - gap_right)) -le 1 ] && [ $((gap_right - gap_left)) -le 1 ] ||
  fail "not centred across"
[ $((gap_top - gap_bottom)) -le 1 ] && [ $((gap_bottom - gap_top)) -le 1 ] ||
  fail "not centred down"
echo "centred"
