# The libraries of the Windows build (64-bit, mingw-w64), from Debian's source
# packages; sourced by scripts/build-cross-deps. Everything is built as DLLs
# into PREFIX/bin, with import libraries, headers and pkg-config files beside.
#
# The decoders are the ones the Linux build uses (libjpeg-turbo, libpng and
# zlib through SDL2_image, giflib, libmpg123 through SDL2_mixer), so that the
# same files give the same pixels and the same sounds.

packages=(zlib libpng1.6 libjpeg-turbo giflib freetype pixman mpg123
  libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf googletest)

win64_triple=x86_64-w64-mingw32
win64_toolchain="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/cmake/mingw-w64-x86_64.cmake"
# The toolchain file shapes every library: a change to it rebuilds them.
cache_key_files+=("$win64_toolchain")

install_missing gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
  binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake ninja-build make nasm pkg-config \
  xz-utils bzip2 dpkg-dev

build_packages() {
  local sources=$1 prefix=$2
  local jobs=${OSTRAVIK_JOBS:-2}
  win64_build_zlib "$sources" "$prefix"
  win64_cmake libpng1.6 "$sources" "$prefix" -DPNG_SHARED=ON -DPNG_STATIC=OFF \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  win64_cmake libjpeg-turbo "$sources" "$prefix" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm
  win64_build_giflib "$sources" "$prefix"
  # As Debian builds it: no bzip2, no harfbuzz; brotli and PNG glyphs are not needed.
  win64_cmake freetype "$sources" "$prefix" -DBUILD_SHARED_LIBS=ON -DFT_REQUIRE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON
  # The library alone: its tests and demos are many programs that nothing runs.
  win64_autotools pixman "$sources" "$prefix" pixman --disable-gtk --disable-libpng \
    --disable-openmp
  # The decoding library alone, without the player's audio outputs.
  win64_autotools mpg123 "$sources" "$prefix" "" --disable-components --enable-libmpg123 \
    --with-audio=dummy --enable-modules=no
  win64_cmake libsdl2 "$sources" "$prefix" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  win64_cmake libsdl2-image "$sources" "$prefix" -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF
  win64_cmake libsdl2-mixer "$sources" "$prefix" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_MP3_MPG123=ON \
    -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_OPUS=OFF
  win64_cmake libsdl2-ttf "$sources" "$prefix" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  # For the tests only: not part of the zip.
  win64_cmake googletest "$sources" "$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON \
    -DINSTALL_GTEST=ON
  win64_collect_licences "$sources" "$prefix"
}

win64_cmake() {
  local package=$1 sources=$2 prefix=$3 src
  shift 3
  src=$(unpack_original "$package" "$sources")
  echo "== $package" >&2
  cmake -S "$src" -B "$src/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$win64_toolchain" -DOSTRAVIK_CROSS_PREFIX="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" "$@" >&2
  cmake --build "$src/build" -j "${OSTRAVIK_JOBS:-2}" >&2
  cmake --install "$src/build" >&2
}

# win64_autotools PACKAGE SOURCES PREFIX SUBDIRS CONFIGURE_ARGS...: SUBDIRS, when
# not empty, limits what make builds to those folders of the package.
win64_autotools() {
  local package=$1 sources=$2 prefix=$3 subdirs=$4 src
  shift 4
  src=$(unpack_original "$package" "$sources")
  echo "== $package" >&2
  local make_args=(-j "${OSTRAVIK_JOBS:-2}")
  [ -n "$subdirs" ] && make_args+=("SUBDIRS=$subdirs")
  # pkg-config must not offer the machine's own libraries to the cross build.
  (cd "$src" && PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH="" \
    ./configure --host="$win64_triple" --prefix="$prefix" \
    CC="$win64_triple-gcc-posix" --enable-shared --disable-static "$@" >&2 &&
    make "${make_args[@]}" >&2 && make "${make_args[@]}" install >&2)
}

# The tarball lacks win32/ (its resource file), which zlib's own CMake build
# needs for a DLL; the library is a plain set of C files.
win64_build_zlib() {
  local sources=$1 prefix=$2 src version
  src=$(unpack_original zlib "$sources")
  echo "== zlib" >&2
  version=$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$src/zlib.h")
  win64_c_dll "$src" "$prefix" zlib1 z -DZLIB_DLL \
    adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c \
    infback.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
  win64_pkg_config "$prefix" zlib "$version" -lz
}

# giflib's Makefile builds only Unix libraries.
win64_build_giflib() {
  local sources=$1 prefix=$2 src
  src=$(unpack_original giflib "$sources")
  echo "== giflib" >&2
  win64_c_dll "$src" "$prefix" libgif-7 gif "" \
    dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c openbsd-reallocarray.c \
    quantize.c
  cp "$src/gif_lib.h" "$prefix/include/"
}

# Compiles C files of SRC into PREFIX/bin/DLL.dll with the import library
# PREFIX/lib/libNAME.dll.a.
win64_c_dll() {
  local src=$1 prefix=$2 dll=$3 name=$4 define=$5
  shift 5
  mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
  (cd "$src" && "$win64_triple-gcc-posix" -O2 -shared ${define:+"$define"} -o "$prefix/bin/$dll.dll" \
    -Wl,--out-implib,"$prefix/lib/lib$name.dll.a" "$@" >&2)
}

win64_pkg_config() {
  local prefix=$1 name=$2 version=$3 libs=$4
  mkdir -p "$prefix/lib/pkgconfig"
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name built for Windows
Version: $version
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}
EOF
}

# Each library's licence texts, for the zip that carries its DLL, and the
# versions built, so a player can find the sources.
win64_collect_licences() {
  local sources=$1 prefix=$2 package file
  local -A texts=(
    [zlib]=LICENSE [libpng1.6]=LICENSE [libjpeg-turbo]="LICENSE.md README.ijg"
    [giflib]=COPYING [freetype]="LICENSE.TXT docs/FTL.TXT" [pixman]=COPYING [mpg123]=COPYING
    [libsdl2]=LICENSE.txt [libsdl2-image]=LICENSE.txt [libsdl2-mixer]=LICENSE.txt
    [libsdl2-ttf]=LICENSE.txt)
  mkdir -p "$prefix/licences"
  for package in "${!texts[@]}"; do
    for file in ${texts[$package]}; do
      cp "$sources/$package/src/$file" "$prefix/licences/$package-$(basename "$file")"
    done
    echo "$package $(source_version "$package")"
  done | sort >"$prefix/licences/versions.txt"
}
