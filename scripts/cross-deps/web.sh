# The web build's libraries, built with Debian's emscripten as static
# WebAssembly libraries. Sourced by scripts/build-cross-deps.
#
# Debian's emscripten cannot fetch its own ports (its cache is frozen), so
# everything the game links is built here, and the game links it by path.

packages=(
  zlib libpng1.6 libjpeg-turbo giflib pixman freetype mpg123
  libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf
)

web_tools=(emscripten ninja-build cmake pkg-config make autotools-dev)

install_tools() {
  install_missing "${web_tools[@]}"
}

# A new compiler builds the libraries anew.
tool_versions() {
  dpkg-query -W emscripten clang-14 lld-14 binaryen 2>/dev/null
}

# emscripten's own tools run on Node and find their modules in Debian's folder.
web_environment() {
  export NODE_PATH=/usr/share/nodejs
  export EM_FROZEN_CACHE=1
}

# A CMake project configured for emscripten, to install into PREFIX.
web_cmake_configure() {
  local source=$1 prefix=$2
  shift 2
  emcmake cmake -S "$source" -B "$source/build-web" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@"
}

# A CMake project, configured for emscripten, built and installed into PREFIX.
web_cmake() {
  web_cmake_configure "$@"
  cmake --build "$1/build-web" -j2
  cmake --install "$1/build-web"
}

# An autotools project's configure, run through emconfigure with no host
# library or .pc file in sight. An older config.sub does not know emscripten:
# the machine's own (autotools-dev) does.
web_configure() {
  local source=$1 prefix=$2 script
  shift 2
  find "$source" -name config.sub -o -name config.guess | while read -r script; do
    cp "/usr/share/misc/$(basename "$script")" "$script"
  done
  (cd "$source" && emconfigure ./configure --prefix="$prefix" --host=wasm32-unknown-emscripten \
    --disable-shared --enable-static "$@")
}

build_zlib() {
  local source
  source=$(unpack_original zlib "$1")
  # zlib's configure takes no --host and no --disable-shared.
  (cd "$source" && CHOST=wasm32 emconfigure ./configure --static --prefix="$2")
  emmake make -C "$source" -j2 libz.a
  emmake make -C "$source" install
}

build_libpng() {
  local source
  source=$(unpack_original libpng1.6 "$1")
  web_cmake "$source" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$2"
}

build_libjpeg_turbo() {
  local source
  source=$(unpack_original libjpeg-turbo "$1")
  # The C code paths decode exactly as the SIMD ones of the Linux build.
  # CMake's type-size probe cannot read a WebAssembly object: the sizes are given.
  # Only the library is built (not the tools), so it is installed by hand.
  web_cmake_configure "$source" "$2" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4
  cmake --build "$source/build-web" -j2 --target jpeg-static
  mkdir -p "$2/lib/pkgconfig" "$2/include"
  cp "$source/build-web/libjpeg.a" "$2/lib/"
  cp "$source/build-web/pkgscripts/libjpeg.pc" "$2/lib/pkgconfig/"
  cp "$source/build-web/jconfig.h" "$source"/{jpeglib.h,jmorecfg.h,jerror.h} "$2/include/"
}

# giflib has only a plain Makefile for the host; its library is eight files.
build_giflib() {
  local source file objects=()
  source=$(unpack_original giflib "$1")
  for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    emcc -O2 -c "$source/$file.c" -o "$source/$file.o"
    objects+=("$source/$file.o")
  done
  mkdir -p "$2/lib" "$2/include"
  emar rcs "$2/lib/libgif.a" "${objects[@]}"
  cp "$source/gif_lib.h" "$2/include/"
}

build_pixman() {
  local source
  source=$(unpack_original pixman "$1")
  web_configure "$source" "$2" --disable-openmp --disable-gtk --disable-libpng \
    --disable-loongson-mmi --disable-mmx --disable-sse2 --disable-ssse3 --disable-vmx \
    --disable-arm-simd --disable-arm-neon --disable-arm-a64-neon --disable-arm-iwmmxt \
    --disable-mips-dspr2 --disable-timers
  emmake make -C "$source/pixman" -j2 install
  emmake make -C "$source" install-pkgconfigDATA
}

build_freetype() {
  local source
  source=$(unpack_original freetype "$1")
  web_cmake "$source" "$2" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
}

build_mpg123() {
  local source
  source=$(unpack_original mpg123 "$1")
  web_configure "$source" "$2" --with-cpu=generic_fpu --with-audio=dummy \
    --with-default-audio=dummy --disable-modules --disable-network
  # The libraries alone, not the players.
  emmake make -C "$source" -j2 install-libLTLIBRARIES install-includeHEADERS \
    install-nodist_includeHEADERS install-pkgconfigDATA
}

sdl2_checks=$(dirname "${BASH_SOURCE[0]}")/web-sdl2-checks.cmake

# The saved answers of SDL2's configuration, when they are this emscripten's.
sdl2_seed() {
  local saved
  saved=$(head -n 1 "$sdl2_checks" | sed 's/^# emscripten //')
  if [ -z "${OSTRAVIK_SAVE_SDL2_CHECKS:-}" ] &&
    [ "$saved" = "$(dpkg-query -W -f='${Version}' emscripten)" ]; then
    echo "-C$sdl2_checks"
  fi
}

save_sdl2_checks() {
  local cache=$1/build-web/CMakeCache.txt
  {
    echo "# emscripten $(dpkg-query -W -f='${Version}' emscripten)"
    sed -n '2,5p' "$sdl2_checks"
    grep -E '^(HAVE_[A-Za-z0-9_]*|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$cache" |
      sed -E 's/^([^:]*):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$sdl2_checks.new"
  mv "$sdl2_checks.new" "$sdl2_checks"
}

build_sdl2() {
  local source seed
  source=$(unpack_original libsdl2 "$1")
  seed=$(sdl2_seed)
  # No threads on the page: the kit decodes on the game's own thread there.
  web_cmake "$source" "$2" ${seed:+"$seed"} -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
  if [ -n "${OSTRAVIK_SAVE_SDL2_CHECKS:-}" ]; then save_sdl2_checks "$source"; fi
}

build_sdl2_image() {
  local source
  source=$(unpack_original libsdl2-image "$1")
  # libpng and libjpeg-turbo as on Linux, so that pictures decode to the same pixels.
  web_cmake "$source" "$2" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
}

build_sdl2_mixer() {
  local source
  source=$(unpack_original libsdl2-mixer "$1")
  # MP3 through libmpg123, as on Linux.
  web_cmake "$source" "$2" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MPG123=ON \
    -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2MIXER_CMD=OFF
}

build_sdl2_ttf() {
  local source
  source=$(unpack_original libsdl2-ttf "$1")
  web_cmake "$source" "$2" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# The add-ons' CMake builds write no .pc file for a static library. These
# name every library each needs (all of them static), so that the game's
# pkg-config look-up finds them all, and CMake turns each name into a path,
# which keeps emcc from swapping in its own ports.
write_pkg_config() {
  local prefix=$1 name=$2 package=$3 libs=$4
  cat >"$prefix/lib/pkgconfig/$name.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $name
Description: $name, built for the web
Version: $(source_version "$package" | sed 's/^[0-9]*://; s/[+~-].*//')
Requires: sdl2
Libs: -L\${libdir} $libs
Cflags: -I\${includedir}/SDL2
EOF
}

build_packages() {
  local sources=$1 prefix=$2
  web_environment
  export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  export PKG_CONFIG_PATH=
  build_zlib "$sources" "$prefix"
  build_libpng "$sources" "$prefix"
  build_libjpeg_turbo "$sources" "$prefix"
  build_giflib "$sources" "$prefix"
  build_pixman "$sources" "$prefix"
  build_freetype "$sources" "$prefix"
  build_mpg123 "$sources" "$prefix"
  build_sdl2 "$sources" "$prefix"
  build_sdl2_image "$sources" "$prefix"
  build_sdl2_mixer "$sources" "$prefix"
  build_sdl2_ttf "$sources" "$prefix"
  write_pkg_config "$prefix" SDL2_image libsdl2-image "-lSDL2_image -lpng16 -ljpeg -lz"
  write_pkg_config "$prefix" SDL2_mixer libsdl2-mixer "-lSDL2_mixer -lmpg123"
  write_pkg_config "$prefix" SDL2_ttf libsdl2-ttf "-lSDL2_ttf -lfreetype -lz"
}
