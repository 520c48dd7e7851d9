# Fetches Debian source packages for the cross builds (Windows, browser).
# Source this file, then call:
#   debian_source_enable            # once: adds deb-src beside the machine's own deb entries
#   debian_source_versions PKG      # every source version apt knows of PKG, newest first
#   debian_source_fetch PKG DIR     # unpacks PKG's source (patches applied) under DIR and
#                                   # prints its folder, DIR/<pkg>_<version>/<pkg>-<upstream>
# The deb-src entries copy the URIs, suites, components and keyring of every
# enabled "Types: deb" stanza in /etc/apt/sources.list.d/*.sources (and deb lines
# of sources.list), so the sources match the binaries this machine installs.

_debian_source_list=/etc/apt/sources.list.d/numcard-deb-src.sources

_debian_source_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

debian_source_enable() {
  if [ -z "${_DEBIAN_SOURCE_READY:-}" ]; then
    if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ &&
      ! grep -qs '^deb-src ' /etc/apt/sources.list; then
      local tmp
      tmp="$(mktemp)"
      {
        echo "# Added by numcard's scripts: source packages for the cross builds."
        for f in /etc/apt/sources.list.d/*.sources; do
          [ -e "$f" ] || continue
          # Copy each stanza whose Types include "deb", as deb-src.
          awk 'BEGIN { RS = ""; ORS = "\n\n" }
               /(^|\n)Types:[^\n]*(^| )deb( |\n|$)/ {
                 gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
        done
        if [ -f /etc/apt/sources.list ]; then
          sed -n 's/^deb \(.*\)$/\1/p' /etc/apt/sources.list | while read -r line; do
            # "deb [opts] uri suite comp..." -> a deb822 stanza
            set -- $line
            case "$1" in \[*) shift ;; esac
            uri="$1" suite="$2"
            shift 2
            printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$*"
          done
        fi
      } >"$tmp"
      _debian_source_sudo install -m 644 "$tmp" "$_debian_source_list"
      rm -f "$tmp"
      _debian_source_sudo apt-get update -qq
    elif [ -z "$(ls /var/lib/apt/lists/*Sources* 2>/dev/null)" ]; then
      _debian_source_sudo apt-get update -qq
    fi
    command -v dpkg-source >/dev/null || _debian_source_sudo apt-get install -y -qq --no-install-recommends dpkg-dev
    _DEBIAN_SOURCE_READY=1
  fi
}

debian_source_versions() {
  debian_source_enable
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2 }' | sort -Vru
}

# The newest version first. When the archive no longer serves a version's files
# (a security update superseded there), apt-get's own words go to stderr and the
# version before it is fetched instead. Each version is unpacked into a folder of
# its own, DIR/<pkg>_<version>/, and reused from there once whole (.numcard-version).
debian_source_fetch() {
  local pkg="$1" dir="$2" version upstream into
  debian_source_enable
  for version in $(debian_source_versions "$pkg"); do
    upstream="${version#*:}"
    upstream="${upstream%-*}"
    into="$dir/${pkg}_${version//:/_}"
    if [ -f "$into/$pkg-$upstream/.numcard-version" ]; then
      echo "$into/$pkg-$upstream"
      return 0
    fi
    rm -rf "$into"
    mkdir -p "$into"
    # apt-get's output goes to stderr: stdout is the folder's name alone.
    if (cd "$into" && apt-get source -qq "$pkg=$version" >&2) && [ -d "$into/$pkg-$upstream" ]; then
      echo "$version" >"$into/$pkg-$upstream/.numcard-version"
      echo "$into/$pkg-$upstream"
      return 0
    fi
    rm -rf "$into"
    echo "debian-source: $pkg $version could not be fetched (apt-get says why above); trying an older version" >&2
  done
  echo "debian-source: no version of $pkg could be fetched" >&2
  return 1
}
