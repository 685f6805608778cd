#!/bin/sh
# The manual page formats without a warning and names every option of --help.
set -eu
page=$1
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "man warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for option in --data --headless --frames --seed --record --replay --autoplay --trace \
              --timedemo --screenshot --scale --fullscreen --mute --help --version \
              settings.ini gamecontrollerdb.txt best-run.txt OSTRAVIK_DATA XDG_DATA_HOME; do
  case "$text" in
    *"$option"*) ;;
    *) echo "the manual page does not name $option" >&2; exit 1 ;;
  esac
done
