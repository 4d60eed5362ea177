#!/usr/bin/env python3
"""Serves the web edition's site on 127.0.0.1 (make web-serve) and prints its address.

The headers are those of web/nginx/tidemew.conf: the precompressed copy a browser accepts
(brotli, then gzip, beside the file as .br and .gz), long immutable caching for the
content-named files, and no-cache for the page, the manifest, the service worker and site.json,
which name the others.
"""
import argparse
import functools
import http.server
import os
import re
import sys

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".js": "text/javascript", ".css": "text/css", ".html": "text/html; charset=utf-8",
         ".json": "application/json", ".ttf": "font/ttf", ".otf": "font/otf",
         ".pack": "application/octet-stream", ".png": "image/png", ".mp3": "audio/mpeg"}
# A content-named file: name.<12 hex digits>.ext
CONTENT_NAMED = re.compile(r"\.[0-9a-f]{12}\.[a-z0-9]+$")
IMMUTABLE = "public, max-age=31536000, immutable"


def accepted(header):
    """The codings an Accept-Encoding header accepts (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if not fields[0]:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0.0
        if q > 0:
            out.add(fields[0].lower())
    return out


class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder
            path = os.path.join(path, "index.html")
        # Never the compressed copies themselves, nor anything outside the site (translate_path
        # keeps the path inside the served folder).
        if path.endswith((".br", ".gz")) or not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        codings = accepted(self.headers.get("Accept-Encoding"))
        chosen, coding = path, None
        for c, suffix in (("br", ".br"), ("gzip", ".gz")):
            if c in codings and os.path.isfile(path + suffix):
                chosen, coding = path + suffix, c
                break
        f = open(chosen, "rb")
        try:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
            self.send_header("Content-Length", str(size))
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Vary", "Accept-Encoding")
            name = os.path.basename(path)
            self.send_header("Cache-Control", IMMUTABLE if CONTENT_NAMED.search(name) else "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            return f
        except Exception:
            f.close()
            raise

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--port", type=int, default=8000)
    ap.add_argument("--verbose", action="store_true")
    a = ap.parse_args()
    handler = functools.partial(Handler, directory=a.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    server.verbose = a.verbose
    print(f"Tidemew is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C ends)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
