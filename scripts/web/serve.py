#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The TIRVAN Kelpen developers
# SPDX-License-Identifier: MIT
"""Serves the game's site as a web server should (scripts/web/serve.sh runs it).

  serve.py SITE ADDRESS PORT [--plain]

- Cache headers: a file asked for by the name the page gives it, with the hash
  of its contents (page.css?v=0123456789abcdef, scripts/web/stamp_worker.cmake),
  may be kept for a year and never asked for again; a name whose hash is not
  the file's (an older page) is answered with the file of now, to be kept by no
  one. The page, the service worker and every other file are asked for again
  at each visit ("no-cache"), and a file that has not changed costs a short
  "304 Not Modified" (its ETag is the hash of its contents).
- Compression: what compresses (all but the pictures and the music) goes out
  gzip-compressed to a browser that takes it, compressed once per version of
  the file, the site's files before the first request (a page's first visit
  never waits for it); --plain sends everything as it is.
- The right type for each file (.wasm as application/wasm), several requests
  at once, GET and HEAD. It prints the address it serves on, then one line per
  request that failed.
"""
import gzip
import hashlib
import http.server
import os
import sys
import threading
import urllib.parse

KEEP_FOR_A_YEAR = "public, max-age=31536000, immutable"
ASK_EACH_TIME = "no-cache"
KEEP_NOWHERE = "no-store"

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".mp3": "audio/mpeg",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
}
# Already compressed: gzip would only cost time.
STORED_AS_IS = {".png", ".mp3", ".jpg"}


class SiteFile:
    """A file of the site as last read: its bytes, hash and compressed bytes."""

    def __init__(self, path):
        stat = os.stat(path)
        self.key = (stat.st_mtime_ns, stat.st_size)
        with open(path, "rb") as f:
            self.body = f.read()
        self.hash = hashlib.sha256(self.body).hexdigest()
        self.compressed = None


class Site:
    def __init__(self, root, compress):
        self.root = os.path.realpath(root)
        self.compress = compress
        self.files = {}
        self.lock = threading.Lock()

    def path_of(self, url_path):
        """The file for a request's path, or None outside the site."""
        if url_path.endswith("/"):
            url_path += "index.html"
        path = os.path.realpath(os.path.join(self.root, url_path.lstrip("/")))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path):
            return None
        return path

    def read(self, path):
        stat = os.stat(path)
        with self.lock:
            known = self.files.get(path)
            if known is None or known.key != (stat.st_mtime_ns, stat.st_size):
                known = SiteFile(path)
                self.files[path] = known
            return known

    def compressible(self, path):
        return self.compress and os.path.splitext(path)[1].lower() not in STORED_AS_IS

    def warm(self):
        """Reads and compresses every file of the site."""
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                site_file = self.read(path)
                if self.compressible(path):
                    self.compressed(site_file)

    def compressed(self, site_file):
        with self.lock:
            if site_file.compressed is None:
                site_file.compressed = gzip.compress(site_file.body, compresslevel=9, mtime=0)
            return site_file.compressed


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    site = None

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        url = urllib.parse.urlsplit(self.path)
        path = self.site.path_of(urllib.parse.unquote(url.path))
        if path is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.send_header("Cache-Control", KEEP_NOWHERE)
            self.end_headers()
            return
        site_file = self.site.read(path)
        version = urllib.parse.parse_qs(url.query).get("v", [""])[0]
        if version:
            versioned = len(version) >= 8 and site_file.hash.startswith(version.lower())
            cache = KEEP_FOR_A_YEAR if versioned else KEEP_NOWHERE
        else:
            cache = ASK_EACH_TIME
        etag = '"%s"' % site_file.hash[:32]
        extension = os.path.splitext(path)[1].lower()
        body = site_file.body
        encoding = None
        accepted = self.headers.get("Accept-Encoding", "")
        if self.site.compressible(path) and "gzip" in accepted:
            body = self.site.compressed(site_file)
            encoding = "gzip"
            etag = '"%s-gz"' % site_file.hash[:32]

        if self.headers.get("If-None-Match") == etag and cache != KEEP_NOWHERE:
            self.send_response(304)
            self.send_header("ETag", etag)
            self.send_header("Cache-Control", cache)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", etag)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body:
            try:
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError):
                pass  # the browser went away

    def log_message(self, format, *args):
        # Only what went wrong.
        if len(args) >= 2 and str(args[1]).startswith(("4", "5")):
            sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) != 3:
        sys.exit("usage: serve.py SITE ADDRESS PORT [--plain]")
    site, address, port = args[0], args[1], int(args[2])
    Handler.site = Site(site, compress="--plain" not in sys.argv)
    Handler.site.warm()
    server = http.server.ThreadingHTTPServer((address, port), Handler)
    server.daemon_threads = True
    host = "[%s]" % address if ":" in address else address
    print("TIRVAN Kelpen: http://%s:%d/ (Ctrl+C ends)" % (host, server.server_address[1]), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
