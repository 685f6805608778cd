#!/bin/sh
# Builds the Debian package, all inside the build folder, and lets lintian
# judge it: no errors (warnings may stay).
set -eu
build=$1 scratch=$2 id=$3
fail() { echo "$*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >cpack.log 2>&1) ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
deb=$(ls "$scratch"/ostravik_*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/games/ostravik ./usr/share/ostravik/data/gra/title.jpg \
            "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
            ./usr/share/man/man6/ostravik.6.gz "./usr/share/icons/hicolor/48x48/apps/$id.png"; do
  echo "$contents" | grep -q " $file\$" || fail "not in the package: $file"
done
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "no SDL in Depends: $(dpkg-deb -f "$deb" Depends)"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"
rm -rf "$scratch"
