"""Splits a package folder for the web page, by the part its manifest gives each file:

    python3 split_package.py RESOURCES OUT

OUT/first/ gets manifest.json and the files of the first part (preloaded before the game
starts), OUT/rest.data the rest (streamed in afterwards by package-stream.js), OUT/page/ the
page's own icons. rest.data is a 32-bit little-endian length, that many bytes of JSON
({"bytes": all of rest.data, "files": [[name, size, part], ...]}), then the files one after the
other, part by part in the order a child meets their scenes (STREAMED), so each scene can open
as soon as its own files are in. Files the manifest does not list (left over from an older
package) are not taken."""

import filecmp
import json
import os
import shutil
import struct
import sys

# The streamed parts in the order they come: the character selection, the baths, the bath's
# shower water (shown only once the shower runs), the salon, the dress-up, the album, and what no
# scene names first.
STREAMED = ("selection", "bath", "bath-later", "salon", "dressup", "album", "rest")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        sys.exit(2)
    resources, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(resources, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    first, page = os.path.join(out, "first"), os.path.join(out, "page")
    wanted = {first: {"manifest.json"}, page: set()}
    rest = []
    for entry in manifest["files"]:
        name, part = entry["name"], entry["package"]
        if "/" in name or name.startswith("."):
            sys.exit("split_package: a name that leaves the package: %r" % name)
        if part in ("first", "page"):
            wanted[first if part == "first" else page].add(name)
        elif part in STREAMED:
            rest.append((STREAMED.index(part), len(rest), name, part))
        else:
            sys.exit("split_package: %s is in no known part (%r)" % (name, part))
    # Files that did not change keep their time, so the page is not linked again for nothing.
    for folder, names in wanted.items():
        os.makedirs(folder, exist_ok=True)
        for name in os.listdir(folder):
            if name not in names:
                os.remove(os.path.join(folder, name))
        for name in names:
            source, target = os.path.join(resources, name), os.path.join(folder, name)
            if not os.path.exists(target) or not filecmp.cmp(source, target, shallow=False):
                shutil.copyfile(source, target)
    rest = [(name, part) for _, _, name, part in sorted(rest)]
    sizes = [[name, os.path.getsize(os.path.join(resources, name)), part] for name, part in rest]
    body = sum(size for _, size, _ in sizes)
    # The index's own length goes into it: grow the guess until it holds.
    total = 0
    while True:
        index = json.dumps({"bytes": total, "files": sizes}, separators=(",", ":")).encode()
        if 4 + len(index) + body == total:
            break
        total = 4 + len(index) + body
    with open(os.path.join(out, "rest.data.tmp"), "wb") as data:
        data.write(struct.pack("<I", len(index)))
        data.write(index)
        for name, _ in rest:
            with open(os.path.join(resources, name), "rb") as f:
                shutil.copyfileobj(f, data)
    os.replace(os.path.join(out, "rest.data.tmp"), os.path.join(out, "rest.data"))
    print("first part: %d files; rest: %d files, %d bytes" %
          (len(os.listdir(first)), len(rest), total))


if __name__ == "__main__":
    main()
