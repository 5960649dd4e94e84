"""Chromium as a window with its toolbar, on a virtual X display of its own (Xvfb), and the
toolbar's Back button clicked with the X pointer as a user clicks it. A page can take keys for
itself (the game does), and the debugging protocol's history navigation goes to the entry it is
given, so only the toolbar shows what the browser's own Back does: it skips the entries a page
added without the user's gesture."""

import os
import shutil
import subprocess

from chromium_page import ChromiumPage, PageError

# The Back button of the toolbar in a window at the display's corner (no window manager draws
# a frame): under the tab strip, the first button from the left.
BACK_BUTTON = (22, 62)


def available():
    return bool(shutil.which("Xvfb") and shutil.which("xdotool"))


class BrowserWindow(ChromiumPage):
    def __init__(self, width=1024, height=768):
        read_end, write_end = os.pipe()
        # Xvfb picks a free display and writes its number on the descriptor it is given.
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (width, height),
             "-nolisten", "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as numbers:
            number = numbers.readline().strip()
        if not number.isdigit():
            self.xvfb.kill()
            self.xvfb.wait()
            raise PageError("Xvfb started no display")
        self.display = ":" + number
        os.environ["DISPLAY"] = self.display
        try:
            super().__init__(width, height, headless=False,
                             extra_args=["--window-position=0,0"])
        except Exception:
            self._stop_display()
            raise

    def toolbar_back(self):
        """A click on the toolbar's Back button with the display's pointer."""
        subprocess.run(["xdotool", "mousemove", str(BACK_BUTTON[0]), str(BACK_BUTTON[1]),
                        "click", "1"], check=True, env=dict(os.environ, DISPLAY=self.display),
                       timeout=30)

    def _stop_display(self):
        if self.xvfb.poll() is None:
            self.xvfb.terminate()
            self.xvfb.wait()

    def close(self):
        try:
            super().close()
        finally:
            self._stop_display()
