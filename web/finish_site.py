"""Finishes the web page's folder once its files are in it:

    python3 finish_site.py SITE

prints the build's hash: the SHA-256 of every file of SITE as it is before this finishes it
(index.html and the service worker's template included), so a change to any of them, the page
alone too, is a new build. index.html asks for offline.js with it (`?v=BUILD`), which starts
index.js with it, service-worker.js is written from its template with the build and its files,
and each text or data file gets a gzip copy beside it (X.gz) where that saves a tenth or more,
for servers that serve those (web/serve.py does)."""

import gzip
import hashlib
import json
import os
import sys

# Asked for with the build's hash: the page's scripts and what they load.
VERSIONED = ("offline.js", "index.js", "index.wasm", "index.data", "rest.data")
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".script")


def build_hash(site):
    """The first 16 hex digits of the SHA-256 over the site's files, each by its name, length
    and bytes (so no two sets of files run together into the same stream)."""
    digest = hashlib.sha256()
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if name.endswith(".gz") or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        digest.update(b"%s\0%d\0" % (name.encode(), len(data)))
        digest.update(data)
    return digest.hexdigest()[:16]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    site = sys.argv[1]
    build = build_hash(site)
    page = os.path.join(site, "index.html")
    with open(page, encoding="utf-8") as f:
        html = f.read()
    # offline.js starts the game's script itself (once the service worker can keep what it
    # loads), with the same hash.
    game = '<script async type="text/javascript" src="index.js"></script>'
    worker = 'src="offline.js"'
    if html.count(game) != 1 or html.count(worker) != 1:
        sys.exit("finish_site: index.html does not load index.js and offline.js once each")
    html = html.replace(game + "\n", "").replace(game, "")
    html = html.replace(worker, 'src="offline.js?v=%s"' % build)
    with open(page + ".tmp", "w", encoding="utf-8") as f:
        f.write(html)
    os.replace(page + ".tmp", page)

    files = {}
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if name == "service-worker.js" or not os.path.isfile(path) or name.endswith(".gz"):
            continue
        with open(path, "rb") as f:
            data = f.read()
        files[name] = {"sha256": hashlib.sha256(data).hexdigest(), "versioned": name in VERSIONED}
    worker = os.path.join(site, "service-worker.js")
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    if text.count("@BUILD@") != 1 or text.count("@FILES@") != 1:
        sys.exit("finish_site: service-worker.js is not the template")
    text = text.replace("@BUILD@", build).replace("@FILES@", json.dumps(files, indent=1))
    with open(worker, "w", encoding="utf-8") as f:
        f.write(text)

    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not name.endswith(COMPRESSED) and name != "service-worker.js":
            continue
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, 9, mtime=0)
        if len(packed) <= len(data) * 0.9:
            with open(path + ".gz", "wb") as f:
                f.write(packed)
    print(build)


if __name__ == "__main__":
    main()
