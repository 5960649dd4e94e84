"""The page's own server (web/serve.py: gzip copies where the browser takes them) on
127.0.0.1, in a process of its own that a check can stop to take the page offline."""

import os
import socket
import subprocess
import sys

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web", "serve.py")


class SiteServer:
    def __init__(self, site):
        self.proc = subprocess.Popen([sys.executable, SERVE, site, "0"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.proc.stdout.readline().strip()
        if not line.startswith("serving "):
            self.proc.kill()
            raise RuntimeError("the page server did not start: %r" % line)
        self.port = int(line.rsplit(":", 1)[1].strip("/"))
        self.url = "http://127.0.0.1:%d/" % self.port

    def stop(self):
        """Stops the server and checks that nothing answers at its address any more."""
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()
        try:
            socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
        except OSError:
            return
        raise RuntimeError("something still answers on port %d" % self.port)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()
