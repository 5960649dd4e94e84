"""Headless Chromium driven over its DevTools pipe: open a page, collect its console, evaluate
JavaScript in it. Standard library only; the browser binds no port (the pipe is two file
descriptors), and the pages it opens come from a server on 127.0.0.1."""

import json
import os
import select
import shutil
import subprocess
import tempfile
import time


class PageError(Exception):
    pass


class ChromiumPage:
    def __init__(self, width=1024, height=768, chromium=None, extra_args=(), headless=True,
                 profile=None):
        """A profile folder given is the browser's (its storage, caches and service workers)
        and stays when the browser closes, for the next one; otherwise each has its own."""
        self.binary = chromium or shutil.which("chromium") or "/usr/bin/chromium"
        self.keep_profile = profile is not None
        self.profile = profile or tempfile.mkdtemp(prefix="fangcoif-chromium-")
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # Without headless the browser opens its window, toolbar and all, on $DISPLAY.
        args = [self.binary] + (["--headless=new"] if headless else []) + [
            "--no-sandbox", "--no-first-run", "--no-default-browser-check",
            "--disable-gpu-sandbox", "--mute-audio",
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            "--autoplay-policy=document-user-activation-required",
            "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
            "--window-size=%d,%d" % (width, height),
        ] + list(extra_args) + ["about:blank"]

        def wire():
            # The browser reads commands on fd 3 and answers on fd 4; copies first, so that
            # neither pipe end is overwritten by the other's move.
            reading, writing = os.dup(to_browser_r), os.dup(from_browser_w)
            os.dup2(reading, 3)
            os.dup2(writing, 4)

        self.proc = subprocess.Popen(args, close_fds=False, preexec_fn=wire,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        self.console = []  # (seconds since navigation, level, text)
        self._navigated_at = time.monotonic()
        targets = self.call("Target.getTargets")["targetInfos"]
        pages = [t for t in targets if t["type"] == "page"]
        if not pages:
            raise PageError("the browser opened no page")
        self.session = self.call("Target.attachToTarget",
                                 {"targetId": pages[0]["targetId"], "flatten": True})["sessionId"]
        self.call("Runtime.enable", session=True)
        self.call("Page.enable", session=True)

    # --- the pipe ---------------------------------------------------------------------------
    def _send(self, message):
        data = json.dumps(message).encode() + b"\0"
        while data:
            written = os.write(self._to_browser, data)
            data = data[written:]

    def _receive(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\0" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self._from_browser], [], [], left)
            if not ready:
                return None
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise PageError("the browser closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def _note(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            params = message["params"]
            text = " ".join(str(a.get("value", a.get("description", "")))
                            for a in params.get("args", []))
            self.console.append((time.monotonic() - self._navigated_at, params["type"], text))
        elif message.get("method") == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            text = details.get("exception", {}).get("description", details.get("text", ""))
            self.console.append((time.monotonic() - self._navigated_at, "exception", text))

    def call(self, method, params=None, session=False, timeout=60):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self.session
        self._send(message)
        deadline = time.monotonic() + timeout
        while True:
            answer = self._receive(max(0.0, deadline - time.monotonic()))
            if answer is None:
                raise PageError("no answer to %s within %d s" % (method, timeout))
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise PageError("%s: %s" % (method, answer["error"]))
                return answer.get("result", {})
            self._note(answer)

    def pump(self, seconds):
        """Collects console messages for up to seconds."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            message = self._receive(deadline - time.monotonic())
            if message is not None:
                self._note(message)

    # --- pages ------------------------------------------------------------------------------
    def open(self, url):
        self.console = []
        self._navigated_at = time.monotonic()
        self.call("Page.navigate", {"url": url}, session=True)

    def wait_for_console(self, predicate, timeout):
        """The first console line (time, level, text) that satisfies predicate, or None."""
        seen = 0
        deadline = time.monotonic() + timeout
        while True:
            for line in self.console[seen:]:
                if predicate(line):
                    return line
            seen = len(self.console)
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            message = self._receive(min(left, 0.5))
            if message is not None:
                self._note(message)

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": True}, session=True, timeout=timeout)
        if "exceptionDetails" in result:
            raise PageError("page script failed: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def screenshot(self):
        import base64
        data = self.call("Page.captureScreenshot", {"format": "png"}, session=True)["data"]
        return base64.b64decode(data)

    def save_screenshot(self, path):
        with open(path, "wb") as f:
            f.write(self.screenshot())

    # --- the page's size and input, in CSS pixels ---------------------------------------------
    def set_size(self, width, height, scale=1, mobile=False):
        """The page's viewport, as a phone or tablet of that size and pixel ratio shows it;
        touch input is on from then on."""
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale,
                   "mobile": mobile, "screenWidth": width, "screenHeight": height,
                   "screenOrientation": {
                       "type": "portraitPrimary" if height > width else "landscapePrimary",
                       "angle": 0 if height > width else 90}},
                  session=True)
        self.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5},
                  session=True)

    def tap(self, x, y, rest=0.1):
        """One finger down at a point, resting a few frames, and up."""
        self.call("Input.dispatchTouchEvent",
                  {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 1}]},
                  session=True)
        self.pump(rest)
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []},
                  session=True)

    def click(self, x, y, rest=0.1):
        """A left click at a point: the pointer moves there, presses, rests, lifts."""
        at = {"x": x, "y": y, "button": "left", "clickCount": 1}
        self.call("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y},
                  session=True)
        self.call("Input.dispatchMouseEvent", dict(at, type="mousePressed"), session=True)
        self.pump(rest)
        self.call("Input.dispatchMouseEvent", dict(at, type="mouseReleased"), session=True)

    def press_key(self, key, code, key_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent",
                      {"type": kind, "key": key, "code": code,
                       "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code},
                      session=True)

    # --- history ------------------------------------------------------------------------------
    def history(self):
        """(index of the current entry, [urls of the entries])."""
        answer = self.call("Page.getNavigationHistory", session=True)
        return answer["currentIndex"], [e["url"] for e in answer["entries"]]

    def go_back(self):
        """The browser's own Back button: the entry before the current one."""
        self._go(-1)

    def go_forward(self):
        self._go(1)

    def _go(self, step):
        answer = self.call("Page.getNavigationHistory", session=True)
        index = answer["currentIndex"] + step
        if not 0 <= index < len(answer["entries"]):
            raise PageError("no history entry %d from the current one (%d of %s)"
                            % (step, answer["currentIndex"],
                               [e["url"] for e in answer["entries"]]))
        self.call("Page.navigateToHistoryEntry",
                  {"entryId": answer["entries"][index]["id"]}, session=True)

    def close(self):
        try:
            self.call("Browser.close", timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        if not self.keep_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
