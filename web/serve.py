#!/usr/bin/env python3
"""Serves the browser build's deployable folder (build/web/game/site) on a local port, as a
static host should.

The game runs threads, which need the page to be cross-origin isolated (SharedArrayBuffer):
every answer carries the two headers that ask for it. A file is answered with its Brotli or
gzip copy from beside it when the browser accepts one; files with the content's hash in their
name may be kept for good, the rest are asked again each time. Only files are served: no
folder listings. Usage: serve.py FOLDER [PORT] [HOST] (default port 8080 on 127.0.0.1; port 0
picks a free one and prints it).
"""
import email.utils
import functools
import http.server
import os
import re
import sys
import urllib.parse

# velmora.0123456789ab.wasm: a name that changes whenever the content does.
HASHED = re.compile(r"\.[0-9a-f]{12}\.")
# The copies a browser may take, in the order they are preferred.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".svg": "image/svg+xml",
        ".ttf": "font/ttf",
    }

    def send_head(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        # translate_path drops every ".." and stays inside the folder.
        local = self.translate_path(path)
        if not os.path.isfile(local) or local.endswith((".br", ".gz")):
            self.send_error(404)
            return None
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, served = None, local
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(local + suffix):
                encoding, served = name, local + suffix
                break
        file = open(served, "rb")
        size = os.fstat(file.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(local))
        self.send_header("Content-Length", str(size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", email.utils.formatdate(os.path.getmtime(local), usegmt=True))
        immutable = HASHED.search(os.path.basename(local))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.end_headers()
        return file

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(SiteHandler, directory=folder)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        print(f"http://{host}:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
