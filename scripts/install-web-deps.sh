#!/usr/bin/env bash
# Installs what the web version needs besides the game's own packages: Debian's Emscripten,
# Chromium for the check, and the source lines that let `apt-get source` fetch the libraries'
# Debian sources (the release and its updates; the security suite serves no sources).
# Does nothing when all is present already.
set -euo pipefail

packages=(emscripten chromium dpkg-dev python3 python3-pil xz-utils bzip2)
sources=/etc/apt/sources.list.d/fangcoif-web-src.sources

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  fi
fi
need_root() {
  if [ "$(id -u)" -ne 0 ] && [ ${#as_root[@]} -eq 0 ]; then
    echo "Setting up the web build needs root: $1" >&2
    exit 1
  fi
}

update=0
if ! grep -rqs '^Types: *deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  need_root "adding the deb-src lines"
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  # The sources come from the archive this machine already installs from: its own "deb"
  # entries for the release and its updates, turned into "deb-src" ones.
  entries="$(
    {
      # deb822 files: the stanzas of type deb whose suites hold the release itself.
      for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk -v rel="$codename" '
          function flush() {
            if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " rel " ")) {
              print "Types: deb-src"; print "URIs: " uris
              print "Suites: " rel " " rel "-updates"; print "Components: " comps
              if (signed != "") print "Signed-By: " signed
              print ""
            }
            types = uris = suites = comps = signed = ""
          }
          /^[ \t]*$/ { flush(); next }
          /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
          /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
          /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
          /^Components:/ { sub(/^Components:[ \t]*/, ""); comps = $0 }
          /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); signed = $0 }
          END { flush() }' "$f"
      done
      # One-line sources: "deb [options] URI suite components..." for the release.
      if [ -f /etc/apt/sources.list ]; then
        awk -v rel="$codename" '$1 == "deb" {
            line = $0; sub(/^deb[ \t]+/, "", line)
            opts = ""
            if (line ~ /^\[/) { opts = substr(line, 1, index(line, "]")); line = substr(line, index(line, "]") + 1) }
            n = split(line, w, /[ \t]+/); start = (w[1] == "") ? 2 : 1
            if (w[start + 1] != rel) next
            comps = ""; for (i = start + 2; i <= n; ++i) comps = comps " " w[i]
            print "Types: deb-src"; print "URIs: " w[start]
            print "Suites: " rel " " rel "-updates"; print "Components:" comps
            if (match(opts, /signed-by=[^] ]+/)) print "Signed-By: " substr(opts, RSTART + 10, RLENGTH - 10)
            print ""
          }' /etc/apt/sources.list
      fi
    } | awk 'BEGIN { RS = ""; ORS = "\n\n" } !seen[$0]++'
  )"
  if [ -z "$entries" ]; then
    echo "No Debian archive for $codename is set up for apt on this machine: add one first." >&2
    exit 1
  fi
  printf '%s\n' "$entries" | "${as_root[@]}" tee "$sources" >/dev/null
  update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  need_root "installing ${missing[*]}"
  update=1
fi
[ "$update" -eq 1 ] && "${as_root[@]}" apt-get update
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
exit 0
