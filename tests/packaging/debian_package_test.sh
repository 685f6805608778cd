#!/bin/sh
# Builds the two Debian packages, all inside the build folder, checks how the
# game is split between them, and lets lintian judge both at its most
# pedantic: no tag at all but the ones lintian-accepted explains.
set -eu
build=$1 scratch=$2 id=$3 accepted=$4
fail() { echo "$*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >cpack.log 2>&1) ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
arch=$(dpkg --print-architecture)
program=$(ls "$scratch"/ostravik_*_"$arch".deb) || fail "no program package"
data=$(ls "$scratch"/ostravik-data_*_all.deb) || fail "no data package"
field() { dpkg-deb -f "$1" "$2"; }

[ "$(field "$program" Architecture)" = "$arch" ] || fail "ostravik is not $arch"
[ "$(field "$data" Architecture)" = all ] || fail "ostravik-data is not Architecture: all"
version=$(field "$data" Version)
[ "$(field "$program" Version)" = "$version" ] || fail "the two packages differ in version"
depends=$(field "$program" Depends)
for needed in "ostravik-data (= $version)" fonts-ipafont-gothic libsdl2; do
  case "$depends" in
    *"$needed"*) ;;
    *) fail "ostravik does not depend on $needed: $depends" ;;
  esac
done
case "$(field "$data" Depends)" in
  *ostravik*) fail "ostravik-data depends on the program" ;;
esac

has() { dpkg-deb -c "$1" | grep -q " $2\$" || fail "not in $(basename "$1"): $2"; }
lacks() { ! dpkg-deb -c "$1" | grep -q " $2" || fail "in $(basename "$1"), but not its own: $2"; }
for file in ./usr/games/ostravik "./usr/share/applications/$id.desktop" \
            "./usr/share/metainfo/$id.metainfo.xml" ./usr/share/man/man6/ostravik.6.gz \
            "./usr/share/icons/hicolor/48x48/apps/$id.png" ./usr/share/doc/ostravik/copyright \
            ./usr/share/doc/ostravik/changelog.gz; do
  has "$program" "$file"
done
lacks "$program" ./usr/share/ostravik/
for file in ./usr/share/ostravik/data/gra/title.jpg ./usr/share/ostravik/data/sound/title.mp3 \
            ./usr/share/doc/ostravik-data/copyright ./usr/share/doc/ostravik-data/changelog.gz; do
  has "$data" "$file"
done
lacks "$data" ./usr/games/
lacks "$data" ./usr/share/applications/

# The licence is named in both packages.
for deb in "$program" "$data"; do
  name=$(field "$deb" Package)
  dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$name/copyright" >"$scratch/copyright"
  grep -q '^License: Expat$' "$scratch/copyright" || fail "$name: no Expat (MIT) licence"
  grep -q 'Permission is hereby granted' "$scratch/copyright" || fail "$name: no licence text"
done

lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
  --suppress-tags-from-file "$accepted" --tag-display-limit 0 "$program" "$data" ||
  fail "lintian has tags that are not accepted in $accepted"
rm -rf "$scratch"
