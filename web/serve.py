"""Serves the web page's folder on this machine, compressed where the browser takes it:

    python3 serve.py SITE [PORT]

A request for X is answered with X.gz (Content-Encoding: gzip) when that file is beside X and
the browser accepts gzip. A file asked for with its build's hash (?v=) may be kept for a year;
the rest (the page, the service worker's script) is checked again before each use. Serves on 127.0.0.1 only; PORT 8000 unless
given, 0 for any free one (printed). Python's own http.server sends no compression."""

import functools
import http.server
import os
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{
        ".wasm": "application/wasm", ".js": "text/javascript",
        ".webmanifest": "application/manifest+json", ".data": "application/octet-stream",
        ".script": "text/plain; charset=utf-8"})
    # Counted for the page's benchmark: bytes of answers sent (each server has its own count).
    sent = 0
    count_lock = threading.Lock()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        packed = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and os.path.isfile(packed) and os.path.isfile(path)):
            return super().send_head()
        try:
            f = open(packed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(os.stat(packed).st_mtime))
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Vary", "Accept-Encoding")
        # A file asked for with its build's hash never changes under that address; the page
        # and the worker's script are checked every time.
        versioned = "?v=" in self.path or "&v=" in self.path
        self.send_header("Cache-Control",
                         "public, max-age=31536000, immutable" if versioned else "no-cache")
        super().end_headers()

    def copyfile(self, source, outputfile):
        # Counted as it goes, so an answer cut short counts what was sent.
        while True:
            chunk = source.read(64 * 1024)
            if not chunk:
                break
            outputfile.write(chunk)
            with self.count_lock:
                type(self).sent += len(chunk)

    def log_message(self, *args):
        pass


def server(site, port=0):
    """A server of the folder; its handler_class counts the bytes it sent (.sent)."""
    counted = type("SiteHandler", (Handler,), {"sent": 0, "count_lock": threading.Lock()})
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                            functools.partial(counted, directory=site))
    httpd.handler_class = counted
    return httpd


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        sys.exit(2)
    httpd = server(os.path.abspath(sys.argv[1]), int(sys.argv[2]) if len(sys.argv) == 3 else 8000)
    print("serving %s at http://127.0.0.1:%d/" % (sys.argv[1], httpd.server_address[1]), flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
