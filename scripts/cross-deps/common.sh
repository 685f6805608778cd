# Helpers shared by the cross-build recipes; sourced by scripts/build-cross-deps.

# The cache lives outside the work tree so that a fresh clone finds it warm.
cross_cache_root() {
  echo "${OSTRAVIK_CROSS_CACHE:-/var/cache/ostravik-cross}"
}

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "build-cross-deps: needs root for: $*" >&2
    return 1
  fi
}

# Installs the Debian packages named that are not installed yet.
install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' ||
      missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive run_as_root apt-get update -qq
  # Another apt run may hold the lock for a while: wait for it rather than fail.
  DEBIAN_FRONTEND=noninteractive run_as_root apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 \
    "${missing[@]}" >&2
}

# Makes `apt-get source` work: copies the machine's own binary package entries
# as deb-src entries into a file of our own, so no archive's address is ever
# written into the project.
enable_source_packages() {
  local list=/etc/apt/sources.list.d/ostravik-deb-src.sources
  local wanted
  wanted=$(deb_src_entries)
  if [ -z "$wanted" ]; then
    echo "build-cross-deps: the machine's apt sources name no package archive" >&2
    return 1
  fi
  if [ -f "$list" ] && [ "$(cat "$list")" = "$wanted" ]; then
    return 0
  fi
  printf '%s\n' "$wanted" | run_as_root tee "$list" >/dev/null
  run_as_root apt-get update -qq >&2
}

# The deb822 stanzas of the machine's "Types: deb" entries, and its one-line
# "deb" entries, turned into deb-src stanzas.
deb_src_entries() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    case "$file" in */ostravik-deb-src.sources) continue ;; esac
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:([^\n]* )?deb( |\n|$)/ && !/(^|\n)Enabled: *no/ {
           sub(/(^|\n)Types:[^\n]*/, "Types: deb-src"); print }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '$1 == "deb" {
           n = 2; options = ""
           if ($2 ~ /^\[/) { options = $2; n = 3 }
           printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $n, $(n + 1)
           for (i = n + 2; i <= NF; i++) printf " %s", $i
           printf "\n"
           if (options ~ /signed-by=/) {
             key = options; sub(/.*signed-by=/, "", key); sub(/[] ,].*/, "", key)
             printf "Signed-By: %s\n", key
           }
           printf "\n" }' "$file"
  done
}

# The versions of a source package that apt offers, newest first.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
    sort -V -r -u
}

# The newest version of a source package that apt offers.
source_version() {
  source_versions "$1" | head -n 1
}

# A key that changes when these scripts or any package version changes; a
# recipe adds the other files its builds read to the array `cache_key_files`.
cache_key() {
  local target=$1 package
  shift
  {
    cat "$(dirname "${BASH_SOURCE[0]}")/../build-cross-deps" \
      "$(dirname "${BASH_SOURCE[0]}")/common.sh" \
      "$(dirname "${BASH_SOURCE[0]}")/$target.sh" \
      ${cache_key_files[@]+"${cache_key_files[@]}"}
    for package in "$@"; do
      echo "$package $(source_version "$package")"
    done
    if declare -F tool_versions >/dev/null; then tool_versions; fi
  } | sha256sum | cut -c1-16
}

# Downloads a source package's files into DIR/PACKAGE (not unpacked: some
# Debian diffs do not apply cleanly, and the original tarball is often enough).
# An archive can lack some files of the newest version (a security update's
# diff, a signature, or all of them); what a build needs is the original
# tarball, which the older versions of the same upstream release share.
fetch_source() {
  local package=$1 dir=$2 newest version
  mkdir -p "$dir/$package"
  newest=$(source_version "$package")
  for version in $(apt-cache showsrc --only-source "$package" 2>/dev/null |
    awk '/^Version:/ { print $2 }' | sort -rV | uniq); do
    [ "$(upstream_part "$version")" = "$(upstream_part "$newest")" ] || continue
    (cd "$dir/$package" && apt-get source --download-only -qq "$package=$version" >&2) || true
    original_tarball "$package" "$dir" >/dev/null && return 0
  done
  echo "build-cross-deps: cannot download the source of $package $newest" >&2
  return 1
}

# 1:2.1.5-2 -> 2.1.5
upstream_part() {
  local version=${1#*:}
  echo "${version%-*}"
}

# The original tarball among DIR/PACKAGE's downloaded files.
original_tarball() {
  local package=$1 dir=$2 tarball
  tarball=$(find "$dir/$package" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | head -n 1)
  [ -n "$tarball" ] && echo "$tarball"
}

# Unpacks PACKAGE's original tarball into DIR/PACKAGE/src and prints that folder.
unpack_original() {
  local package=$1 dir=$2 tarball
  if ! tarball=$(original_tarball "$package" "$dir"); then
    echo "build-cross-deps: no original tarball for $package" >&2
    return 1
  fi
  rm -rf "$dir/$package/src"
  mkdir -p "$dir/$package/src"
  tar -xf "$tarball" -C "$dir/$package/src" --strip-components=1
  echo "$dir/$package/src"
}
