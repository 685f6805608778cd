#!/bin/sh
# The manual page formats without a warning, names every option that the
# program's --help lists, and names the files and variables the game reads.
#   manual_page_test.sh PAGE PROGRAM
set -eu
page=$1
program=$2
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "man warns about $page:" >&2
  echo "$warnings" >&2
  exit 1
fi
options=$("$program" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p')
if [ "$(echo "$options" | wc -w)" -lt 10 ]; then
  echo "found too few options in the --help of $program: $options" >&2
  exit 1
fi
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for name in $options settings.ini gamecontrollerdb.txt best-run.txt OSTRAVIK_DATA XDG_DATA_HOME; do
  case "$text" in
    *"$name"*) ;;
    *) echo "the manual page does not name $name" >&2; exit 1 ;;
  esac
done
