"""A change to the page alone is a new build: the build's hash covers index.html as it is before
it is finished, so a site whose only change is a line of its page gets a hash, a service worker
store and `?v=` addresses of its own, and the kept old page is replaced; the same files give
the same hash again.

    python3 check_build_hash.py SITE WORK

SITE is a finished site of scripts/web.sh; the check makes unfinished copies of it (the page
with its two script tags as the build writes it, the service worker's template) and finishes
them with web/finish_site.py as web.sh does. Exit status 0 when all of it holds."""

import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from page_checks import arguments, fail  # noqa: E402

WEB = os.path.join(HERE, "..", "..", "web")
GAME_TAG = '<script async type="text/javascript" src="index.js"></script>'
TITLE = "<title>Fangcoif</title>"


def unfinished(site, folder, retitled=False):
    """The site's files as the build leaves them before finishing, its page retitled if asked."""
    os.makedirs(folder)
    for name in sorted(os.listdir(site)):
        source = os.path.join(site, name)
        if name.endswith(".gz") or not os.path.isfile(source) or name == "service-worker.js":
            continue
        shutil.copyfile(source, os.path.join(folder, name))
    shutil.copyfile(os.path.join(WEB, "service-worker.js"),
                    os.path.join(folder, "service-worker.js"))
    path = os.path.join(folder, "index.html")
    with open(path, encoding="utf-8") as f:
        page = f.read()
    page, count = re.subn(r'src="offline\.js\?v=[0-9a-f]+"', 'src="offline.js"', page)
    if count != 1 or page.count(TITLE) != 1:
        fail("%s/index.html is not a finished page (offline.js asked for once, one title)"
             % site)
    page = page.replace(TITLE, TITLE + "\n" + GAME_TAG)
    if retitled:
        page = page.replace(TITLE, "<title>Fangcoif, make-overs</title>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(page)
    return folder


def finish(folder):
    """Finishes the folder as web.sh does; the hash it printed, checked against what it wrote."""
    done = subprocess.run([sys.executable, os.path.join(WEB, "finish_site.py"), folder],
                          capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        fail("finish_site.py %s exited %d: %s" % (folder, done.returncode,
                                                  (done.stdout + done.stderr).strip()[-300:]))
    build = done.stdout.strip().splitlines()[-1] if done.stdout.strip() else ""
    if not re.fullmatch(r"[0-9a-f]{16}", build):
        fail("finish_site.py printed no build hash: %r" % done.stdout[-200:])
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as f:
        worker = f.read()
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as f:
        page = f.read()
    if 'const BUILD = "%s"' % build not in worker:
        fail("the service worker of %s is not of build %s" % (folder, build))
    if 'src="offline.js?v=%s"' % build not in page or GAME_TAG in page:
        fail("the page of %s does not start build %s through offline.js" % (folder, build))
    return build


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    kept = finish(unfinished(site, os.path.join(work, "kept")))
    again = finish(unfinished(site, os.path.join(work, "again")))
    retitled = finish(unfinished(site, os.path.join(work, "retitled"), retitled=True))
    if again != kept:
        fail("the same files gave two builds, %s and %s" % (kept, again))
    if retitled == kept:
        fail("a site whose only change is a line of index.html kept the build %s: its service "
             "worker's store is the old one's, and the old page stays kept" % kept)
    print("web build hash check: the same files are build %s again; a retitled page alone is "
          "build %s" % (kept, retitled))


if __name__ == "__main__":
    main()
