#!/bin/sh
# Installs into a scratch prefix, moves the prefix elsewhere, and runs the
# installed game headless with no option naming its asset pack, from a folder
# without one, with the user's folders kept in the scratch space.
set -eu
build=$1 scratch=$2 id=$3
fail() { echo "$*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch/home" "$scratch/run"
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
mv "$scratch/prefix" "$scratch/moved"
root=$scratch/moved

for file in bin/ostravik share/ostravik/data/gra/title.jpg share/ostravik/data/sound/title.mp3 \
            "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            share/man/man6/ostravik.6.gz share/doc/ostravik/copyright; do
  [ -f "$root/$file" ] || fail "not installed: $file"
done
for size in 16 32 48 64 128 256; do
  icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -f "$icon" ] || fail "no ${size}x$size icon"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon: $(file -b "$icon")"
done

play() {
  (cd "$scratch/run" && env -u OSTRAVIK_DATA HOME="$scratch/home" \
     XDG_DATA_HOME="$scratch/home/data" XDG_CONFIG_HOME="$scratch/home/config" \
     "$root/bin/ostravik" --headless --autoplay --frames 600 --screenshot shot.png \
     >"$scratch/out" 2>"$scratch/err")
}
play || fail "the installed game failed: $(cat "$scratch/err")"
[ ! -s "$scratch/err" ] || fail "the installed game complained: $(cat "$scratch/err")"
file "$scratch/run/shot.png" | grep -q "PNG image data, 640 x 480" || fail "no screenshot"

# The pack it read is the one in the moved prefix: take a picture away there.
rm "$root/share/ostravik/data/gra/title.jpg"
play || fail "the installed game failed without its title picture"
grep -q "$root/share/ostravik/data/gra/title.jpg" "$scratch/err" ||
  fail "the missing title picture was not named: $(cat "$scratch/err")"
rm -rf "$scratch"
