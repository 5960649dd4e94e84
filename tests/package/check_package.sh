#!/usr/bin/env bash
# The Debian package that scripts/package.sh made, unpacked into a folder of its own as
# dpkg would install it: the unpacked program finds its pictures and sounds there, plays the
# bundled demo headless to the same last picture as the build tree's program, leaves the user's
# home alone (a headless run plays in a fresh folder of its own, removed at its end), and says
# where it looked when its package is missing. The menu
# entry, the software centre's page, the package itself and the manual page pass their
# checkers without an error; the Homepage field and the page's link agree, and every file is
# dated as the changelog.
# Usage: check_package.sh PACKAGE_DIR BUILD_TREE_PROGRAM SOURCE_DIR SCRATCH_DIR
set -euo pipefail
packages="$(cd "$1" && pwd)"
game="$(realpath "$2")"
source="$(cd "$3" && pwd)"
work="$(realpath -m "$4")"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

shopt -s nullglob
debs=("$packages"/fangcoif_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "not one package in $packages (${#debs[@]}): scripts/package.sh makes it"
deb="${debs[0]}"
rm -rf "$work" && mkdir -p "$work"
dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/games/fangcoif"
[ -x "$program" ] || fail "the package has no program /usr/games/fangcoif"

# The install is read-only for the game: its files, sizes and times stay as unpacked.
chmod -R a-w "$work/root"
listing() { find "$work/root" -printf '%P %s %T@ %m\n' | sort; }
listing >"$work/root-before.txt"

# The demo, from the folder it writes its shots into, with a home and a TMPDIR of its own and
# no XDG_DATA_HOME: it keeps its settings in a fresh folder under TMPDIR and removes it.
demo="$work/root/usr/share/doc/fangcoif/examples/demo.script"
cmp -s "$demo" "$source/tools/demo.script" || fail "the package's demo is not the bundled one"
last=$(awk '$1 == "shot" { name = $2 } END { print name }' "$demo")
[ -n "$last" ] || fail "the demo takes no shot"
mkdir -p "$work/installed-run" "$work/home" "$work/tmp" "$work/build-run"
(cd "$work/installed-run" && env -u XDG_DATA_HOME HOME="$work/home" TMPDIR="$work/tmp" \
  "$program" --headless \
  --script "$demo" >"$work/installed.out" 2>"$work/installed.err") ||
  fail "the unpacked program failed the demo (see $work/installed.err)"
if grep -q "no picture and sound package\|missing or empty" "$work/installed.err"; then
  fail "the unpacked program did not find its package: $(grep -m1 'package\|missing' "$work/installed.err")"
fi
listing >"$work/root-after.txt"
cmp -s "$work/root-before.txt" "$work/root-after.txt" ||
  fail "the game changed its install folder: $(diff "$work/root-before.txt" "$work/root-after.txt" | head -n 4)"
grep -q "$work/tmp/" "$work/installed.err" || fail "the headless run did not say which fresh folder it keeps"
written=$(find "$work/home" "$work/tmp" -mindepth 1)
[ -z "$written" ] || fail "the headless run left files behind: $(echo "$written" | head -n 3)"

(cd "$work/build-run" && "$game" --headless --script "$demo" --writable "$work/build-writable" \
  >"$work/build.out" 2>"$work/build.err") || fail "the build tree's program failed the demo"
differing=$(compare -metric AE "$work/installed-run/$last" "$work/build-run/$last" null: 2>&1 || true)
[ "$differing" = "0" ] ||
  fail "the installed program's $last differs from the build tree's in $differing pixels"

# The program alone, without its package: it says where it looked.
mkdir -p "$work/alone/games"
cp "$program" "$work/alone/games/"
echo "frames 2" | "$work/alone/games/fangcoif" --headless --writable "$work/alone-writable" \
  >/dev/null 2>"$work/alone.err" || fail "the program without its package failed"
grep -q "looked in $work/alone/share/fangcoif" "$work/alone.err" ||
  fail "without its package the program does not say where it looked: $(cat "$work/alone.err")"

# The desktop's own checkers, on the files as installed.
share="$work/root/usr/share"
desktop-file-validate "$share/applications/org.fangcoif.Fangcoif.desktop" ||
  fail "desktop-file-validate found an error in the menu entry"
appstreamcli validate --no-net "$share/metainfo/org.fangcoif.Fangcoif.metainfo.xml" ||
  fail "appstreamcli found an error in the software centre's page"
lintian --fail-on error "$deb" 2>"$work/lintian.err" || fail "lintian found an error in the package"
# The control file's Homepage and the page's homepage link: both the same address, or neither.
field=$(dpkg-deb -f "$deb" Homepage)
link=$(sed -n 's|^ *<url type="homepage">\(.*\)</url>$|\1|p' "$share/metainfo/org.fangcoif.Fangcoif.metainfo.xml")
[ "$field" = "$link" ] ||
  fail "the control file's Homepage '$field' and the software centre's page's link '$link' differ"
# Every file in the archive carries one date, the changelog's (SOURCE_DATE_EPOCH).
changed=$(zcat "$share/doc/fangcoif/changelog.gz" | sed -n 's/^ -- .*>  //p' | head -n 1)
[ -n "$changed" ] || fail "the changelog has no date"
stamp=$(date -u -d "$changed" +%s) || fail "the changelog's date '$changed' is no date"
dates=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time --utc | awk '{ print $4 "T" $5 }' |
  sort -u)
[ "$dates" = "$(date -u -d "@$stamp" +%Y-%m-%dT%H:%M:%S)" ] ||
  fail "the archive's files are not all dated $changed: $(echo "$dates" | head -n 3 | tr '\n' ' ')"
for size in 16 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/org.fangcoif.Fangcoif.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
    fail "no ${size}x${size} icon"
done
[ -s "$share/icons/hicolor/scalable/apps/org.fangcoif.Fangcoif.svg" ] || fail "no scalable icon"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man6/fangcoif.6.gz" >"$work/man.txt" \
  2>"$work/man.err" || fail "the manual page does not render"
[ ! -s "$work/man.err" ] || fail "the manual page has warnings: $(head -n 3 "$work/man.err")"
# Every option the program takes is in its manual page.
for option in $("$program" --help | grep -o -- '--[a-z]*' | sort -u); do
  grep -q -- "$option" "$work/man.txt" || fail "the manual page does not name $option"
done
echo "the package $(basename "$deb") installs, plays and passes its checkers"
