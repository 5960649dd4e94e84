#!/usr/bin/env bash
# Installs what the web version needs besides the game's own packages: Debian's Emscripten,
# Chromium for the check, and the source lines that let `apt-get source` fetch the libraries'
# Debian sources (the release and its updates; the security suite serves no sources).
# Does nothing when all is present already.
set -euo pipefail

packages=(emscripten chromium dpkg-dev python3 xz-utils bzip2)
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
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
    "Suites: $codename $codename-updates" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${as_root[@]}" tee "$sources" >/dev/null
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
