"""Home's Share in the web page hands the picture to the phone's share sheet where the browser
shares files (navigator.share with the picture as a file, where navigator.canShare allows),
and falls back to the download otherwise. Chromium on Linux has no Web Share: the sheet is a
stub put in before the page loads, which records what it was given and answers as told.

    python3 check_share.py SITE WORK

Exit status 0 when all of it holds."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from page_checks import arguments  # noqa: E402
from chromium_page import ChromiumPage  # noqa: E402
from check_demo import serve, fail  # noqa: E402
from check_page import click, start  # noqa: E402

PNG = [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]

# A share sheet that lets files be shared when allows, and answers with the error named by
# answer (none: shared).
SHEET = """(() => {
    window.fangcoifShares = [];
    const allows = %s, answer = %s;
    Object.defineProperty(navigator, "canShare", {configurable: true,
        value: (data) => allows && !!data && Array.isArray(data.files)});
    Object.defineProperty(navigator, "share", {configurable: true, value: (data) => {
        const files = (data && data.files) || [];
        return Promise.all(files.map((f) => f.arrayBuffer().then((b) =>
                [f.name, f.type, b.byteLength, Array.from(new Uint8Array(b.slice(0, 8)))])))
            .then((list) => {
                window.fangcoifShares.push(list);
                if (answer) throw new DOMException("the sheet says no", answer);
            });
    }});
})();"""

# (what the browser can do, its sheet script or none, a share expected, a download expected)
CASES = [
    ("no Web Share, as Chromium on Linux", None, False, True),
    ("a share sheet that shares", SHEET % ("true", "null"), True, False),
    ("a share sheet the child closes", SHEET % ("true", '"AbortError"'), True, False),
    ("a share sheet that cannot open", SHEET % ("true", '"NotAllowedError"'), True, True),
    ("Web Share without files", SHEET % ("false", "null"), False, True),
]


def share_once(site_url, work, label, sheet):
    """Taps home's Share; (what the sheet was given, the files downloaded)."""
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    with ChromiumPage() as page:
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": 1024, "height": 768, "deviceScaleFactor": 1, "mobile": False},
                  session=True)
        page.call("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        if sheet:
            page.call("Page.addScriptToEvaluateOnNewDocument", {"source": sheet}, session=True)
        start(page, site_url)
        click(page, 380, 650)  # home's Share
        if page.wait_for_console(
                lambda l: l[2].startswith("[platform] share sheet: Image_Save.png offered"),
                10) is None:
            fail("%s: Share offered nothing" % label)
        # A download or the sheet's answer comes within this.
        deadline = time.monotonic() + 4
        while time.monotonic() < deadline:
            page.pump(0.2)
        shares = page.evaluate("window.fangcoifShares || []")
        files = sorted(n for n in os.listdir(downloads) if not n.endswith(".crdownload"))
        for name in files:
            with open(os.path.join(downloads, name), "rb") as f:
                if list(f.read(8)) != PNG:
                    fail("%s: the downloaded %s is no PNG" % (label, name))
        return shares, files


def main():
    site, work = arguments(__doc__, 2)
    os.makedirs(work)
    server, port = serve(site, None, work)
    url = "http://127.0.0.1:%d/index.html?debug" % port
    seen = []
    try:
        for number, (label, sheet, shared, downloaded) in enumerate(CASES):
            shares, files = share_once(url, os.path.join(work, str(number)), label, sheet)
            if shared:
                if len(shares) != 1 or len(shares[0]) != 1:
                    fail("%s: the share sheet was given %s, not the one picture" %
                         (label, json.dumps(shares)))
                name, kind, size, head = shares[0][0]
                if name != "Image_Save.png" or kind != "image/png" or head != PNG or size < 1000:
                    fail("%s: the share sheet was given %s (%s, %d bytes)" %
                         (label, name, kind, size))
            elif shares:
                fail("%s: the share sheet was opened with %s" % (label, json.dumps(shares)))
            if files != (["Image_Save.png"] if downloaded else []):
                fail("%s: the browser downloaded %s" % (label, files))
            seen.append("%s: %s" % (label, "; ".join(
                ["the sheet"] * shared + ["a download"] * downloaded)))
    finally:
        server.terminate()
        server.wait()
    print("web share check: " + ", ".join(seen))


if __name__ == "__main__":
    main()
