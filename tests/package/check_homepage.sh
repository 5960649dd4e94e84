#!/usr/bin/env bash
# FANGCOIF_HOMEPAGE as the package's configure takes it: set, the package's control file has a
# Homepage field and the software centre's page a homepage link, both that address; empty,
# neither has one (also after an address was set in the same tree); an address that is not a
# plain http(s) one stops the configure. The control file is CPack's own, from a package of the
# same configuration with no files, so no build is needed.
# Usage: check_homepage.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source="$(cd "$1" && pwd)"
work="$(realpath -m "$2")"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work" && mkdir -p "$work"
tree="$work/tree"
page="$tree/desktop/org.fangcoif.Fangcoif.metainfo.xml"

# address | what the configure does with it
cases=(
  "https://example.org/fangcoif|kept"
  "|none"
  "http://example.org/games/fangcoif?from=package|kept"
  "example.org/fangcoif|refused"
  "https://example.org/\"><script>|refused"
  "https://example.org/a b|refused"
)
for row in "${cases[@]}"; do
  address="${row%|*}"
  expected="${row##*|}"
  log="$work/configure.log"
  if ! cmake -S "$source" -B "$tree" -DCMAKE_BUILD_TYPE=Release -DFANGCOIF_TESTS=OFF \
      -DBUILD_TESTING=OFF -DFANGCOIF_BENCH=OFF -DCMAKE_INSTALL_BINDIR=games \
      "-DFANGCOIF_HOMEPAGE=$address" >"$log" 2>&1; then
    [ "$expected" = refused ] || fail "the configure with the homepage '$address' failed: $(tail -n 5 "$log")"
    grep -q "FANGCOIF_HOMEPAGE" "$log" || fail "refusing '$address', the configure does not say why"
    continue
  fi
  [ "$expected" != refused ] || fail "the configure took the homepage '$address'"

  rm -rf "$work/cpack"
  (cd "$tree" && cpack -G DEB -B "$work/cpack" -D CPACK_INSTALL_CMAKE_PROJECTS= \
    -D CPACK_DEBIAN_PACKAGE_SHLIBDEPS=OFF >"$work/cpack.log" 2>&1) ||
    fail "CPack made no package for the homepage '$address': $(tail -n 5 "$work/cpack.log")"
  debs=("$work"/cpack/fangcoif_*.deb)
  field=$(dpkg-deb -f "${debs[0]}" Homepage)
  links=$(grep -c '<url' "$page" || true)
  link=$(sed -n 's|^ *<url type="homepage">\(.*\)</url>$|\1|p' "$page")
  if [ "$expected" = kept ]; then
    [ "$field" = "$address" ] || fail "the control file's Homepage is '$field', not '$address'"
    if [ "$links" != 1 ] || [ "$link" != "$address" ]; then
      fail "the software centre's page links '$link' ($links links), not '$address'"
    fi
  else
    [ -z "$field" ] || fail "with no homepage the control file has Homepage: $field"
    [ "$links" = 0 ] || fail "with no homepage the software centre's page has a link: $(grep '<url' "$page")"
  fi
  appstreamcli validate --no-net "$page" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli found an error in the page for the homepage '$address': $(cat "$work/appstream.log")"
done
echo "the homepage is in the control file and the software centre's page only when it is set"
