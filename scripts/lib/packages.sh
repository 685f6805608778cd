# Debian package helpers shared by the scripts (sourced): installing what is
# missing, and downloading source packages for the cross builds' libraries.

run_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "needs root (or sudo) for: $*" >&2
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
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "Ostravik needs these packages: ${missing[*]}" >&2
    echo "Run as root: apt-get update && apt-get install ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive run_as_root apt-get update -qq
  # Another apt run may hold the lock for a while: wait for it rather than fail.
  DEBIAN_FRONTEND=noninteractive run_as_root apt-get install -y --no-install-recommends \
    -o DPkg::Lock::Timeout=600 "${missing[@]}" >&2
}

# Makes `apt-get source` work: copies the machine's own binary package entries
# as deb-src entries into a file of our own, so no archive's address is ever
# written into the project.
enable_source_packages() {
  local list=/etc/apt/sources.list.d/ostravik-deb-src.sources
  local wanted
  wanted=$(deb_src_entries)
  if [ -z "$wanted" ]; then
    echo "the machine's apt sources name no package archive" >&2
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

# 1:2.1.5-2 -> 2.1.5
upstream_part() {
  local version=${1#*:}
  echo "${version%-*}"
}

# The original tarball among DIR's downloaded files.
original_tarball() {
  find "$1" -maxdepth 1 -name '*.orig.tar.*' ! -name '*.asc' | head -n 1 | grep .
}

# Downloads the newest source package's files into DIR (not unpacked: some
# Debian diffs do not apply cleanly, and the original tarball is enough).
# An archive can lack some files of the newest version (a security update's
# diff, a signature, or all of them); what a build needs is the original
# tarball, which the older versions of the same upstream release share.
fetch_source() {
  local package=$1 dir=$2 newest version
  mkdir -p "$dir"
  newest=$(source_versions "$package" | head -n 1)
  for version in $(source_versions "$package"); do
    [ "$(upstream_part "$version")" = "$(upstream_part "$newest")" ] || continue
    (cd "$dir" && apt-get source --download-only -qq "$package=$version" >&2) || true
    original_tarball "$dir" >/dev/null && return 0
  done
  echo "cannot download the source of $package $newest" >&2
  return 1
}
