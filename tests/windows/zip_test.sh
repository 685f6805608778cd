#!/usr/bin/env bash
# The zip as a player gets it: unpacked into an empty folder and started from
# there with nothing else, no DLL path and no asset folder named, under Wine.
# The game must find its DLLs, its asset pack and its font beside itself and
# play a headless autoplay to its end without a single complaint. The zip
# stays small: its programs are stripped, their symbols kept in the build.
#
#   zip_test.sh ZIP FOLDER WINE_PREFIX SYMBOLS
set -euo pipefail
zip=$1 folder=$2 symbols=$4
export WINEPREFIX=$3 WINEDEBUG=-all
objdump=x86_64-w64-mingw32-objdump
largest=15000000
size=$(stat -c %s "$zip")
if [ "$size" -gt "$largest" ]; then
  echo "the zip has $size bytes, more than $largest"
  exit 1
fi
rm -rf "$folder"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
cd "$folder/ostravik"
for file in ostravik.exe README.txt data/gra data/sound font/ipag.ttf font/IPAGothic-licence.txt \
  licences/versions.txt licences/libsdl2-LICENSE.txt; do
  [ -e "$file" ] || { echo "the zip lacks $file"; exit 1; }
done
for binary in *.exe *.dll; do
  if "$objdump" -h "$binary" | grep -q ' \.debug_' || "$objdump" -f "$binary" | grep -q HAS_SYMS; then
    echo "$binary is not stripped"
    exit 1
  fi
  [ -f "$symbols/$binary.debug" ] || { echo "the build keeps no symbols of $binary"; exit 1; }
done
# The game's own code is what a crash report is read against.
if ! "$objdump" -h "$symbols/ostravik.exe.debug" | grep -q ' \.debug_info'; then
  echo "$symbols/ostravik.exe.debug holds no debug information"
  exit 1
fi
read -r DISPLAY XAUTHORITY < <("$(dirname "$0")/../../cmake/wine-display" "$WINEPREFIX")
export DISPLAY XAUTHORITY
status=0
wine ostravik.exe --headless --autoplay --seed 7 --trace --screenshot end.png >out.txt 2>err.txt ||
  status=$?
if [ "$status" -ne 0 ] || [ -s err.txt ] || ! grep -q "reached SceneEnding" out.txt ||
  [ ! -s end.png ]; then
  echo "exit status $status"
  tail -5 out.txt err.txt
  exit 1
fi
tail -1 out.txt
