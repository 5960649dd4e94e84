#!/usr/bin/env bash
# The Debian package that scripts/package.sh made, made once more from the same source in
# another build folder, with another umask and time zone, and the pictures, sounds and icons of
# the same tree: the two packages are the same bytes, and the program keeps none of the
# folders it was built in. On a difference it says which members, files, dates or modes differ.
# Usage: check_reproducible.sh PACKAGE_DIR SOURCE_DIR ASSETS_TREE SCRATCH_DIR
set -euo pipefail
packages="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
assets="$(cd "$3" && pwd)"
work="$(realpath -m "$4")"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

shopt -s nullglob
debs=("$packages"/fangcoif_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "not one package in $packages (${#debs[@]}): scripts/package.sh makes it"
first="${debs[0]}"
# The second build's folder is kept from run to run, as the first's is, so that a run after a
# small change builds only what changed.
build="$work/build-again"
mkdir -p "$work"
find "$work" -mindepth 1 -maxdepth 1 ! -name build-again -exec rm -rf {} +
mkdir -p "$work/again"

# The package's own Homepage, so that a package made with one is compared with its like.
homepage=$(dpkg-deb -f "$first" Homepage)
start=$(date +%s)
if ! (umask 0027 && TZ=Pacific/Kiritimati FANGCOIF_PACKAGE_BUILD="$build" \
    FANGCOIF_ASSETS_FROM="$assets" FANGCOIF_HOMEPAGE="$homepage" \
    bash "$source/scripts/package.sh" "$work/again") >"$work/package-again.log" 2>&1; then
  tail -n 30 "$work/package-again.log" >&2
  fail "the second package build failed (see $work/package-again.log)"
fi
echo "the second package build took $(($(date +%s) - start)) s"
again=("$work"/again/fangcoif_*.deb)
[ ${#again[@]} -eq 1 ] || fail "the second build made no package"
second="${again[0]}"

unpack() {
  mkdir -p "$work/$1/ar" "$work/$1/control" "$work/$1/data"
  (cd "$work/$1/ar" && ar x "$2")
  dpkg-deb -e "$2" "$work/$1/control"
  dpkg-deb -x "$2" "$work/$1/data"
}
unpack first "$first"
unpack second "$second"

# A folder of either build, the source's or the pictures' tree in the program's bytes.
for which in first second; do
  for folder in "$source" "$build" "$assets"; do
    kept=$(strings -a "$work/$which/data/usr/games/fangcoif" | grep -F -m 3 "$folder" || true)
    [ -z "$kept" ] || fail "the $which package's program keeps the folder $folder: $kept"
  done
done

if cmp -s "$first" "$second"; then
  echo "two builds in two folders made the same $(basename "$first"), $(stat -c %s "$first") bytes"
  exit 0
fi

# What differs, from the outside in: the archive's members, the control files, the listing
# (names, modes, owners, dates, sizes), then the files themselves.
say() { echo "$*" >&2; }
say "FAIL: two builds of one source made different packages: $first and $second"
members() { (cd "$work/$1/ar" && for m in $(ar t "$2"); do echo "$m $(stat -c %s "$m") $(sha256sum <"$m" | cut -d' ' -f1)"; done); }
diff <(members first "$first") <(members second "$second") | sed 's/^/  member /' >&2 || true
hashes() { (cd "$work/$1/$2" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum); }
diff <(hashes first control) <(hashes second control) >/dev/null ||
  diff -r "$work/first/control" "$work/second/control" | head -n 20 | sed 's/^/  control /' >&2 || true
# name <tab> mode owner size date time, in the archive's order.
listing() {
  dpkg-deb -c "$1" | awk '{ name = $6; for (i = 7; i <= NF; i++) name = name " " $i
    print name "\t" $1 " " $2 " " $3 " " $4 " " $5 }'
}
listing "$first" >"$work/first.list"
listing "$second" >"$work/second.list"
awk -F'\t' 'NR == FNR { seen[$1] = $2; next }
  !($1 in seen) { print "  only in the second: " $1; next }
  seen[$1] != $2 { print "  " $1 ": " seen[$1] " | " $2 }
  { delete seen[$1] }
  END { for (name in seen) print "  only in the first: " name }' \
  "$work/first.list" "$work/second.list" >"$work/listing.diff"
if [ -s "$work/listing.diff" ]; then
  say "  $(wc -l <"$work/listing.diff") of $(wc -l <"$work/first.list") entries differ in the listing:"
  head -n 20 "$work/listing.diff" >&2
fi
cmp -s <(cut -f1 "$work/first.list") <(cut -f1 "$work/second.list") ||
  say "  the archives hold their files in another order"
diff <(hashes first data) <(hashes second data) | grep '^[<>]' | head -n 20 |
  sed 's/^/  file /' >&2 || true
changelog=usr/share/doc/fangcoif/changelog.gz
if ! cmp -s <(zcat "$work/first/data/$changelog") <(zcat "$work/second/data/$changelog"); then
  say "  the changelogs' dates differ: a commit came between the two builds, or the first is older"
fi
exit 1
