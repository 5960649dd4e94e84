"""What a phone takes from the page to install it and to colour its frame: the web app manifest
(an id, the page's own colour behind the splash, icons for any shape and icons a launcher may
mask, never one icon for both), a theme colour the page and the manifest agree on, an icon for
the home screen of a phone that reads no manifest, and a message where JavaScript is off.

    python3 check_manifest.py SITE WORK

Exit status 0 when all of it holds."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium_page import ChromiumPage  # noqa: E402
from page_checks import arguments, fail, wait_for_first_frame, wait_until  # noqa: E402
from site_server import SiteServer  # noqa: E402

PAGE = """(async () => {
    const meta = document.querySelector('meta[name="theme-color"]');
    const touch = document.querySelector('link[rel="apple-touch-icon"]');
    let icon = null;
    if (touch) {
        const response = await fetch(touch.href);
        const picture = response.ok ? await createImageBitmap(await response.blob()) : null;
        icon = {status: response.status, width: picture && picture.width,
                height: picture && picture.height};
    }
    return {background: getComputedStyle(document.body).backgroundColor,
            theme: meta && meta.content, icon: icon};
})()"""


def rgb(colour):
    """'#rrggbb' as the browser writes a computed colour."""
    if not (isinstance(colour, str) and len(colour) == 7 and colour[0] == "#"):
        return None
    return "rgb(%d, %d, %d)" % tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def icons_for(manifest, purpose):
    return sorted(i.get("sizes") for i in manifest.get("icons", [])
                  if i.get("purpose", "any") == purpose)


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    with SiteServer(site) as server, ChromiumPage() as page:
        page.open(server.url)
        wait_for_first_frame(page)
        answer = page.call("Page.getAppManifest", session=True)
        if answer.get("errors"):
            fail("the manifest has errors: %s" % answer["errors"])
        manifest = json.loads(answer["data"])
        seen = page.evaluate(PAGE)
        purposes = sorted({i.get("purpose", "any") for i in manifest.get("icons", [])})
        # What must hold, and what the page and manifest show when it does not.
        checks = (
            ("the manifest has an id", "id" in manifest, manifest.get("id")),
            ("the splash behind the icon is the page's colour",
             rgb(manifest.get("background_color")) == seen["background"],
             (manifest.get("background_color"), seen["background"])),
            ("the page's theme colour is the manifest's",
             seen["theme"] is not None and seen["theme"] == manifest.get("theme_color"),
             (seen["theme"], manifest.get("theme_color"))),
            ("each icon has one purpose, any or maskable", purposes == ["any", "maskable"],
             purposes),
            ("icons for any shape at 192 and 512 px",
             icons_for(manifest, "any") == ["192x192", "512x512"], icons_for(manifest, "any")),
            ("maskable icons at 192 and 512 px",
             icons_for(manifest, "maskable") == ["192x192", "512x512"],
             icons_for(manifest, "maskable")),
            ("a touch icon of at least 180 px square",
             seen["icon"] is not None and seen["icon"]["status"] == 200
             and (seen["icon"]["width"] or 0) >= 180
             and seen["icon"]["width"] == seen["icon"]["height"], seen["icon"]),
        )
        wrong = ["%s (%s)" % (what, shown) for what, holds, shown in checks if not holds]
        if wrong:
            fail("; ".join(wrong))

        # JavaScript off: the page says the game needs it, over the empty canvas.
        page.call("Emulation.setScriptExecutionDisabled", {"value": True}, session=True)
        page.open(server.url + "index.html?noscript")

        def says():
            try:
                return "JavaScript" in page.evaluate("document.body.innerText")
            except Exception:
                return False  # between two documents
        if not wait_until(page, says):
            fail("with JavaScript off the page says nothing about it")
        page.save_screenshot(os.path.join(work, "noscript.png"))
    print("web manifest check: %s; with JavaScript off the page says it needs it"
          % "; ".join(what for what, _, _ in checks))


if __name__ == "__main__":
    main()
