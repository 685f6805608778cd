#!/bin/sh
# The window's class, as the X server holds it, is the desktop entry's
# StartupWMClass, so that a desktop ties the running game to its menu entry.
# Runs on a display given by the caller (xvfb-run).
#   window_class_test.sh PROGRAM DATA_DIR DESKTOP_ENTRY
set -eu
program=$1 data=$2 entry=$3
home=$(mktemp -d)
game=
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$wanted" ] || fail "$entry has no StartupWMClass"

XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data SDL_AUDIODRIVER=dummy \
  SDL_RENDER_DRIVER=software "$program" --data "$data" --frames 3000 >"$home/out" 2>&1 &
game=$!
# The window comes when the game has started, which on a busy machine may take
# seconds: asked again until it is there, the game has ended, or a minute is up.
give_up=$(($(date +%s) + 60))
until class=$(xprop -name Ostravik WM_CLASS 2>/dev/null); do
  kill -0 "$game" 2>/dev/null || fail "the game ended with no window: $(cat "$home/out")"
  [ "$(date +%s)" -lt $give_up ] || fail "no window named Ostravik after a minute"
  sleep 0.1
done
# WM_CLASS(STRING) = "instance", "class": a desktop matches either.
case "$class" in
  *"\"$wanted\", \"$wanted\""*) ;;
  *) fail "the window's $class is not StartupWMClass=$wanted" ;;
esac
