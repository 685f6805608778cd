#!/usr/bin/env bash
# The zip as a player gets it: unpacked into an empty folder and started from
# there with nothing else, no DLL path and no asset folder named, under Wine.
# The game must find its DLLs, its asset pack and its font beside itself and
# play a headless autoplay to its end without a single complaint.
#
#   zip_test.sh ZIP FOLDER WINE_PREFIX
set -euo pipefail
zip=$1 folder=$2
export WINEPREFIX=$3 WINEDEBUG=-all
rm -rf "$folder"
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$zip")
cd "$folder/ostravik"
for file in ostravik.exe README.txt data/gra data/sound font/ipag.ttf font/IPAGothic-licence.txt \
  licences/versions.txt licences/libsdl2-LICENSE.txt; do
  [ -e "$file" ] || { echo "the zip lacks $file"; exit 1; }
done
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
