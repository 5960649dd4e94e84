"""What the page checks share: the site served on 127.0.0.1 (and broken copies of it), the
game's screens read from its debug lines (?debug), and where a design point of the game is
drawn on the page."""

import os
import shutil
import socket
import subprocess
import sys
import time

SITE_FILES = ("index.html", "index.js", "index.wasm", "index.data", "rest.data")
DESIGN_WIDTH, DESIGN_HEIGHT = 1024, 768
FIRST_FRAME = "fangcoif: first frame at"
# Where the splash's Play picture and home's Start button are centred (design points, y up).
PLAY = (538, 203)
START = (822, 224)


def arguments(doc, count):
    """The check's count arguments as absolute paths, the last its work folder, emptied; the
    usage (doc) and exit status 2 when they are not count."""
    if len(sys.argv) != count + 1:
        print(doc)
        sys.exit(2)
    paths = [os.path.abspath(a) for a in sys.argv[1:]]
    shutil.rmtree(paths[-1], ignore_errors=True)
    return paths


def fail(message):
    print("web check FAILED: " + message)
    sys.exit(1)


def copy_site(site, folder, link=True):
    """A folder holding the page's files, all of them (linked, or copied when they are to be
    changed): the page, its program and both parts of its package, its worker and icons."""
    os.makedirs(folder)
    for name in SITE_FILES:
        if not os.path.isfile(os.path.join(site, name)):
            fail("%s has no %s: run bash scripts/web.sh first" % (site, name))
    for name in sorted(os.listdir(site)):
        source = os.path.join(site, name)
        if not os.path.isfile(source):
            continue
        if link:
            os.symlink(source, os.path.join(folder, name))
        else:
            shutil.copyfile(source, os.path.join(folder, name))
    return folder


def serve(folder):
    """A static server of folder on 127.0.0.1 only: (process, port)."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port),
                               "--bind", "127.0.0.1", "--directory", folder],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return server, port
        except OSError:
            time.sleep(0.1)
    server.kill()
    fail("the page server did not start")


def stop(server):
    server.terminate()
    server.wait()


def wait_for_first_frame(page, timeout=120):
    if page.wait_for_console(lambda l: l[2].startswith(FIRST_FRAME), timeout) is None:
        fail("the page drew no frame in %d s" % timeout)


def screens(page):
    """The screens the game has reported opening, in order (debug lines of ?debug)."""
    return [text.split("(", 1)[1].rstrip(")") for _, _, text in page.console
            if text.startswith("[platform] sendScreen(")]


def wait_until(page, predicate, timeout=30):
    """Whether predicate() comes true within timeout seconds while the page runs: what a step
    of the page does shows after frames that come slowly on a busy machine."""
    deadline = time.monotonic() + timeout
    while True:
        if predicate():
            return True
        if time.monotonic() >= deadline:
            return False
        page.pump(0.1)


# Long enough for a page whose frames come slowly on a busy two-core machine.
def wait_for_screen(page, name, count=1, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if screens(page).count(name) >= count:
            return
        page.pump(0.2)
    fail("the page did not open %s (%d times); it opened %s" % (name, count, screens(page)))


def audio_state(page):
    return page.evaluate("""(() => {
        const sdl = Module["SDL2"];
        return sdl && sdl.audioContext ? sdl.audioContext.state : "none";
    })()""")


def canvas_box(page):
    """The canvas on the page: its CSS box, its pixel size and the page's size."""
    return page.evaluate("""(() => {
        const c = document.getElementById("canvas");
        const r = c.getBoundingClientRect();
        return {left: r.left, top: r.top, width: r.width, height: r.height,
                pixelWidth: c.width, pixelHeight: c.height,
                pageWidth: innerWidth, pageHeight: innerHeight};
    })()""")


def drawn_at(box, x, y):
    """The CSS point of the page where the design point (x, y up) is drawn."""
    return (box["left"] + x * box["width"] / DESIGN_WIDTH,
            box["top"] + (DESIGN_HEIGHT - y) * box["height"] / DESIGN_HEIGHT)
